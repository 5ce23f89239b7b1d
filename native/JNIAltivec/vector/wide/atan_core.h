// Pieces shared by the wide inverse trigonometric functions (acos, atan, atan2): a
// few more lane primitives, and the arc tangent of a quotient n / (d + de) with
// |n / d| <= 1/2, carried as the rounded quotient and a small tail so that the
// caller can add a multiple of pi/4 and round once.
//
// Every operation is lane-wise and the same at eight lanes and at four.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/AtanCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#pragma once

#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET::invtrig {

// The smaller and the larger of a and b; b where either is NaN.
template <class V>
inline V min_or_second(V a, V b) {
  return min(a, b);
}
template <class V>
inline V max_or_second(V a, V b) {
  return max(a, b);
}

// All ones where a < b is false (a >= b, or either is NaN).
template <class V>
inline IntOf<V> not_less(V a, V b) {
  return ~(a < b);
}

// The sign bit of x, all other bits clear.
template <class V>
inline IntOf<V> sign_bit(V x) {
  return as_int(x) & static_cast<std::int32_t>(0x80000000u);
}
// x with its sign flipped where flip has the sign bit set.
template <class V>
inline V flip_sign(V x, IntOf<V> flip) {
  return as_float<V>(as_int(x) ^ flip);
}
// x where the mask is set, +0 elsewhere; and the reverse.
template <class V, class M>
inline V where(M mask, V x) {
  return as_float<V>(as_int(x) & mask);
}
template <class V, class M>
inline V where_not(M mask, V x) {
  return as_float<V>(as_int(x) & ~mask);
}

// A reciprocal of w within 12.1% (relative), for w between 2^-125 and 2^125: the
// bits of w subtracted from a constant negate its exponent and give a piecewise
// linear approximation of the significand. It only scales small correction terms,
// whose size it needs to about one part in eight; being integer arithmetic, it gives
// the same bits on every CPU (unlike the approximate reciprocal instructions).
// rough_half_reciprocal is the same for 1 / (2 w).
template <class V>
inline V rough_reciprocal(V w) {
  return as_float<V>(0x7ef311c3 - as_int(w));
}
template <class V>
inline V rough_half_reciprocal(V w) {
  return as_float<V>(0x7e7311c3 - as_int(w));
}

// atan(r) = r + r z P(z) with z = r^2, for |r| <= 1/2. P approximates
// (atan(r) - r) / r^3 on z in [0, 1/4]: a minimax fit with float coefficients, relative
// error of r + r z P(z) against atan(r) below 2^-27.4.
template <class V>
inline V atan_poly(V z) {
  V p = splat<V>(-5.125165731e-02f);
  p = fma(p, z, splat<V>(1.015582830e-01f));
  p = fma(p, z, splat<V>(-1.417421252e-01f));
  p = fma(p, z, splat<V>(1.999416798e-01f));
  p = fma(p, z, splat<V>(-3.333323300e-01f));
  return p;
}

// atan(n / (d + de)) = r + tail, for the quotient r = n / d rounded (or 0 where the
// caller drops the quotient), where d + de is the divisor held as a float and its
// (much smaller) rounding error, |n| <= d / 2, and d between 2^-100 and 2^100 (so
// that d (1 + r^2) is well within the range of rough_reciprocal). The tail adds
// r z P(z) and the first-order effect of the quotient's error,
// (n - r (d + de)) / ((d + de)(1 + r^2)), so that r + tail is good to far better than
// an ulp of the result before the caller's one rounding. The remainder n - r d is exact (fma) as long as it is not subnormal,
// which the callers' scaling ensures wherever it matters. z = r^2 is returned too.
template <class V>
struct AtanTail {
  V tail;
  V z;
};
template <class V>
inline AtanTail<V> atan_tail(V r, V n, V d, V de) {
  const V e = fma(-r, de, fma(-r, d, n));
  const V w = fma(n, r, d);  // d (1 + r^2), as n = r d
  const V z = r * r;
  return {fma(r * z, atan_poly(z), e * rough_reciprocal(w)), z};
}

// hi + head + small rounded once, where hi is zero or at least as large as |head|:
// hi + head is split exactly into its rounded sum and the rounding error (Fast2Sum),
// and the error joins the small terms before the final addition.
template <class V>
inline V add_to_multiple(V hi, V head, V small) {
  const V s = hi + head;
  const V err = (hi - s) + head;
  return s + (err + small);
}

// Multiples of pi/4 as the nearest float and the remainder.
constexpr float kPiHi = 3.141592741e+00f;     // pi + 8.74e-8
constexpr float kPiLo = -8.742277657e-08f;    // pi - kPiHi
constexpr float kPio2Hi = 1.570796371e+00f;   // kPiHi / 2
constexpr float kPio2Lo = -4.371138829e-08f;  // kPiLo / 2
constexpr float kPio4Hi = 7.853981853e-01f;   // kPiHi / 4
constexpr float kPio4Lo = -2.185569414e-08f;  // kPiLo / 4
constexpr float k3Pio4Hi = 2.356194496e+00f;  // 3 pi / 4 rounded
constexpr float k3Pio4Lo = -5.962440319e-09f; // 3 pi / 4 - k3Pio4Hi

}  // namespace jav::wide::inline JAV_TARGET::invtrig
