// Stores past the caches for calls larger than the last-level cache.
//
// A call whose arrays together are larger than the last-level cache finds none of
// its inputs there, and its results would only push each other out again before the
// caller reads them. The stream forms of the vector functions (the cheap rows, whose
// time is the moving of the data: vector/wide/simd.h) then write their results with
// non-temporal stores, which send whole lines to memory without first reading them
// in: a third less memory traffic for a division. Which stores are used changes no
// result bit.
#pragma once

#include <cstddef>

namespace jav::vec {

// The size of the largest cache of this machine's first CPU in bytes; 32 MiB when
// the system does not tell. It is read when the library is loaded.
std::size_t last_level_cache_bytes();
namespace detail {
extern const std::size_t cache_bytes;  // last_level_cache_bytes()
}

// Whether a call that goes through `bytes` of arrays is larger than that cache.
inline bool exceeds_caches(std::size_t bytes) { return bytes > detail::cache_bytes; }

// Whether the stream forms of this thread store past the caches now.
bool stores_past_caches();

// While a guard lives, this thread's stream forms store past the caches.
class StoresPastCaches {
 public:
  StoresPastCaches();
  ~StoresPastCaches();
  StoresPastCaches(const StoresPastCaches&) = delete;
  StoresPastCaches& operator=(const StoresPastCaches&) = delete;

 private:
  bool previous_;
};

// fn(), with this thread's stream forms storing past the caches when the call goes
// through more than they hold (`bytes` of arrays). A small call pays one comparison.
template <class Fn>
inline void storing_for(std::size_t bytes, Fn&& fn) {
  if (exceeds_caches(bytes)) {
    const StoresPastCaches past;
    fn();
  } else {
    fn();
  }
}

}  // namespace jav::vec
