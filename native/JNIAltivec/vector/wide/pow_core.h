// pow(x, y) at eight or four lanes: |x|^y = e^(y log|x|) evaluated in double and
// rounded to float once, the sign and the special cases from the float operands.
//
// log|x| comes from the double logarithm of log1p_core.h (relative error below
// 2^-39.5; |x| widened to double is normal even for subnormal x), the product
// t = y log|x| rounds once (2^-53), and e^t = 2^n (1 + (e^s - 1)) with t = n ln2 + s
// uses the expm1 polynomial of exp_core.h (relative error 2.4e-10 of e^s - 1, so
// below 2^-33 of e^s). t is clamped to [-110, 90]: beyond, the float result is 0 or
// +inf anyway, and within, the error of t is at most 110 * 2^-39.5 < 2^-32.6 in
// absolute terms, which is its relative effect on e^t. So the double result is within
// about 2^-32 (relative) of |x|^y, and its one rounding to float within 0.5 + 2^-8 ulp,
// subnormal results included (their ulp is only larger).
//
// The rest follows C's pow: x^(+-0) = 1 and 1^y = 1 for every x and y (NaN too);
// otherwise a NaN operand gives NaN; (-1)^(+-inf) = 1; a negative finite x with a
// finite non-integer y gives NaN; x < 0 (-0 and -inf included) with an odd integer y
// gives the negative of |x|^y; 0^y and inf^y are 0 or +inf by the sign of y; and
// |x|^(+-inf) is 0 or +inf, which the clamped exponential gives as it is.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/PowCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#pragma once

#include <limits>

#include "vector/wide/exp_core.h"
#include "vector/wide/log1p_core.h"
#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET::pow_core {

using exp_core::splat_d;

// |x|^y for a positive normal double a = |x| (any y, NaN included).
template <class D>
inline D pow_of_abs(D a, D y) {
  D t = y * log1p_core::log_of_sum(a, D{});
  t = exp_core::min(splat_d<D>(90.0), exp_core::max(splat_d<D>(-110.0), t));
  const exp_core::Reduced<D> red = exp_core::reduce_ln2(t);
  const D two_n = exp_core::pow2(red, 1.0);
  return fma(two_n, exp_core::expm1_reduced(red.r), two_n);
}

template <class V>
inline V pow_lanes(V x, V y) {
  using I = IntOf<V>;
  const V inf = splat<V>(std::numeric_limits<float>::infinity());
  const V one = splat<V>(1.0f);
  const V a = abs(x);
  V r = in_double(a, y, [](auto ad, auto yd) { return pow_of_abs(ad, yd); });

  // 0^y and inf^y: +inf where (a is inf) == (y > 0), else +0.
  const auto zero_or_inf = (a == V{}) | (a == inf);
  r = select(zero_or_inf, select((a == inf) == (y > V{}), inf, V{}), r);
  // Integers among the floats: every float of magnitude 2^23 or more (and +-inf) is
  // one; an integer is odd when half of it is not.
  const V half = y * splat<V>(0.5f);
  const auto integer = round_even(y) == y;
  const auto odd = integer & (round_even(half) != half);
  const I negative = as_int(x) & static_cast<std::int32_t>(0x80000000u);
  r = as_float<V>(as_int(r) ^ (negative & odd));
  const V nan = splat<V>(std::numeric_limits<float>::quiet_NaN());
  r = select((x < V{}) & (x > -inf) & ~integer, nan, r);
  r = select((x != x) | (y != y), x + y, r);
  r = select((a == one) & (abs(y) == inf), one, r);
  return select((x == one) | (y == V{}), one, r);
}

}  // namespace jav::wide::inline JAV_TARGET::pow_core
