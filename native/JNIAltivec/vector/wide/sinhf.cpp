// sinh(x) at eight lanes: sinh |x| evaluated in double (hyperbolic_core.h), rounded
// to float once, with the sign of x.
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
V sinh_lanes(V x) {
  const V y = in_double(abs(x), [](auto a) { return hyperbolic::sinh_of_abs(a); });
  return exp_core::with_sign_of(y, x);
}

}  // namespace

[[gnu::flatten]] void sinhf_quads(const float* in, float* out, std::size_t quads) {
  exp_core::map_quads_packed<3>([](auto v) { return sinh_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
