// Lane-wise correctness of the vector operations: each lane against the scalar
// function, with the input in a random lane and junk in the others.
#include "vector/vmath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

using jav::v4f;

TEST(VectorDivision, EveryLaneIsTheIeeeQuotientWhateverTheOtherLanesHold) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<std::uint32_t> any_bits;
  std::uniform_int_distribution<int> any_lane(0, 3);
  for (int trial = 0; trial < 200000; ++trial) {
    const float a = std::bit_cast<float>(any_bits(rng)), b = std::bit_cast<float>(any_bits(rng));
    v4f va, vb;
    for (int l = 0; l < 4; ++l) {
      va[l] = std::bit_cast<float>(any_bits(rng));
      vb[l] = std::bit_cast<float>(any_bits(rng));
    }
    const int lane = any_lane(rng);
    va[lane] = a;
    vb[lane] = b;
    const float got = jav::vec::vdivf(va, vb)[lane], want = a / b;
    if (std::isnan(want)) {
      ASSERT_TRUE(std::isnan(got)) << a << " / " << b;
    } else {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want)) << a << " / " << b;
    }
  }
}

}  // namespace
