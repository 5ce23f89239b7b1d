#include <cstdlib>
#include <cstring>

#include "vector/target_list.h"
#include "vector/targets.h"

// Each target's table, defined in its own unit (vector/wide/table.cpp).
#define JAV_DECLARE_TARGET(name)                  \
  namespace jav::wide::inline name {              \
  extern const jav::vec::Target kTable;           \
  }
JAV_FOR_EACH_TARGET(JAV_DECLARE_TARGET)
#undef JAV_DECLARE_TARGET

namespace jav::vec {
namespace {

#define JAV_TARGET_TABLE(name) &jav::wide::name::kTable,
const Target* const kTargets[] = {JAV_FOR_EACH_TARGET(JAV_TARGET_TABLE)};
#undef JAV_TARGET_TABLE
constexpr std::size_t kCount = sizeof kTargets / sizeof kTargets[0];

}  // namespace

std::size_t target_count() { return kCount; }
const Target& target(std::size_t index) { return *kTargets[index]; }

bool cpu_runs(const char* target_name) {
  if (std::strcmp(target_name, "avx2") == 0) {
#if defined(__x86_64__)
    // libgcc's CPU model also checks that the OS saves the AVX register state.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
  }
  // sse2 and neon are the baselines of their architectures.
  return true;
}

std::size_t choose_target(const char* isa_setting) {
  if (isa_setting != nullptr && std::strcmp(isa_setting, "baseline") == 0) return kCount - 1;
  for (std::size_t i = 0; i + 1 < kCount; ++i) {
    if (cpu_runs(kTargets[i]->name)) return i;
  }
  return kCount - 1;
}

std::size_t active_index() {
  static const std::size_t index = choose_target(std::getenv("JNIALTIVEC_ISA"));
  return index;
}

}  // namespace jav::vec
