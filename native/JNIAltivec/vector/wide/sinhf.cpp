// sinh(x) at eight lanes, evaluated in double and rounded to float once.
//
// With a = |x| = n ln2 + r (n = round(a / ln2), |r| <= ln2 / 2):
//   sinh a = sinh(n ln2) cosh r + cosh(n ln2) sinh r,
//   sinh(n ln2) = (2^n - 2^-n) / 2,  cosh(n ln2) = (2^n + 2^-n) / 2.
// The first term is positive; the second has the sign of r but for n >= 1 is at most
// 0.6 of the first, so at most two bits cancel. For n = 0 (|x| < 0.35) the first term
// is exactly 0 and the result is r times a polynomial, accurate down to the smallest
// subnormal. The double result has a relative error below 1e-10 and reaches the float
// overflow (at |x| about 89.416) only through the final rounding.
#include "vector/wide/exp_core.h"
#include "vector/wide/simd.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {
namespace {

using exp_core::splat_d;

// sinh(a) for a >= 0 or NaN.
template <class D>
D sinh_of_abs(D a) {
  // Beyond 90 the float result is +inf anyway; the bound keeps 2^n in double range.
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
  const D s = half_up - half_down;  // sinh(n ln2)
  const D c = half_up + half_down;  // cosh(n ln2)
  return fma(c * r, sh, s * ch);
}

template <class V>
V sinh_lanes(V x) {
  const V y = in_double(exp_core::abs(x), [](auto a) { return sinh_of_abs(a); });
  return exp_core::with_sign_of(y, x);
}

}  // namespace

[[gnu::flatten]] void sinhf_quads(const float* in, float* out, std::size_t quads) {
  exp_core::map_quads_packed<3>([](auto v) { return sinh_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
