// acos(x) at eight or four lanes, in float arithmetic with fused multiply-add.
//
// With a = |x|:
//   a <= 1/2:  acos(x) = pi/2 - asin(x)
//   a >  1/2:  acos(x) = 2 asin(s) (x > 0) or pi - 2 asin(s) (x < 0), s = sqrt((1 - a) / 2)
// so every lane needs asin(r) for one r in [-1/2, 1/2]: asin(r) = r + r z P(z), z = r^2.
// Each lane's result is A + B (r + tail), A in {0, pi/2, pi}, B in {-1, 2, -2}, added
// so that only the last addition rounds in a way that matters.
// (1 - a) / 2 is exact; the rounding of the square root is put back into the tail
// from the exact remainder z - s^2.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/AcosCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#pragma once

#include "vector/wide/atan_core.h"
#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET::invtrig {

// (asin(r) - r) / r^3 as a polynomial in z = r^2 on [0, 1/4]: a minimax fit with float
// coefficients, relative error of r + r z P(z) against asin(r) below 2^-27.6.
template <class V>
inline V asin_poly(V z) {
  V p = splat<V>(4.215839878e-02f);
  p = fma(p, z, splat<V>(2.418474108e-02f));
  p = fma(p, z, splat<V>(4.546915367e-02f));
  p = fma(p, z, splat<V>(7.495309412e-02f));
  p = fma(p, z, splat<V>(1.666675210e-01f));
  return p;
}

// asin(r) = r + tail for the argument r of both functions, given |x| = a and the lanes
// where a > 1/2: r = t (x for acos, a for asin) where a <= 1/2, else
// r = sqrt((1 - a) / 2) with its rounding error put back into the tail.
template <class V>
struct AsinArgument {
  V r;
  V tail;
};
template <class V, class M>
inline AsinArgument<V> asin_argument(V t, V a, M big) {
  const V z = select(big, fma(splat<V>(-0.5f), a, splat<V>(0.5f)), t * t);
  const V s = sqrt(z);
  const V r = select(big, s, t);
  // sqrt(z) = s + (z - s^2) / (2 s) to first order; only where s is used
  const V ds = where(big, fma(-s, s, z) * rough_half_reciprocal(s));
  return {r, fma(r * z, asin_poly(z), ds)};
}

// hi + b (r + tail) + lo, rounded so that only the last addition matters: hi + b r is
// split exactly into its rounded sum and the error (b r is exact, and so is hi - s1),
// then the small terms join the error.
template <class V>
inline V multiple_plus(V hi, V b, const AsinArgument<V>& arg, V lo) {
  const V s1 = fma(b, arg.r, hi);
  const V err = fma(b, arg.r, hi - s1);
  return s1 + (err + fma(b, arg.tail, lo));
}

template <class V>
inline V acos_lanes(V x) {
  const V a = abs(x);
  const auto big = a > splat<V>(0.5f);
  const AsinArgument<V> arg = asin_argument(x, a, big);
  const V b = select(big, as_float<V>(as_int(splat<V>(2.0f)) | sign_bit(x)), splat<V>(-1.0f));
  const V hi = fma(-b, where(big, splat<V>(0.5f * kPio2Hi)), splat<V>(kPio2Hi));  // exact
  const V lo = hi * splat<V>(kPiLo / kPiHi);
  return multiple_plus(hi, b, arg, lo);
}

}  // namespace jav::wide::inline JAV_TARGET::invtrig
