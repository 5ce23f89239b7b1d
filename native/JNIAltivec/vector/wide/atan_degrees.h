// The arc tangent of a float in degrees, rounded to float once, with exactly the bits
// of the scalar expression
//     (float)(std::atan((double)r) * k::PITODEG)        (the C library's atan)
// at eight lanes (and four). Only AVX2 translation units include this.
//
// Each lane is widened to double (exactly), its arc tangent times PITODEG is computed
// in double within a proven relative error, and the result is rounded to float. Where
// that float is settled (every double within a relative distance kSettleMargin of the
// computed one rounds to the same float) it is the float of the scalar expression,
// whose double lies within that distance (the bound below). The lanes not settled
// (one in several million on random ratios) and NaN lanes are recomputed with the C
// library. Java twin: java/src/vantrel/engine/AtanDegrees.java.
//
// The double arc tangent. With a = |r| and atan(r) = sign(r) atan(a),
// atan(a) = k pi/4 + atan(n / d):
//     a <= tan(pi/8):              k = 0, n = a,      d = 1
//     tan(pi/8) < a <= tan(3pi/8): k = 1, n = a - 1,  d = a + 1
//     a > tan(3pi/8):              k = 2, n = -1,     d = a
// n and d are exact in double (a is a float: a - 1 and a + 1 need at most 26 bits in
// the middle region), so t = n / d is the quotient rounded once, |t| <= tan(pi/8) to
// within a rounding. PITODEG is 180 over pi to 11 decimals, 2^-43.8 away from 180/pi;
// it is the scalar expression's factor, so it is the one approximated:
//     atan(a) PITODEG = k (pi/4) PITODEG + t PITODEG + t^3 Q(t^2)
// where Q is a minimax fit (degree 8, coefficients below) of
//     PITODEG (atan(t) - t) / t^3   on t^2 in [0, 0.41422^2],
// weighted so that the error of t PITODEG + t^3 Q(t^2) relative to atan(t) PITODEG is
// below 2^-49.85 there, with the double coefficients as written.
//
// Error bound of the double result y against Y = atan(a) PITODEG (exact), relative,
// in units of 2^-53; worst where k = 1, the sum after the multiple at least half of y:
//   the fit                                                   2^-49.85 = 8.9
//   t PITODEG + t^3 Q as t (PITODEG + z Q): the fused sum
//     PITODEG + z Q rounded, and its product with t rounded   2
//   z Q: z = t^2 and the roundings of Horner's scheme for Q
//     (each step's error scaled by z <= 0.172 into the next:
//     under 1.3 units of Q in all), on a term at most 0.058
//     of the sum; counted as in an earlier 5-unit bound       0.058 * 5 = 0.3
//   the quotient t (k > 0) rounded once, its effect on
//     atan(t) scaled by |t| / (1 + t^2) / atan(a) <= 0.9       0.9
//   the multiple of (pi/4) PITODEG rounded (2^-55 of 45,
//     or of 90: at most 2^-54 of y)                           0.5
//   the sum of the multiple and the rest rounded              1
//   a held at 2^64 (atan(a) moves by less than 2^-64)         0
// in all 13.6 * 2^-53 < 2^-49 = kErrorBound (and checked over samples against long
// double by the tests).
//
// The settled test. The scalar expression's double is y_c = fl(atan_c(a) PITODEG),
// with atan_c within 1 ulp (2^-52 relative) of atan(a) and the product rounded
// (2^-53): |y_c - Y| <= Y 2^-51.4. With |y - Y| <= Y kErrorBound,
// |y_c - y| <= Y (2^-49 + 2^-51.4) <= y 2^-48.7. The test rounds lo = fl(y (1 - M))
// and hi = fl(y (1 + M)), M = kSettleMargin = 2^-47, to float. Rounding to float is
// monotonic: when lo and hi give the same float, every double in [lo, hi] does, and
// [lo, hi] holds every double within y (M - 2^-52) > y 2^-47.1 of y, y_c among them.
// Then the float of lo is the float of the scalar expression. (y >= 0, and y = 0 only
// for a = 0, where lo = hi = 0; the sign of r is put back, as the scalar expression
// keeps it: atan(-0) = -0.)
//
// a is held at 2^64 and below (as a float, before widening): above 2^64 the quotient
// -1/a is smaller than 2^-64, so the bound moves atan(a) by less than that, and
// infinity never meets 0 in a * 0 - 1. NaN passes the bound and the comparisons
// (which are false) and flows to y; its lanes go to the C library, so a NaN ratio
// gets the C library's NaN bit for bit. Infinities give 90, settled, as the scalar
// expression does.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "vector/constants.h"
#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET {

namespace atan_degrees_detail {

typedef std::int64_t l4 __attribute__((vector_size(32)));

inline d4 splat_d(double x) { return d4{x, x, x, x}; }
// x where the mask is set, +0 elsewhere; and the reverse.
inline d4 where(l4 mask, d4 x) { return std::bit_cast<d4>(std::bit_cast<l4>(x) & mask); }
inline d4 where_not(l4 mask, d4 x) { return std::bit_cast<d4>(std::bit_cast<l4>(x) & ~mask); }

// The region boundaries tan(pi/8) and tan(3pi/8), rounded (any value within a few
// ulps would do: the fit covers |t| up to 0.41422).
constexpr double kTanPi8 = 0.41421356237309503;
constexpr double kTan3Pi8 = 2.4142135623730949;

// Q(z) of the fit, from the constant term up.
constexpr double kQ[9] = {
    -0x1.3193d66ecfc71p+4, 0x1.6eb167b2dc13fp+3,  -0x1.05ec6cf5769ccp+3,
    0x1.976f404adb9e3p+2,  -0x1.4d4f4f678a576p+2, 0x1.19696d10f44e6p+2,
    -0x1.dd73a190aee15p+1, 0x1.716f561b188f5p+1,  -0x1.75a491a3ebb05p+0,
};
// (pi/4) PITODEG rounded: 44.99999999999704, within 2^-55 relative; twice it is
// (pi/2) PITODEG rounded.
constexpr double kQuarterTurn = 0x1.67ffffffffe5fp+5;

// The proven relative error of degrees() and the margin of the settled test.
constexpr double kErrorBound = 0x1p-49;
constexpr double kSettleMargin = 0x1p-47;
// The settled test's proof, as arithmetic: the distance it must cover (our error, the
// C library's 2^-52 and the product's rounding 2^-53, relative to our y) is inside the
// distance it covers.
static_assert((kErrorBound + 0x1p-52 + 0x1p-53) / (1 - kErrorBound) < kSettleMargin - 0x1p-52);

// atan(a) PITODEG, for finite a >= 0 (or NaN), within kErrorBound (relative).
inline d4 degrees(d4 a) {
  const d4 one = splat_d(1.0);
  const l4 middle = a > splat_d(kTanPi8);
  const l4 far = a > splat_d(kTan3Pi8);
  const d4 p = where_not(far, one);  // 1, 1, 0
  const d4 q = where(middle, one);   // 0, 1, 1
  const d4 k = q + where(far, one);  // 0, 1, 2
  const d4 n = fma(a, p, -q);        // a, a - 1, -1
  const d4 d = fma(a, q, p);         // 1, a + 1, a
  const d4 t = n / d;
  const d4 z = t * t;
  // t PITODEG + t^3 Q(z) = t (PITODEG + z Q(z)), Q by Horner's scheme: in the
  // transform's loop, bound by the number of multiply-adds, fewer operations beat
  // shorter dependency chains.
  d4 poly = splat_d(kQ[8]);
  for (int i = 7; i >= 0; --i) poly = fma(poly, z, splat_d(kQ[i]));
  const d4 s = fma(z, poly, splat_d(k::PITODEG));
  return fma(k, splat_d(kQuarterTurn), t * s);
}

// The float of y (y >= 0 or NaN) rounded from below the margin, and the float
// rounded from above it: equal bit patterns when the float of y is settled.
struct Bounds {
  f4 lo, hi;
};
inline Bounds bounds(d4 y) {
  return Bounds{narrow(y * splat_d(1.0 - kSettleMargin)), narrow(y * splat_d(1.0 + kSettleMargin))};
}

// The scalar expression, for the lanes the vector path does not settle.
inline float c_library(float r) { return static_cast<float>(std::atan(static_cast<double>(r)) * k::PITODEG); }

// The smaller of bound and x; x where x is NaN.
template <class V>
inline V min_or_nan(V bound, V x) {
  return min(bound, x);
}

template <class V>
[[gnu::noinline, gnu::cold]] V redo(V result, V ratio, IntOf<V> settled) {
  for (int lane = 0; lane < Lanes<V>::kCount; ++lane) {
    if (settled[lane] == 0) result[lane] = c_library(ratio[lane]);
  }
  return result;
}

// The two floats of bounds(degrees(...)) of every lane, four lanes at a time.
inline void bounds_of(f4 a, f4& lo, f4& hi) {
  const Bounds b = bounds(degrees(widen(a)));
  lo = b.lo;
  hi = b.hi;
}
template <class V>
inline void bounds_of(V a, V& lo, V& hi) {
  decltype(low_half(a)) l_lo, l_hi, h_lo, h_hi;
  bounds_of(low_half(a), l_lo, l_hi);
  bounds_of(high_half(a), h_lo, h_hi);
  lo = join(l_lo, h_lo);
  hi = join(l_hi, h_hi);
}

// The vector path's floats, and the lanes it settles (all ones there).
template <class V>
struct Attempt {
  V result;
  IntOf<V> settled;
};
template <class V>
inline Attempt<V> attempt(V ratio) {
  const IntOf<V> sign = as_int(ratio) & static_cast<std::int32_t>(0x80000000u);
  // |ratio| held at 2^64 and below (NaN stays NaN)
  const V a = min_or_nan(splat<V>(0x1p64f), as_float<V>(as_int(ratio) & 0x7fffffff));
  V lo, hi;
  bounds_of(a, lo, hi);
  // Settled: the two floats are equal and not NaN. Both are +0 or positive, so equal
  // values are equal bit patterns.
  return Attempt<V>{as_float<V>(as_int(lo) | sign), lo == hi};
}

template <class V>
inline V lanes(V ratio) {
  const Attempt<V> a = attempt(ratio);
  if (!all(a.settled)) [[unlikely]] return redo(a.result, ratio, a.settled);
  return a.result;
}

}  // namespace atan_degrees_detail

// For every float r: the bits of (float)(std::atan((double)r) * PITODEG), the C
// library's atan, lane by lane (each lane's result depends only on its own ratio).
inline f8 atan_degrees_lanes(f8 ratio) { return atan_degrees_detail::lanes(ratio); }
inline f4 atan_degrees_lanes(f4 ratio) { return atan_degrees_detail::lanes(ratio); }
#if defined(JAV_AVX512)
inline f16 atan_degrees_lanes(f16 ratio) { return atan_degrees_detail::lanes(ratio); }
#endif

}  // namespace jav::wide::inline JAV_TARGET
