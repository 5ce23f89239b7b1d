// log(x) at eight lanes.
#include <sleef.h>

#include "vector/wide/simd.h"
#include "vector/wide_ops.h"

namespace jav::wide {
namespace {

f8 log_lanes(f8 x) { return Sleef_logf8_u10avx2(x); }
f4 log_lanes(f4 x) { return Sleef_logf4_u10avx2128(x); }

}  // namespace

void logf_quads(const float* in, float* out, std::size_t quads) {
  map_quads([](auto v) { return log_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide
