// acos(x) at eight lanes (see acos_core.h).
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/AcosCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#include "vector/wide/acos_core.h"
#include "vector/wide/simd.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {

void acosf_quads(const float* in, float* out, std::size_t quads) {
  map_quads([](auto v) { return invtrig::acos_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
