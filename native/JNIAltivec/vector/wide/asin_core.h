// asin(x) at eight or four lanes, in float arithmetic with fused multiply-add, from the
// pieces of acos (acos_core.h).
//
// With a = |x|:
//   a <= 1/2:  asin a = r + r z P(z),  r = a, z = a^2
//   a >  1/2:  asin a = pi/2 - 2 asin(s),  s = sqrt((1 - a) / 2), r = s, z = s^2
// (1 - a) / 2 is exact and the rounding of the square root is put back into the tail
// from the exact remainder z - s^2, as in acos. The result is A + B (r + tail) with
// A in {0, pi/2} and B in {1, -2}: A + B r is split exactly into its rounded sum and
// the error, so only the last addition rounds in a way that matters. The sign of x is
// applied last, so asin is odd to the bit. asin(+-0) = +-0, asin(|x| > 1) = NaN.
#pragma once

#include "vector/wide/acos_core.h"
#include "vector/wide/atan_core.h"
#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET::invtrig {

template <class V>
inline V asin_lanes(V x) {
  const V a = abs(x);
  const auto big = a > splat<V>(0.5f);
  const V z = select(big, fma(splat<V>(-0.5f), a, splat<V>(0.5f)), a * a);
  const V s = sqrt(z);
  const V r = select(big, s, a);
  // sqrt(z) = s + (z - s^2) / (2 s) to first order; only where s is used
  const V ds = where(big, fma(-s, s, z) * rough_half_reciprocal(s));
  const V tail = fma(r * z, asin_poly(z), ds);

  const V b = select(big, splat<V>(-2.0f), splat<V>(1.0f));
  const V hi = where(big, splat<V>(kPio2Hi));
  const V lo = where(big, splat<V>(kPio2Lo));
  const V s1 = fma(b, r, hi);
  const V err = fma(b, r, hi - s1);  // exact: b r is exact and so is hi - s1
  return flip_sign(s1 + (err + fma(b, tail, lo)), sign_bit(x));
}

}  // namespace jav::wide::inline JAV_TARGET::invtrig
