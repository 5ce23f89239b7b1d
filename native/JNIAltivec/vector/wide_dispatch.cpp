#include "vector/wide_ops.h"

namespace jav::wide {

bool available() {
#if defined(JAV_WIDE)
  // libgcc's CPU model also checks that the OS saves the AVX register state.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
  return false;
#endif
}

}  // namespace jav::wide
