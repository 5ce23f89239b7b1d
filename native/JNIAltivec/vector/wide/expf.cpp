// The exponential's rows: e^x over arrays (vector/wide/exp_lanes.h).
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/ExpCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#include "vector/wide/exp_core.h"
#include "vector/wide/exp_lanes.h"
#include "vector/wide/rows.h"

namespace jav::wide::inline JAV_TARGET {

[[gnu::flatten]] void expf_quads(const float* in, float* out, std::size_t quads) {
  exp_core::map_quads_packed<6>([](auto v) { return exp_lanes(v); }, in, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
