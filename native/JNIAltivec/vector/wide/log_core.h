// The arithmetic of the wide natural logarithm (vector/wide/logf.cpp), for positive
// normal floats, and the two lane primitives it needs beyond simd.h; with it the
// logarithm of a sum that keeps the sum's rounding error, for log1p
// (vector/wide/log1pf.cpp).
//
// x = 2^k * m with m in [sqrt(1/2), sqrt(2)), f = m - 1 (exact), and
//   s = f / (m + 1),  so  m = (1 + s) / (1 - s)  and  log m = 2 atanh(s) = 2s + s R(s^2).
// As 2s = f - s f, log m = f - s (f - R): f enters unrounded and the rounding of s is
// weighted by s f (at most a fifth of the result).
//
// R(z) = z P(z) approximates 2 atanh(s) / s - 2 for z = s^2 in [0, (3 - 2 sqrt(2))^2]
// = [0, 0.0294373]; P is a minimax fit of degree 2 (linear Remez in 50-digit arithmetic),
// its coefficients rounded to float; |z P(z) - R| < 1.75e-9 (2^-29.1) on the interval.
//
// log x = k ln2 + log m. k ln2 + f is summed exactly with float FMA: ln2 = L + dL with
// L = ln2 rounded to float (a multiple of 2^-24, as is f), hi = round(k L + f), and
//   lo = (k L - hi) + f
// is exact: both steps produce multiples of 2^-24 below 1 in magnitude. So
//   log x = hi + (lo + k dL - s (f - R)),
// rounded once at the end. The worst error over all floats is 0.911 ulp.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/LogCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#pragma once

#include <bit>
#include <cstdint>

#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET::logcore {

// Lanes whose mask has its sign bit set take b, the others a.
template <class V>
inline V select_by_sign(V mask, V b, V a) {
  return select_on_sign(mask, b, a);
}

// True when no lane has either of its two top bits set.
template <class U>
inline bool top_bits_clear(U v) {
  return !any((v & 0xc0000000u) != 0u);
}

// Bits of sqrt(1/2) rounded down: x - kSqrtHalf splits x at the mantissa sqrt(1/2).
inline constexpr std::int32_t kSqrtHalf = 0x3f3504f3;

// The lanes of x in [2^-63, 2^65), where the arithmetic below needs no guard, are those
// whose bits minus kFastLow are below 2^30.
inline constexpr std::int32_t kFastLow = 0x20000000;

// Whether every lane of v is in [2^-63, 2^65).
template <class V>
inline bool in_fast_range(V v) {
  return top_bits_clear(as_uint(v) - kFastLow);
}

// ln2 = kLn2 + kLn2Low (kLn2 rounded to float; the sum is within 1e-16 of ln2).
inline constexpr float kLn2 = 0x1.62e43p-1f;
inline constexpr float kLn2Low = -0x1.05c610p-29f;

// P(z) = kP0 + kP1 z + kP2 z^2 (see above).
inline constexpr float kP0 = 0x1.55557ap-1f;
inline constexpr float kP1 = 0x1.995ebap-2f;
inline constexpr float kP2 = 0x1.31e2f2p-2f;

// x = 2^k m from i, the bits of x minus kSqrtHalf: m in [sqrt(1/2), sqrt(2)), f = m - 1
// (exact) and k as a float.
template <class V>
struct Reduced {
  V m, f, k;
};
template <class V>
inline Reduced<V> reduce(IntOf<V> i) {
  const V m = as_float<V>((i & 0x7fffff) + kSqrtHalf);
  return {m, m - splat<V>(1.0f), __builtin_convertvector(i >> 23, V)};
}

// f - R(z), R(z) = z P(z).
template <class V>
inline V f_minus_r(V z, V f) {
  const V p = fma(z, fma(z, splat<V>(kP2), splat<V>(kP1)), splat<V>(kP0));
  return fma(-z, p, f);
}

// k ln2 + f = hi + lo: hi = round(k L + f), lo = the exact rest k L + f - hi plus k dL.
template <class V>
struct Split {
  V hi, lo;
};
template <class V>
inline Split<V> k_ln2_plus(V k, V f) {
  const V hi = fma(k, splat<V>(kLn2), f);
  return {hi, fma(k, splat<V>(kLn2Low), fma(k, splat<V>(kLn2), -hi) + f)};
}

// log x for the positive normal floats x. bits - bias must be the bits of x minus
// kSqrtHalf plus 2^23 times the power of two x was scaled by (the slow path brings
// subnormals into range by scaling by 2^23 and passes bias = kSqrtHalf + (23 << 23)).
template <class V>
inline V log_normal(V x, IntOf<V> bias) {
  using I = IntOf<V>;
  const I i = std::bit_cast<I>(as_uint(x) - std::bit_cast<UintOf<V>>(bias));  // as words: wraps in the lanes the guarded path replaces
  const auto [m, f, k] = reduce<V>(i);
  const V s = f / (m + splat<V>(1.0f));
  const auto [hi, lo] = k_ln2_plus(k, f);
  return hi + fma(-s, f_minus_r(s * s, f), lo);
}

// 2^-k for the k of u = 2^k m; exact while |k| <= 126 (u below 2^126), +0 for k = 127
// and -inf for k = 128.
template <class V>
inline V two_to_minus_k(V u) {
  const UintOf<V> k_field = (as_uint(u) - kSqrtHalf) & ~0x7fffffu;  // k << 23
  return as_float<V>(0x3f800000u - k_field);                          // as words: wraps for k = 128
}

// log(u + c) for u = 2^k m a positive normal float and a c of at most ulp(u), given as
// g = c 2^-k (exact): the logarithm of a sum rounded to u whose rounding error c is
// kept (log1p). log(u + c) = k ln2 + log(m + g), and with F = f + g rounded,
//   d = (f - F) + g        exactly f + g - F (|g| <= ulp(m) <= |f| unless f = 0),
//   s = F / (m + 1)        for the exact (f + g) / (m + g + 1),
//   log(m + g) = (f + g) - s ((f + g) - R) = F - s (F - R) + d - s d.
// s errs by the relative rounding of F and g / (m + 1) besides its own rounding, again
// weighted by s f. s d is kept: dropped, F's rounding would reach a tenth of an ulp
// where k = +-1 and |f| is near its largest. So
//   log(u + c) = hi + (lo + g - s d - s (F - R)),
// rounded once at the end. For k = 0 F is the exact f + g.
template <class V>
inline V log_of_sum(V u, V g) {
  const auto [m, f, k] = reduce<V>(std::bit_cast<IntOf<V>>(as_uint(u) - kSqrtHalf));
  const V sum = f + g;
  const V d = (f - sum) + g;
  const V s = sum / (m + splat<V>(1.0f));
  const auto [hi, lo] = k_ln2_plus(k, f);
  return hi + fma(-s, f_minus_r(s * s, sum), fma(-s, d, lo + g));
}

// The array form of a logarithm with an unguarded path: out[i] = lanes(in[i]) for the
// 4 * quads elements. Two vectors share one range test, of key(x) (x itself for log,
// 1 + x for log1p); a pair whose keys are in the fast range goes through
// ordinary(x, key(x)), any other through lanes, which must give the lanes in range the
// same bits.
template <class Key, class Ordinary, class Lanes>
[[gnu::always_inline]] inline void map_quads_ranged(const float* in, float* out, std::size_t quads, Key key,
                                                    Ordinary ordinary, Lanes lanes) {
  std::size_t i = 0;
  const std::size_t n = 4 * quads;
  constexpr std::size_t kStep = kWidestLanes;
  for (; i + 2 * kStep <= n; i += 2 * kStep) {
    const Widest a = load<Widest>(in + i);
    const Widest b = load<Widest>(in + i + kStep);
    const Widest ka = key(a), kb = key(b);
    if (top_bits_clear((as_uint(ka) - kFastLow) | (as_uint(kb) - kFastLow))) [[likely]] {
      store(out + i, ordinary(a, ka));
      store(out + i + kStep, ordinary(b, kb));
    } else {
      store(out + i, lanes(a));
      store(out + i + kStep, lanes(b));
    }
  }
  map_quads(lanes, in + i, out + i, (n - i) / 4);
}

}  // namespace jav::wide::inline JAV_TARGET::logcore
