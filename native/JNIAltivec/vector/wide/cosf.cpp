// cos(x) at eight lanes: x = (n + 1/2)*pi - y with |y| <= pi/2,
// cos(x) = (-1)^n sin(y), evaluated in double and rounded once (see trig_core.h).
#include "vector/wide/simd.h"
#include "vector/wide/trig_core.h"
#include "vector/wide_ops.h"

namespace jav::wide {
namespace {

struct Cosine {
  // n = round(x / pi - 1/2), h = n + 1/2; y = h*pi - x. h*P1 and x are multiples of
  // 2^-52 apart by less than 2 (or x is below 2^-29 and y near pi/2), so the first
  // step is exact or harmless.
  static trig::Reduced near(d4 x) {
    const d4 shifted = fma(x, d4{} + trig::kInvPi, d4{} - 0.5) + trig::kShifter;
    const d4 h = (shifted - trig::kShifter) + 0.5;
    const d4 y = fma(h, d4{} + trig::kPi2, trig::fms(h, d4{} + trig::kPi1, x));
    return trig::Reduced{y, trig::parity_sign(shifted)};
  }
  // The phase less half a period; y = -(fraction * pi).
  static trig::Reduced far(d4 x) {
    const __m256i phase = _mm256_sub_epi64(trig::pi_phase(x), _mm256_set1_epi64x(1ll << 62));
    return trig::from_phase(phase, -0x1.921fb54442d18p-63, x);
  }
  static d4 finish(trig::Reduced r) { return trig::sin_poly(trig::flip_sign(r.y, r.flag)); }
};

template <class V>
V cos_lanes(V x) {
  return trig::lanes<Cosine>(x);
}

}  // namespace

void cosf_quads(const float* in, float* out, std::size_t quads) {
  map_quads([](auto v) { return cos_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide
