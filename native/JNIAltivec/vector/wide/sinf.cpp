// sin(x) at eight lanes: x = y + k*pi with |y| <= pi/2, sin(x) = (-1)^k sin(y),
// evaluated in double and rounded once (see trig_core.h).
#include "vector/wide/simd.h"
#include "vector/wide/trig_core.h"
#include "vector/wide_ops.h"

namespace jav::wide {
namespace {

struct Sine {
  // k = round(x / pi); y = x - k*pi.
  static trig::Reduced near(d4 x) {
    const d4 shifted = fma(x, d4{} + trig::kInvPi, d4{} + trig::kShifter);
    const d4 k = shifted - trig::kShifter;
    const d4 y = trig::fnma(k, d4{} + trig::kPi2, trig::fnma(k, d4{} + trig::kPi1, x));
    return trig::Reduced{y, trig::parity_sign(shifted)};
  }
  static trig::Reduced far(d4 x) { return trig::from_phase(trig::pi_phase(x), 0x1.921fb54442d18p-63, x); }
  // sin(x) = sin((-1)^k y), the sine being odd.
  static d4 finish(trig::Reduced r) { return trig::sin_poly(trig::flip_sign(r.y, r.flag)); }
};

template <class V>
V sin_lanes(V x) {
  return trig::lanes<Sine>(x);
}

}  // namespace

void sinf_quads(const float* in, float* out, std::size_t quads) {
  map_quads([](auto v) { return sin_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide
