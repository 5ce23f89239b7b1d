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
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/TrigCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#pragma once

#include <cstdint>

#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET::trig {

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
inline uq4 bits(d4 x) { return std::bit_cast<uq4>(x); }
inline d4 from_bits(uq4 b) { return std::bit_cast<d4>(b); }
inline d4 flip_sign(d4 x, d4 sign) { return from_bits(bits(x) ^ bits(sign)); }
// Lane-wise: the sign bit of mask set ? a : b.
inline d4 select_sign(d4 mask, d4 a, d4 b) { return select_on_sign(mask, a, b); }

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
#if defined(JAV_AVX512)
template <class Fn, class... F>
inline f16 widened(Fn fn, f16 a, F... more) {
  return join(widened(fn, low_half(a), low_half(more)...), widened(fn, high_half(a), high_half(more)...));
}
#endif

// A reduced argument and the sign-bit flag that goes with it.
struct Reduced {
  d4 y;
  d4 flag;  // only the sign bit may be set
};

// x/pi mod 2 in 1.63 fixed point, for finite |x| >= 2^16 (any other lane gives a
// meaningless value, read from within the table). Worked out for |x|, then negated
// (mod 2) for negative x.
inline q4 pi_phase(d4 x) {
  const uq4 b = bits(x);
  // x = M * 2^E with E + 7 = (double exponent field) - 1039 = 8 * window + shift,
  // clamped to 0..111 (the largest float has E + 7 = 111).
  const q4 e = min(max(std::bit_cast<q4>((b >> 52) & 0x7ffu) - 1039, q4{}), q4{} + 111);
  const q4 window = e >> 3;
  const uq4 shift = std::bit_cast<uq4>(e & 7);
  const uq4 m = (((b >> 29) & 0x7fffffu) | 0x800000u) << shift;  // M * 2^shift < 2^31
  const uq4 w1 = gather(kInvPiWindows, window);
  const uq4 w2 = gather(kInvPiWindows + 4, window);
  const uq4 w3 = gather(kInvPiWindows + 8, window);
  // (m * (w1 w2 w3) mod 2^96) >> 32, the window read as 0.w1w2w3 * 2^(8 window - 8):
  // the high half of m*w1 and everything above it are whole multiples of 2.
  const uq4 phase = (mul_low32(m, w1) << 32) + mul_low32(m, w2) + (mul_low32(m, w3) >> 32);
  const uq4 negative = std::bit_cast<uq4>(std::bit_cast<q4>(b) < 0);
  return std::bit_cast<q4>((phase ^ negative) - negative);
}

// A signed 64-bit integer per lane as the nearest double.
inline d4 int64_to_double(q4 v) {
  const uq4 u = std::bit_cast<uq4>(v) ^ static_cast<std::uint64_t>(kSignBit);  // v + 2^63
  // 2^84 + (u >> 32) * 2^32 and 2^52 + (u mod 2^32): both exact.
  const uq4 hi = (u >> 32) | 0x4530000000000000u;
  const uq4 lo = (u & 0xffffffffu) | 0x4330000000000000u;
  // The first difference is exact, the sum rounds once.
  const d4 high = from_bits(hi) - (0x1p84 + 0x1p63 + 0x1p52);
  return high + from_bits(lo);
}

// From a phase in 1.63 fixed point (periods mod 2): the distance to the nearest whole
// period times scale, and the parity of that period in the sign bit.
inline Reduced from_phase(q4 phase, double scale, d4 x) {
  const uq4 fraction = std::bit_cast<uq4>(phase) << 1;  // signed, in units of 2^-64
  const d4 parity = from_bits((std::bit_cast<uq4>(phase) ^ fraction) & static_cast<std::uint64_t>(kSignBit));
  // x - x is NaN for an infinite or NaN lane and 0 otherwise.
  return Reduced{int64_to_double(std::bit_cast<q4>(fraction)) * scale + (x - x), parity};
}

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
  if (!any(far)) return near_lanes<K>(x);
  const Split<V> split = K::split(x);
  const V value = widened(
      [](d4 a, d4 b, d4 v) {
        const Reduced near = K::near(a, b);
        const Reduced distant = K::far(v);
        // |v| >= kFarBound, or NaN
        const q4 use_far = ~(from_bits(bits(v) & 0x7fffffffffffffffu) < kFarBound);
        return K::finish(Reduced{select(use_far, distant.y, near.y), select(use_far, distant.flag, near.flag)});
      },
      split.a, split.b, x);
  return as_float<V>(as_int(value) ^ (as_int(split.sign) & ~far));
}

}  // namespace jav::wide::inline JAV_TARGET::trig
