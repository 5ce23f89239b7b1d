// The rows of the vector targets under the names of their array forms, for the
// tests of the vector functions: jav::wide::expf_quads(...) runs the exp row of the
// target this process uses (JNIALTIVEC_ISA=baseline makes that the baseline), and
// row_of(target, row) any target's; and the targets this CPU runs.
#pragma once

#include <cstddef>
#include <vector>

#include "vector/targets.h"

namespace jav::wide {

#define JAV_TEST_UNARY_ROW(name, index)                                \
  inline void name(const float* in, float* out, std::size_t quads) { \
    vec::target(vec::active_index()).unary[vec::row::index](in, out, quads); \
  }
#define JAV_TEST_BINARY_ROW(name, index)                                               \
  inline void name(const float* a, const float* b, float* out, std::size_t quads) { \
    vec::target(vec::active_index()).binary[vec::row::index](a, b, out, quads);     \
  }
JAV_TEST_UNARY_ROW(expf_quads, kExp)
JAV_TEST_UNARY_ROW(logf_quads, kLog)
JAV_TEST_UNARY_ROW(sinf_quads, kSin)
JAV_TEST_UNARY_ROW(cosf_quads, kCos)
JAV_TEST_UNARY_ROW(tanf_quads, kTan)
JAV_TEST_UNARY_ROW(acosf_quads, kAcos)
JAV_TEST_UNARY_ROW(atanf_quads, kAtan)
JAV_TEST_UNARY_ROW(sinhf_quads, kSinh)
JAV_TEST_UNARY_ROW(tanhf_quads, kTanh)
JAV_TEST_UNARY_ROW(coshf_quads, kCosh)
JAV_TEST_UNARY_ROW(log1pf_quads, kLog1p)
JAV_TEST_UNARY_ROW(expm1f_quads, kExpm1)
JAV_TEST_UNARY_ROW(asinhf_quads, kAsinh)
JAV_TEST_UNARY_ROW(acoshf_quads, kAcosh)
JAV_TEST_UNARY_ROW(atanhf_quads, kAtanh)
JAV_TEST_UNARY_ROW(asinf_quads, kAsin)
JAV_TEST_BINARY_ROW(atan2f_quads, kAtan2)
JAV_TEST_BINARY_ROW(powf_quads, kPow)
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
