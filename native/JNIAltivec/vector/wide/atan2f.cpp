// atan2(y, x) at eight lanes, in float arithmetic with fused multiply-add.
//
// Both magnitudes are first scaled by one power of two, the same for both, that brings
// the larger into [2^24, 2^25) (or as near as 2^127 takes one below 2^-103): exact,
// except for a smaller one so far below that its share rounds away anyway. The
// remainders of atan_tail are then exact and rough_reciprocal in range. With a = |x|, b = |y| so scaled, atan(b / a) is
// k pi/4 + atan(n / d) with |n / d| <= 1/2 (see atan_tail):
//   2b < a:           k = 0, n = b,     d = a
//   a/2 <= b <= 2a:   k = 1, n = b - a, d = b + a  (b - a is exact; b + a is carried
//                                                 with its rounding error)
//   b > 2a:           k = 2, n = -a,    d = b
// For x < 0 (sign bit set, so -0 too) the angle is pi - atan(b / a), and the result
// takes the sign of y. The multiple of pi/4 comes from a table indexed by the region
// and the sign of x.
//
// The special operands need no branch of their own:
// - zeros: 2^-149 is added to a in the scaling, which leaves a as it is unless a is
//   subnormal after scaling (then b is over 2^24 times larger and the change is
//   lost in pi/2), so (0, 0) lands in the first region with the quotient 0;
// - infinities: where d is infinite (either operand infinite) the quotient is set
//   to zero, which drops its tail too (below), and the table gives the exact angle;
//   the region test puts (inf, inf) in the second region and (inf, finite) in the
//   third;
// - NaN: a NaN operand fails the first test, lands in the second region and makes
//   n and d NaN, so that the result is NaN.
// The tail is also dropped where the quotient is below 2^-75 (its square is zero):
// the rounded quotient is then the rounded result, down to the subnormal ones.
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
V atan2_lanes(V y, V x) {
  using I = IntOf<V>;
  using U = UintOf<V>;

  // the scale 2^(24 - e) for the exponent e of the larger magnitude, at most 2^127
  const V ax = abs(x);
  const V ay = abs(y);
  const V larger = max_or_second(splat<V>(0x1p-103f), max_or_second(ay, ax));
  const V scale = as_float<V>(U{} + 0x8b000000u - (as_uint(larger) & 0x7f800000u));
  const V a = fma(ax, scale, splat<V>(0x1p-149f));
  const V b = ay * scale;

  const I notlo = not_less(b + b, a);
  const I hi = b > a + a;
  const V add = where(notlo & ~hi, min_or_second(a, b));  // NaN from either operand
  const V d = max_or_second(b, a) + add;
  const V de = (max_or_second(b, a) - d) + add;
  const V n = where_not(hi, b) - where(notlo, a);
  const V q = where_not(d == splat<V>(__builtin_inff()), n / d);
  const AtanTail<V> t = atan_tail(q, n, d, de);

  const f8 multiple_hi = {0.0f, kPio4Hi, kPio2Hi, 0.0f, kPiHi, k3Pio4Hi, kPio2Hi, 0.0f};
  const f8 multiple_lo = {0.0f, kPio4Lo, kPio2Lo, 0.0f, kPiLo, k3Pio4Lo, kPio2Lo, 0.0f};
  const I xsign = sign_bit(x);
  const I index = std::bit_cast<I>(std::bit_cast<U>(xsign) >> 29) - notlo - hi;  // 4 for x < 0, + k
  const V r = add_to_multiple(lookup(multiple_hi, index), flip_sign(q, xsign),
                              lookup(multiple_lo, index) + flip_sign(where_not(t.z == V{}, t.tail), xsign));
  return flip_sign(r, sign_bit(y));
}

}  // namespace

void atan2f_quads(const float* y, const float* x, float* out, std::size_t quads) {
  map_quads([](auto a, auto b) { return atan2_lanes(a, b); }, y, x, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
