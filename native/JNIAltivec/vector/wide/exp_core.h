// Pieces shared by the wide exponential functions (exp, sinh, tanh): lane-wise
// minimum, sign handling, and the reduction a = n ln2 + r with the power 2^n built
// from the bits of n.
//
// Everything lives in its own namespace so that inline helpers of other wide
// functions cannot collide with these at link time.
#pragma once

#include "vector/wide/simd.h"

namespace jav::wide::exp_core {

typedef std::int64_t q4 __attribute__((vector_size(32)));  // four 64-bit integer lanes

// Lane-wise minimum and maximum that return b when either operand is NaN: with the
// bound as a, a NaN lane passes through unchanged.
inline f8 min(f8 a, f8 b) { return _mm256_min_ps(a, b); }
inline f4 min(f4 a, f4 b) { return _mm_min_ps(a, b); }
inline d4 min(d4 a, d4 b) { return _mm256_min_pd(a, b); }
inline f8 max(f8 a, f8 b) { return _mm256_max_ps(a, b); }
inline f4 max(f4 a, f4 b) { return _mm_max_ps(a, b); }

inline i8 min(i8 a, i8 b) { return a < b ? a : b; }
inline i4 min(i4 a, i4 b) { return a < b ? a : b; }
inline i8 max(i8 a, i8 b) { return a > b ? a : b; }
inline i4 max(i4 a, i4 b) { return a > b ? a : b; }

template <class V>
inline IntOf<V> splat_int(std::int32_t k) {
  return IntOf<V>{} + k;
}

// |x|, and y with the sign bit of x added (y must have a clear sign bit).
template <class V>
inline V abs(V x) {
  return as_float<V>(as_uint(x) & 0x7fffffffu);
}
template <class V>
inline V with_sign_of(V y, V x) {
  return as_float<V>(as_uint(y) | (as_uint(x) & 0x80000000u));
}

inline d4 splat_d(double x) { return d4{} + x; }

// The reduction a = n ln2 + r in double, for 0 <= a <= 1000 (NaN passes into r):
// n = round(a / ln2) and |r| <= ln2 / 2 (plus a rounding error of about 2^-53 |a|,
// since ln2 is rounded to double). `pow2` is 2^n times the power of two `scale`
// (scale * 2^n normal), built by adding n to the exponent bits of scale.
struct Reduced {
  d4 r;
  q4 n_bits;  // n << 52: n added to a double's exponent field
};

inline Reduced reduce_ln2(d4 a) {
  // Adding 1.5 * 2^52 rounds a / ln2 to an integer and leaves it in the low bits.
  const d4 shifter = splat_d(0x1.8p52);
  const d4 t = fma(a, splat_d(0x1.71547652b82fep0), shifter);  // 1 / ln2
  const d4 n = t - shifter;
  Reduced out;
  out.r = fma(n, splat_d(-0x1.62e42fefa39efp-1), a);  // ln2
  out.n_bits = std::bit_cast<q4>(t) << 52;
  return out;
}

// scale * 2^n for the n of a reduction; the result must be a normal double.
inline d4 pow2(const Reduced& red, double scale) {
  return std::bit_cast<d4>(std::bit_cast<q4>(splat_d(scale)) + red.n_bits);
}
// scale * 2^-n.
inline d4 pow2_neg(const Reduced& red, double scale) {
  return std::bit_cast<d4>(std::bit_cast<q4>(splat_d(scale)) - red.n_bits);
}

}  // namespace jav::wide::exp_core
