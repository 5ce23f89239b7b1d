/*
 * Answers whether the machine has a vector unit, with a query picked by the preprocessor for the
 * platform. The exported function hands that query to the decision rule as a function pointer and
 * reduces the outcome to 0 or 1.
 */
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

int platform_vector_unit_query(std::int32_t* answer) {
#if defined(CTL_HW) && defined(HW_VECTORUNIT)
  int selectors[2] = {CTL_HW, HW_VECTORUNIT};
  std::int32_t has_vector_unit = 0;
  size_t length = sizeof has_vector_unit;
  // sysctl reads length as the buffer's size and overwrites it with the size returned; on failure
  // *answer stays untouched.
  const int status = sysctl(selectors, 2, &has_vector_unit, &length, nullptr, 0);
  if (status == 0) *answer = has_vector_unit;
  return status;
#elif defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  *answer = __builtin_cpu_supports("sse2") ? 1 : 0;
  return 0;
#elif defined(__linux__) && defined(__aarch64__)
  *answer = (getauxval(AT_HWCAP) & HWCAP_ASIMD) != 0 ? 1 : 0;
  return 0;
#else
  (void)answer;
  // Any non-zero status makes the decision rule say false.
  return -1;
#endif
}

}  // namespace jav::cpu

extern "C" unsigned char IsAltiVecAvailable(void) {
  return jav::cpu::vector_unit_available(jav::cpu::platform_vector_unit_query) ? 1 : 0;
}
