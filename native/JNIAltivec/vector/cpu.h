// Does this machine have the vector unit the v methods run on?
#pragma once

#include <cstdint>

namespace jav::cpu {

// A hardware query in the manner of sysctl(CTL_HW, HW_VECTORUNIT): returns 0 on
// success and then stores the answer (non-zero: a vector unit) in *answer.
using VectorUnitQuery = int (*)(std::int32_t* answer);

// The platform's query: sysctl where the system knows HW_VECTORUNIT, otherwise
// runtime CPU feature detection (SSE2 on x86-64, Advanced SIMD on aarch64). On a
// platform with neither it fails.
int platform_vector_unit_query(std::int32_t* answer);

// The decision rule: a failed query is false, a zero answer false, anything else
// true. Nothing is cached; every call asks again.
inline bool vector_unit_available(VectorUnitQuery query) {
  std::int32_t answer = 0;
  return query(&answer) == 0 && answer != 0;
}

}  // namespace jav::cpu
