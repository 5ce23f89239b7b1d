// log1p(x) = log(1 + x) at eight and four lanes, in float with FMA (arithmetic in
// vector/wide/log_core.h).
//
// u = 1 + x rounded, and c = (1 - u) + x its rounding error: exact while u is below
// 2^24 (1 - u is exact there, and the error of a rounded sum is a float). Beyond, c is
// 1 off at most, a relative 2^-24 at most of u, which moves a result above 16 by less
// than a sixteenth of its ulp. log1p x = log(u + c) with c kept beside f = m - 1
// (logcore::log_of_sum): where u keeps k = 0, f + c = x exactly, so tiny x keep their
// relative accuracy (below 2^-24 in magnitude the result is x itself).
//
// Lanes whose u lies in [2^-63, 2^65) (x from -1 + 2^-24 to about 2^65, zeros and
// subnormals included) go straight to the arithmetic. A vector with any other lane
// (x <= -1, x beyond, infinite or NaN) takes the guarded path, which runs the same
// arithmetic on the same operands for those ordinary lanes: every lane's bits depend
// on its own input only. The edges as the C function gives them: log1p(+-0) = +-0,
// log1p(-1) = -inf, log1p(x < -1) = NaN, log1p(+inf) = +inf, NaN stays NaN.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/LogCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#include <limits>

#include "vector/wide/exp_core.h"
#include "vector/wide/log_core.h"
#include "vector/wide/simd.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {
namespace {

using namespace logcore;

// The rounding error of u = 1 + x.
template <class V>
inline V error_of_one_plus(V x, V u) {
  return (splat<V>(1.0f) - u) + x;
}

// log1p x for the lanes whose u = 1 + x is in the fast range. -0 gives -0: the
// arithmetic gives +0, and every other x < 0 a negative result, whose sign bit is set
// already.
template <class V>
inline V log1p_ordinary(V x, V u) {
  return exp_core::with_sign_of(log_of_sum(u, error_of_one_plus(x, u) * two_to_minus_k(u)), x);
}

// Every float. Above 2^126 (k = 127, 128) 2^-k is not a normal float; c is 0 there.
template <class V>
V log1p_guarded(V x, V u) {
  const V inf = splat<V>(std::numeric_limits<float>::infinity());
  const V g = select(u < splat<V>(0x1p126f), error_of_one_plus(x, u) * two_to_minus_k(u), V{});
  V r = exp_core::with_sign_of(log_of_sum(u, g), x);
  r = select(x < inf, r, x + x);                                                // +inf, NaN
  r = select(x < splat<V>(-1.0f), splat<V>(std::numeric_limits<float>::quiet_NaN()), r);  // -inf too
  return select(x == splat<V>(-1.0f), -inf, r);
}

template <class V>
V log1p_lanes(V x) {
  const V u = splat<V>(1.0f) + x;
  if (in_fast_range(u)) [[likely]] return log1p_ordinary(x, u);
  return log1p_guarded(x, u);
}

}  // namespace

void log1pf_quads(const float* in, float* out, std::size_t quads) {
  map_quads_ranged(
      in, out, quads, [](auto v) { return splat<decltype(v)>(1.0f) + v; },
      [](auto v, auto u) { return log1p_ordinary(v, u); }, [](auto v) { return log1p_lanes(v); });
}

}  // namespace jav::wide::inline JAV_TARGET
