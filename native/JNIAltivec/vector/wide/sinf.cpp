// sin(x) at eight lanes: x = y + k*pi with |y| <= pi/2, sin(x) = (-1)^k sin(y),
// evaluated in double and rounded once (see trig_core.h).
#include "vector/wide/simd.h"
#include "vector/wide/trig_core.h"
#include "vector/wide_ops.h"

namespace jav::wide {
namespace {

struct Sine {
  // k = round(x / pi), r = x - k*pi_f exactly; (-1)^k goes to the result's sign.
  template <class V>
  static trig::Split<V> split(V x) {
    const V shifted = fma(x, splat<V>(trig::kInvPiF), splat<V>(trig::kShifterF));
    const V k = shifted - trig::kShifterF;
    return {trig::fnma(k, splat<V>(trig::kPiF), x), k, trig::parity_sign(shifted)};
  }
  static trig::Reduced near(d4 r, d4 k) { return {trig::fnma(k, d4{} + trig::kPiTail, r), d4{}}; }
  static trig::Reduced far(d4 x) { return trig::from_phase(trig::pi_phase(x), 0x1.921fb54442d18p-63, x); }
  // sin((-1)^k y) = (-1)^k sin(y), the sine being odd.
  static d4 finish(trig::Reduced r) { return trig::sin_poly(trig::flip_sign(r.y, r.flag)); }
};

template <class V>
V sin_lanes(V x) {
  // The reduction loses the sign of a zero; sin(±0) is that zero.
  return select(x == 0.0f, x, trig::lanes<Sine>(x));
}

}  // namespace

[[gnu::flatten]] void sinf_quads(const float* in, float* out, std::size_t quads) {
  map_quads_paired([](auto v) { return sin_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide
