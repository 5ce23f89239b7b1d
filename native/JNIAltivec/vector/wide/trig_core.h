// Argument reduction shared by the wide sine, cosine and tangent.
//
// Each function is evaluated in double on a reduced argument y (|y| <= pi/2 for sine
// and cosine, pi/4 for tangent) and rounded to float once; the low bit of the
// quotient picks the sign (sine, cosine) or the cotangent (tangent). Two reductions
// deliver y, both to a relative error far below the 2^-27 the polynomials leave:
//
// - near, |x| < 2^40: k = round(x * c) by one fused multiply-add onto a shifter,
//   y = x - k*P1 - k*P2 with P1 + P2 the period to 106 bits. The first step is
//   exact (x and k*P1 are multiples of 2^-52 and differ by less than 2), so y
//   carries an absolute error below 3e-33 * |k| + 2^-53 |y|. The closest any float
//   below 2^40 comes to a multiple of pi/2 is 4e-9 (x = 0x1.8a6b6ap+35, found by
//   running the far reduction over every float), so the relative error of y stays
//   below 1e-14 there.
// - far, any |x| >= 2^24: with x = M * 2^E (M the 24-bit significand), M times a
//   96-bit window of the bits of 1/pi chosen by E gives x/pi mod 2 as a 64-bit fixed
//   point number (1 integer bit, 63 fraction bits), short of the exact value by less
//   than 2^-62. The closest any float comes to a multiple of pi/2 is 1.6e-9 (near
//   2^95), so y = frac * pi keeps a relative error below 2^-30 even there.
//
// A vector runs the far reduction only when one of its lanes is at least 2^40; the
// lanes below still take their y from the near reduction, so no lane's result
// depends on its neighbours.
#pragma once

#include <cstdint>

#include "vector/wide/simd.h"

namespace jav::wide::trig {

// Period splits: P1 = pi rounded to double, P2 = pi - P1 rounded (pi - P1 - P2 is
// -3.0e-33).
inline constexpr double kPi1 = 0x1.921fb54442d18p+1;
inline constexpr double kPi2 = 0x1.1a62633145c07p-53;
inline constexpr double kHalfPi1 = 0x1.921fb54442d18p+0;
inline constexpr double kHalfPi2 = 0x1.1a62633145c07p-54;
inline constexpr double kInvPi = 0x1.45f306dc9c883p-2;
inline constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// Adding 1.5 * 2^52 rounds a double below 2^51 in magnitude to an integer, which
// then stands in the low bits of the sum.
inline constexpr double kShifter = 0x1.8p52;
// Lanes at or above this magnitude take the far reduction.
inline constexpr double kFarBound = 0x1p40;
inline constexpr std::int32_t kFarBoundBits = 0x53800000;  // 2^40 as a float

// kInvPiWindows[i] = floor(2^(8i + 32) / pi) mod 2^32: the 32 bits of 1/pi after
// its first 8i fraction bits. Consecutive windows overlap by 24 bits, so any 96 bits
// starting on a byte boundary are entries i, i + 4, i + 8.
alignas(32) inline constexpr long long kInvPiWindows[21] = {
    0x517cc1b7, 0x7cc1b727, 0xc1b72722, 0xb727220a, 0x27220a94, 0x220a94fe, 0x0a94fe13,
    0x94fe13ab, 0xfe13abe8, 0x13abe8fa, 0xabe8fa9a, 0xe8fa9a6e, 0xfa9a6ee0, 0x9a6ee06d,
    0x6ee06db1, 0xe06db14a, 0x6db14acc, 0xb14acc9e, 0x4acc9e21, 0xcc9e21c8, 0x9e21c820,
};

// Bit views of double lanes.
inline __m256i bits(d4 x) { return _mm256_castpd_si256(x); }
inline d4 from_bits(__m256i b) { return _mm256_castsi256_pd(b); }
inline d4 splat_bits(long long b) { return from_bits(_mm256_set1_epi64x(b)); }
inline d4 flip_sign(d4 x, d4 sign) { return _mm256_xor_pd(x, sign); }
// Lane-wise: the sign bit of mask set ? a : b.
inline d4 select_sign(d4 mask, d4 a, d4 b) { return _mm256_blendv_pd(b, a, mask); }
inline d4 fnma(d4 a, d4 b, d4 c) { return _mm256_fnmadd_pd(a, b, c); }  // c - a*b
inline d4 fms(d4 a, d4 b, d4 c) { return _mm256_fmsub_pd(a, b, c); }    // a*b - c

// The shifted quotient's low bit moved to the sign bit.
inline d4 parity_sign(d4 shifted) { return from_bits(_mm256_slli_epi64(bits(shifted), 63)); }

// A reduced argument and the sign-bit flag that goes with it.
struct Reduced {
  d4 y;
  d4 flag;  // only the sign bit may be set
};

// x/pi mod 2 in 1.63 fixed point, for finite |x| >= 2^24 (any other lane gives a
// meaningless value, read from within the table). Worked out for |x|, then negated
// (mod 2) for negative x.
inline __m256i pi_phase(d4 x) {
  const __m256i b = bits(x);
  // x = M * 2^E with E - 1 = (double exponent field) - 1047 = 8 * window + shift.
  __m256i e = _mm256_sub_epi64(_mm256_and_si256(_mm256_srli_epi64(b, 52), _mm256_set1_epi64x(0x7ff)),
                               _mm256_set1_epi64x(1047));
  // Clamped to 0..103 (the largest float has E - 1 = 103); the values are small, so
  // 32-bit minimum and maximum on both halves of each 64-bit lane do it.
  e = _mm256_min_epi32(_mm256_max_epi32(e, _mm256_setzero_si256()), _mm256_set1_epi64x(103));
  const __m256i window = _mm256_srli_epi64(e, 3);
  const __m256i shift = _mm256_and_si256(e, _mm256_set1_epi64x(7));
  const __m256i m = _mm256_sllv_epi64(
      _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi64(b, 29), _mm256_set1_epi64x(0x7fffff)),
                      _mm256_set1_epi64x(0x800000)),
      shift);  // M * 2^shift < 2^31
  const __m256i w1 = _mm256_i64gather_epi64(kInvPiWindows, window, 8);
  const __m256i w2 = _mm256_i64gather_epi64(kInvPiWindows + 4, window, 8);
  const __m256i w3 = _mm256_i64gather_epi64(kInvPiWindows + 8, window, 8);
  // (m * (w1 w2 w3) mod 2^96) >> 32, the 96-bit window read as 0.w1w2w3 * 2^(8 window):
  // the high half of m*w1 and everything above are whole multiples of 2.
  const __m256i p1 = _mm256_mul_epu32(m, w1);
  const __m256i p2 = _mm256_mul_epu32(m, w2);
  const __m256i p3 = _mm256_mul_epu32(m, w3);
  const __m256i phase = _mm256_add_epi64(_mm256_add_epi64(_mm256_slli_epi64(p1, 32), p2), _mm256_srli_epi64(p3, 32));
  const __m256i negative = _mm256_cmpgt_epi64(_mm256_setzero_si256(), b);
  return _mm256_sub_epi64(_mm256_xor_si256(phase, negative), negative);
}

// A signed 64-bit integer per lane as the nearest double.
inline d4 int64_to_double(__m256i v) {
  const __m256i u = _mm256_xor_si256(v, _mm256_set1_epi64x(static_cast<long long>(0x8000000000000000ull)));
  // 2^84 + (u >> 32) * 2^32 and 2^52 + (u mod 2^32): both exact.
  const __m256i hi = _mm256_or_si256(_mm256_srli_epi64(u, 32), _mm256_set1_epi64x(0x4530000000000000));
  const __m256i lo = _mm256_blend_epi32(u, _mm256_set1_epi64x(0x4330000000000000), 0xaa);
  // The first difference is exact, the sum rounds once.
  const d4 high = from_bits(hi) - (0x1p84 + 0x1p63 + 0x1p52);
  return high + from_bits(lo);
}

// From a phase in 1.63 fixed point (periods mod 2): the distance to the nearest whole
// period times scale, and the parity of that period in the sign bit.
inline Reduced from_phase(__m256i phase, double scale, d4 x) {
  const __m256i fraction = _mm256_slli_epi64(phase, 1);  // signed, in units of 2^-64
  const d4 parity = from_bits(_mm256_and_si256(_mm256_xor_si256(phase, fraction),
                                               _mm256_set1_epi64x(static_cast<long long>(0x8000000000000000ull))));
  // x - x is NaN for an infinite lane and 0 otherwise.
  return Reduced{int64_to_double(fraction) * scale + (x - x), parity};
}

inline d4 far_lanes(d4 x) { return _mm256_cmp_pd(_mm256_andnot_pd(splat_bits(static_cast<long long>(0x8000000000000000ull)), x), d4{} + kFarBound, _CMP_GE_OQ); }

inline bool any_lane(i8 mask) { return _mm256_movemask_ps(_mm256_castsi256_ps(reinterpret_cast<__m256i>(mask))) != 0; }
inline bool any_lane(i4 mask) { return _mm_movemask_ps(_mm_castsi128_ps(reinterpret_cast<__m128i>(mask))) != 0; }

// sin(y) for |y| <= pi/2 * (1 + 2^-10): y * S(y^2) with S the minimax polynomial of
// degree 4 for sin(y)/y in y^2, relative error 5.4e-9 (2^-27.5), fitted by Remez
// exchange. An odd function of y, so sin(-0) = -0.
inline d4 sin_poly(d4 y) {
  const d4 s = y * y;
  d4 p = fma(d4{} + 0x1.5d2e29dbe5672p-19, s, d4{} - 0x1.9f6388ea74953p-13);
  p = fma(p, s, d4{} + 0x1.110e772beea6dp-7);
  p = fma(p, s, d4{} - 0x1.555547d30b529p-3);
  p = fma(p, s, d4{} + 0x1.ffffffd1e0959p-1);
  return y * p;
}

// The lanes of a float vector through a reduction and a finishing step in double.
// K::near(d4) and K::far(d4) reduce; K::finish(Reduced) gives the value.
template <class K, class V>
inline V lanes(V x) {
  if (!any_lane((as_int(x) & 0x7fffffff) >= kFarBoundBits)) {
    return in_double(x, [](d4 v) { return K::finish(K::near(v)); });
  }
  return in_double(x, [](d4 v) {
    const Reduced near = K::near(v);
    const Reduced far = K::far(v);
    const d4 use_far = far_lanes(v);
    return K::finish(Reduced{_mm256_blendv_pd(near.y, far.y, use_far), _mm256_blendv_pd(near.flag, far.flag, use_far)});
  });
}

}  // namespace jav::wide::trig
