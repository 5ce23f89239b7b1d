// log(x), the natural logarithm, at eight and four lanes (arithmetic in
// vector/wide/log_core.h).
//
// Lanes in [2^-63, 2^65) go straight to the arithmetic. A vector with any other lane
// (zero, subnormal, negative, infinite, NaN, or merely far from 1) takes the guarded
// path, which runs the same arithmetic on the same operands for those ordinary lanes:
// every lane's bits depend on its own input only, whichever path its neighbours choose.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/LogCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#include <limits>

#include "vector/wide/log_core.h"
#include "vector/wide/simd.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {
namespace {

using namespace logcore;

// Every float: subnormals scaled by 2^23 into the normal range, then the special values
// log(+-0) = -inf, log(x < 0) = NaN, log(+inf) = +inf, log(NaN) = NaN.
template <class V>
V log_guarded(V x) {
  using I = IntOf<V>;
  const V inf = splat<V>(std::numeric_limits<float>::infinity());
  const auto subnormal = x < splat<V>(0x1p-126f);
  const V scaled = select(subnormal, x * splat<V>(0x1p23f), x);
  const I bias = select(subnormal, I{} + (kSqrtHalf + (23 << 23)), I{} + kSqrtHalf);
  V r = log_normal(scaled, bias);
  r = select(x < inf, r, x + x);                                              // +inf, NaN
  r = select_by_sign(x, splat<V>(std::numeric_limits<float>::quiet_NaN()), r);  // x < 0, -0
  return select(x == V{}, -inf, r);                                           // +-0
}

template <class V>
V log_lanes(V x) {
  if (in_fast_range(x)) [[likely]] return log_normal(x, IntOf<V>{} + kSqrtHalf);
  return log_guarded(x);
}

}  // namespace

void logf_quads(const float* in, float* out, std::size_t quads) {
  map_quads_ranged(
      in, out, quads, [](auto v) { return v; },
      [](auto v, auto) { return log_normal(v, IntOf<decltype(v)>{} + kSqrtHalf); }, [](auto v) { return log_lanes(v); });
}

}  // namespace jav::wide::inline JAV_TARGET
