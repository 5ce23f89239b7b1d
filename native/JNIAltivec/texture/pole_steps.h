// The per-lane steps of the texture transform's vector path after the rotation, at
// any width: the clamp of cosPsi and the azimuth step. Lane for lane they are the
// scalar steps of texture_angles.h in single precision (clamp_unit, and pole_angles
// with the single-precision zero test); the arc tangent in degrees has the C
// library's bits (vector/wide/atan_degrees.h).
//
// A header of the target units (see vector/wide/simd.h): everything here lives in the
// target's namespace.
#pragma once

#include "vector/wide/atan_degrees.h"
#include "vector/wide/simd.h"

namespace jav::texture::inline JAV_TARGET {

// Values beyond ±1 become ±1, NaN stays NaN.
template <class V>
inline V clamp_unit(V x) {
  const V one = wide::splat<V>(1.0f), minus_one = wide::splat<V>(-1.0f);
  return wide::select(x > one, one, wide::select(x < minus_one, minus_one, x));
}

template <class V>
struct PoleLanes {
  V polar;    // degrees, 0 to 90
  V azimuth;  // degrees, 0 to 360
};

// The azimuth from M13 and M23 (|M| < 1e-9 in single precision counts as zero), then
// the fold of a polar angle above 90 degrees and the wrap of the azimuth.
template <class V>
inline PoleLanes<V> pole_angles(V m13, V m23, V polar) {
  using wide::select;
  using wide::splat;
  using I = wide::IntOf<V>;
  auto magnitude = [](V x) { return wide::as_float<V>(wide::as_int(x) & 0x7fffffff); };
  const V zero{}, tiny = splat<V>(1e-9f);
  m23 = select(magnitude(m23) < tiny, zero, m23);
  const I first_rule = magnitude(m13) < tiny;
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
  return PoleLanes<V>{polar, azimuth};
}

}  // namespace jav::texture::inline JAV_TARGET
