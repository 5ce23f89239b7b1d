// Sine and cosine of float lanes from one quadrant reduction, in float arithmetic
// with fused multiply-adds, eight (or four) lanes per instruction.
//
// On a = |x|: a = y + j * pi/2 with j an integer and |y| <= pi/4 * 1.02; sin(a) and
// cos(a) are sin(y) or cos(y), picked by j mod 2 and signed by j mod 4, and sin(x)
// takes the sign of x as well (so sin(-0) = -0 and sin(-x) = -sin(x) exactly). y is
// carried as a float pair hi + lo (|lo| <= ulp(hi)), so that the reduction adds no
// rounding error of its own to the result:
//
// - near, a < 2^18: j = round(a * 2/pi) in float (one fused multiply-add onto a
//   shifter; 2/pi rounded to float may move j by one near a half-integer, so |y|
//   exceeds pi/4 by at most 2% there), and pi/2 = P1 + P2 + P3 + 1.1e-23 in three
//   floats. r = a - j*P1 is exact (a and j*P1 are multiples of 2^-24 within 1 of
//   each other when j != 0). p = j*P2 rounds; hi = r - p with the rounding error of
//   that difference recovered exactly (r is a multiple of 2^-24 and |p| < 2^-7, so
//   the fast two-sum is exact), and lo = that error - (j*P2 - p) - j*P3. The error of
//   hi + lo is below 2^-24 |lo| + 2e-18, and no float below 2^18 comes closer than
//   4.2e-9 to a multiple of pi/2, so y keeps a relative error below 2^-30.
// - far, a >= 2^18, infinity and NaN: trig_core.h's pi_phase gives a/pi mod 2 in
//   1.63 fixed point, which read as 2.62 fixed point is a * 2/pi mod 4: its nearest
//   integer is j mod 4, the signed remainder times pi/2 is y, in double (relative
//   error below 2^-31), split into hi + lo. An infinite or NaN lane gets y = NaN.
//   A vector runs the far reduction only when one of its lanes needs it, and takes
//   from it only those lanes: every lane's bits depend on that lane alone.
//
// With s = hi^2 rounded:
//   sin(y) = hi + (hi s P(s) + lo), one rounding in the parenthesis, one at the sum;
//     lo stands for lo * cos(hi), short by at most 2^-25 * 0.33 relative;
//   cos(y) = 1 + (-hi^2/2 + (s^2 Q(s) - hi lo)), the product -hi^2/2 exact inside a
//     fused multiply-add, so the inner sum rounds once, at most 2^-26, before the last
//     rounding.
// Over all 2^32 floats both stay below 0.89 ulp (tested exhaustively).
//
// Every operation is written out (products and sums are not contracted in the
// library's build), so the same lane gives the same bits in every translation unit
// that uses these templates with the library's flags, at eight lanes and at four;
// sin_lanes and cos_lanes are the halves of sincos_lanes, bit for bit.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/SincosCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#pragma once

#include <cstdint>

#include "vector/wide/simd.h"
#include "vector/wide/trig_core.h"

namespace jav::wide::inline JAV_TARGET::trig {

template <class V>
struct SinCos {
  V sin;
  V cos;
};

// pi/2 = kQuarterP1 + kQuarterP2 + kQuarterP3 + 1.06e-23 (kQuarterP1 = kHalfPiF).
inline constexpr float kQuarterP2 = -0x1.777a5cp-25f;
inline constexpr float kQuarterP3 = -0x1.ee59dap-50f;
// pi/2 * 2^-64: the far remainder (the phase shifted left by two) counts 2^-64 quadrants.
inline constexpr double kQuarterUnit = 0x1.921fb54442d18p-64;

// (sin(y) - y) / y^3 ~ P(s), s = y^2, |y| <= pi/4 * 1.02: minimax polynomial of
// degree 2 (Remez exchange, coefficients refitted one by one after rounding to
// float), relative error of y + y^3 P(y^2) against sin(y) 4.6e-9 (2^-27.7).
inline constexpr float kSin0 = -0x1.555544p-3f;
inline constexpr float kSin1 = 0x1.1106aap-7f;
inline constexpr float kSin2 = -0x1.990d74p-13f;
// (cos(y) - 1 + y^2/2) / y^4 ~ Q(s), same interval and fit: relative error of
// 1 - y^2/2 + y^4 Q(y^2) against cos(y) 2.5e-10 (2^-31.9).
inline constexpr float kCos0 = 0x1.55554ep-5f;
inline constexpr float kCos1 = -0x1.6c0df0p-10f;
inline constexpr float kCos2 = 0x1.9a497ep-16f;

// y = hi + lo and the quadrant j mod 4 in the two low bits of quadrant's bit pattern
// (a float 1.5 * 2^23 + j).
template <class V>
struct Quarter {
  V hi;
  V lo;
  V quadrant;
};

// Lane-wise: sign bit of mask set ? a : b.
template <class V>
inline V blend_on_sign(V mask, V a, V b) {
  return select_on_sign(mask, a, b);
}

// The near reduction of a = |x|, meaningful for a < 2^18.
template <class V>
inline Quarter<V> near_quarter(V a) {
  const V shifted = fma(a, splat<V>(kTwoOverPiF), splat<V>(kShifterF));
  const V j = shifted - kShifterF;
  const V r = fnma(j, splat<V>(kHalfPiF), a);
  const V p = j * kQuarterP2;
  const V hi = r - p;
  // r - hi is exact; (r - hi) - j*P2 is the rounding error of hi less that of p.
  const V lo = fnma(j, splat<V>(kQuarterP3), fnma(j, splat<V>(kQuarterP2), r - hi));
  return {hi, lo, shifted};
}

// The far reduction of four lanes a = |x|, for a lane at or above 2^18.
inline Quarter<f4> far_quarter(f4 a) {
  const d4 v = widen(a);
  const uq4 phase = std::bit_cast<uq4>(pi_phase(v));
  // Read as 2.62 fixed point: the nearest integer, mod 4, and the signed rest.
  const uq4 j = (phase + (1ull << 61)) >> 62;
  const q4 rest = std::bit_cast<q4>(phase << 2);
  // x - x is NaN for an infinite or NaN lane and 0 otherwise.
  const d4 y = int64_to_double(rest) * kQuarterUnit + (v - v);
  const f4 hi = narrow(y);
  const f4 lo = narrow(y - widen(hi));
  // 1.5 * 2^52 + j less 1.5 * 2^52 - 1.5 * 2^23 is 1.5 * 2^23 + j, exact in float.
  const d4 q = std::bit_cast<d4>(j | 0x4338000000000000u) -
               (0x1.8p52 - static_cast<double>(kShifterF));
  return {hi, lo, narrow(q)};
}
inline Quarter<f8> far_quarter(f8 a) {
  const Quarter<f4> low = far_quarter(low_half(a));
  const Quarter<f4> high = far_quarter(high_half(a));
  return {join(low.hi, high.hi), join(low.lo, high.lo), join(low.quadrant, high.quadrant)};
}
#if defined(JAV_AVX512)
inline Quarter<f16> far_quarter(f16 a) {
  const Quarter<f8> low = far_quarter(low_half(a));
  const Quarter<f8> high = far_quarter(high_half(a));
  return {join(low.hi, high.hi), join(low.lo, high.lo), join(low.quadrant, high.quadrant)};
}
#endif

// The reduction of a = |x|: near, and far for the lanes that need it.
template <class V>
inline Quarter<V> quarter(V a) {
  const Quarter<V> near = near_quarter(a);
  const IntOf<V> far = as_int(a) >= kFarBoundBits;  // infinity and NaN too
  if (!any(far)) return near;
  const Quarter<V> distant = far_quarter(a);
  return {select(far, distant.hi, near.hi), select(far, distant.lo, near.lo),
          select(far, distant.quadrant, near.quadrant)};
}

template <class V>
inline SinCos<V> sincos_lanes(V x) {
  // On |x|: cos(x) = cos(|x|), sin(x) = sin(|x|) with the sign of x (zeros included).
  const IntOf<V> sign = IntOf<V>{} + static_cast<std::int32_t>(0x80000000u);
  const V ax = as_float<V>(as_int(x) & ~sign);
  const Quarter<V> y = quarter(ax);
  const V hi = y.hi, lo = y.lo;
  const V s = hi * hi;
  const V q = fma(fma(splat<V>(kCos2), s, splat<V>(kCos1)), s, splat<V>(kCos0));
  const V cos_y = 1.0f + fma(hi * -0.5f, hi, fma(s * s, q, -(hi * lo)));
  const V p = fma(fma(splat<V>(kSin2), s, splat<V>(kSin1)), s, splat<V>(kSin0));
  const V sin_y = hi + fma(hi * s, p, lo);
  // Quadrant j: sin(x) = sin(y), cos(y), -sin(y), -cos(y) and cos(x) = cos(y),
  // -sin(y), -cos(y), sin(y) for j mod 4 = 0, 1, 2, 3.
  const IntOf<V> bits = as_int(y.quadrant);
  const V odd = as_float<V>(bits << 31);
  const IntOf<V> sin_sign = ((bits << 30) ^ as_int(x)) & sign;
  const IntOf<V> cos_sign = ((bits + 1) << 30) & sign;
  return {as_float<V>(as_int(blend_on_sign(odd, cos_y, sin_y)) ^ sin_sign),
          as_float<V>(as_int(blend_on_sign(odd, sin_y, cos_y)) ^ cos_sign)};
}

template <class V>
inline V sin_lanes(V x) {
  return sincos_lanes(x).sin;
}
template <class V>
inline V cos_lanes(V x) {
  return sincos_lanes(x).cos;
}

}  // namespace jav::wide::inline JAV_TARGET::trig
