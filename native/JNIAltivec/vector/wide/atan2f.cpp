// atan2(y, x) at eight lanes.
#include <sleef.h>

#include "vector/wide/simd.h"
#include "vector/wide_ops.h"

namespace jav::wide {
namespace {

f8 atan2_lanes(f8 y, f8 x) { return Sleef_atan2f8_u10avx2(y, x); }
f4 atan2_lanes(f4 y, f4 x) { return Sleef_atan2f4_u10avx2128(y, x); }

}  // namespace

void atan2f_quads(const float* y, const float* x, float* out, std::size_t quads) {
  map_quads([](auto a, auto b) { return atan2_lanes(a, b); }, y, x, out, quads);
}

}  // namespace jav::wide
