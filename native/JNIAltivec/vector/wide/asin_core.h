// asin(x) at eight or four lanes, in float arithmetic with fused multiply-add, from the
// pieces of acos (acos_core.h).
//
// With a = |x|:
//   a <= 1/2:  asin a = r + r z P(z),  r = a, z = a^2
//   a >  1/2:  asin a = pi/2 - 2 asin(s),  s = sqrt((1 - a) / 2), r = s, z = s^2
// r and the tail come from the argument step of acos, and the result is A + B (r + tail)
// with A in {0, pi/2} and B in {1, -2}, summed as acos sums its own. The sign of x is
// applied last, so asin is odd to the bit. asin(+-0) = +-0, asin(|x| > 1) = NaN.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/AsinCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#pragma once

#include "vector/wide/acos_core.h"
#include "vector/wide/atan_core.h"
#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET::invtrig {

template <class V>
inline V asin_lanes(V x) {
  const V a = abs(x);
  const auto big = a > splat<V>(0.5f);
  const AsinArgument<V> arg = asin_argument(a, a, big);
  const V b = select(big, splat<V>(-2.0f), splat<V>(1.0f));
  const V hi = where(big, splat<V>(kPio2Hi));
  const V lo = where(big, splat<V>(kPio2Lo));
  return flip_sign(multiple_plus(hi, b, arg, lo), sign_bit(x));
}

}  // namespace jav::wide::inline JAV_TARGET::invtrig
