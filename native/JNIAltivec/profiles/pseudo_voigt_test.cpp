// The shared profile pieces: the exponential skipped in the far wings changes no
// result, and the heights of the reference peak.
#include "profiles/pseudo_voigt.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using jav::v4f;
using jav::v4u;
namespace pv = jav::profiles;

std::uint32_t bits_of(float x) { return std::bit_cast<std::uint32_t>(x); }

// The skip rests on this: the vector exponential is exactly +0 for every float
// below the threshold, down to minus infinity.
TEST(GaussianFactor, VectorExponentialIsPlusZeroForEveryFloatBelowTheThreshold) {
  const std::uint64_t first = bits_of(pv::kExpZeroBelow) + 1, last = bits_of(-std::numeric_limits<float>::infinity());
  std::uint64_t nonzero = 0, first_nonzero = 0;
  for (std::uint64_t b = first; b <= last; b += 4) {
    v4u lanes;
    for (int l = 0; l < 4; ++l) lanes[l] = static_cast<std::uint32_t>(std::min(b + l, last));
    const v4u got = jav::bits(jav::vec::vexpf(jav::from_bits(lanes)));
    if ((got[0] | got[1] | got[2] | got[3]) != 0) {
      if (nonzero++ == 0) first_nonzero = b;
    }
  }
  EXPECT_EQ(nonzero, 0u) << "first quad with a nonzero lane starts at bits " << std::hex << first_nonzero;
  // And the threshold is not needlessly far out: just above it the factor is still 0,
  // while at -103.9 it is a subnormal.
  EXPECT_EQ(jav::vec::vexpf(jav::splat(pv::kExpZeroBelow))[0], 0.0f);
  EXPECT_GT(jav::vec::vexpf(jav::splat(-103.9f))[0], 0.0f);
}

// Reference: the profile with the exponential evaluated in every lane.
v4f plain_value(const pv::QuadPeak& p, v4f x) {
  const v4f t = (p.position - x) * p.reciprocal;
  const v4f s = t * t;
  return p.dgx * jav::vec::vexpf(jav::splat(jav::k::fLN2) * s) + jav::vec::vdivf(p.dcx, jav::splat(1.0f) + s);
}
v4f plain_added(const pv::QuadPeak& p, v4f f, v4f x) {
  const v4f t = (p.position - x) * p.reciprocal;
  const v4f s = t * t;
  return p.dgx * jav::vec::vexpf(jav::splat(jav::k::fLN2) * s) + (f + jav::vec::vdivf(p.dcx, jav::splat(1.0f) + s));
}

void expect_same_bits(v4f want, v4f got, const char* what, float x) {
  for (int l = 0; l < 4; ++l) {
    if (std::isnan(want[l])) {
      ASSERT_TRUE(std::isnan(got[l])) << what << " lane " << l << " near x = " << x;
    } else {
      ASSERT_EQ(bits_of(want[l]), bits_of(got[l])) << what << " lane " << l << " near x = " << x;
    }
  }
}

// Sweeps abscissae from the centre through the subnormal band and the skipped
// wings, for heights of both signs, zero, infinite and NaN, with lanes that mix
// skipped and computed distances.
TEST(GaussianFactor, SkippingTheExponentialChangesNoProfileValue) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const pv::Heights heights[] = {{0.47f, 0.32f}, {-0.47f, -0.32f}, {1e30f, 0.0f}, {0.0f, 0.0f},
                                 {-1e-30f, 1e-30f}, {inf, 1.0f}, {3.0f, nan}, {-0.0f, -0.0f}};
  const float widths[] = {1.0f, 0.37f, 3e-3f, 250.0f};
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> junk(-1e3f, 1e3f);
  std::uniform_int_distribution<int> lane(0, 3);
  for (const pv::Heights& h : heights) {
    for (float w : widths) {
      const pv::QuadPeak peak(h, w, 1.5f);
      // t from 0 to 40 half widths, densest around t^2 = 126 .. 151.
      for (float t = 0.0f; t < 40.0f; t += (t > 11.0f && t < 12.5f) ? 1e-4f : 3e-3f) {
        const float x = 1.5f + t * w;
        const v4f all = jav::splat(x);
        expect_same_bits(plain_value(peak, all), peak.value(all), "value", x);
        const v4f f = {0.25f, -0.0f, 1e-38f, -7.0f};
        expect_same_bits(plain_added(peak, f, all), peak.added_to(f, all), "added", x);
        v4f mixed = {junk(rng), junk(rng), junk(rng), junk(rng)};
        mixed[lane(rng)] = x;
        expect_same_bits(plain_value(peak, mixed), peak.value(mixed), "mixed", x);
      }
      const v4f specials = {inf, -inf, nan, 1.5f + 1e6f * w};
      expect_same_bits(plain_value(peak, specials), peak.value(specials), "specials", 0.0f);
      expect_same_bits(plain_value(peak, jav::splat(-inf)), peak.value(jav::splat(-inf)), "-inf", 0.0f);
    }
  }
}

TEST(Heights, ReferencePeakHasTheUnitAreaHeights) {
  // intensity 2, eta 1/2, hwhm 1: each part has weight 1.
  for (const pv::Heights h : {pv::heights_double_weight(2.0f, 0.5f, 1.0f), pv::heights_single_weight(2.0f, 0.5f, 1.0f)}) {
    EXPECT_EQ(h.dgx, static_cast<float>(jav::k::sqrtln2pi));
    EXPECT_EQ(h.dcx, static_cast<float>(1.0 / jav::k::PI));
  }
  EXPECT_EQ(pv::heights_double_weight(3.0f, 0.0f, 2.0f).dcx, 0.0f);
  EXPECT_EQ(pv::heights_double_weight(3.0f, 1.0f, 2.0f).dgx, 0.0f);
}

}  // namespace
