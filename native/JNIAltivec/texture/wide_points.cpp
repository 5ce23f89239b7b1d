// The texture angle transform's vector path at the full width of each vector target:
// the same operations per lane at any width and on any target, so every point gets
// the same bits. The sines, cosines and arc cosine are the vector function templates
// of the kernels' rows; the rotation (texture/rotation.h) and the steps after it
// (texture/pole_steps.h) are lane-wise single-precision arithmetic with no
// contraction into fused operations.
//
// A target unit (see vector/wide/simd.h): compiled once per target, everything of
// its own in the target's namespace.
#include <cstddef>

#include "texture/pole_steps.h"
#include "texture/rotation.h"
#include "texture/wide_points.h"
#include "vector/constants.h"
#include "vector/wide/acos_core.h"
#include "vector/wide/atan_core.h"
#include "vector/wide/atan_degrees.h"
#include "vector/wide/simd.h"
#include "vector/wide/sincos_core.h"

namespace jav::texture::inline JAV_TARGET {
namespace {

using wide::select;
using wide::splat;

// The points [i, i + lanes of V).
template <class V>
Factors<V> factors_of(const CallValues& c) {
  return Factors<V>{splat<V>(c.sin_theta),        splat<V>(c.cos_theta),
                    splat<V>(c.sin_omega_sample), splat<V>(c.cos_omega_sample),
                    splat<V>(c.sin_chi_sample),   splat<V>(c.cos_chi_sample)};
}

template <class V>
[[gnu::always_inline]] inline void points_at(const Factors<V>& f, V offset, float* omega, float* chi,
                                             const float* phi, const float* eta, std::size_t i) {
  const auto w = wide::trig::sincos_lanes(wide::load<V>(omega + i) + offset);
  const auto p = wide::trig::sincos_lanes(wide::load<V>(phi + i));
  const auto x = wide::trig::sincos_lanes(wide::load<V>(chi + i));
  const auto e = wide::trig::sincos_lanes(wide::load<V>(eta + i));
  const Rotated<V> r = rotate(f, PointTrig<V>{w.sin, w.cos, p.sin, p.cos, x.sin, x.cos, e.sin, e.cos});
  const V polar = wide::invtrig::acos_lanes(clamp_unit(r.cos_psi)) * splat<V>(k::fPITODEG);
  const PoleLanes<V> a = pole_angles(r.m13, r.m23, polar);
  wide::store(omega + i, a.polar);
  wide::store(chi + i, a.azimuth);
}

}  // namespace

std::size_t target_points(const CallValues& c, float* omega, float* chi, const float* phi,
                          const float* eta, std::size_t n) {
  using wide::Widest;
  constexpr std::size_t kStep = wide::kWidestLanes;
  std::size_t i = 0;
  const Factors<Widest> f = factors_of<Widest>(c);
  const Widest offset = splat<Widest>(c.omega_offset);
  for (; i + kStep <= n; i += kStep) points_at(f, offset, omega, chi, phi, eta, i);
  if constexpr (kStep == 16) {
    if (i + 8 <= n) {
      points_at(factors_of<wide::f8>(c), splat<wide::f8>(c.omega_offset), omega, chi, phi, eta, i);
      i += 8;
    }
  }
  if constexpr (kStep != 4) {
    if (i + 4 <= n) {
      points_at(factors_of<wide::f4>(c), splat<wide::f4>(c.omega_offset), omega, chi, phi, eta, i);
      i += 4;
    }
  }
  return i;
}

extern const TargetPoints kTargetPoints;
constinit const TargetPoints kTargetPoints = target_points;

}  // namespace jav::texture::inline JAV_TARGET
