// The texture transform at the full width of every vector target against the vector
// path worked lane by lane: the same bits for every point on every target, whatever
// stands in the other lanes.
#include "texture/wide_points.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "testing/target_rows.h"
#include "texture/texture_angles.h"
#include "vector/constants.h"
#include "vector/targets.h"


namespace {

// The same float, bit for bit; any NaN matches any NaN (which NaN an operation on
// two NaNs gives depends on the order the compiler picked for its operands).
::testing::AssertionResult same(float got, float want) {
  if (std::bit_cast<std::uint32_t>(got) == std::bit_cast<std::uint32_t>(want) ||
      (std::isnan(got) && std::isnan(want))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << std::hexfloat << got << " where the lane-by-lane path gives " << want;
}

struct Points {
  std::vector<float> omega, chi, phi, eta;
  explicit Points(std::size_t n) : omega(n), chi(n), phi(n), eta(n) {}
};

// The vector path lane by lane, for n a multiple of four: the sines, cosines and arc
// cosine from the rows of the active target, the rotation and the single-precision
// steps of the scalar code (the clamp, the single zero test, the C library's arc
// tangent in degrees).
void reference_points(const jav::texture::CallValues& c, Points& p) {
  const std::size_t n = p.omega.size();
  std::vector<float> w(n), sw(n), cw(n), sp(n), cp(n), sx(n), cx(n), se(n), ce(n), psi(n);
  for (std::size_t i = 0; i < n; ++i) w[i] = p.omega[i] + c.omega_offset;
  jav::wide::sinf_quads(w.data(), sw.data(), n / 4);
  jav::wide::cosf_quads(w.data(), cw.data(), n / 4);
  jav::wide::sinf_quads(p.phi.data(), sp.data(), n / 4);
  jav::wide::cosf_quads(p.phi.data(), cp.data(), n / 4);
  jav::wide::sinf_quads(p.chi.data(), sx.data(), n / 4);
  jav::wide::cosf_quads(p.chi.data(), cx.data(), n / 4);
  jav::wide::sinf_quads(p.eta.data(), se.data(), n / 4);
  jav::wide::cosf_quads(p.eta.data(), ce.data(), n / 4);
  const auto f = jav::texture::factors<float>(c);
  std::vector<jav::texture::Rotated<float>> r(n);
  for (std::size_t i = 0; i < n; ++i) {
    r[i] = jav::texture::rotate(f, jav::texture::PointTrig<float>{sw[i], cw[i], sp[i], cp[i], sx[i], cx[i], se[i], ce[i]});
    psi[i] = jav::texture::clamp_unit(r[i].cos_psi);
  }
  jav::wide::acosf_quads(psi.data(), psi.data(), n / 4);
  for (std::size_t i = 0; i < n; ++i) {
    const auto a = jav::texture::pole_angles<jav::texture::ZeroTest::kSingle>(r[i].m13, r[i].m23,
                                                                              psi[i] * jav::k::fPITODEG);
    p.omega[i] = a.polar;
    p.chi[i] = a.azimuth;
  }
}

// Angles of every kind a caller can pass: ordinary ones, the quarter and half turns
// where the rotated vector meets the poles and the near-zero rules, zeros of both
// signs, values needing the wide-range reduction of the sines, infinities, NaN and
// raw bit patterns.
float any_angle(std::mt19937& rng) {
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_real_distribution<float> ordinary(-7.0f, 7.0f);
  std::uniform_int_distribution<int> quarter(-8, 8);
  std::uniform_int_distribution<std::uint32_t> any_bits;
  const float inf = std::numeric_limits<float>::infinity();
  switch (kind(rng)) {
    case 0:
    case 1:
    case 2:
    case 3:
      return ordinary(rng);
    case 4:
    case 5:
      return static_cast<float>(quarter(rng) * (std::numbers::pi / 4));
    case 6: {
      const float specials[] = {0.0f, -0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(),
                                0x1p18f, -0x1p18f, 3e5f, 1e30f, std::numeric_limits<float>::denorm_min()};
      return specials[any_bits(rng) % 10];
    }
    case 7:
      return std::ldexp(ordinary(rng), 18 + static_cast<int>(any_bits(rng) % 40));
    default:
      return std::bit_cast<float>(any_bits(rng));
  }
}

TEST(TextureTargets, EveryPointHasTheBitsOfTheLaneByLanePathOnEveryTarget) {
  std::mt19937 rng(7);
  const float settings[][4] = {
      {12.5f, -40.0f, 3.0f, 47.25f}, {0.0f, 0.0f, 0.0f, 90.0f}, {90.0f, 90.0f, 0.0f, 180.0f},
      {-180.0f, 45.0f, -90.0f, 30.0f}, {1e-20f, 359.0f, 720.0f, 2.0f}};
  for (const auto& s : settings) {
    const jav::texture::CallValues c = jav::texture::call_values(s, s[3]);
    for (std::size_t n : {std::size_t{4}, std::size_t{8}, std::size_t{12}, std::size_t{4096} + 12}) {
      for (int trial = 0; trial < 16; ++trial) {
        Points in(n);
        for (std::size_t j = 0; j < n; ++j) {
          in.omega[j] = any_angle(rng);
          in.chi[j] = any_angle(rng);
          in.phi[j] = any_angle(rng);
          in.eta[j] = any_angle(rng);
        }
        Points quads = in;
        reference_points(c, quads);
        for (const std::size_t t : jav::testing::runnable_targets()) {
        SCOPED_TRACE(jav::vec::target(t).name);
        Points octets = in;
        ASSERT_EQ(jav::texture::target_points(t)(c, octets.omega.data(), octets.chi.data(), in.phi.data(),
                                                  in.eta.data(), n),
                  n);
        for (std::size_t j = 0; j < n; ++j) {
          ASSERT_TRUE(same(octets.omega[j], quads.omega[j]))
              << "polar of point " << j << ": omega " << in.omega[j] << " chi " << in.chi[j] << " phi "
              << in.phi[j] << " eta " << in.eta[j];
          ASSERT_TRUE(same(octets.chi[j], quads.chi[j]))
              << "azimuth of point " << j << ": omega " << in.omega[j] << " chi " << in.chi[j] << " phi "
              << in.phi[j] << " eta " << in.eta[j];
        }
        }
      }
    }
  }
}

// The vector path does every whole quad and leaves only the scalar tail.
TEST(TextureTargets, VectorPointsLeavesOnlyTheScalarTail) {
  const float s[3] = {5.0f, 10.0f, 0.0f};
  const jav::texture::CallValues c = jav::texture::call_values(s, 60.0f);
  for (std::size_t n : {0u, 3u, 4u, 7u, 8u, 12u, 13u, 31u}) {
    Points p(n);
    for (std::size_t j = 0; j < n; ++j) p.omega[j] = p.chi[j] = p.phi[j] = p.eta[j] = 0.1f * static_cast<float>(j);
    EXPECT_EQ(jav::texture::vector_points(c, p.omega.data(), p.chi.data(), p.phi.data(), p.eta.data(), n),
              n / 4 * 4);
  }
}

}  // namespace
