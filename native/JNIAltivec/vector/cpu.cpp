#include "vector/cpu.h"

#include "JNIAltivec.h"

#if __has_include(<sys/sysctl.h>) && !defined(__linux__)
#include <sys/sysctl.h>
#endif
#if defined(__linux__) && defined(__aarch64__)
#include <asm/hwcap.h>
#include <sys/auxv.h>
#endif

namespace jav::cpu {

Features probe() {
  Features f;
#if defined(__x86_64__) || defined(__i386__)
  // libgcc's CPU model also checks that the OS saves the AVX register state.
  __builtin_cpu_init();
  f.probed = true;
  f.vector_unit = __builtin_cpu_supports("sse2");
  f.avx2_fma = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#elif defined(__linux__) && defined(__aarch64__)
  f.probed = true;
  f.vector_unit = (getauxval(AT_HWCAP) & HWCAP_ASIMD) != 0;
#endif
#if defined(CTL_HW) && defined(HW_VECTORUNIT)
  // Where the system answers for the vector unit itself, its answer stands (a failed
  // query included); the CPU's own features still choose the target.
  int selectors[2] = {CTL_HW, HW_VECTORUNIT};
  std::int32_t has_vector_unit = 0;
  size_t length = sizeof has_vector_unit;
  f.probed = sysctl(selectors, 2, &has_vector_unit, &length, nullptr, 0) == 0;
  f.vector_unit = f.probed && has_vector_unit != 0;
#endif
  return f;
}

int platform_vector_unit_query(std::int32_t* answer) {
  const Features f = probe();
  if (!f.probed) return -1;
  *answer = f.vector_unit ? 1 : 0;
  return 0;
}

}  // namespace jav::cpu

extern "C" unsigned char IsAltiVecAvailable(void) {
  return jav::cpu::vector_unit_available(jav::cpu::platform_vector_unit_query) ? 1 : 0;
}
