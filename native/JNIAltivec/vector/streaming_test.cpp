// The choice of stores past the caches: by the size of a call against the
// last-level cache, for the calling thread only, undone when the guard ends; and the
// array forms of every target storing past the caches at any byte address.
#include "vector/streaming.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "testing/target_rows.h"
#include "vector/targets.h"

namespace {

using jav::vec::exceeds_caches;
using jav::vec::last_level_cache_bytes;
using jav::vec::stores_past_caches;
using jav::vec::StoresPastCaches;

TEST(StoresPastCaches, OnlyCallsLargerThanTheLastLevelCache) {
  const std::size_t cache = last_level_cache_bytes();
  ASSERT_GE(cache, std::size_t{1} << 16);  // a cache of at least 64 KiB, however it was found
  EXPECT_FALSE(exceeds_caches(0));
  EXPECT_FALSE(exceeds_caches(cache));
  EXPECT_TRUE(exceeds_caches(cache + 1));
  const std::size_t sizes[] = {0, cache / 2, cache, cache + 1, 4 * cache};
  for (std::size_t bytes : sizes) {
    int runs = 0;
    bool inside = false;
    jav::vec::storing_for(bytes, [&] {
      ++runs;
      inside = stores_past_caches();
    });
    EXPECT_EQ(runs, 1) << bytes;
    EXPECT_EQ(inside, bytes > cache) << bytes;
    EXPECT_FALSE(stores_past_caches()) << bytes;
  }
}

TEST(StoresPastCaches, GuardsNestAndStayOnTheirThread) {
  EXPECT_FALSE(stores_past_caches());
  {
    const StoresPastCaches outer;
    EXPECT_TRUE(stores_past_caches());
    bool other_thread = true;
    std::thread([&] { other_thread = stores_past_caches(); }).join();
    EXPECT_FALSE(other_thread);
    {
      const StoresPastCaches inner;
      EXPECT_TRUE(stores_past_caches());
    }
    EXPECT_TRUE(stores_past_caches());  // the inner guard gives back the outer one's state
    jav::vec::storing_for(0, [] { EXPECT_TRUE(stores_past_caches()); });  // a small call keeps it
  }
  EXPECT_FALSE(stores_past_caches());
}

// Every row of every target this CPU runs, storing past the caches, with its
// operands and results at byte offsets 1 to 3 from a float's alignment and at every
// 4-byte offset from a 64-byte boundary (where the stream rows store a head of 0 to
// 15 elements before their aligned stores, 16 a vector at sixteen lanes), and 21: the
// bits of the same row on aligned memory with plain stores. A stream store at an
// address that is not a multiple of four bytes faulted (SIGSEGV) before such an
// output fell back to plain stores.
TEST(StoresPastCaches, EveryRowStoresAtAnyByteAddress) {
  using jav::vec::Target;
  constexpr std::size_t kQuads = 37;  // a head, four-vector steps, single vectors and a partial one
  constexpr std::size_t n = 4 * kQuads;
  std::vector<std::uint32_t> words(2 * n + 8);
  std::uint32_t seed = 12345;
  for (std::uint32_t& w : words) {
    seed = seed * 1664525u + 1013904223u;
    w = (seed & 0x80000000u) | ((1 + (seed >> 8) % 253) << 23) | ((seed >> 3) & 0x7fffffu);  // finite floats
  }
  std::vector<std::int32_t> small(n);  // exponents, quotient-free operands of the integer rows
  for (std::size_t i = 0; i < n; ++i) small[i] = static_cast<std::int32_t>(words[i] % 61) - 30;
  // row(target, in0, in1, out, quotients): one call of a row over kQuads quads.
  using Row = std::function<void(const Target&, const void*, const void*, void*, void*)>;
  struct Case {
    std::string name;
    Row row;
    bool int_operand;  // the second operand holds small ints
  };
  std::vector<Case> cases;
  for (int r = 0; r < jav::vec::row::kUnaryCount; ++r) {
    cases.push_back({"unary " + std::to_string(r), [r](const Target& t, const void* a, const void*, void* out, void*) {
                       t.unary[r](static_cast<const float*>(a), static_cast<float*>(out), kQuads);
                     }, false});
  }
  for (int r = 0; r < jav::vec::row::kBinaryCount; ++r) {
    cases.push_back({"binary " + std::to_string(r), [r](const Target& t, const void* a, const void* b, void* out, void*) {
                       t.binary[r](static_cast<const float*>(a), static_cast<const float*>(b), static_cast<float*>(out),
                                   kQuads);
                     }, false});
  }
  for (int r = 0; r < jav::vec::row::kFloatIntCount; ++r) {
    cases.push_back({"float-int " + std::to_string(r), [r](const Target& t, const void* a, const void* b, void* out, void*) {
                       t.float_int[r](static_cast<const float*>(a), static_cast<const std::int32_t*>(b),
                                      static_cast<float*>(out), kQuads);
                     }, true});
  }
  for (int r = 0; r < jav::vec::row::kFloatWordCount; ++r) {
    cases.push_back({"float-word " + std::to_string(r), [r](const Target& t, const void* a, const void*, void* out, void*) {
                       t.float_word[r](static_cast<const float*>(a), static_cast<std::int32_t*>(out), kQuads);
                     }, false});
  }
  cases.push_back({"remainder-quotient", [](const Target& t, const void* a, const void* b, void* out, void* q) {
                     t.remainder_quotient(static_cast<const float*>(a), static_cast<const float*>(b),
                                          static_cast<std::int32_t*>(q), static_cast<float*>(out), kQuads);
                   }, false});

  constexpr std::size_t kBytes = 4 * n;
  // 64-byte aligned storage with room for any offset below 64.
  struct Place {
    std::vector<unsigned char> raw = std::vector<unsigned char>(kBytes + 128);
    unsigned char* at(std::size_t offset) {
      auto base = reinterpret_cast<std::uintptr_t>(raw.data());
      return raw.data() + ((64 - base % 64) % 64) + offset;
    }
  };
  std::vector<std::size_t> offsets = {1, 2, 3, 21};
  for (std::size_t offset = 0; offset < 64; offset += 4) offsets.push_back(offset);
  for (const std::size_t t : jav::testing::runnable_targets()) {
    const Target& target = jav::vec::target(t);
    for (const Case& c : cases) {
      const void* b_source = c.int_operand ? static_cast<const void*>(small.data()) : words.data() + n;
      std::vector<unsigned char> want(kBytes), want_q(kBytes);
      c.row(target, words.data(), b_source, want.data(), want_q.data());  // aligned, plain stores
      for (const std::size_t in_offset : offsets) {
        for (const std::size_t out_offset : offsets) {
          SCOPED_TRACE(std::string(target.name) + " " + c.name + ": operands at +" + std::to_string(in_offset) +
                       ", results at +" + std::to_string(out_offset));
          Place a, b, out, q;
          std::memcpy(a.at(in_offset), words.data(), kBytes);
          std::memcpy(b.at(in_offset), b_source, kBytes);
          std::memset(out.raw.data(), 0x5a, out.raw.size());
          std::memset(q.raw.data(), 0x5a, q.raw.size());
          {
            const jav::vec::StoresPastCaches past;
            c.row(target, a.at(in_offset), b.at(in_offset), out.at(out_offset), q.at(out_offset));
          }
          EXPECT_EQ(std::memcmp(out.at(out_offset), want.data(), kBytes), 0);
          if (c.name == "remainder-quotient") {
            EXPECT_EQ(std::memcmp(q.at(out_offset), want_q.data(), kBytes), 0);
          }
          // nothing stored before or after the results
          for (std::size_t k = 0; k < out.raw.size(); ++k) {
            const bool inside = out.raw.data() + k >= out.at(out_offset) && out.raw.data() + k < out.at(out_offset) + kBytes;
            if (!inside && out.raw[k] != 0x5a) {
              ADD_FAILURE() << "byte " << k << " of the output's storage changed";
              break;
            }
          }
        }
      }
    }
  }
}

}  // namespace
