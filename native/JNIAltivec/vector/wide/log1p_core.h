// The natural logarithm in double lanes, for the wide functions that need it with
// more precision than a float result has: asinh, acosh, atanh and pow (log1p itself
// works in float lanes, vector/wide/log1pf.cpp). Their double results are rounded to
// float once, so these need a relative error far below 2^-24; they reach about 2^-39.
//
// v = 2^k m with m in [sqrt(1/2), sqrt(2)), read from the bits of v, and
//   log v = k ln2 + log m,  log m = 2 atanh(s),  s = (m - 1) / (m + 1),
// where |s| <= 3 - 2 sqrt(2) = 0.1716 and z = s^2 <= 0.02944. 2 atanh(s) is its
// Taylor series 2s + 2s^3/3 + ... cut after s^13: the omitted terms are below
// z^7 / 15 < 2^-39.7 relative. m - 1 is exact, s rounds once; for k != 0 the result
// is at least ln2 / 2 in magnitude, so no more than one bit cancels in the sum.
//
// log(v + e), for an e below an ulp of v (the rounding error of a sum that made v),
// adds e 2^-k to m - 1 before the division: log1p(w) = log((1 + w) + e) keeps the
// relative accuracy of w for the smallest w.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/Log1pCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#pragma once

#include <bit>
#include <cstdint>

#include "vector/wide/exp_core.h"
#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET::log1p_core {

using exp_core::splat_d;

// 2 atanh(s) for |s| <= 0.1716 (see above).
template <class D>
inline D twice_atanh(D s) {
  const D z = s * s;
  D p = splat_d<D>(2.0 / 13);
  p = fma(p, z, splat_d<D>(2.0 / 11));
  p = fma(p, z, splat_d<D>(2.0 / 9));
  p = fma(p, z, splat_d<D>(2.0 / 7));
  p = fma(p, z, splat_d<D>(2.0 / 5));
  p = fma(p, z, splat_d<D>(2.0 / 3));
  return fma(s * z, p, s + s);
}

// Bits of sqrt(1/2) rounded down, and of 2^1023: bits(v) - kSqrtHalfBits + kBias has
// k + 1023 in its exponent field and m's fraction below it.
inline constexpr std::uint64_t kSqrtHalfBits = 0x3fe6a09e667f3bccu;
inline constexpr std::uint64_t kBias = std::uint64_t{1023} << 52;
inline constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;

// log(v + e) for v a positive normal double and |e| <= 2^-52 v (e may be 0).
template <class D>
inline D log_of_sum(D v, D e) {
  using U = exp_core::Uint64Of<D>;
  const U i = std::bit_cast<U>(v) - kSqrtHalfBits + kBias;
  const U biased_k = i >> 52;  // k + 1023
  const D m = std::bit_cast<D>((i & kFraction) + kSqrtHalfBits);
  // k as a double: k + 1023 added to the fraction of 1.5 * 2^52, then both removed
  const D shifter = splat_d<D>(0x1.8p52);
  const D k = std::bit_cast<D>(std::bit_cast<U>(shifter) + biased_k) - splat_d<D>(0x1.8p52 + 1023);
  const D two_to_minus_k = std::bit_cast<D>((U{} + 2046 - biased_k) << 52);
  const D f = fma(e, two_to_minus_k, m - splat_d<D>(1.0));
  const D s = f / (f + splat_d<D>(2.0));
  return fma(k, splat_d<D>(0x1.62e42fefa39efp-1), twice_atanh(s));  // ln2
}

// log(1 + w) for w > -1 (1 + w rounded to double must be positive and normal).
// 1 + w = p + e exactly (Fast2Sum) wherever |w| <= 1; beyond, e is a small part of an
// ulp of p and the result is at least ln2.
template <class D>
inline D log1p(D w) {
  const D p = splat_d<D>(1.0) + w;
  const D e = (splat_d<D>(1.0) - p) + w;
  return log_of_sum(p, e);
}

}  // namespace jav::wide::inline JAV_TARGET::log1p_core
