/*
 * Works out by compile target, environment variables and /proc/cpuinfo what tests should expect of
 * the machine. An explicit lane count wins over the baseline setting, which wins over the CPU
 * flags.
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
    if (line.rfind("flags", 0) == 0) return line.substr(line.find(':') + 1) + " ";
  }
  return {};
}
}  // namespace

int host_vector_lanes() {
  const char* expected = std::getenv("JNIALTIVEC_EXPECT_LANES");
  if (expected != nullptr && *expected != '\0') return std::atoi(expected);
#if defined(__x86_64__)
  const char* isa = std::getenv("JNIALTIVEC_ISA");
  if (isa != nullptr && std::string(isa) == "baseline") return 4;
  const std::string flags = cpu_flags();
  // The spaces around each name keep " fma " from matching a longer flag such as fma4. An
  // unreadable cpuinfo gives an empty string and so 4.
  return flags.find(" avx2 ") != std::string::npos && flags.find(" fma ") != std::string::npos ? 8 : 4;
#else
  return 4;
#endif
}

}  // namespace jav::testing
