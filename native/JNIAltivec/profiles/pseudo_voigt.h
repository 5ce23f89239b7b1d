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
//
// Java twin of the profiles (this header, peak_lanes.cpp, single_profile.cpp and
// summed_profiles.cpp): java/src/vantrel/engine/PseudoVoigt.java.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "vector/constants.h"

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

// One peak as the vector path computes with it, every value in single precision.
struct Peak {
  float dgx;
  float dcx;
  float position;
  float reciprocal;  // 1 / hwhm, correctly rounded
  float negligible;  // negligible_below(dgx)

  Peak(Heights h, float hwhm, float centre)
      : dgx(h.dgx), dcx(h.dcx), position(centre), reciprocal(1.0f / hwhm), negligible(negligible_below(h.dgx)) {}
};

}  // namespace jav::profiles
