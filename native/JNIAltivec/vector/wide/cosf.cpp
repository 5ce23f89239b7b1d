// cos(x) at eight lanes.
#include <sleef.h>

#include "vector/wide/simd.h"
#include "vector/wide_ops.h"

namespace jav::wide {
namespace {

f8 cos_lanes(f8 x) { return Sleef_cosf8_u10avx2(x); }
f4 cos_lanes(f4 x) { return Sleef_cosf4_u10avx2128(x); }

}  // namespace

void cosf_quads(const float* in, float* out, std::size_t quads) {
  map_quads([](auto v) { return cos_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide
