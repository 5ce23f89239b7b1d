// Lane operations with integer operands or results: scaling by a power of two,
// integer powers, remainder with quotient, classification, sign bit and table
// lookup. Every operation is lane-wise, and each gives exactly the value of the
// per-element computation the scalar paths use (named beside it), so a value's
// result never depends on whether it lies in a whole quad or in the scalar tail.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vector/simd.h"

namespace jav::vec {

// Class codes, one per class of float value. The Java class declares the same
// values (CLASS_NAN .. CLASS_NORMAL); the kernels check the two agree at compile time.
inline constexpr std::uint32_t kClassNan = 1;
inline constexpr std::uint32_t kClassInfinite = 2;
inline constexpr std::uint32_t kClassZero = 3;
inline constexpr std::uint32_t kClassSubnormal = 4;
inline constexpr std::uint32_t kClassNormal = 5;

namespace detail {

typedef std::uint64_t v2ul __attribute__((vector_size(16)));

// The C library's double pow of two lanes: exactly what the scalar paths compute.
inline v2d pow2d(v2d x, v2d y) { return v2d{std::pow(x[0], y[0]), std::pow(x[1], y[1])}; }

// Lanes 0-1 (half 0) or 2-3 (half 1) widened to double; both conversions are exact.
inline v2d widen(v4f v, int half) { return v2d{v[2 * half], v[2 * half + 1]}; }
inline v2d widen(v4i v, int half) {
  return v2d{static_cast<double>(v[2 * half]), static_cast<double>(v[2 * half + 1])};
}
// Four doubles rounded to float once each.
inline v4f narrow(v2d lo, v2d hi) {
  return v4f{static_cast<float>(lo[0]), static_cast<float>(lo[1]), static_cast<float>(hi[0]),
             static_cast<float>(hi[1])};
}

}  // namespace detail

// a · 2^n, rounded once to float: the value of scalbn((double)a, n) rounded to
// float. Every finite nonzero float lies in [2^-149, 2^128), so once n is clamped
// to ±320 the double product is exact (24 significant bits, exponent well inside
// the double range), and clamping changes no result: past ±320 the product
// overflows to ±inf or rounds to ±0 with or without the clamp. The one rounding to
// float then gives the correctly rounded result, subnormals included.
inline v4f vscalbf(v4f a, v4i n) {
  const v4i limit = {320, 320, 320, 320};
  const v4i k = select(n > limit, limit, select(n < -limit, -limit, n));
  v4f out;
  for (int half = 0; half < 2; ++half) {
    const v2l e = {k[2 * half], k[2 * half + 1]};
    const v2d scale = std::bit_cast<v2d>((e + 1023) << 52);  // 2^k, normal
    const v2d product = detail::widen(a, half) * scale;
    out[2 * half] = static_cast<float>(product[0]);
    out[2 * half + 1] = static_cast<float>(product[1]);
  }
  return out;
}

namespace detail {

// Largest |n| the multiplication chain handles: 7 exponent bits.
inline constexpr std::uint32_t kChainLimit = 64;

// x^n by binary powering in double for |n| <= kChainLimit, 1/x^|n| for n < 0: at
// most 63 rounded products and one division, a relative error below 64 · 2^-53
// wherever the result is a normal double. magnitude holds |n|, negative all ones
// where n < 0; bits is the bit length of the largest |n|, so no lane squares x
// beyond what the largest exponent needs. Special values and the ends of the range
// come out as pow gives them: x^0 = 1 for every x (NaN included); signed zeros and
// infinities keep the sign of an odd power; with |x| > 1 every partial product is
// at most the result, so one overflows only when the result does, and with
// |x| < 1 a partial product underflows only when the result lies far below the
// float range.
inline v2d power_chain(v2d x, v2ul magnitude, v2ul negative, int bits) {
  v2d power = {1.0, 1.0};
  for (int bit = 0; bit < bits; ++bit) {
    if (bit > 0) x = x * x;
    const v2ul take = -(magnitude >> bit & 1);  // all ones where the bit is set
    power = select(take, power * x, power);
  }
  return select(negative, 1.0 / power, power);
}

}  // namespace detail

// a raised to the integer n: the value of pow((double)a, (double)n) rounded to
// float, which is what the scalar paths compute. Both conversions to double are
// exact, so the parity of an odd exponent above 2^24 and with it the sign of a
// negative base survive. The double power comes from a multiplication chain for
// |n| <= 64 (error below 64 ulps of double) and from the C library's pow otherwise
// (error at most 1 ulp). Two doubles that close to each other round to different
// floats only when they straddle a rounding boundary of float; a lane whose double
// lies within 256 ulps of one is recomputed with the scalar pow, so every lane
// equals the scalar path's value. Such lanes are rare: exact halfway cases such as
// (1 + 2^-12)^2, and about one random input in a million.
inline v4f vipowf(v4f a, v4i n) {
  v4f out;
  bool recheck = false;
  bool ambiguous[kLanes];
  for (int half = 0; half < 2; ++half) {
    const std::int32_t e0 = n[2 * half], e1 = n[2 * half + 1];
    const std::uint32_t m0 = e0 < 0 ? 0u - static_cast<std::uint32_t>(e0) : static_cast<std::uint32_t>(e0);
    const std::uint32_t m1 = e1 < 0 ? 0u - static_cast<std::uint32_t>(e1) : static_cast<std::uint32_t>(e1);
    const v2d x = detail::widen(a, half);
    const std::uint32_t largest = m0 > m1 ? m0 : m1;
    const v2d r =
        largest <= detail::kChainLimit
            ? detail::power_chain(x, detail::v2ul{m0, m1},
                                  detail::v2ul{e0 < 0 ? ~0ull : 0ull, e1 < 0 ? ~0ull : 0ull},
                                  std::bit_width(largest))
            : detail::pow2d(x, detail::widen(n, half));
    const detail::v2ul bits = std::bit_cast<detail::v2ul>(r);
    const detail::v2ul magnitude = bits & 0x7FFFFFFFFFFFFFFFu;
    // Zeros, the tiniest subnormals, infinities and NaNs need no check: every
    // double near them rounds to the same float (±0, ±inf or NaN).
    const v2l finite = (magnitude >= 256) & (magnitude < 0x7FF0000000000000u);
    const v2d below = std::bit_cast<v2d>(bits - 256);
    const v2d above = std::bit_cast<v2d>(bits + 256);
    for (int j = 0; j < 2; ++j) {
      const int lane = 2 * half + j;
      out[lane] = static_cast<float>(r[j]);
      ambiguous[lane] = finite[j] != 0 && std::bit_cast<std::uint32_t>(static_cast<float>(below[j])) !=
                                              std::bit_cast<std::uint32_t>(static_cast<float>(above[j]));
      recheck = recheck || ambiguous[lane];
    }
  }
  if (recheck) {
    for (int lane = 0; lane < kLanes; ++lane) {
      if (ambiguous[lane]) {
        out[lane] = static_cast<float>(std::pow(static_cast<double>(a[lane]), static_cast<double>(n[lane])));
      }
    }
  }
  return out;
}

// The round-to-nearest remainder of a / b per lane (the value remainder() gives),
// and in quotients[0..3] the sign and the three lowest bits of the integral
// quotient, as remquo() delivers them. The double remquo of two floats is exact and
// its remainder is a float, so rounding it changes nothing. No vector remquo:
// the lanes are computed one by one. quotients needs no particular alignment.
inline v4f vremquof(v4f a, v4f b, std::uint32_t* quotients) {
  v4f r;
  for (int lane = 0; lane < kLanes; ++lane) {
    int q = 0;
    r[lane] = static_cast<float>(std::remquo(static_cast<double>(a[lane]), static_cast<double>(b[lane]), &q));
    const std::uint32_t word = static_cast<std::uint32_t>(q);
    std::memcpy(quotients + lane, &word, sizeof word);
  }
  return r;
}

// Class code of every lane: kClassNan, kClassInfinite, kClassZero (either sign),
// kClassSubnormal or kClassNormal, from the bits alone.
inline v4u vclassifyf(v4f x) {
  const v4u magnitude = bits(x) & 0x7FFFFFFFu;
  const v4u exponent_ones = {0x7F800000u, 0x7F800000u, 0x7F800000u, 0x7F800000u};
  const v4u smallest_normal = {0x00800000u, 0x00800000u, 0x00800000u, 0x00800000u};
  const v4u zero = {0, 0, 0, 0};
  auto code = [](std::uint32_t c) { return v4u{c, c, c, c}; };
  v4u out = code(kClassNormal);
  out = select(magnitude < smallest_normal, code(kClassSubnormal), out);
  out = select(magnitude == zero, code(kClassZero), out);
  out = select(magnitude == exponent_ones, code(kClassInfinite), out);
  out = select(magnitude > exponent_ones, code(kClassNan), out);
  return out;
}

// 1 in every lane whose sign bit is set (-0.0 and negative NaNs included), else 0.
inline v4u vsignbitf(v4f x) { return bits(x) >> 31; }

// Word w of a table of 64-bit integers seen as 32-bit words: word 2m is the upper
// half of integer m and word 2m + 1 its lower half, on every byte order. words
// points at the first word of an integer (an even word), the counting origin; w may
// be negative when words is not the table's start.
inline std::uint32_t table_word(const std::uint32_t* words, std::ptrdiff_t w) {
  constexpr std::ptrdiff_t kHalfSwap = std::endian::native == std::endian::little ? 1 : 0;
  std::uint32_t word;
  std::memcpy(&word, words + (w ^ kHalfSwap), sizeof word);
  return word;
}

// Lane j gets table word indices[j], counted from words (see table_word). The
// caller guarantees every selected word lies inside the table.
inline v4u vtablelookup(v4i indices, const std::uint32_t* words) {
  return v4u{table_word(words, indices[0]), table_word(words, indices[1]), table_word(words, indices[2]),
             table_word(words, indices[3])};
}

}  // namespace jav::vec
