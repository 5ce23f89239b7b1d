// e^x lane-wise, at any width, in float arithmetic with fused multiply-add: the
// exponential's rows and the profiles' Gaussian factor.
//
// x = n ln2 + r with n = round(x / ln2) and |r| <= ln2 / 2, e^x = 2^n e^r. The power
// 2^n is applied as two scalings chosen so that only one product can round: into the
// subnormals (x below about -87.3) or to infinity (x above about 88.72), exactly
// where the exact value does.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/ExpCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#pragma once

#include "vector/wide/exp_core.h"
#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET {

template <class V>
inline V exp_lanes(V x) {
  using exp_core::max;
  using exp_core::min;
  using exp_core::splat_int;
  // Beyond these bounds e^x is +inf or rounds to +0 anyway; the clamp keeps n in
  // [-150, 128]. A NaN lane passes (min and max return their second operand).
  const V xc = min(splat<V>(89.0f), max(splat<V>(-104.0f), x));

  // n = round(x / ln2): adding 1.5 * 2^23 leaves n in the low mantissa bits of t.
  const V shifter = splat<V>(0x1.8p23f);
  const V t = fma(xc, splat<V>(0x1.715476p0f), shifter);  // 1 / ln2
  const V n = t - shifter;
  // r = x - n ln2 with ln2 = hi + lo (lo < 0): x - n hi is exact (for n != 0 a
  // multiple of 2^-25 below 0.5 in magnitude), so only the second step rounds.
  V r = fma(n, splat<V>(-0x1.62e43p-1f), xc);
  r = fma(n, splat<V>(0x1.05c61p-29f), r);

  // 2 e^r = 2 + 2r + r^2 (c2 + c3 r + ... + c6 r^4), Horner: twice a minimax fit of
  // the relative error of e^r on |r| <= ln2 / 2 (1 + r fixed), error 3.1e-9 (0.05
  // ulp). With the roundings of r and of the evaluation the worst result over all
  // floats is 0.89 ulp. The exact factor 2 lets 2^(n - 1) below reach n = 128.
  V p = splat<V>(0x1.6a2434p-9f);
  p = fma(p, r, splat<V>(0x1.1239e2p-6f));
  p = fma(p, r, splat<V>(0x1.5558f2p-4f));
  p = fma(p, r, splat<V>(0x1.555492p-2f));
  p = fma(p, r, splat<V>(0x1.fffffcp-1f));
  p = fma(p, r, splat<V>(2.0f));
  p = fma(p, r, splat<V>(2.0f));

  // e^x = (2 e^r) 2^(n1 - 1) 2^(n - n1) with n1 = max(n, -125): the first product is
  // exact and normal or rounds once to infinity (n = 128); the second is 1 unless
  // n < -125, when it rounds once into the subnormals.
  // (The exponent fields are added as unsigned words: in a NaN lane they wrap around.)
  using U = UintOf<V>;
  const auto n_bits = as_int(t) << 23;  // n in the exponent field
  const auto n1_bits = max(n_bits, splat_int<V>(-125 << 23));
  const V s1 = as_float<V>(std::bit_cast<U>(n1_bits) + (126u << 23));
  const V s2 = as_float<V>(std::bit_cast<U>(n_bits) - std::bit_cast<U>(n1_bits) + (127u << 23));
  return p * s1 * s2;
}

}  // namespace jav::wide::inline JAV_TARGET
