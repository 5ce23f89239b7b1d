// cos(x) at eight lanes: |x| = (n + 1/2)*pi - y with |y| <= pi/2,
// cos(x) = (-1)^n sin(y), evaluated in double and rounded once (see trig_core.h).
#include "vector/wide/simd.h"
#include "vector/wide/trig_core.h"
#include "vector/wide_ops.h"

namespace jav::wide {
namespace {

struct Cosine {
  // On |x|: n = round(|x| / pi - 1/2) >= 0, r = |x| - n*pi_f exactly (r = |x| for
  // n = 0; otherwise |x| >= 2 and r lies in [0, pi]), h = n + 1/2.
  template <class V>
  static trig::Split<V> split(V x) {
    const V ax = as_float<V>(as_int(x) & 0x7fffffff);
    const V shifted = fma(ax, splat<V>(trig::kInvPiF), splat<V>(-0.5f)) + trig::kShifterF;
    const V n = shifted - trig::kShifterF;
    return {trig::fnma(n, splat<V>(trig::kPiF), ax), n + 0.5f, trig::parity_sign(shifted)};
  }
  // y = h*pi - |x| = (pi_f/2 - r) + h*(pi - pi_f): the difference is exact where y is
  // small and within 2^-53 of y elsewhere.
  static trig::Reduced near(d4 r, d4 h) {
    return {fma(h, d4{} + trig::kPiTail, (d4{} + static_cast<double>(trig::kHalfPiF)) - r), d4{}};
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

[[gnu::flatten]] void cosf_quads(const float* in, float* out, std::size_t quads) {
  map_quads_paired([](auto v) { return cos_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide
