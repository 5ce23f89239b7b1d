// The operations with integer operands or results at the target's full width:
// scaling by a power of two, integer powers, remainder with quotient,
// classification, sign bit and table lookup. Each lane's result depends on its own
// operands alone and is exactly the value of the per-element computation of the
// scalar paths (kernels/integer.cpp), so it is the same on every target and
// wherever the value stands in the array. Java twin (the Java engine):
// java/src/vantrel/engine/IntegerKernels.java.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "vector/vbits.h"
#include "vector/wide/remainder_core.h"
#include "vector/wide/rows.h"
#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET {
namespace {

constexpr std::int32_t kMagnitude = 0x7fffffff;

// The four-lane groups of a vector: V's lanes 4g .. 4g + 3. (The eight- and
// sixteen-lane forms here and below go unused on narrower targets.)
template <class V>
inline constexpr int kGroups = Lanes<V>::kCount / 4;
inline f4 group(f4 v, int) { return v; }
inline i4 group(i4 v, int) { return v; }
[[maybe_unused]] inline f4 group(f8 v, int g) { return g == 0 ? low_half(v) : high_half(v); }
[[maybe_unused]] inline i4 group(i8 v, int g) { return g == 0 ? low_half(v) : high_half(v); }
#if defined(JAV_AVX512)
[[maybe_unused]] inline f4 group(f16 v, int g) { return group(g < 2 ? low_half(v) : high_half(v), g % 2); }
[[maybe_unused]] inline i4 group(i16 v, int g) { return group(g < 2 ? low_half(v) : high_half(v), g % 2); }
#endif
// The bitwise or of all lanes.
inline std::uint32_t or_lanes(i4 v) {
  v |= __builtin_shufflevector(v, v, 2, 3, 0, 1);
  v |= __builtin_shufflevector(v, v, 1, 0, 3, 2);
  return static_cast<std::uint32_t>(v[0]);
}
[[maybe_unused]] inline std::uint32_t or_lanes(i8 v) { return or_lanes(low_half(v) | high_half(v)); }
#if defined(JAV_AVX512)
[[maybe_unused]] inline std::uint32_t or_lanes(i16 v) { return or_lanes(low_half(v) | high_half(v)); }
#endif
inline f4 join_groups(const f4 (&v)[1]) { return v[0]; }
inline i4 join_groups(const i4 (&v)[1]) { return v[0]; }
[[maybe_unused]] inline f8 join_groups(const f4 (&v)[2]) { return join(v[0], v[1]); }
[[maybe_unused]] inline i8 join_groups(const i4 (&v)[2]) { return join(v[0], v[1]); }
#if defined(JAV_AVX512)
[[maybe_unused]] inline f16 join_groups(const f4 (&v)[4]) { return join(join(v[0], v[1]), join(v[2], v[3])); }
[[maybe_unused]] inline i16 join_groups(const i4 (&v)[4]) { return join(join(v[0], v[1]), join(v[2], v[3])); }
#endif

// ------------------------------------------------------------------ scaling

// a · 2^n, rounded once to float: the value of scalbn((double)a, n) rounded to
// float. Every finite nonzero float lies in [2^-149, 2^128), so once n is clamped
// to ±320 the double product is exact (24 significant bits, exponent well inside
// the double range), and clamping changes no result: past ±320 the product
// overflows to ±inf or rounds to ±0 with or without the clamp. The one rounding to
// float then gives the correctly rounded result, subnormals included.
inline f4 scalb_lanes(f4 a, i4 n) {
  const i4 k = min(max(n, i4{} - 320), i4{} + 320);
  const d4 scale = std::bit_cast<d4>((__builtin_convertvector(k, q4) + 1023) << 52);  // 2^k, normal
  return narrow(widen(a) * scale);
}
[[maybe_unused]] inline f8 scalb_lanes(f8 a, i8 n) {
  return join(scalb_lanes(low_half(a), low_half(n)), scalb_lanes(high_half(a), high_half(n)));
}
#if defined(JAV_AVX512)
[[maybe_unused]] inline f16 scalb_lanes(f16 a, i16 n) {
  return join(scalb_lanes(low_half(a), low_half(n)), scalb_lanes(high_half(a), high_half(n)));
}
#endif

// ------------------------------------------------------------------ integer power

// Largest |n| the multiplication chain handles: 7 exponent bits.
constexpr std::uint32_t kChainLimit = 64;

// x^n by binary powering in double for 0 <= magnitude <= kChainLimit, in G groups of
// four lanes side by side: at most 63 rounded products, a relative error below
// 64 · 2^-53 wherever the result is a normal double. bits is the bit length of the
// largest magnitude, so no lane squares x beyond what the largest exponent needs;
// the squares past a lane's own exponent are not used by it. Special values come
// out as pow gives them: x^0 = 1 for every x (NaN included); signed zeros and
// infinities keep the sign of an odd power; with |x| > 1 every partial product is at
// most the result, so one overflows only when the result does.
template <int G>
inline void power_chain(d4 (&x)[G], const uq4 (&magnitude)[G], int bits, d4 (&power)[G]) {
  for (int g = 0; g < G; ++g) power[g] = d4{} + 1.0;
  for (int bit = 0; bit < bits; ++bit) {
    for (int g = 0; g < G; ++g) {
      if (bit > 0) x[g] = x[g] * x[g];
      const q4 take = std::bit_cast<q4>(-((magnitude[g] >> bit) & 1u));  // all ones where the bit is set
      power[g] = select(take, power[g] * x[g], power[g]);
    }
  }
}

// a raised to the integer n: the value of pow((double)a, (double)n) rounded to
// float, which is what the scalar paths compute. Both conversions to double are
// exact, so the parity of an odd exponent above 2^24 and with it the sign of a
// negative base survive. A lane with |n| <= 64 takes the multiplication chain (x^|n|,
// then 1/x^|n| for n < 0: error below 65 ulps of double), a lane with a larger |n|
// the C library's pow (error at most 1 ulp). Two doubles that close to each other
// round to different floats only when they straddle a rounding boundary of float; a
// chain lane whose double lies within 256 ulps of one is recomputed with pow, so
// every lane equals the scalar path's value. Such lanes are rare: exact halfway
// cases such as (1 + 2^-12)^2, and about one random input in a million. Zeros, the
// tiniest doubles, infinities and NaNs need no check: every double near them rounds
// to the same float (±0, ±inf or NaN).
template <class V>
V ipow_lanes(V a, IntOf<V> n) {
  using I = IntOf<V>;
  using U = UintOf<V>;
  constexpr int G = kGroups<V>;
  const U magnitude = select(n < 0, U{} - std::bit_cast<U>(n), std::bit_cast<U>(n));  // 2^31 for INT_MIN
  const I chained = magnitude <= kChainLimit;
  const U chain_magnitude = magnitude & std::bit_cast<U>(chained);
  // As long in bits as the largest chained |n|.
  const std::uint32_t largest = or_lanes(std::bit_cast<I>(chain_magnitude));
  d4 x[G], power[G];
  uq4 m[G];
  for (int g = 0; g < G; ++g) {
    x[g] = widen(group(a, g));
    m[g] = std::bit_cast<uq4>(__builtin_convertvector(group(std::bit_cast<I>(chain_magnitude), g), q4));
  }
  power_chain<G>(x, m, std::bit_width(largest), power);
  f4 rounded[G];
  i4 unsure[G];
  for (int g = 0; g < G; ++g) {
    const q4 negative = __builtin_convertvector(group(n, g) < 0, q4);
    const d4 r = any(negative) ? select(negative, 1.0 / power[g], power[g]) : power[g];
    const uq4 bits = std::bit_cast<uq4>(r);
    const uq4 size = bits & 0x7fffffffffffffffu;
    const i4 finite = __builtin_convertvector((size >= 256u) & (size < 0x7ff0000000000000u), i4);
    const i4 below = as_int(narrow(std::bit_cast<d4>(bits - 256u)));
    const i4 above = as_int(narrow(std::bit_cast<d4>(bits + 256u)));
    rounded[g] = narrow(r);
    unsure[g] = finite & (below != above);
  }
  V out = join_groups(rounded);
  // Lanes past the chain, and chain lanes near a rounding boundary: the C library.
  const I by_pow = ~chained | join_groups(unsure);
  if (any(by_pow)) {
    for (int l = 0; l < Lanes<V>::kCount; ++l) {
      if (by_pow[l] != 0) {
        out[l] = static_cast<float>(std::pow(static_cast<double>(a[l]), static_cast<double>(n[l])));
      }
    }
  }
  return out;
}

// ------------------------------------------------------------- remainder with quotient

// The round-to-nearest remainder of a / b (the value remainder() gives) and the
// quotient word the C library's double remquo stores for the two floats widened to
// double: the sign of a / b and the integral quotient rounded to nearest, ties to
// even, reduced to 0 .. 8 (the remainder of |a| / 8|b| counted in |b|, rounded).
// The steps are the ones the C library takes, in the same double operations, so
// both results are the same bits; each is exact, and the remainder is a float.
// Where remquo is undefined (b zero or NaN, a infinite or NaN) the remainder is a
// NaN and the word 0, as the scalar path leaves it.
inline f4 remquo_lanes(f4 a, f4 b, i4& quotient) {
  const f4 abs_a = as_float<f4>(as_int(a) & kMagnitude), abs_b = as_float<f4>(as_int(b) & kMagnitude);
  const d4 x = widen(abs_a), y = widen(abs_b);
  const i4 undefined = (b == 0.0f) | (b != b) | ~(abs_a < std::numeric_limits<float>::infinity());
  d4 r = remainder_truncated(x, 8.0 * y);
  d4 count = d4{};
  const d4 four = 4.0 * y, two = 2.0 * y, half = 0.5 * y;
  q4 step = r >= four;
  r = select(step, r - four, r);
  count = select(step, count + 4.0, count);
  step = r >= two;
  r = select(step, r - two, r);
  count = select(step, count + 2.0, count);
  step = r > half;
  r = select(step, r - y, r);
  count = select(step, count + 1.0, count);
  step &= r >= half;
  r = select(step, r - y, r);
  count = select(step, count + 1.0, count);
  const i4 q = __builtin_convertvector(count, i4);
  quotient = select(undefined, i4{}, select((as_int(a) ^ as_int(b)) < 0, -q, q));
  // The remainder of |a| by |b| (a zero one is +0), then the sign of a on it.
  const f4 of_magnitudes = narrow(r);
  const f4 remainder = as_float<f4>(as_int(of_magnitudes) ^ (as_int(a) & ~kMagnitude));
  return select(undefined, (a * b) / (a * b), remainder);
}
[[maybe_unused]] inline f8 remquo_lanes(f8 a, f8 b, i8& quotient) {
  i4 lo, hi;
  const f8 r = join(remquo_lanes(low_half(a), low_half(b), lo), remquo_lanes(high_half(a), high_half(b), hi));
  quotient = join(lo, hi);
  return r;
}
#if defined(JAV_AVX512)
[[maybe_unused]] inline f16 remquo_lanes(f16 a, f16 b, i16& quotient) {
  i8 lo, hi;
  const f16 r = join(remquo_lanes(low_half(a), low_half(b), lo), remquo_lanes(high_half(a), high_half(b), hi));
  quotient = join(lo, hi);
  return r;
}
#endif

// ------------------------------------------------------------ classification, sign bit

// The class code of every lane, from the bits alone (vector/vbits.h): one below the
// normal or the infinite code, moved by one comparison mask (-1 where it holds) per
// boundary of the magnitude that the value lies past: up for normal and above
// (subnormal is one below normal), down for zero (one below subnormal) and NaN (one
// below infinite). One choice and a sum of masks, not a chain of choices: no step
// waits for the one before, and few steps in all.
template <class V>
IntOf<V> classify_lanes(V x) {
  using I = IntOf<V>;
  using vec::kClassInfinite, vec::kClassNan, vec::kClassNormal, vec::kClassSubnormal, vec::kClassZero;
  static_assert(kClassNormal - kClassSubnormal == 1 && kClassSubnormal - kClassZero == 1 &&
                    kClassInfinite - kClassNan == 1,
                "each boundary moves the code by one");
  auto below = [](std::uint32_t c) { return I{} + (static_cast<std::int32_t>(c) - 1); };
  const I magnitude = as_int(x) & kMagnitude;
  const I normal = magnitude > 0x007fffff;  // normal, infinite or NaN
  const I zero = magnitude == 0;
  const I nan = magnitude > 0x7f800000;
  const I start = select(magnitude > 0x7f7fffff, below(kClassInfinite), below(kClassNormal));
  return start - normal + zero + nan;
}

// 1 in every lane whose sign bit is set (-0.0 and negative NaNs included), else 0.
template <class V>
UintOf<V> signbit_lanes(V x) {
  return as_uint(x) >> 31;
}

}  // namespace

void scalbf_quads(const float* a, const std::int32_t* n, float* out, std::size_t quads) {
  for_each_vector(quads, out, [&]<class V>(std::size_t i) {
    store(out + i, scalb_lanes(load<V>(a + i), load<IntOf<V>>(n + i)));
  });
}
void ipowf_quads(const float* a, const std::int32_t* n, float* out, std::size_t quads) {
  for_each_vector(quads, out, [&]<class V>(std::size_t i) {
    store(out + i, ipow_lanes(load<V>(a + i), load<IntOf<V>>(n + i)));
  });
}
void remquof_quads(const float* a, const float* b, std::int32_t* quotients, float* out, std::size_t quads) {
  for_each_vector(quads, quotients, [&]<class V>(std::size_t i) {
    IntOf<V> q;
    const V r = remquo_lanes(load<V>(a + i), load<V>(b + i), q);
    store(quotients + i, q);
    if (out != nullptr) store(out + i, r);
  });
}
void classifyf_quads(const float* in, std::int32_t* out, std::size_t quads) {
  for_each_vector(quads, out, [&]<class V>(std::size_t i) { store(out + i, classify_lanes(load<V>(in + i))); });
}
void signbitf_quads(const float* in, std::int32_t* out, std::size_t quads) {
  // A stream of the cheapest kind, through the stream driver's aligned stores.
  stream_quads([](auto v) { return signbit_lanes(v); }, in, out, quads);
}

// Quad q reads from its own origin, words + 4q: lane j gets word indices[4q + j]
// counted from there, at memory word indices[4q + j] ^ kTableHalfSwap (the origin
// is even, so the swap commutes with the step to it). The indices stay 32-bit
// offsets from a quad's origin, whatever the table's size.
void tablelookup_quads(const std::int32_t* indices, const std::uint32_t* words, std::int32_t* out,
                       std::size_t quads) {
  constexpr std::int32_t swap = vec::kTableHalfSwap;
  for (std::size_t k = 0; k < 4 * quads; k += 4) {
    const i4 at = load<i4>(indices + k) ^ swap;
#if defined(JAV_AVX2)
    const __m128i got = _mm_i32gather_epi32(reinterpret_cast<const int*>(words + k), std::bit_cast<__m128i>(at), 4);
    store(out + k, std::bit_cast<i4>(got));
#else
    // (the table may be native memory at any byte address: each word is copied)
    const auto word = [origin = words + k](std::int32_t w) {
      std::uint32_t v;
      std::memcpy(&v, origin + w, sizeof v);
      return v;
    };
    store(out + k, u4{word(at[0]), word(at[1]), word(at[2]), word(at[3])});
#endif
  }
}

}  // namespace jav::wide::inline JAV_TARGET
