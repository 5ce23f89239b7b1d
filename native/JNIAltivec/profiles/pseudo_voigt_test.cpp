// The shared profile pieces: the exponential skipped in the far wings changes no
// result on any target, and the heights of the reference peak.
#include "profiles/pseudo_voigt.h"

#include "profiles/peak_forms.h"
#include "testing/float_bits.h"
#include "testing/target_rows.h"
#include "vector/simd.h"
#include "vector/targets.h"
#include "vector/vmath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using jav::testing::bits_of;

using jav::v4f;
using jav::v4u;
namespace pv = jav::profiles;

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

// The band shortcut rests on this: from kExpZeroBelow up to kExpSubnormalBelow the
// vector exponential is +0 or a positive subnormal, for every float; at the
// threshold itself it is normal again, so the band is no wider than it must be.
TEST(GaussianFactor, VectorExponentialIsBelowTheSmallestNormalForEveryFloatOfTheBand) {
  const std::uint32_t first = bits_of(pv::kExpSubnormalBelow) + 1, last = bits_of(pv::kExpZeroBelow);
  std::uint64_t outside = 0, subnormal = 0, first_outside = 0;
  for (std::uint64_t b = first; b <= last; b += 4) {
    v4u lanes;
    for (int l = 0; l < 4; ++l) lanes[l] = static_cast<std::uint32_t>(std::min<std::uint64_t>(b + l, last));
    const v4u got = jav::bits(jav::vec::vexpf(jav::from_bits(lanes)));
    for (int l = 0; l < 4; ++l) {
      if (got[l] >= 0x00800000u) {  // not +0 or a positive subnormal
        if (outside++ == 0) first_outside = lanes[l];
      }
      subnormal += got[l] != 0;
    }
  }
  EXPECT_EQ(outside, 0u) << "first argument outside at bits " << std::hex << first_outside;
  EXPECT_GT(subnormal, 1'000'000u);
  EXPECT_GE(jav::vec::vexpf(jav::splat(pv::kExpSubnormalBelow))[0], 0x1p-126f);
}

// The lemma behind negligible_below: with |rest| above it, dgx * E + rest is rest
// for every E below 2^-126. Checked on the largest subnormals (where the product is
// largest) and on a spread of the others, for heights of every size and sign and
// rests just above the bound, at powers of two (where the gap below is halved) and
// beyond.
TEST(GaussianFactor, SubnormalFactorsLeaveARestAboveTheBoundUnchanged) {
  const float heights[] = {1.0f, -1.0f, 3.0f, 0x1.8p27f, -0x1.fffffep30f, 1e-30f, -0.0f, 0.0f,
                           std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  std::vector<float> factors;
  for (std::uint32_t b = 0x007FFFFF; b > 0x007FF000; --b) factors.push_back(std::bit_cast<float>(b));
  for (std::uint32_t b = 0; b < 0x007FF000; b += 4099) factors.push_back(std::bit_cast<float>(b));
  for (float dgx : heights) {
    const float bound = pv::negligible_below(dgx);
    ASSERT_TRUE(std::isfinite(bound));
    ASSERT_GE(bound, 0x1p-96f);
    const float up = std::nextafter(bound, 1.0f);
    float p2 = 0x1p-96f;
    while (p2 <= bound) p2 *= 2.0f;
    const float rests[] = {up, -up, p2, -p2, std::nextafter(p2, 0.0f), 1.0f, -1e30f,
                           std::numeric_limits<float>::infinity()};
    for (float rest : rests) {
      if (!(std::fabs(rest) > bound)) continue;
      for (float e : factors) {
        const float product = dgx * e;  // as the quads form it, then the sum
        ASSERT_EQ(bits_of(product + rest), bits_of(rest)) << dgx << " * " << e << " + " << rest;
      }
    }
  }
  // Below the bound the factor can matter: a rest of |dgx| 2^-120 moves.
  for (float dgx : {1.0f, -0x1.8p27f}) {
    const float rest = std::fabs(dgx) * 0x1p-120f;
    ASSERT_LT(rest, pv::negligible_below(dgx));
    EXPECT_NE(bits_of(dgx * std::bit_cast<float>(0x007FFFFFu) + rest), bits_of(rest)) << dgx;
  }
  EXPECT_EQ(pv::negligible_below(std::numeric_limits<float>::infinity()), std::numeric_limits<float>::infinity());
  EXPECT_EQ(pv::negligible_below(std::numeric_limits<float>::quiet_NaN()), std::numeric_limits<float>::infinity());
}

// Reference: the profile with the exponential evaluated in every lane.
v4f plain_value(const pv::Peak& p, v4f x) {
  const v4f t = (jav::splat(p.position) - x) * jav::splat(p.reciprocal);
  const v4f s = t * t;
  return jav::splat(p.dgx) * jav::vec::vexpf(jav::splat(jav::k::fLN2) * s) +
         jav::vec::vdivf(jav::splat(p.dcx), jav::splat(1.0f) + s);
}
v4f plain_added(const pv::Peak& p, v4f f, v4f x) {
  const v4f t = (jav::splat(p.position) - x) * jav::splat(p.reciprocal);
  const v4f s = t * t;
  return jav::splat(p.dgx) * jav::vec::vexpf(jav::splat(jav::k::fLN2) * s) +
         (f + jav::vec::vdivf(jav::splat(p.dcx), jav::splat(1.0f) + s));
}

void expect_same_bits(v4f want, v4f got, const std::string& what, float x) {
  for (int l = 0; l < 4; ++l) {
    if (std::isnan(want[l])) {
      ASSERT_TRUE(std::isnan(got[l])) << what << " lane " << l << " near x = " << x;
    } else {
      ASSERT_EQ(bits_of(want[l]), bits_of(got[l])) << what << " lane " << l << " near x = " << x;
    }
  }
}

// The vector path at the lanes of the quads a and b, side by side in one call of two
// quads (one vector of eight lanes on AVX2) and in one call of a alone (on AVX2, the
// last quad of four), on every target this CPU runs; with f, the peak added to f
// (its first quad for a, its second for b). Each result must be the formula's.
void expect_formula(const pv::Peak& p, v4f a, v4f b, const v4f* f, const char* what, float at) {
  alignas(32) float x[8], out[8];
  jav::store4(x, a);
  jav::store4(x + 4, b);
  for (const std::size_t t : jav::testing::runnable_targets()) {
    const std::string name = std::string(what) + " on " + jav::vec::target(t).name;
    for (const std::size_t quads : {2u, 1u}) {
      if (f != nullptr) {
        jav::store4(out, f[0]);
        jav::store4(out + 4, f[1]);
        pv::peak_forms(t).add(p, x, out, quads);
        expect_same_bits(plain_added(p, f[0], a), jav::load4(out), name, at);
        if (quads == 2) expect_same_bits(plain_added(p, f[1], b), jav::load4(out + 4), name, at);
      } else {
        pv::peak_forms(t).values(p, x, out, quads);
        expect_same_bits(plain_value(p, a), jav::load4(out), name, at);
        if (quads == 2) expect_same_bits(plain_value(p, b), jav::load4(out + 4), name, at);
      }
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
      const pv::Peak peak(h, w, 1.5f);
      // t from 0 to 40 half widths, densest around t^2 = 126 .. 151.
      for (float t = 0.0f; t < 40.0f; t += (t > 11.0f && t < 12.5f) ? 1e-4f : 3e-3f) {
        const float x = 1.5f + t * w;
        const v4f all = jav::splat(x);
        v4f mixed = {junk(rng), junk(rng), junk(rng), junk(rng)};
        mixed[lane(rng)] = x;
        expect_formula(peak, all, mixed, nullptr, "value", x);
        const v4f f[2] = {{0.25f, -0.0f, 1e-38f, -7.0f}, {-0.0f, 3.0f, 1e-38f, 0.25f}};
        expect_formula(peak, all, mixed, f, "added", x);
      }
      const v4f specials = {inf, -inf, nan, 1.5f + 1e6f * w};
      expect_formula(peak, specials, jav::splat(-inf), nullptr, "specials", 0.0f);
    }
  }
}

// Through the subnormal band, with patterns whose values sit on either side of the
// negligible bound (so that both the shortcut and the exponential through the band
// are taken), against the formula with the exponential in every lane.
TEST(GaussianFactor, SubnormalBandGivesTheFormulasBitsWhateverThePatternHolds) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const pv::Heights heights[] = {{0.47f, 0.32f}, {2.5e3f, 0.0f}, {-3.0f, 0.0f}, {1e-3f, 1e-30f}, {0.0f, 0.0f},
                                 {inf, 0.0f}, {1.0f, 1e-38f}};
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> lane(0, 3);
  std::uniform_real_distribution<float> wing(11.2f, 12.3f);
  std::uint64_t shortcut = 0, through = 0;
  for (const pv::Heights& h : heights) {
    const float bound = pv::negligible_below(h.dgx);
    const float levels[] = {0.0f, -0.0f, bound, std::nextafter(bound, inf), -std::nextafter(bound, inf),
                            0x1p-100f, 1e-20f, 0.25f, -7.0f, 1e30f, -inf, nan, 1e-40f};
    for (float w : {1.0f, 0.05f}) {
      const pv::Peak peak(h, w, -2.0f);
      for (float t = 11.0f; t < 12.6f; t += 2e-4f) {
        v4f x = jav::splat(-2.0f + t * w), f{};
        for (int l = 0; l < 4; ++l) f[l] = levels[(static_cast<int>(t * 1e4f) + l) % 13];
        // Now and then a lane from the Gaussian's core or the far wing.
        if (lane(rng) == 0) x[lane(rng)] = -2.0f + wing(rng) * w * (lane(rng) == 0 ? 0.1f : 1.5f);
        // Beside it, the same quad with its lanes rotated.
        const v4f x2 = __builtin_shufflevector(x, x, 1, 2, 3, 0), f2 = __builtin_shufflevector(f, f, 1, 2, 3, 0);
        const v4f fs[2] = {f, f2};
        expect_formula(peak, x, x2, fs, "added", t);
        expect_formula(peak, x, x2, nullptr, "value", t);
        // Which way the quad went, by the same classification.
        const v4f tq = (jav::splat(peak.position) - x) * jav::splat(peak.reciprocal);
        const v4f arg = jav::splat(jav::k::fLN2) * (tq * tq);
        const v4f rest = f + jav::vec::vdivf(jav::splat(peak.dcx), jav::splat(1.0f) + tq * tq);
        bool band = false, all_settled = true;
        for (int l = 0; l < 4; ++l) {
          const bool in_band = arg[l] < pv::kExpSubnormalBelow && !(arg[l] < pv::kExpZeroBelow);
          band |= in_band;
          all_settled &= !in_band || std::fabs(rest[l]) > bound;
        }
        if (band) ++(all_settled ? shortcut : through);
      }
    }
  }
  EXPECT_GT(shortcut, 10000u);
  EXPECT_GT(through, 10000u);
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
