#include "vector/cpu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "JNIAltivec.h"
#include "testing/host.h"

namespace {

int calls = 0;
int status = 0;
std::int32_t answer = 0;

int injected_query(std::int32_t* out) {
  ++calls;
  *out = answer;
  return status;
}

TEST(VectorUnitQuery, DecisionRule) {
  struct Case {
    int status;
    std::int32_t answer;
    bool available;
  } cases[] = {
      {0, 0, false},   // the query succeeds: no vector unit
      {0, 1, true},    // the query succeeds: a vector unit
      {0, -7, true},   // any non-zero answer counts
      {-1, 1, false},  // a failed query is false whatever it stored
      {1, 1, false},
  };
  for (const Case& c : cases) {
    status = c.status;
    answer = c.answer;
    EXPECT_EQ(jav::cpu::vector_unit_available(&injected_query), c.available)
        << "status " << c.status << " answer " << c.answer;
  }
}

TEST(VectorUnitQuery, EveryCallAsksAgain) {
  status = 0;
  answer = 1;
  calls = 0;
  for (int i = 0; i < 3; ++i) jav::cpu::vector_unit_available(&injected_query);
  EXPECT_EQ(calls, 3);
}

// The answer this machine must give, known without the query under test.
TEST(VectorUnitQuery, PlatformAnswerIsTheHostsAnswer) {
  const bool host = jav::testing::host_has_vector_unit();
  std::int32_t platform = 0;
  EXPECT_EQ(jav::cpu::platform_vector_unit_query(&platform) == 0 && platform != 0, host);
  EXPECT_EQ(IsAltiVecAvailable(), host ? 1 : 0);
}

// The one probe against what the host must have: the vector unit everywhere, AVX2
// with FMA where more than four lanes must run, AVX-512 where the kernel lists it (an
// emulated CPU, whose lanes JNIALTIVEC_EXPECT_LANES gives as four, has neither, what
// /proc/cpuinfo of the host beneath may say). The dispatch's choice reads the same
// probe, so the lanes it uses (kernels/vector_lanes_test.cpp) follow from this too.
TEST(CpuProbe, FeaturesAreTheHosts) {
  const jav::cpu::Features f = jav::cpu::probe();
  EXPECT_TRUE(f.probed);
  EXPECT_EQ(f.vector_unit, jav::testing::host_has_vector_unit());
#if defined(__x86_64__)
  const char* isa = std::getenv("JNIALTIVEC_ISA");
  if (isa != nullptr && std::strcmp(isa, "baseline") == 0) GTEST_SKIP() << "lanes held to the baseline";
  if (jav::testing::host_vector_lanes() == 4) {
    EXPECT_FALSE(f.avx2_fma);
    EXPECT_FALSE(f.avx512);
  } else {
    EXPECT_TRUE(f.avx2_fma);
#if defined(__linux__)
    EXPECT_EQ(f.avx512, jav::testing::host_has_avx512());
#endif
  }
#else
  EXPECT_FALSE(f.avx2_fma);
  EXPECT_FALSE(f.avx512);
#endif
}

// The AVX-512 rule over the words of CPUID and XGETBV: each subset, OSXSAVE and each
// part of the register state is needed; other bits change nothing.
TEST(CpuProbe, Avx512NeedsEverySubsetAndTheSavedZmmState) {
  constexpr std::uint32_t kOsxsave = 1u << 27;
  constexpr std::uint32_t kSubsets = (1u << 16) | (1u << 17) | (1u << 30) | (1u << 31);
  constexpr std::uint64_t kState = 0xe6;
  struct Case {
    const char* what;
    std::uint32_t leaf1_ecx, leaf7_ebx;
    std::uint64_t xcr0;
    bool usable;
  } cases[] = {
      {"everything", kOsxsave, kSubsets, kState, true},
      {"everything and more", ~0u, ~0u, ~std::uint64_t{0}, true},
      {"the x87 bit and AMX too", kOsxsave, kSubsets | (1u << 5), kState | 1u | (3u << 17), true},
      {"no OSXSAVE", ~0u & ~kOsxsave, kSubsets, kState, false},
      {"no F", kOsxsave, kSubsets & ~(1u << 16), kState, false},
      {"no DQ", kOsxsave, kSubsets & ~(1u << 17), kState, false},
      {"no BW", kOsxsave, kSubsets & ~(1u << 30), kState, false},
      {"no VL", kOsxsave, kSubsets & ~(1u << 31), kState, false},
      {"the OS saves no AVX state", kOsxsave, kSubsets, kState & ~std::uint64_t{4}, false},
      {"the OS saves no opmask", kOsxsave, kSubsets, kState & ~std::uint64_t{0x20}, false},
      {"the OS saves no upper ZMM halves", kOsxsave, kSubsets, kState & ~std::uint64_t{0x40}, false},
      {"the OS saves no ZMM16-31", kOsxsave, kSubsets, kState & ~std::uint64_t{0x80}, false},
      {"AVX state only (an AVX2 machine)", kOsxsave, kSubsets, 0x7, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jav::cpu::avx512_usable(c.leaf1_ecx, c.leaf7_ebx, c.xcr0), c.usable) << c.what;
  }
}

}  // namespace
