// The pseudo-Voigt profile shared by the single-peak and summed methods:
//
//   value(x) = dgx * exp(LN2 * t^2) + dcx / (1 + t^2),   t = (position - x) / hwhm,
//
// with dgx = intensity (1 - eta) sqrt(ln 2 / pi) / hwhm, the centre height of the
// Gaussian part, and dcx = intensity eta / (pi hwhm), that of the Lorentzian part.
// LN2 is minus ln 2, so the Gaussian factor is 2^(-t^2) and both parts fall to half
// their centre height at t = +-1; each part has unit area over x before it is
// weighted, so intensity is the area of the whole profile.
//
// Every rounding step below is part of the result: the vector path works in single
// precision, the scalar paths in the precisions their functions name.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "vector/constants.h"
#include "vector/simd.h"
#include "vector/vmath.h"

namespace jav::profiles {

// Centre heights of the two parts of one peak.
struct Heights {
  float dgx;  // Gaussian part
  float dcx;  // Lorentzian part
};

// intensity * eta in single precision, divided by the double product pi * hwhm.
inline float lorentzian_height(float intensity, float eta, float hwhm) {
  const float weighted = intensity * eta;
  return static_cast<float>(static_cast<double>(weighted) / (k::PI * static_cast<double>(hwhm)));
}

// Heights with the Gaussian weight 1 - eta and intensity * (1 - eta) in double:
// the vector path of the single profile, and both paths of the summed profiles.
inline Heights heights_double_weight(float intensity, float eta, float hwhm) {
  const double weighted = static_cast<double>(intensity) * (1.0 - static_cast<double>(eta));
  return {static_cast<float>(weighted * k::sqrtln2pi / static_cast<double>(hwhm)),
          lorentzian_height(intensity, eta, hwhm)};
}

// Heights with 1 - eta and intensity * (1 - eta) in single precision: the scalar
// path of the single profile.
inline Heights heights_single_weight(float intensity, float eta, float hwhm) {
  const float weighted = intensity * (1.0f - eta);
  return {static_cast<float>(static_cast<double>(weighted) * k::sqrtln2pi / static_cast<double>(hwhm)),
          lorentzian_height(intensity, eta, hwhm)};
}

// Squared reduced distance t^2 = ((position - x) / hwhm)^2, in single precision.
inline float squared_distance(float position, float hwhm, float x) {
  const float t = (position - x) / hwhm;
  return t * t;
}

// Far from the centre: beyond kBeyondAll the element gets no value at all, beyond
// kLorentzianOnly the Gaussian factor (below 2^-30) is left out.
inline constexpr double kBeyondAll = 1e30;
inline constexpr double kLorentzianOnly = 30.0;

// One value of the single profile's scalar path: t^2 in single precision, the
// rest in double, rounded to float once.
inline float single_profile_value(Heights h, float position, float hwhm, float x) {
  const double t2 = squared_distance(position, hwhm, x);
  if (t2 > kBeyondAll) return 0.0f;
  const double lorentzian = static_cast<double>(h.dcx) / (t2 + 1.0);
  if (t2 > kLorentzianOnly) return static_cast<float>(lorentzian);
  return static_cast<float>(static_cast<double>(h.dgx) * std::exp(k::LN2 * t2) + lorentzian);
}

// A peak added to one element of a pattern on the summed scalar path: t^2, the
// Lorentzian part, the product and the sums in single precision, the Gaussian
// factor in double rounded to float. Beyond kBeyondAll the peak adds nothing.
inline void add_to_element(Heights h, float position, float hwhm, float x, float& f) {
  const float t2 = squared_distance(position, hwhm, x);
  if (static_cast<double>(t2) > kBeyondAll) return;
  const float lorentzian = h.dcx / (t2 + 1.0f);
  if (static_cast<double>(t2) > kLorentzianOnly) {
    f += lorentzian;
    return;
  }
  const float factor = static_cast<float>(std::exp(k::LN2 * static_cast<double>(t2)));
  f += h.dgx * factor + lorentzian;
}

// Arguments below this make the vector exponential exactly +0 (exp(-104) is below
// half the smallest subnormal float; the native tests check every such float).
inline constexpr float kExpZeroBelow = -104.0f;

// Arguments below this (down to kExpZeroBelow) make the vector exponential a float
// in [0, 2^-126): zero or a subnormal (the native tests check every such float, and
// that the factor at this argument is normal). Computing it takes slow subnormal
// arithmetic, and the result is a float times a factor below 2^-126.
inline constexpr float kExpSubnormalBelow = -87.33654f;

// Where rest is larger in magnitude than this, dgx * E + rest is exactly rest for
// every factor E in [0, 2^-126): with tau = max(|dgx| 2^-99, 2^-96) and |rest| > tau,
// |dgx E| < 2^-27 |rest|, its float is at most 2^-26 |rest| (rest is at least 2^-96,
// so even a subnormal product's rounding stays inside that), and adding that to a
// normal float rest moves it by less than half the gap to either neighbour.
// Infinite for a non-finite dgx, for which the sum depends on E.
inline float negligible_below(float dgx) {
  if (!std::isfinite(dgx)) return std::numeric_limits<float>::infinity();
  return static_cast<float>(std::max(std::fabs(static_cast<double>(dgx)) * 0x1p-99, 0x1p-96));
}

// One peak broadcast to four lanes.
struct QuadPeak {
  v4f dgx;
  v4f dcx;
  v4f position;
  v4f reciprocal;  // 1 / hwhm, correctly rounded
  v4f negligible;  // negligible_below(dgx)

  QuadPeak(Heights h, float hwhm, float centre)
      : dgx(splat(h.dgx)),
        dcx(splat(h.dcx)),
        position(splat(centre)),
        reciprocal(splat(1.0f / hwhm)),
        negligible(splat(negligible_below(h.dgx))) {}

  // t^2 per lane: (position - x) times the reciprocal of hwhm, squared.
  v4f squared_distance(v4f x) const {
    const v4f t = (position - x) * reciprocal;
    return t * t;
  }
  v4f lorentzian(v4f s) const { return vec::vdivf(dcx, splat(1.0f) + s); }

  // dgx * vexpf(LN2 * s) + rest, the Gaussian part added last, with the same bits
  // as that formula in every lane, but without subnormal arithmetic where it can be
  // avoided: a lane whose factor is zero (argument below kExpZeroBelow) takes 0
  // without the exponential (far out in the wings, where it would otherwise pass
  // through slow subnormal arithmetic only to round to zero), and a lane whose factor is subnormal (argument in
  // [kExpZeroBelow, kExpSubnormalBelow)) gives rest itself when rest is above
  // `negligible`. Only when such a lane's rest is smaller (a Gaussian peak on an
  // empty pattern, far out in its wing, where the result is itself a subnormal whose
  // bits depend on the factor's) is the exponential evaluated through the band.
  v4f plus_gaussian(v4f s, v4f rest) const {
    const v4f arg = splat(k::fLN2) * s;
    const v4i small = arg < splat(kExpSubnormalBelow);
    if (!any(small)) return dgx * vec::vexpf(arg) + rest;
    const v4i zero = arg < splat(kExpZeroBelow);
    if (all(zero)) return dgx * splat(0.0f) + rest;
    const v4i band = small & ~zero;
    if (!all(~band | (magnitude(rest) > negligible))) return dgx * vec::vexpf(arg) + rest;
    // The exponential of the other lanes only (each lane of vexpf depends on that
    // lane alone); zero in the small lanes, whose band lanes are replaced by rest.
    const v4f zeros = splat(0.0f);
    const v4f factor = all(small) ? zeros : small ? zeros : vec::vexpf(small ? zeros : arg);
    const v4f sum = dgx * factor + rest;
    return band ? rest : sum;
  }

  // The profile at four abscissae: Gaussian part plus Lorentzian part.
  v4f value(v4f x) const {
    const v4f s = squared_distance(x);
    return plus_gaussian(s, lorentzian(s));
  }
  // Four elements of a pattern with the peak added: (f + Lorentzian) + Gaussian.
  v4f added_to(v4f f, v4f x) const {
    const v4f s = squared_distance(x);
    return plus_gaussian(s, f + lorentzian(s));
  }
};

}  // namespace jav::profiles
