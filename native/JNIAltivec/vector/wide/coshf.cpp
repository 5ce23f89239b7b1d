// cosh(x) at eight lanes: cosh |x| evaluated in double (hyperbolic_core.h) and
// rounded to float once. cosh(+-inf) = +inf, cosh(NaN) = NaN.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/HyperbolicCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#include "vector/wide/exp_core.h"
#include "vector/wide/hyperbolic_core.h"
#include "vector/wide/simd.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {
namespace {

template <class V>
V cosh_lanes(V x) {
  return in_double(abs(x), [](auto a) { return hyperbolic::cosh_of_abs(a); });
}

}  // namespace

[[gnu::flatten]] void coshf_quads(const float* in, float* out, std::size_t quads) {
  exp_core::map_quads_packed<3>([](auto v) { return cosh_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
