// atan2(y, x) at eight lanes, in float arithmetic with fused multiply-add.
//
// Both magnitudes are first scaled by one power of two, the same for both, that brings
// the larger into [2^24, 2^25): exact, except for a smaller one so far below that its
// ratio rounds to zero anyway. With a = |x|, b = |y| so scaled, atan(b / a) is
// k pi/4 + atan(n / d) with |n / d| <= 1/2 (see atan_quotient):
//   2b <= a:         k = 0, n = b,     d = a
//   a/2 < b <= 2a:   k = 1, n = b - a, d = b + a  (b - a is exact; b + a is carried
//                                                 with its rounding error)
//   b > 2a:          k = 2, n = -a,    d = b
// For x < 0 (sign bit set, so -0 too) the angle is pi - atan(b / a), and the result
// takes the sign of y. The multiple of pi/4 comes from a table indexed by the region
// and the sign of x. Where d is zero or infinite (both operands zero, or one infinite)
// the quotient is dropped and the table gives the exact angle: the region tests put
// (0, 0) in the first, (inf, inf) in the second and (inf, finite) in the third. The
// tail is dropped where the quotient is below 2^-75 (its square is zero): the rounded
// quotient is then the rounded result, down to the subnormal ones.
#include "vector/wide/atan_core.h"
#include "vector/wide/simd.h"
#include "vector/wide_ops.h"

namespace jav::wide {
namespace {

using namespace invtrig;

template <class V>
V atan2_lanes(V y, V x) {
  using I = IntOf<V>;
  using U = UintOf<V>;
  const V inf = splat<V>(__builtin_inff());

  // the scale 2^(24 - e) for the exponent e of the larger magnitude, at most 2^127
  const V ax0 = abs(x);
  const V ay0 = abs(y);
  I e = as_int(max_or_second(ay0, ax0)) & 0x7f800000;
  e = select(e < (24 << 23), I{} + (24 << 23), e);
  const V scale = as_float<V>(U{} + 0x8b000000u - std::bit_cast<U>(e));
  const V a = ax0 * scale;
  const V b = ay0 * scale;

  const I notlo = (b + b > a) | (b == inf);
  const I hi = b > a + a;
  const V big = max_or_second(b, a);
  const V add = where(notlo & ~hi, min_or_second(b, a));
  const V n = where_not(hi, b) - where(notlo, a);
  const V d = big + add;
  const V de = (big - d) + add;
  const AtanParts<V> q = atan_quotient(n, d, de);
  const I bad = (d == V{}) | (d == inf);

  const f8 multiple_hi = {0.0f, kPio4Hi, kPio2Hi, 0.0f, kPiHi, k3Pio4Hi, kPio2Hi, 0.0f};
  const f8 multiple_lo = {0.0f, kPio4Lo, kPio2Lo, 0.0f, kPiLo, k3Pio4Lo, kPio2Lo, 0.0f};
  const I index = ((I{} - notlo) - hi) | ((as_int(x) >> 31) & 4);
  const I xsign = sign_bit(x);
  const V r = add_to_multiple(lookup(multiple_hi, index), flip_sign(where_not(bad, q.head), xsign),
                              lookup(multiple_lo, index) + flip_sign(where_not(bad | (q.z == V{}), q.tail), xsign));
  return select(unordered(y, x), y + x, flip_sign(r, sign_bit(y)));
}

}  // namespace

void atan2f_quads(const float* y, const float* x, float* out, std::size_t quads) {
  map_quads([](auto a, auto b) { return atan2_lanes(a, b); }, y, x, out, quads);
}

}  // namespace jav::wide
