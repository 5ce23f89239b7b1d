// The texture angle transform eight points at a time, on AVX2 with FMA (x86-64).
#pragma once

#include <cstddef>

#include "texture/rotation.h"

namespace jav::texture {

#if defined(__x86_64__)
#define JAV_TEXTURE_WIDE 1
// Points [0, 8·(n/8)) in groups of eight, in place, with exactly the results the
// quads give them (see quad_points): each group of eight is two quads. Returns the
// number of points done. Call only when wide::available() is true.
std::size_t octet_points(const CallValues& c, float* omega, float* chi, const float* phi,
                         const float* eta, std::size_t n);
#endif

}  // namespace jav::texture
