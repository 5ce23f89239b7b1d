#include "vector/cpu.h"

#include <gtest/gtest.h>

#include "JNIAltivec.h"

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

TEST(VectorUnitQuery, PlatformAnswerMatchesThePlainFunction) {
  std::int32_t platform = 0;
  const bool expected = jav::cpu::platform_vector_unit_query(&platform) == 0 && platform != 0;
  EXPECT_EQ(IsAltiVecAvailable(), expected ? 1 : 0);
#if defined(__x86_64__) || (defined(__linux__) && defined(__aarch64__))
  EXPECT_TRUE(expected);  // x86-64 always has SSE2; Linux on aarch64 has Advanced SIMD
#endif
}

}  // namespace
