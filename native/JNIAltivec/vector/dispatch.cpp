#include <cstdlib>
#include <cstring>

#include "vector/cpu.h"
#include "vector/per_target.h"
#include "vector/targets.h"

// Each target's table, defined in its own unit (vector/wide/table.cpp).
JAV_PER_TARGET_TABLE(jav::wide, jav::vec::Target, kTable, table)

namespace jav::vec {
namespace {

constexpr std::size_t kCount = JAV_TARGET_COUNT;

}  // namespace

std::size_t target_count() { return kCount; }
const Target& target(std::size_t index) { return wide::table(index); }

bool cpu_runs(const char* target_name) {
  if (std::strcmp(target_name, "avx2") == 0) return cpu::probe().avx2_fma;
#if defined(JAV_AVX512_THROUGH_SIMDE)
  // The test build of avx512 (SIMDe) is code for AVX2 with FMA.
  if (std::strcmp(target_name, "avx512") == 0) return cpu::probe().avx2_fma;
#else
  if (std::strcmp(target_name, "avx512") == 0) return cpu::probe().avx512;
#endif
  // sse2 and neon are the baselines of their architectures.
  return true;
}

std::size_t choose_target(const char* isa_setting) {
  if (isa_setting != nullptr && std::strcmp(isa_setting, "baseline") == 0) return kCount - 1;
  // A target's name starts the search there: a lower one than the CPU's widest (an
  // unknown name, or one this build lacks, is ignored).
  std::size_t first = 0;
  for (std::size_t i = 0; isa_setting != nullptr && i < kCount; ++i) {
    if (std::strcmp(isa_setting, target(i).name) == 0) first = i;
  }
  for (std::size_t i = first; i + 1 < kCount; ++i) {
    if (cpu_runs(target(i).name)) return i;
  }
  return kCount - 1;
}

std::size_t active_index() {
  static const std::size_t index = choose_target(std::getenv("JNIALTIVEC_ISA"));
  return index;
}

}  // namespace jav::vec
