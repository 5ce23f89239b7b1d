// log1p(x) = log(1 + x) at eight lanes, evaluated in double (log1p_core.h) and rounded
// to float once.
//
// 1 + x is exact in double for |x| >= 2^-29; below, its rounding error is carried
// into the logarithm, so tiny x keep their relative accuracy (log1p(x) = x rounded).
// The edges as the C function gives them: log1p(+-0) = +-0, log1p(-1) = -inf,
// log1p(x < -1) = NaN, log1p(+inf) = +inf, NaN stays NaN.
#include <limits>

#include "vector/wide/log1p_core.h"
#include "vector/wide/simd.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {
namespace {

template <class V>
V log1p_lanes(V x) {
  const V inf = splat<V>(std::numeric_limits<float>::infinity());
  V r = in_double(x, [](auto w) { return log1p_core::log1p(w); });
  r = select(x == splat<V>(-1.0f), -inf, r);
  r = select(x < splat<V>(-1.0f), splat<V>(std::numeric_limits<float>::quiet_NaN()), r);
  r = select(x == inf, inf, r);
  return select(x == V{}, x, r);  // keeps the sign of a zero; NaN lanes are NaN already
}

}  // namespace

[[gnu::flatten]] void log1pf_quads(const float* in, float* out, std::size_t quads) {
  map_quads_paired([](auto v) { return log1p_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
