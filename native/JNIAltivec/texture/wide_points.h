// The texture angle transform at the full width of each vector target
// (texture/wide_points.cpp, compiled once per target).
#pragma once

#include <cstddef>

#include "texture/rotation.h"

namespace jav::texture {

// The vector path's points [0, 4·(n/4)) in place: the same bits on every target.
// Returns the number of points done.
using TargetPoints = std::size_t (*)(const CallValues& c, float* omega, float* chi, const float* phi,
                                     const float* eta, std::size_t n);

// The form of the target vec::target(index) (each target's kTargetPoints).
const TargetPoints& target_points(std::size_t index);

}  // namespace jav::texture
