// asin(x) at eight lanes (see asin_core.h).
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/AsinCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#include "vector/wide/asin_core.h"
#include "vector/wide/simd.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {

void asinf_quads(const float* in, float* out, std::size_t quads) {
  map_quads([](auto v) { return invtrig::asin_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
