// How a long texture call is cut (bridge/frame.h): points per slice, about a
// millisecond of work (21 ns per point on the vector path, 204 ns on the scalar
// path), the arrays released and taken again between slices.
#pragma once

#include "bridge/frame.h"

namespace jav::texture {

inline constexpr bridge::FamilySlices kPointSlices{32 * 1024, 4 * 1024};

}  // namespace jav::texture
