#include "vector/cpu.h"

#include "JNIAltivec.h"

#if __has_include(<sys/sysctl.h>) && !defined(__linux__)
#include <sys/sysctl.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#if defined(__linux__) && defined(__aarch64__)
#include <asm/hwcap.h>
#include <sys/auxv.h>
#endif

namespace jav::cpu {

bool avx512_usable(std::uint32_t leaf1_ecx, std::uint32_t leaf7_ebx, std::uint64_t xcr0) {
  constexpr std::uint32_t kOsxsave = 1u << 27;
  constexpr std::uint32_t kSubsets = (1u << 16) | (1u << 17) | (1u << 30) | (1u << 31);  // F, DQ, BW, VL
  constexpr std::uint64_t kState = 0xe6;  // SSE, AVX, opmask, ZMM0-15 upper halves, ZMM16-31
  return (leaf1_ecx & kOsxsave) != 0 && (leaf7_ebx & kSubsets) == kSubsets && (xcr0 & kState) == kState;
}

#if defined(__x86_64__) || defined(__i386__)
namespace {
bool probe_avx512() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0) return false;
  const std::uint32_t leaf1_ecx = c;
  if ((leaf1_ecx & (1u << 27)) == 0) return false;  // no XGETBV to ask
  if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) return false;
  const std::uint32_t leaf7_ebx = b;
  std::uint32_t lo = 0, hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  return avx512_usable(leaf1_ecx, leaf7_ebx, (std::uint64_t{hi} << 32) | lo);
}
}  // namespace
#endif

Features probe() {
  Features f;
#if defined(__x86_64__) || defined(__i386__)
  // libgcc's CPU model also checks that the OS saves the AVX register state.
  __builtin_cpu_init();
  f.probed = true;
  f.vector_unit = __builtin_cpu_supports("sse2");
  f.avx2_fma = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  f.avx512 = f.avx2_fma && probe_avx512();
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
