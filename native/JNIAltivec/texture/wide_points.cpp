// The texture angle transform at the full width of each vector target: the same
// operations per lane as the quads of texture_angles.cpp, so every point gets the same
// bits at any width and on any target. The sines and cosines, the arc cosine and the
// arc tangent are the vector function templates the quads reach through their array
// forms; the rotation and the azimuth step are the quads' lane-wise single-precision
// arithmetic (no contraction into fused operations), so nothing changes but the width.
//
// A target unit (see vector/wide/simd.h): compiled once per target, everything of
// its own in the target's namespace.
#include "texture/wide_points.h"

#include "texture/rotation.h"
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

// As clamp_unit of the quads: values beyond ±1 become ±1, NaN stays NaN.
template <class V>
V clamp_unit(V x) {
  const V one = splat<V>(1.0f), minus_one = splat<V>(-1.0f);
  return select(x > one, one, select(x < minus_one, minus_one, x));
}

template <class V>
struct Pole {
  V polar;
  V azimuth;
};

// The azimuth step of the quads (pole_angles of v4f) at any width.
template <class V>
Pole<V> pole_angles(V m13, V m23, V polar) {
  using I = wide::IntOf<V>;
  const V zero{}, tiny = splat<V>(1e-9f);
  m23 = select(wide::invtrig::abs(m23) < tiny, zero, m23);
  const I first_rule = wide::invtrig::abs(m13) < tiny;
  const I m23_zero = m23 == zero;
  const I positive = m13 > zero;
  const V a = wide::atan_degrees_lanes(m23 / m13);
  V azimuth = select(first_rule, select(m23 >= zero, splat<V>(90.0f), splat<V>(-90.0f)),
                     select(m23_zero, select(positive, splat<V>(180.0f), zero),
                            select(positive, splat<V>(180.0f) - a, -a)));
  const I fold = polar > splat<V>(90.0f);
  polar = select(fold, splat<V>(180.0f) - polar, polar);
  azimuth = select(fold, azimuth + splat<V>(180.0f), azimuth);
  azimuth = select(azimuth > splat<V>(360.0f), azimuth - splat<V>(360.0f), azimuth);
  azimuth = select(azimuth < zero, azimuth + splat<V>(360.0f), azimuth);
  return Pole<V>{polar, azimuth};
}

// The points [i, i + lanes of V).
template <class V>
void points_at(const CallValues& c, float* omega, float* chi, const float* phi, const float* eta,
               std::size_t i) {
  const Factors<V> f{splat<V>(c.sin_theta),        splat<V>(c.cos_theta),
                     splat<V>(c.sin_omega_sample), splat<V>(c.cos_omega_sample),
                     splat<V>(c.sin_chi_sample),   splat<V>(c.cos_chi_sample)};
  const auto w = wide::trig::sincos_lanes(wide::load<V>(omega + i) + splat<V>(c.omega_offset));
  const auto p = wide::trig::sincos_lanes(wide::load<V>(phi + i));
  const auto x = wide::trig::sincos_lanes(wide::load<V>(chi + i));
  const auto e = wide::trig::sincos_lanes(wide::load<V>(eta + i));
  const Rotated<V> r = rotate(f, PointTrig<V>{w.sin, w.cos, p.sin, p.cos, x.sin, x.cos, e.sin, e.cos});
  const V polar = wide::invtrig::acos_lanes(clamp_unit(r.cos_psi)) * splat<V>(k::fPITODEG);
  const Pole<V> a = pole_angles(r.m13, r.m23, polar);
  wide::store(omega + i, a.polar);
  wide::store(chi + i, a.azimuth);
}

}  // namespace

std::size_t target_points(const CallValues& c, float* omega, float* chi, const float* phi,
                          const float* eta, std::size_t n) {
  using wide::Widest;
  constexpr std::size_t kStep = wide::kWidestLanes;
  std::size_t i = 0;
  for (; i + kStep <= n; i += kStep) points_at<Widest>(c, omega, chi, phi, eta, i);
  if constexpr (kStep != 4) {
    if (i + 4 <= n) {
      points_at<wide::f4>(c, omega, chi, phi, eta, i);
      i += 4;
    }
  }
  return i;
}

}  // namespace jav::texture::inline JAV_TARGET
