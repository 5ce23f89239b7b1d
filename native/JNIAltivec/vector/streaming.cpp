#include "vector/streaming.h"

#include <cstdio>
#include <string>

namespace jav::vec {
namespace {

constexpr std::size_t kUnknownCacheBytes = std::size_t{32} << 20;

thread_local bool past_caches = false;

// The largest of the sizes the kernel lists for the caches of CPU 0 ("32768K").
std::size_t read_last_level_cache_bytes() {
  std::size_t largest = 0;
  for (int index = 0; index < 8; ++index) {
    const std::string path = "/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(index) + "/size";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) continue;
    unsigned long long amount = 0;
    char unit = 0;
    const int got = std::fscanf(file, "%llu%c", &amount, &unit);
    std::fclose(file);
    if (got < 1) continue;
    const unsigned long long scale = got < 2 ? 1 : unit == 'K' ? 1ull << 10 : unit == 'M' ? 1ull << 20 : unit == 'G' ? 1ull << 30 : 1;
    const std::size_t bytes = static_cast<std::size_t>(amount * scale);
    if (bytes > largest) largest = bytes;
  }
  return largest != 0 ? largest : kUnknownCacheBytes;
}

}  // namespace

// Read when the library is loaded: the kernels ask while they hold the JVM's arrays,
// where no call may wait for a file.
const std::size_t detail::cache_bytes = read_last_level_cache_bytes();

std::size_t last_level_cache_bytes() { return detail::cache_bytes; }

bool stores_past_caches() { return past_caches; }

StoresPastCaches::StoresPastCaches() : previous_(past_caches) { past_caches = true; }
StoresPastCaches::~StoresPastCaches() { past_caches = previous_; }

}  // namespace jav::vec
