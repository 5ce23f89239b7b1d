// asinh(x) at eight lanes, evaluated in double and rounded to float once.
//
// With a = |x|, h = sqrt(1 + a^2):
//   asinh a = log(a + h) = log1p(a + (h - 1)),  h - 1 = a^2 / (1 + h),
// so no term cancels: a^2 is exact in double (a float squared, at most 2^256), the
// quotient keeps its relative accuracy down to the smallest a, and log1p (log1p_core.h)
// keeps that of its argument. The result has the sign of x (zeros included);
// asinh(+-inf) = +-inf, NaN stays NaN.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/Log1pCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#include <limits>

#include "vector/wide/exp_core.h"
#include "vector/wide/log1p_core.h"
#include "vector/wide/simd.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {
namespace {

using exp_core::splat_d;

template <class D>
D asinh_of_abs(D a) {
  const D a2 = a * a;
  const D h = sqrt(splat_d<D>(1.0) + a2);
  return log1p_core::log1p(a + a2 / (splat_d<D>(1.0) + h));
}

template <class V>
V asinh_lanes(V x) {
  const V inf = splat<V>(std::numeric_limits<float>::infinity());
  const V a = abs(x);
  V r = in_double(a, [](auto d) { return asinh_of_abs(d); });
  r = select(a == inf, inf, r);
  return exp_core::with_sign_of(r, x);
}

}  // namespace

[[gnu::flatten]] void asinhf_quads(const float* in, float* out, std::size_t quads) {
  map_quads_paired([](auto v) { return asinh_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
