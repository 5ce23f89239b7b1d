// Eight points of the texture angle transform per step, on AVX2: the same operations
// per lane as the quads of texture_angles.cpp, so every point gets the same bits at
// eight lanes as at four. The sines and cosines, the arc cosine and the arc tangent
// are the wide vector functions the quads reach through their array forms; the
// rotation and the azimuth step are the quads' lane-wise single-precision arithmetic
// (no contraction into fused operations), so nothing changes but the width.
//
// Compiled for AVX2 with FMA; it includes no header compiled for the baseline, so no
// inline function of this unit can stand in for a baseline one.
#include "texture/wide_points.h"

#include "texture/rotation.h"
#include "vector/constants.h"
#include "vector/wide/acos_core.h"
#include "vector/wide/atan_core.h"
#include "vector/wide/atan_degrees.h"
#include "vector/wide/simd.h"
#include "vector/wide/sincos_core.h"

namespace jav::texture {
namespace {

using wide::f8;
using wide::i8;
using wide::select;
using wide::splat;

// As clamp_unit of the quads: values beyond ±1 become ±1, NaN stays NaN.
f8 clamp_unit(f8 x) {
  const f8 one = splat<f8>(1.0f), minus_one = splat<f8>(-1.0f);
  return select(x > one, one, select(x < minus_one, minus_one, x));
}

struct Pole {
  f8 polar;
  f8 azimuth;
};

// The azimuth step of the quads (pole_angles of v4f) on eight lanes.
Pole pole_angles(f8 m13, f8 m23, f8 polar) {
  const f8 zero{}, tiny = splat<f8>(1e-9f);
  m23 = select(wide::invtrig::abs(m23) < tiny, zero, m23);
  const i8 first_rule = wide::invtrig::abs(m13) < tiny;
  const i8 m23_zero = m23 == zero;
  const i8 positive = m13 > zero;
  const f8 a = wide::atan_degrees_lanes(m23 / m13);
  f8 azimuth = select(first_rule, select(m23 >= zero, splat<f8>(90.0f), splat<f8>(-90.0f)),
                      select(m23_zero, select(positive, splat<f8>(180.0f), zero),
                             select(positive, splat<f8>(180.0f) - a, -a)));
  const i8 fold = polar > splat<f8>(90.0f);
  polar = select(fold, splat<f8>(180.0f) - polar, polar);
  azimuth = select(fold, azimuth + splat<f8>(180.0f), azimuth);
  azimuth = select(azimuth > splat<f8>(360.0f), azimuth - splat<f8>(360.0f), azimuth);
  azimuth = select(azimuth < zero, azimuth + splat<f8>(360.0f), azimuth);
  return Pole{polar, azimuth};
}

}  // namespace

std::size_t octet_points(const CallValues& c, float* omega, float* chi, const float* phi,
                         const float* eta, std::size_t n) {
  const Factors<f8> f{splat<f8>(c.sin_theta),        splat<f8>(c.cos_theta),
                      splat<f8>(c.sin_omega_sample), splat<f8>(c.cos_omega_sample),
                      splat<f8>(c.sin_chi_sample),   splat<f8>(c.cos_chi_sample)};
  const f8 offset = splat<f8>(c.omega_offset);
  const f8 to_degrees = splat<f8>(k::fPITODEG);
  const std::size_t points = n / 8 * 8;
  for (std::size_t i = 0; i < points; i += 8) {
    const auto w = wide::trig::sincos_lanes(wide::load<f8>(omega + i) + offset);
    const auto p = wide::trig::sincos_lanes(wide::load<f8>(phi + i));
    const auto x = wide::trig::sincos_lanes(wide::load<f8>(chi + i));
    const auto e = wide::trig::sincos_lanes(wide::load<f8>(eta + i));
    const Rotated<f8> r =
        rotate(f, PointTrig<f8>{w.sin, w.cos, p.sin, p.cos, x.sin, x.cos, e.sin, e.cos});
    const f8 polar = wide::invtrig::acos_lanes(clamp_unit(r.cos_psi)) * to_degrees;
    const Pole a = pole_angles(r.m13, r.m23, polar);
    wide::store(omega + i, a.polar);
    wide::store(chi + i, a.azimuth);
  }
  return points;
}

}  // namespace jav::texture
