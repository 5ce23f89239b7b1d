// expm1(x) = e^x - 1 at the target's width (four or eight lanes), evaluated in double
// and rounded to float once.
//
// x = n ln2 + s (|s| <= ln2 / 2) gives e^x - 1 = 2^n (e^s - 1) + (2^n - 1), with
// e^s - 1 from a polynomial without constant term (exp_core.h): for n = 0 (|x| < 0.35)
// the result is s times a polynomial, accurate down to the smallest subnormal; for
// n = 1 about one bit cancels, for n = -1 none. The double result has a relative error
// below 3e-10. x is clamped to [-40, 89] first: below, the float result is -1 anyway
// (from x < -17.33), above it is +inf, and the bounds keep 2^n a normal double.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/ExpCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#include "vector/wide/exp_core.h"
#include "vector/wide/simd.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {
namespace {

using exp_core::splat_d;

template <class D>
D expm1_clamped(D x) {
  const exp_core::Reduced<D> red = exp_core::reduce_ln2(x);
  const D two_n = exp_core::pow2(red, 1.0);
  return fma(two_n, exp_core::expm1_reduced(red.r), two_n - splat_d<D>(1.0));
}

template <class V>
V expm1_lanes(V x) {
  // min and max return their second operand for a NaN lane, so NaN passes through.
  const V clamped = exp_core::min(splat<V>(89.0f), exp_core::max(splat<V>(-40.0f), x));
  const V r = in_double(clamped, [](auto d) { return expm1_clamped(d); });
  return exp_core::with_sign_of(abs(r), x);  // e^x - 1 has the sign of x, zeros too
}

}  // namespace

[[gnu::flatten]] void expm1f_quads(const float* in, float* out, std::size_t quads) {
  exp_core::map_quads_packed<3>([](auto v) { return expm1_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
