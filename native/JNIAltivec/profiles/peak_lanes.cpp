// The profiles' vector path at the full width of each vector target: one peak over
// whole quads of x (and f), at the widest vector of the target and the rest at eight and four.
//
// A target unit (see vector/wide/simd.h): compiled once per target, everything of
// its own in the target's namespace.
#include <cstddef>
#include <type_traits>

#include "profiles/peak_forms.h"
#include "profiles/pseudo_voigt.h"
#include "vector/constants.h"
#include "vector/wide/exp_core.h"
#include "vector/wide/exp_lanes.h"
#include "vector/wide/simd.h"

namespace jav::profiles::inline JAV_TARGET {
namespace {

using wide::select;
using wide::splat;

// One peak broadcast to the lanes of V.
template <class V>
struct PeakLanes {
  V dgx;
  V dcx;
  V position;
  V reciprocal;
  V negligible;

  explicit PeakLanes(const Peak& p)
      : dgx(splat<V>(p.dgx)),
        dcx(splat<V>(p.dcx)),
        position(splat<V>(p.position)),
        reciprocal(splat<V>(p.reciprocal)),
        negligible(splat<V>(p.negligible)) {}

  // t^2 per lane: (position - x) times the reciprocal of hwhm, squared.
  V squared_distance(V x) const {
    const V t = (position - x) * reciprocal;
    return t * t;
  }
  V lorentzian(V s) const { return dcx / (splat<V>(1.0f) + s); }

  // dgx * exp(LN2 * s) + rest, the Gaussian part added last, with the same bits as
  // that formula in every lane, but without subnormal arithmetic where it can be
  // avoided: a lane whose factor is zero (argument below kExpZeroBelow) takes 0
  // without the exponential (far out in the wings, where it would otherwise pass
  // through slow subnormal arithmetic only to round to zero), and a lane whose
  // factor is subnormal (argument in [kExpZeroBelow, kExpSubnormalBelow)) gives
  // rest itself when rest is above `negligible`. Only when such a lane's rest is
  // smaller (a Gaussian peak on an empty pattern, far out in its wing, where the
  // result is itself a subnormal whose bits depend on the factor's) is the
  // exponential evaluated through the band. Which way a vector goes depends on all
  // its lanes, but each way gives every lane the formula's bits.
  V plus_gaussian(V s, V rest) const {
    const V arg = splat<V>(k::fLN2) * s;
    const auto small = arg < splat<V>(kExpSubnormalBelow);
    if (!wide::any(small)) return dgx * wide::exp_lanes(arg) + rest;
    const auto zero = arg < splat<V>(kExpZeroBelow);
    if (wide::all(zero)) return dgx * splat<V>(0.0f) + rest;
    const auto band = small & ~zero;
    if (!wide::all(~band | (wide::abs(rest) > negligible))) return dgx * wide::exp_lanes(arg) + rest;
    // The exponential of the other lanes only (each lane of it depends on that lane
    // alone); zero in the small lanes, whose band lanes are replaced by rest.
    const V zeros = splat<V>(0.0f);
    const V factor = wide::all(small) ? zeros : select(small, zeros, wide::exp_lanes(select(small, zeros, arg)));
    const V sum = dgx * factor + rest;
    return select(band, rest, sum);
  }

  // The profile at the lanes' abscissae: Gaussian part plus Lorentzian part.
  V value(V x) const {
    const V s = squared_distance(x);
    return plus_gaussian(s, lorentzian(s));
  }
  // Elements of a pattern with the peak added: (f + Lorentzian) + Gaussian.
  V added_to(V f, V x) const {
    const V s = squared_distance(x);
    return plus_gaussian(s, f + lorentzian(s));
  }
};

// fn(peak at V's width, k) for k = 0, lanes, 2 lanes, ... over the 4 * quads
// elements: the widest vectors first, a last quad of four where they leave one.
template <class Fn>
[[gnu::always_inline]] inline void over_quads(const Peak& p, std::size_t quads, Fn fn) {
  using wide::Widest;
  constexpr std::size_t kStep = wide::kWidestLanes;
  const std::size_t n = 4 * quads;
  std::size_t k = 0;
  const PeakLanes<Widest> wide_peak(p);
  for (; k + kStep <= n; k += kStep) fn(wide_peak, k);
  if constexpr (kStep == 16) {
    if (k + 8 <= n) {
      fn(PeakLanes<wide::f8>(p), k);
      k += 8;
    }
  }
  if constexpr (kStep != 4) {
    if (k < n) fn(PeakLanes<wide::f4>(p), k);
  }
}

void values(const Peak& p, const float* x, float* out, std::size_t quads) {
  over_quads(p, quads, [&](const auto& peak, std::size_t k) {
    using V = std::remove_cvref_t<decltype(peak.dgx)>;
    wide::store(out + k, peak.value(wide::load<V>(x + k)));
  });
}

void add(const Peak& p, const float* x, float* f, std::size_t quads) {
  over_quads(p, quads, [&](const auto& peak, std::size_t k) {
    using V = std::remove_cvref_t<decltype(peak.dgx)>;
    wide::store(f + k, peak.added_to(wide::load<V>(f + k), wide::load<V>(x + k)));
  });
}

}  // namespace

extern const PeakForms kPeakForms;
constinit const PeakForms kPeakForms = {values, add};

}  // namespace jav::profiles::inline JAV_TARGET
