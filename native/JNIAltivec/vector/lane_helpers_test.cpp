/*
 * Exercises the lane helpers in both directions between vectors and memory, then the valign union
 * they work through. Results are compared mostly as bit patterns, so signed zeros and subnormals
 * have to survive each move unchanged.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "JNIAltivec.h"
#include "testing/float_bits.h"

namespace {

using jav::testing::bits_of;

// Compares bits because == would accept 0.0f where -0.0f is wanted.
void expect_lanes(jav_vfloat4 v, const float (&want)[4]) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bits_of(v[i]), bits_of(want[i])) << "lane " << i;
}

TEST(LaneHelpers, SelectAndInsertOneLane) {
  const jav_vfloat4 v = {1, 2, 3, 4};
  EXPECT_EQ(vSelElemFP(2, v), 3.0f);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(vSelElemFP(n, v), v[n]);
  expect_lanes(vInsElemFP(9, 0, v), {9, 2, 3, 4});
  expect_lanes(vInsElemFP(9, 3, v), {1, 2, 3, 9});
}

TEST(LaneHelpers, LaneNumberOutsideTheVectorSelectsNothing) {
  const jav_vfloat4 v = {1, 2, 3, 4};
  // Both neighbours of the range 0..3 and both int extremes: selecting gives NaN, inserting
  // returns the vector unchanged.
  for (int n : {-1, 4, 5, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    EXPECT_TRUE(std::isnan(vSelElemFP(n, v))) << n;
    expect_lanes(vInsElemFP(9, n, v), {1, 2, 3, 4});
  }
}

TEST(LaneHelpers, GroupsOfFourMoveBothWays) {
  // 1e-45f rounds to the smallest subnormal, which a flush to zero would lose.
  const float p[4] = {-0.0f, std::numeric_limits<float>::infinity(), 1e-45f, -7.5f};
  const jav_vfloat4 junk = {11, 12, 13, 14};
  expect_lanes(vInsFP(p, junk), {p[0], p[1], p[2], p[3]});
  expect_lanes(vCreateInsFP(p), {p[0], p[1], p[2], p[3]});

  float out[6] = {0, 0, 0, 0, 0, 99};
  const jav_vfloat4 v = {p[0], p[1], p[2], p[3]};
  // The write starts one float in, so out[0] must keep its zero.
  EXPECT_EQ(fpInsV(out + 1, v), out + 1);
  EXPECT_EQ(out[0], 0.0f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bits_of(out[1 + i]), bits_of(p[i]));

  float* block = fpCreateInsV(v);
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bits_of(block[i]), bits_of(p[i]));
  // The block comes from calloc and belongs to the caller.
  std::free(block);
}

TEST(LaneHelpers, ValignViewsShareTheSameSixteenBytes) {
  valign u;
  u.vf = jav_vfloat4{1.0f, -0.0f, 0.0f, 2.0f};
  EXPECT_EQ(sizeof u, 16u);
  EXPECT_EQ(alignof(valign), 16u);
  EXPECT_EQ(u.l[0], 0x3F800000u);
  EXPECT_EQ(u.l[1], 0x80000000u);
  EXPECT_EQ(u.f[3], 2.0f);
}

}  // namespace
