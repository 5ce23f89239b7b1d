/*
 * Works out the vector width tests should expect on this machine from compile-time macros,
 * /proc/cpuinfo and environment variables. The lane count tries the override first, then on x86-64
 * narrows by the CPU flags. Nothing is cached: each flag query reads the file again.
 */
#include "testing/host.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace jav::testing {

bool host_has_vector_unit() {
#if defined(__x86_64__) || (defined(__linux__) && defined(__aarch64__))
  return true;
#else
  return false;
#endif
}

namespace {
// The flags of the first processor in /proc/cpuinfo, each between spaces.
std::string cpu_flags() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    // The added space lets the last flag match too: "flags : fpu fma" yields " fpu fma ", which
    // contains " fma ".
    if (line.rfind("flags", 0) == 0) return line.substr(line.find(':') + 1) + " ";
  }
  // An unreadable file also ends here, so every flag query then answers false.
  return {};
}
}  // namespace

bool host_has_avx2_fma() {
  const std::string flags = cpu_flags();
  return flags.find(" avx2 ") != std::string::npos && flags.find(" fma ") != std::string::npos;
}

bool host_has_avx512() {
  const std::string flags = cpu_flags();
  for (const char* subset : {" avx512f ", " avx512dq ", " avx512vl ", " avx512bw "}) {
    if (flags.find(subset) == std::string::npos) return false;
  }
  return host_has_avx2_fma();
}

int host_vector_lanes() {
  const char* expected = std::getenv("JNIALTIVEC_EXPECT_LANES");
  // An empty variable counts as unset.
  if (expected != nullptr && *expected != '\0') return std::atoi(expected);
#if defined(__x86_64__)
  const char* isa_setting = std::getenv("JNIALTIVEC_ISA");
  const std::string isa = isa_setting != nullptr ? isa_setting : "";
  if (isa == "baseline" || !host_has_avx2_fma()) return 4;
#if defined(JAV_TEST_AVX512_BUILT)
#if defined(JAV_AVX512_THROUGH_SIMDE)
  const bool avx512 = true;  // the test build: code for AVX2 with FMA
#else
  const bool avx512 = host_has_avx512();
#endif
  if (avx512 && isa != "avx2") return 16;
#endif
  return 8;
#else
  return 4;
#endif
}

}  // namespace jav::testing
