// The rows of the vector targets under the names of their array forms, for the
// tests of the vector functions: jav::wide::expf_quads(...) runs the exp row of the
// target this process uses (JNIALTIVEC_ISA=baseline makes that the baseline), and
// row_of(target, row) any target's; and the targets this CPU runs.
#pragma once

#include <cstddef>
#include <vector>

#include "vector/targets.h"

namespace jav::wide {

// Every line of vector/operations.h.
#define JAV_TEST_UNARY_ROW(name, CODE, ...)                                   \
  inline void name##f_quads(const float* in, float* out, std::size_t quads) { \
    vec::target(vec::active_index()).unary[vec::row::CODE](in, out, quads);   \
  }
#define JAV_TEST_BINARY_ROW(name, CODE, ...)                                                        \
  inline void name##f_quads(const float* a, const float* b, float* out, std::size_t quads) {       \
    vec::target(vec::active_index()).binary[vec::row::CODE](a, b, out, quads);                    \
  }
JAV_UNARY_OPERATIONS(JAV_TEST_UNARY_ROW)
JAV_BINARY_OPERATIONS(JAV_TEST_BINARY_ROW)
#undef JAV_TEST_UNARY_ROW
#undef JAV_TEST_BINARY_ROW

}  // namespace jav::wide

namespace jav::testing {

// The indices of the targets this CPU runs, the widest first.
inline std::vector<std::size_t> runnable_targets() {
  std::vector<std::size_t> out;
  for (std::size_t t = 0; t < vec::target_count(); ++t) {
    if (vec::cpu_runs(vec::target(t).name)) out.push_back(t);
  }
  return out;
}

}  // namespace jav::testing
