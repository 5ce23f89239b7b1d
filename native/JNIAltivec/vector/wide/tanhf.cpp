// tanh(x) at eight lanes, evaluated in double and rounded to float once.
//
// With a = |x|: tanh a = m / (m + 2), m = e^(2a) - 1. The reduction 2a = n ln2 + s
// (|s| <= ln2 / 2) gives m = 2^n (e^s - 1) + (2^n - 1), where e^s - 1 comes from a
// polynomial without its constant term: no cancellation for small a (n = 0, m =
// e^s - 1 with relative accuracy), and for n >= 1 at most two bits cancel.
// The double result has a relative error below 3e-10. For a >= 9.01 the float result
// is 1; a is bounded by 10 so that 2^n stays small.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/ExpCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#include "vector/wide/exp_core.h"
#include "vector/wide/simd.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {
namespace {

using exp_core::splat_d;

// tanh(a) for a >= 0 or NaN.
template <class D>
D tanh_of_abs(D a) {
  a = exp_core::min(splat_d<D>(10.0), a);
  const exp_core::Reduced<D> red = exp_core::reduce_ln2(a + a);
  const D s = red.r;
  const D em_s = exp_core::expm1_reduced(s);  // e^s - 1
  const D two_n = exp_core::pow2(red, 1.0);
  const D m = fma(two_n, em_s, two_n - splat_d<D>(1.0));  // e^(2a) - 1
  return m / (m + splat_d<D>(2.0));
}

template <class V>
V tanh_lanes(V x) {
  const V y = in_double(abs(x), [](auto a) { return tanh_of_abs(a); });
  return exp_core::with_sign_of(y, x);
}

}  // namespace

[[gnu::flatten]] void tanhf_quads(const float* in, float* out, std::size_t quads) {
  exp_core::map_quads_packed<3>([](auto v) { return tanh_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
