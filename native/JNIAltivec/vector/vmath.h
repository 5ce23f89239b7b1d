// Vector math operations on four-lane float vectors. Every operation is lane-wise:
// lane i of the result depends only on lane i of the arguments.
#pragma once

#include "vector/simd.h"

namespace jav::vec {

// a / b: one IEEE 754 single-precision division per lane.
inline v4f vdivf(v4f a, v4f b) { return a / b; }

}  // namespace jav::vec
