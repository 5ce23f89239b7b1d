// Argument reduction of the wide trigonometric functions.
//
// The tangent is evaluated in double on a reduced argument y (|y| <= pi/4) and
// rounded to float once; the low bit of the quotient picks the cotangent. Two
// reductions deliver y, both to a relative error far below the 2^-35 its rational
// function leaves:
//
// - near, |x| < 2^18: k = round(x * c) in float by one fused multiply-add onto a
//   shifter (c is within 4.1e-8 of 2/pi, so |y| exceeds its bound by at most
//   |x| * 4.1e-8, under 2%); r = x - k*P with P the half period rounded to float,
//   exact in float (x and k*P are multiples of 2^-24 and differ by less than 1);
//   then in double y = r - k*(period - P), with an absolute error below
//   1e-23 * |k| + 2^-53 |y|. The closest any float below 2^18 comes to a multiple
//   of pi/2 is 4.2e-9 (between 2^7 and 2^8, found by running the far reduction over
//   every float), so the relative error of y stays below 2^-33.
// - far, any |x| >= 2^16: with x = M * 2^E (M the 24-bit significand), M times a
//   96-bit window of the bits of 1/pi chosen by E gives x/pi mod 2 as a 64-bit fixed
//   point number (1 integer bit, 63 fraction bits), short of the exact value by less
//   than 1.5 * 2^-63. The closest any float comes to a multiple of pi/2 is 1.6e-9
//   (near 2^95), so y keeps a relative error below 2^-31 even there.
//
// A vector runs the far reduction only when one of its lanes is at least 2^18 (or
// NaN); the lanes below still take their y from the near reduction, so no lane's
// result depends on its neighbours.
//
// The sine and cosine (sincos_core.h) use pi_phase and the constants here, with a
// float reduction and float polynomials of their own.
#pragma once

#include <cstdint>

#include "vector/wide/simd.h"

namespace jav::wide::trig {

// The near reduction's constants. kHalfPiF is pi/2 rounded to float, kHalfPiTail =
// pi/2 - kHalfPiF rounded to double (its own error is 2.7e-24).
inline constexpr float kTwoOverPiF = 0x1.45f306p-1f;
inline constexpr float kHalfPiF = 0x1.921fb6p+0f;
inline constexpr double kHalfPiTail = -0x1.777a5cf72cecep-25;
// Adding 1.5 * 2^23 rounds a float below 2^22 in magnitude to an integer, which then
// stands in the low bits of the sum.
inline constexpr float kShifterF = 0x1.8p23f;
// Lanes at or above this magnitude (and NaN lanes) take the far reduction.
inline constexpr double kFarBound = 0x1p18;
inline constexpr std::int32_t kFarBoundBits = 0x48800000;  // 2^18 as a float

// kInvPiWindows[i] = floor(2^(8i + 24) / pi) mod 2^32: the 32 bits of 1/pi after its
// first 8i - 8 fraction bits. Consecutive windows overlap by 24 bits, so any 96 bits
// starting on a byte boundary are entries i, i + 4, i + 8.
alignas(32) inline constexpr long long kInvPiWindows[22] = {
    0x00517cc1, 0x517cc1b7, 0x7cc1b727, 0xc1b72722, 0xb727220a, 0x27220a94, 0x220a94fe, 0x0a94fe13,
    0x94fe13ab, 0xfe13abe8, 0x13abe8fa, 0xabe8fa9a, 0xe8fa9a6e, 0xfa9a6ee0, 0x9a6ee06d, 0x6ee06db1,
    0xe06db14a, 0x6db14acc, 0xb14acc9e, 0x4acc9e21, 0xcc9e21c8, 0x9e21c820,
};

inline constexpr long long kSignBit = static_cast<long long>(0x8000000000000000ull);

// Bit views and small operations on double lanes.
inline __m256i bits(d4 x) { return _mm256_castpd_si256(x); }
inline d4 from_bits(__m256i b) { return _mm256_castsi256_pd(b); }
inline d4 flip_sign(d4 x, d4 sign) { return _mm256_xor_pd(x, sign); }
// Lane-wise: the sign bit of mask set ? a : b.
inline d4 select_sign(d4 mask, d4 a, d4 b) { return _mm256_blendv_pd(b, a, mask); }
inline d4 fnma(d4 a, d4 b, d4 c) { return _mm256_fnmadd_pd(a, b, c); }  // c - a*b
inline f8 fnma(f8 a, f8 b, f8 c) { return _mm256_fnmadd_ps(a, b, c); }
inline f4 fnma(f4 a, f4 b, f4 c) { return _mm_fnmadd_ps(a, b, c); }

// The low bit of a shifted float quotient moved to the sign bit.
template <class V>
inline V parity_sign(V shifted) {
  return as_float<V>(as_int(shifted) << 31);
}

// fn applied to float lanes widened to double, four at a time, rounded to float.
template <class Fn, class... F>
inline f4 widened(Fn fn, f4 a, F... more) {
  return narrow(fn(widen(a), widen(more)...));
}
template <class Fn, class... F>
inline f8 widened(Fn fn, f8 a, F... more) {
  return join(widened(fn, low_half(a), low_half(more)...), widened(fn, high_half(a), high_half(more)...));
}

// A reduced argument and the sign-bit flag that goes with it.
struct Reduced {
  d4 y;
  d4 flag;  // only the sign bit may be set
};

// x/pi mod 2 in 1.63 fixed point, for finite |x| >= 2^16 (any other lane gives a
// meaningless value, read from within the table). Worked out for |x|, then negated
// (mod 2) for negative x.
inline __m256i pi_phase(d4 x) {
  const __m256i b = bits(x);
  // x = M * 2^E with E + 7 = (double exponent field) - 1039 = 8 * window + shift.
  __m256i e = _mm256_sub_epi64(_mm256_and_si256(_mm256_srli_epi64(b, 52), _mm256_set1_epi64x(0x7ff)),
                               _mm256_set1_epi64x(1039));
  // Clamped to 0..111 (the largest float has E + 7 = 111); the values are small, so
  // 32-bit minimum and maximum on both halves of each 64-bit lane do it.
  e = _mm256_min_epi32(_mm256_max_epi32(e, _mm256_setzero_si256()), _mm256_set1_epi64x(111));
  const __m256i window = _mm256_srli_epi64(e, 3);
  const __m256i shift = _mm256_and_si256(e, _mm256_set1_epi64x(7));
  const __m256i m = _mm256_sllv_epi64(
      _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi64(b, 29), _mm256_set1_epi64x(0x7fffff)),
                      _mm256_set1_epi64x(0x800000)),
      shift);  // M * 2^shift < 2^31
  const __m256i w1 = _mm256_i64gather_epi64(kInvPiWindows, window, 8);
  const __m256i w2 = _mm256_i64gather_epi64(kInvPiWindows + 4, window, 8);
  const __m256i w3 = _mm256_i64gather_epi64(kInvPiWindows + 8, window, 8);
  // (m * (w1 w2 w3) mod 2^96) >> 32, the window read as 0.w1w2w3 * 2^(8 window - 8):
  // the high half of m*w1 and everything above it are whole multiples of 2.
  const __m256i p1 = _mm256_mul_epu32(m, w1);
  const __m256i p2 = _mm256_mul_epu32(m, w2);
  const __m256i p3 = _mm256_mul_epu32(m, w3);
  const __m256i phase = _mm256_add_epi64(_mm256_add_epi64(_mm256_slli_epi64(p1, 32), p2), _mm256_srli_epi64(p3, 32));
  const __m256i negative = _mm256_cmpgt_epi64(_mm256_setzero_si256(), b);
  return _mm256_sub_epi64(_mm256_xor_si256(phase, negative), negative);
}

// A signed 64-bit integer per lane as the nearest double.
inline d4 int64_to_double(__m256i v) {
  const __m256i u = _mm256_xor_si256(v, _mm256_set1_epi64x(kSignBit));  // v + 2^63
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
  const d4 parity = from_bits(_mm256_and_si256(_mm256_xor_si256(phase, fraction), _mm256_set1_epi64x(kSignBit)));
  // x - x is NaN for an infinite or NaN lane and 0 otherwise.
  return Reduced{int64_to_double(fraction) * scale + (x - x), parity};
}

inline bool any_lane(i8 mask) { return _mm256_movemask_ps(_mm256_castsi256_ps(reinterpret_cast<__m256i>(mask))) != 0; }
inline bool any_lane(i4 mask) { return _mm_movemask_ps(_mm_castsi128_ps(reinterpret_cast<__m128i>(mask))) != 0; }

// The lanes of a float vector through a kernel K:
//   K::split(V x) -> Split<V>: the float part of the near reduction, two vectors a and
//     b for the double part and a sign (only the sign bit set) for the result;
//   K::near(d4 a, d4 b) -> Reduced: the double part of the near reduction;
//   K::far(d4 x) -> Reduced: the far reduction;
//   K::finish(Reduced) -> d4: the value.
template <class V>
struct Split {
  V a;
  V b;
  V sign;
};

// The lanes of a float vector through the kernel K, all of them below 2^18.
template <class K, class V>
inline V near_lanes(V x) {
  const Split<V> split = K::split(x);
  const V value = widened([](d4 a, d4 b) { return K::finish(K::near(a, b)); }, split.a, split.b);
  return as_float<V>(as_int(value) ^ as_int(split.sign));
}

// The lanes of a float vector through the kernel K. A vector with a lane at or above
// 2^18 (or NaN) also runs the far reduction and picks it for those lanes; the other
// lanes get the same bits as from near_lanes.
template <class K, class V>
inline V lanes(V x) {
  const IntOf<V> far = (as_int(x) & 0x7fffffff) >= kFarBoundBits;  // NaN too
  if (!any_lane(far)) return near_lanes<K>(x);
  const Split<V> split = K::split(x);
  const V value = widened(
      [](d4 a, d4 b, d4 v) {
        const Reduced near = K::near(a, b);
        const Reduced distant = K::far(v);
        const d4 use_far = _mm256_cmp_pd(_mm256_andnot_pd(from_bits(_mm256_set1_epi64x(kSignBit)), v),
                                         d4{} + kFarBound, _CMP_NLT_UQ);
        return K::finish(Reduced{select_sign(use_far, distant.y, near.y), select_sign(use_far, distant.flag, near.flag)});
      },
      split.a, split.b, x);
  return as_float<V>(as_int(value) ^ (as_int(split.sign) & ~far));
}

}  // namespace jav::wide::trig
