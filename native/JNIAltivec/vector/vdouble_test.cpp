// Two-lane double helpers: the halves of a quad, their rounding back to float, the
// double arc tangent's error, and the settled-rounding test.
#include "vector/vdouble.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using jav::v2d;
using jav::v4f;
using jav::v4i;

std::uint32_t bits_of(float x) { return std::bit_cast<std::uint32_t>(x); }

// The double halfway between a float and the next one up.
double midpoint_above(float x) {
  return 0.5 * (static_cast<double>(x) + static_cast<double>(std::nextafter(x, std::numeric_limits<float>::infinity())));
}

TEST(DoubleHalves, WidenIsExactAndNarrowRoundsAsTheScalarConversion) {
  const v4f q = {1.5f, -0.0f, std::numeric_limits<float>::denorm_min(), -3e38f};
  const v2d low = jav::widen_low(q), high = jav::widen_high(q);
  for (int l = 0; l < 2; ++l) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(low[l]), std::bit_cast<std::uint64_t>(static_cast<double>(q[l])));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(high[l]), std::bit_cast<std::uint64_t>(static_cast<double>(q[l + 2])));
  }
  // Ties to even, the subnormal range, overflow, zeros and NaN, in both halves.
  const double inputs[] = {midpoint_above(1.0f),
                           midpoint_above(std::nextafter(1.0f, 2.0f)),
                           std::nextafter(midpoint_above(1.0f), 2.0),
                           0x1p-149 * 0.5,
                           0x1p-149 * 1.5,
                           -0x1p-130 * 1.25,
                           static_cast<double>(std::numeric_limits<float>::max()) * (1 + 0x1p-20),
                           -0.0,
                           std::numeric_limits<double>::quiet_NaN(),
                           1e-300,
                           -7.25,
                           0x1.fffffffp+127};
  for (int i = 0; i + 4 <= 12; i += 4) {
    const v4f got = jav::narrow(v2d{inputs[i], inputs[i + 1]}, v2d{inputs[i + 2], inputs[i + 3]});
    for (int l = 0; l < 4; ++l) {
      const float want = static_cast<float>(inputs[i + l]);
      if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got[l]));
      } else {
        EXPECT_EQ(bits_of(got[l]), bits_of(want)) << inputs[i + l];
      }
    }
  }
}

// The settled test is what makes a few-ulp double good enough for a correctly
// rounded float: it must say "not settled" wherever a rounding boundary is near.
TEST(FloatSettled, BoundariesNearbyAreNotSettledAndExactFloatsAre) {
  struct Case {
    double x;
    bool settled;
  };
  const float f = 1.2345678f;
  const double m = midpoint_above(f);
  const double tiny_mid = 0x1p-149 * 2.5;  // between two subnormal floats
  const Case cases[] = {
      {static_cast<double>(f), true},
      {m, false},
      {m * (1 + 0x1p-46), false},           // within the margin of the boundary
      {m * (1 - 0x1p-46), false},
      {m * (1 + 0x1p-42), true},            // beyond it
      {m * (1 - 0x1p-42), true},
      {-m, false},
      {tiny_mid, false},
      {tiny_mid * (1 + 0x1p-40), true},
      {0x1p-149 * 2.0, true},
      {0.0, false},                         // +0 and -0 are both within any margin of zero
      {-0.0, false},
      {std::numeric_limits<double>::infinity(), false},  // no relative distance either
      {std::numeric_limits<double>::quiet_NaN(), false},
      {90.0, true},
      {midpoint_above(90.0f), false},
  };
  constexpr int n = sizeof cases / sizeof cases[0];
  static_assert(n % 4 == 0);
  for (int i = 0; i < n; i += 4) {
    for (int shift = 0; shift < 4; ++shift) {  // every case in every lane
      double in[4];
      for (int l = 0; l < 4; ++l) in[l] = cases[i + (l + shift) % 4].x;
      const v4i got = jav::vec::float_settled(v2d{in[0], in[1]}, v2d{in[2], in[3]});
      for (int l = 0; l < 4; ++l) {
        EXPECT_EQ(got[l] != 0, cases[i + (l + shift) % 4].settled) << in[l];
        EXPECT_TRUE(got[l] == 0 || got[l] == -1);
      }
    }
  }
}

// Where the test says settled, every double within 2^-44 relative rounds to the
// same float: checked at random points of many binades, at both ends of the margin.
TEST(FloatSettled, SettledLanesRoundAlikeAcrossTheWholeMargin) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  std::uniform_int_distribution<int> exponent(-155, 127);
  std::uniform_int_distribution<int> near_boundary(0, 1);
  int settled = 0, unsettled = 0;
  for (int trial = 0; trial < 200000; ++trial) {
    double x = std::ldexp(mantissa(rng), exponent(rng));
    if (near_boundary(rng)) {  // move it close to a float rounding boundary
      const float f = static_cast<float>(x);
      x = midpoint_above(f) * (1 + std::ldexp(mantissa(rng) - 1.5, -40 - trial % 10));
    }
    const v4i s = jav::vec::float_settled(v2d{x, -x}, v2d{x, x});
    ASSERT_EQ(s[0], s[1]);
    if (s[0] == 0) {
      ++unsettled;
      continue;
    }
    ++settled;
    const double d = std::fabs(x) * 0x1p-44;
    for (double y : {x - d, x + d, std::nextafter(x - d, x), std::nextafter(x + d, x)}) {
      ASSERT_EQ(bits_of(static_cast<float>(y)), bits_of(static_cast<float>(x))) << x;
    }
  }
  EXPECT_GT(settled, 100000);
  EXPECT_GT(unsettled, 10000);
}

// The margin of the settled test rests on this: the vector arc tangent is within a
// few ulp of the C library's (SLEEF documents 3.5 ulp; the margin allows hundreds).
TEST(DoubleArcTangent, WithinFourUlpOfTheCLibrary) {
  std::mt19937_64 rng(3);
  std::uniform_int_distribution<std::uint64_t> any;
  double worst = 0;
  for (int trial = 0; trial < 1000000; ++trial) {
    // Doubles widened from floats: every float magnitude, NaN and infinities included.
    const double x = static_cast<float>(std::bit_cast<float>(static_cast<std::uint32_t>(any(rng))));
    const double y = static_cast<float>(std::bit_cast<float>(static_cast<std::uint32_t>(any(rng))));
    const v2d got = jav::vec::vatan(v2d{x, y});
    for (int l = 0; l < 2; ++l) {
      const double in = l == 0 ? x : y, want = std::atan(in);
      if (std::isnan(in)) {
        ASSERT_TRUE(std::isnan(got[l]));
        continue;
      }
      const double ulp = std::nextafter(std::fabs(want), 4.0) - std::fabs(want);
      worst = std::max(worst, std::fabs(got[l] - want) / ulp);
    }
  }
  EXPECT_LE(worst, 4.0);
}

}  // namespace
