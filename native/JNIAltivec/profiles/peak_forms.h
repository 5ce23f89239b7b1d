// The vector path of the profiles over whole quads, at the full width of each vector
// target (profiles/peak_lanes.cpp, compiled once per target): the same bits on every
// target, since every lane goes through the same single-precision operations.
#pragma once

#include <cstddef>

#include "profiles/pseudo_voigt.h"

namespace jav::profiles {

struct PeakForms {
  // out[k] = the profile at x[k], for the 4 * quads elements.
  void (*values)(const Peak& peak, const float* x, float* out, std::size_t quads);
  // f[k] = (f[k] + Lorentzian part) + Gaussian part at x[k], for the 4 * quads elements.
  void (*add)(const Peak& peak, const float* x, float* f, std::size_t quads);
};

// The forms of the target vec::target(index), and of the target this process uses.
const PeakForms& peak_forms(std::size_t index);
const PeakForms& active_peak_forms();

}  // namespace jav::profiles
