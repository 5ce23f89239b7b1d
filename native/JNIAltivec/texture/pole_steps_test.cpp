// The per-lane steps of the texture transform's vector path (texture/pole_steps.h)
// against the scalar steps of texture_angles.h: the clamp of cosPsi and the azimuth
// step give the scalar single-precision step's bits in every lane.
//
// This file is compiled as a unit of the build's baseline target (the templates are
// the same on every target; the rows' identity across targets is tested in
// vector/targets_test.cpp and texture/wide_points_test.cpp).
#include "texture/pole_steps.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "texture/texture_angles.h"
#include "testing/float_bits.h"

namespace {

using jav::testing::bits_of;

using jav::texture::PoleAngles;
using jav::texture::ZeroTest;
using jav::wide::f4;
using jav::wide::splat;

TEST(PolarAngleLanes, RoundingExcessOfCosPsiIsThePoleAndNanStaysNan) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inputs[] = {std::nextafter(1.0f, 2.0f), 1.0f, 0.5f, -0.0f, -1.0f, std::nextafter(-1.0f, -2.0f),
                          std::numeric_limits<float>::infinity(), nan};
  for (int first = 0; first < 8; first += 4) {
    const f4 got = jav::texture::clamp_unit(f4{inputs[first], inputs[first + 1], inputs[first + 2], inputs[first + 3]});
    for (int l = 0; l < 4; ++l) {
      EXPECT_EQ(bits_of(got[l]), bits_of(jav::texture::clamp_unit(inputs[first + l]))) << inputs[first + l];
    }
  }
}

// The vector azimuth step (rules, fold and wrap as lane-wise selections, the arc
// tangent in degrees of vector/wide/atan_degrees.h) must give the scalar single-test
// step's bits in every lane, whatever the other lanes hold.
void expect_quad_equals_lanes(f4 m13, f4 m23, f4 polar) {
  const jav::texture::PoleLanes<f4> got = jav::texture::pole_angles(m13, m23, polar);
  for (int l = 0; l < 4; ++l) {
    const PoleAngles want = jav::texture::pole_angles<ZeroTest::kSingle>(m13[l], m23[l], polar[l]);
    ASSERT_EQ(bits_of(got.polar[l]), bits_of(want.polar)) << "lane " << l << ": " << m13[l] << ", " << m23[l] << ", " << polar[l];
    ASSERT_EQ(bits_of(got.azimuth[l]), bits_of(want.azimuth))
        << "lane " << l << ": " << m13[l] << ", " << m23[l] << ", " << polar[l];
  }
}

// Edge values of M13 and M23: zeros of both signs, the near-zero limit and its
// neighbours, the smallest and largest floats, infinities and NaN (two payloads).
std::vector<float> edge_values() {
  const float limit = 1e-9f, inf = std::numeric_limits<float>::infinity();
  std::vector<float> v = {0.0f, 5e-10f, limit, std::nextafter(limit, 0.0f), std::nextafter(limit, 1.0f),
                          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                          1e-30f, 0.2f, 0.5f, 1.0f, std::nextafter(1.0f, 2.0f), 3e9f,
                          std::numeric_limits<float>::max(), inf};
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) v.push_back(-v[i]);
  v.push_back(std::numeric_limits<float>::quiet_NaN());
  v.push_back(std::bit_cast<float>(std::uint32_t{0xFFC12345}));
  return v;
}

TEST(AzimuthLanes, EveryPairOfEdgeValuesInEveryLaneEqualsTheLaneStep) {
  const std::vector<float> edges = edge_values();
  const float polars[] = {0.0f, 60.0f, 90.0f, std::nextafter(90.0f, 100.0f), 120.0f, 180.0f,
                          std::numeric_limits<float>::quiet_NaN()};
  std::mt19937 rng(5);
  std::uniform_int_distribution<std::size_t> pick(0, edges.size() - 1);
  std::uniform_int_distribution<int> any_polar(0, 6);
  for (float a : edges) {
    for (float b : edges) {
      for (float p : polars) {
        // The pair in every lane, and in one lane among other edge pairs.
        expect_quad_equals_lanes(splat<f4>(a), splat<f4>(b), splat<f4>(p));
        f4 m13{}, m23{}, polar{};
        for (int l = 0; l < 4; ++l) {
          m13[l] = edges[pick(rng)];
          m23[l] = edges[pick(rng)];
          polar[l] = polars[any_polar(rng)];
        }
        const int lane = static_cast<int>(pick(rng) % 4);
        m13[lane] = a;
        m23[lane] = b;
        polar[lane] = p;
        expect_quad_equals_lanes(m13, m23, polar);
      }
    }
  }
}

// Sixteen million pairs: points of the unit disc as the rotation gives them, pairs
// near the rule boundaries (one component at the near-zero limit, ratios near 0, 1
// and infinity) and raw bit patterns, mixed across the lanes of each quad.
TEST(AzimuthLanes, SixteenMillionPairsEqualTheLaneStep) {
  std::mt19937 rng(2024);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), polar_range(0.0f, 180.0f);
  std::uniform_real_distribution<float> angle(-3.1416f, 3.1416f), small(-1e-8f, 1e-8f);
  std::uniform_int_distribution<std::uint32_t> any_bits;
  std::uniform_int_distribution<int> kind(0, 5);
  const float limit = 1e-9f;
  auto one = [&](float& m13, float& m23) {
    switch (kind(rng)) {
      case 0: {  // a unit vector's first two components
        const float a = angle(rng), r = std::sqrt(std::fabs(unit(rng)));
        m13 = r * std::cos(a);
        m23 = r * std::sin(a);
        break;
      }
      case 1:  // one component near the near-zero limit
        m13 = small(rng);
        m23 = unit(rng);
        if (any_bits(rng) & 1) std::swap(m13, m23);
        break;
      case 2:  // ratio near +-1
        m13 = unit(rng);
        m23 = m13 * (1.0f + 1e-6f * unit(rng)) * ((any_bits(rng) & 1) ? 1.0f : -1.0f);
        break;
      case 3:  // floats next to the near-zero limit
        m13 = std::bit_cast<float>(std::bit_cast<std::uint32_t>(limit) + (any_bits(rng) % 5) - 2) *
              ((any_bits(rng) & 1) ? 1.0f : -1.0f);
        m23 = unit(rng);
        if (any_bits(rng) & 1) std::swap(m13, m23);
        break;
      case 4:  // raw bit patterns: every magnitude, subnormals, infinities, NaN
        m13 = std::bit_cast<float>(any_bits(rng));
        m23 = std::bit_cast<float>(any_bits(rng));
        break;
      default:  // both small
        m13 = small(rng);
        m23 = small(rng);
        break;
    }
  };
  for (int quad = 0; quad < 4'000'000; ++quad) {
    f4 m13{}, m23{}, polar{};
    for (int l = 0; l < 4; ++l) {
      float a = 0, b = 0;
      one(a, b);
      m13[l] = a;
      m23[l] = b;
      polar[l] = polar_range(rng);
    }
    expect_quad_equals_lanes(m13, m23, polar);
  }
}

}  // namespace
