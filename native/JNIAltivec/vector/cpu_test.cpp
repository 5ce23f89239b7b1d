#include "vector/cpu.h"

#include <gtest/gtest.h>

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
// with FMA where the eight-lane target must run. The dispatch's choice reads the same
// probe, so the lanes it uses (kernels/vector_lanes_test.cpp) follow from this too.
TEST(CpuProbe, FeaturesAreTheHosts) {
  const jav::cpu::Features f = jav::cpu::probe();
  EXPECT_TRUE(f.probed);
  EXPECT_EQ(f.vector_unit, jav::testing::host_has_vector_unit());
#if defined(__x86_64__)
  const char* isa = std::getenv("JNIALTIVEC_ISA");
  if (isa != nullptr && std::strcmp(isa, "baseline") == 0) GTEST_SKIP() << "lanes held to the baseline";
  EXPECT_EQ(f.avx2_fma, jav::testing::host_vector_lanes() == 8);
#else
  EXPECT_FALSE(f.avx2_fma);
#endif
}

}  // namespace
