// tan(x) at eight lanes: x = y + k*pi/2 with |y| <= pi/4, tan(x) = tan(y) for even k
// and -1/tan(y) for odd k, evaluated in double and rounded once (see trig_core.h).
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/TrigCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#include "vector/wide/simd.h"
#include "vector/wide/trig_core.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {
namespace {

struct Tangent {
  // k = round(2x / pi), r = x - k*(pi/2)_f exactly; the shifted k goes on to double,
  // where its low bit picks the cotangent.
  template <class V>
  static trig::Split<V> split(V x) {
    const V shifted = fma(x, splat<V>(trig::kTwoOverPiF), splat<V>(trig::kShifterF));
    const V k = shifted - trig::kShifterF;
    return {fnma(k, splat<V>(trig::kHalfPiF), x), shifted, V{}};
  }
  // In double, 1.5 * 2^23 + k has the units bit of k at bit 29.
  static trig::Reduced near(d4 r, d4 shifted) {
    const d4 k = shifted - static_cast<double>(trig::kShifterF);
    return {fnma(k, d4{} + trig::kHalfPiTail, r), trig::from_bits(trig::bits(shifted) << 34)};
  }
  // 2x/pi mod 2 is the phase doubled.
  static trig::Reduced far(d4 x) {
    return trig::from_phase(trig::pi_phase(x) << 1, 0x1.921fb54442d18p-64, x);
  }
  // tan(y) = y P(y^2) / Q(y^2) for |y| <= pi/4 * 1.02: the minimax rational function
  // of degree (2, 2) in y^2, relative error 2.7e-11 (2^-35.1), fitted by Remez
  // exchange. For odd k the quotient is turned over: -Q / (y P).
  static d4 finish(trig::Reduced r) {
    const d4 y = r.y;
    const d4 s = y * y;
    const d4 p = fma(fma(d4{} + 0x1.1a07d412a697bp-10, s, d4{} - 0x1.c82db1d25bd0cp-4), s,
                     d4{} + 0x1.000000001de35p+0);
    const d4 q = fma(fma(d4{} + 0x1.05c69008e1600p-6, s, d4{} - 0x1.c760c1a8429d8p-2), s, d4{} + 1.0);
    const d4 yp = y * p;
    const d4 num = trig::select_sign(r.flag, trig::flip_sign(q, r.flag), yp);
    const d4 den = trig::select_sign(r.flag, yp, q);
    return num / den;
  }
};

template <class V>
V tan_lanes(V x) {
  // The reduction loses the sign of a zero; tan(±0) is that zero.
  return select(x == 0.0f, x, trig::lanes<Tangent>(x));
}

}  // namespace

void tanf_quads(const float* in, float* out, std::size_t quads) {
  map_quads([](auto v) { return tan_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
