// Vector math operations on four-lane float vectors. Every operation is lane-wise:
// lane i of the result depends only on lane i of the arguments. Transcendental
// functions come from SLEEF's 1-ULP variants; exact operations are written here.
#pragma once

#include <sleef.h>

#include "vector/simd.h"

namespace jav::vec {

#if defined(JAV_X86)
using native4 = __m128;
#elif defined(JAV_NEON)
using native4 = float32x4_t;
#endif

inline native4 to_native(v4f v) { return reinterpret_cast<native4&>(v); }
inline v4f from_native(native4 v) { return reinterpret_cast<v4f&>(v); }

// a / b: one IEEE 754 single-precision division per lane.
inline v4f vdivf(v4f a, v4f b) { return a / b; }

inline v4f vexpf(v4f x) { return from_native(Sleef_expf4_u10(to_native(x))); }
inline v4f vsinf(v4f x) { return from_native(Sleef_sinf4_u10(to_native(x))); }
inline v4f vcosf(v4f x) { return from_native(Sleef_cosf4_u10(to_native(x))); }
inline v4f vacosf(v4f x) { return from_native(Sleef_acosf4_u10(to_native(x))); }

}  // namespace jav::vec
