// sin(x) and cos(x) at eight or four lanes, and both of one x at once (see
// trig_core.h for the reductions).
//
// sin: x = y + k*pi with |y| <= pi/2, sin(x) = (-1)^k sin(y);
// cos: |x| = (n + 1/2)*pi - y with |y| <= pi/2, cos(x) = (-1)^n sin(y);
// each evaluated in double and rounded once.
#pragma once

#include "vector/wide/simd.h"
#include "vector/wide/trig_core.h"

namespace jav::wide::trig {

struct Sine {
  // k = round(x / pi), r = x - k*pi_f exactly; (-1)^k goes to the result's sign.
  template <class V>
  static Split<V> split(V x) {
    const V shifted = fma(x, splat<V>(kInvPiF), splat<V>(kShifterF));
    const V k = shifted - kShifterF;
    return {fnma(k, splat<V>(kPiF), x), k, parity_sign(shifted)};
  }
  static Reduced near(d4 r, d4 k) { return {fnma(k, d4{} + kPiTail, r), d4{}}; }
  static Reduced far(d4 x) { return from_phase(pi_phase(x), 0x1.921fb54442d18p-63, x); }
  // sin((-1)^k y) = (-1)^k sin(y), the sine being odd.
  static d4 finish(Reduced r) { return sin_poly(flip_sign(r.y, r.flag)); }
};

template <class V>
V sin_lanes(V x) {
  // The reduction loses the sign of a zero; sin(±0) is that zero.
  return select(x == 0.0f, x, lanes<Sine>(x));
}

struct Cosine {
  // On |x|: n = round(|x| / pi - 1/2) >= 0, r = |x| - n*pi_f exactly (r = |x| for
  // n = 0; otherwise |x| >= 2 and r lies in [0, pi]), h = n + 1/2.
  template <class V>
  static Split<V> split(V x) {
    const V ax = as_float<V>(as_int(x) & 0x7fffffff);
    const V shifted = fma(ax, splat<V>(kInvPiF), splat<V>(-0.5f)) + kShifterF;
    const V n = shifted - kShifterF;
    return {fnma(n, splat<V>(kPiF), ax), n + 0.5f, parity_sign(shifted)};
  }
  // y = h*pi - |x| = (pi_f/2 - r) + h*(pi - pi_f): the difference is exact where y is
  // small and within 2^-53 of y elsewhere.
  static Reduced near(d4 r, d4 h) {
    return {fma(h, d4{} + kPiTail, (d4{} + static_cast<double>(kHalfPiF)) - r), d4{}};
  }
  // The phase less half a period; y = -(fraction * pi).
  static Reduced far(d4 x) {
    const __m256i phase = _mm256_sub_epi64(pi_phase(x), _mm256_set1_epi64x(1ll << 62));
    return from_phase(phase, -0x1.921fb54442d18p-63, x);
  }
  static d4 finish(Reduced r) { return sin_poly(flip_sign(r.y, r.flag)); }
};

template <class V>
V cos_lanes(V x) {
  return lanes<Cosine>(x);
}

template <class V>
struct SinCos {
  V sin;
  V cos;
};

// sin(x) and cos(x) with the bits of sin_lanes(x) and cos_lanes(x).
template <class V>
inline SinCos<V> sincos_lanes(V x) {
  return {sin_lanes(x), cos_lanes(x)};
}

}  // namespace jav::wide::trig
