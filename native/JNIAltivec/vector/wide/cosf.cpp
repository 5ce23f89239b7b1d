// cos(x) at eight lanes, from the quadrant reduction of sincos_core.h.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/SincosCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#include "vector/wide/sincos_core.h"
#include "vector/wide/simd.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {

[[gnu::flatten]] void cosf_quads(const float* in, float* out, std::size_t quads) {
  map_quads_paired([](auto v) { return trig::cos_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
