// sinh and cosh of a >= 0 in double, for the wide sinh and cosh (sinhf.cpp, coshf.cpp).
//
// With a = n ln2 + r (n = round(a / ln2), |r| <= ln2 / 2):
//   sinh a = sinh(n ln2) cosh r + cosh(n ln2) sinh r,
//   cosh a = cosh(n ln2) cosh r + sinh(n ln2) sinh r,
//   sinh(n ln2) = (2^n - 2^-n) / 2,  cosh(n ln2) = (2^n + 2^-n) / 2.
// In both the term with cosh r is positive and the other has the sign of r; for n >= 1
// the second is at most 0.6 of the first, so at most two bits cancel. For n = 0
// (a < 0.35) sinh(n ln2) is exactly 0 and cosh(n ln2) exactly 1: sinh a is r times a
// polynomial, accurate down to the smallest subnormal, and cosh a = cosh r. The double
// results have a relative error below 1e-10 and reach the float overflow (at a about
// 89.416) only through the final rounding.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/HyperbolicCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#pragma once

#include "vector/wide/exp_core.h"
#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET::hyperbolic {

using exp_core::splat_d;

// The four terms of both sums: sinh a = s ch + c r_sh, cosh a = c ch + s r_sh.
template <class D>
struct Parts {
  D s;     // sinh(n ln2)
  D c;     // cosh(n ln2)
  D ch;    // cosh r
  D r_sh;  // sinh r
};

// a >= 0 or NaN (a NaN gives NaN terms).
template <class D>
inline Parts<D> parts(D a) {
  // Beyond 90 the float results are +inf anyway; the bound keeps 2^n in double range.
  a = exp_core::min(splat_d<D>(90.0), a);
  const exp_core::Reduced<D> red = exp_core::reduce_ln2(a);
  const D r = red.r;
  const D u = r * r;
  // cosh r = 1 + u (c1 + c2 u + c3 u^2), sinh r = r (1 + u (s1 + s2 u + s3 u^2)):
  // minimax fits of the relative error for u = r^2 <= (ln2 / 2)^2, errors 7.9e-11
  // and 9.0e-12.
  D ch = splat_d<D>(0x1.6daaa43a41de4p-10);
  ch = fma(ch, u, splat_d<D>(0x1.55546c1e1b559p-5));
  ch = fma(ch, u, splat_d<D>(0x1.000000482890cp-1));
  ch = fma(ch, u, splat_d<D>(1.0));
  D sh = splat_d<D>(0x1.a180e48af5f6ap-13);
  sh = fma(sh, u, splat_d<D>(0x1.1110a9763de82p-7));
  sh = fma(sh, u, splat_d<D>(0x1.555555756358ep-3));
  sh = fma(sh, u, splat_d<D>(1.0));  // sinh r / r
  // 2^n / 2 and 2^-n / 2, both normal doubles for n in [0, 130].
  const D half_up = exp_core::pow2(red, 0.5);
  const D half_down = exp_core::pow2_neg(red, 0.5);
  return {half_up - half_down, half_up + half_down, ch, r * sh};
}

template <class D>
inline D sinh_of_abs(D a) {
  const Parts<D> p = parts(a);
  return fma(p.c, p.r_sh, p.s * p.ch);
}

template <class D>
inline D cosh_of_abs(D a) {
  const Parts<D> p = parts(a);
  return fma(p.s, p.r_sh, p.c * p.ch);
}

}  // namespace jav::wide::inline JAV_TARGET::hyperbolic
