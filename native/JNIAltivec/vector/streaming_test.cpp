// The choice of stores past the caches: by the size of a call against the
// last-level cache, for the calling thread only, undone when the guard ends.
#include "vector/streaming.h"

#include <gtest/gtest.h>

#include <thread>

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

}  // namespace
