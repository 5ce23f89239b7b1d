// acosh(x) at eight lanes, evaluated in double and rounded to float once.
//
// acosh x = log(x + h), h = sqrt(x^2 - 1), for x >= 1. x^2 is exact in double (a float
// squared) and so is x^2 - 1 while x < 2^26; beyond, it rounds once. x + h is split
// exactly into its rounded sum and the error (x >= h), and both go to the logarithm
// (log1p_core.h). Near x = 1 the result is about sqrt(2 (x - 1)), at least 2^-11.5 for
// a float x > 1, so the absolute error of the double logarithm is small against it.
// acosh(1) = +0, acosh(+inf) = +inf, acosh(x < 1) = NaN, NaN stays NaN.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/Log1pCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#include <limits>

#include "vector/wide/log1p_core.h"
#include "vector/wide/simd.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {
namespace {

using exp_core::splat_d;

template <class D>
D acosh_of(D x) {
  const D h = sqrt(fma(x, x, splat_d<D>(-1.0)));
  const D v = x + h;
  return log1p_core::log_of_sum(v, (x - v) + h);
}

template <class V>
V acosh_lanes(V x) {
  const V inf = splat<V>(std::numeric_limits<float>::infinity());
  V r = in_double(x, [](auto d) { return acosh_of(d); });
  r = select(x == inf, inf, r);
  // x < 1, -inf included; NaN lanes are NaN already
  return select(x < splat<V>(1.0f), splat<V>(std::numeric_limits<float>::quiet_NaN()), r);
}

}  // namespace

[[gnu::flatten]] void acoshf_quads(const float* in, float* out, std::size_t quads) {
  map_quads_paired([](auto v) { return acosh_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
