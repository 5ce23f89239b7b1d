// atan(x) at eight lanes, in float arithmetic with fused multiply-add.
//
// With t = |x|, atan(x) = copysign(atan(t), x) and atan(t) = k pi/4 + atan(n / d):
//   t <  1/2:       k = 0, n = t,     d = 1
//   1/2 <= t <= 2:  k = 1, n = t - 1, d = t + 1   (t - 1 is exact; t + 1 is carried
//                                                 with its rounding error)
//   t >  2:         k = 2, n = -1,    d = t
// so that |n / d| <= 1/2 (atan_tail). The divisor is held at 2^64 for larger t:
// the quotient is then so small that pi/2 - atan(1/t) rounds to the same float, and
// infinity never meets the remainder's product.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/AtanCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#include "vector/wide/atan_core.h"
#include "vector/wide/simd.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {
namespace {

using namespace invtrig;

template <class V>
V atan_lanes(V x) {
  const V t = abs(x);
  const V one = splat<V>(1.0f);
  const auto notlo = t >= splat<V>(0.5f);  // false for NaN, which then stays in n
  const auto hi = t > splat<V>(2.0f);
  const V a = where(notlo, min_or_second(splat<V>(0x1p64f), t));
  const V b = where_not(hi, one);
  const V n = where_not(hi, t) - where(notlo, one);
  const V d = a + b;
  const V de = (b - d) + a;  // the rounding error of t + 1 (1 - d is exact), else 0
  const V q = n / d;
  const V mhi = where(notlo, splat<V>(kPio4Hi)) + where(hi, splat<V>(kPio4Hi));
  const V mlo = where(notlo, splat<V>(kPio4Lo)) + where(hi, splat<V>(kPio4Lo));
  return flip_sign(add_to_multiple(mhi, q, mlo + atan_tail(q, n, d, de).tail), sign_bit(x));
}

}  // namespace

void atanf_quads(const float* in, float* out, std::size_t quads) {
  map_quads([](auto v) { return atan_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
