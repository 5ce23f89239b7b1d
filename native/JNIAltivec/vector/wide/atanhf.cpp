// atanh(x) at eight lanes, evaluated in double and rounded to float once.
//
// With a = |x| < 1: atanh a = log1p(2a / (1 - a)) / 2. 1 - a is exact in double, the
// quotient rounds once and log1p (log1p_core.h) keeps the relative accuracy of its
// argument, down to the smallest a. The result has the sign of x (zeros included);
// atanh(+-1) = +-inf, atanh(|x| > 1) = NaN, NaN stays NaN.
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
D atanh_of_abs(D a) {
  return splat_d<D>(0.5) * log1p_core::log1p((a + a) / (splat_d<D>(1.0) - a));
}

template <class V>
V atanh_lanes(V x) {
  const V a = abs(x);
  V r = in_double(a, [](auto d) { return atanh_of_abs(d); });
  r = select(a == splat<V>(1.0f), splat<V>(std::numeric_limits<float>::infinity()), r);
  r = select(a > splat<V>(1.0f), splat<V>(std::numeric_limits<float>::quiet_NaN()), r);
  return exp_core::with_sign_of(r, x);
}

}  // namespace

[[gnu::flatten]] void atanhf_quads(const float* in, float* out, std::size_t quads) {
  map_quads_paired([](auto v) { return atanh_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
