// pow(x, y) at eight lanes (see pow_core.h).
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/PowCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#include "vector/wide/pow_core.h"
#include "vector/wide/simd.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {

void powf_quads(const float* x, const float* y, float* out, std::size_t quads) {
  map_quads([](auto a, auto b) { return pow_core::pow_lanes(a, b); }, x, y, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
