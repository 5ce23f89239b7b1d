// Calls larger than the last-level cache, whose stream rows store their results past
// the caches: every element gets the same result as in a small call (the IEEE
// quotient and square root, the sign bit), the scalar tail included, and an output
// longer than the call keeps its other elements.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "testing/expect_clean.h"
#include "testing/float_bits.h"
#include "testing/recording_jni.h"
#include "vantrel_JNIAltivec.h"
#include "vector/streaming.h"

namespace {

using jav::testing::RecordingJni;

// Above the cache by a few vectors and an odd tail (three floats per element of a
// division); none when that would take too much memory for a test.
std::size_t large_call_elements() {
  const std::size_t cache = jav::vec::last_level_cache_bytes();
  return cache > (std::size_t{64} << 20) ? 0 : cache / 8 + 4099;
}

std::vector<float> inputs(std::size_t n, std::uint32_t seed) {
  std::vector<float> v(n);
  std::uint32_t s = seed;
  for (float& x : v) {
    s = s * 1664525u + 1013904223u;
    // finite values over many binades, both signs, some zeros and subnormals
    const std::uint32_t exponent = 1 + (s >> 8) % 253;
    x = std::bit_cast<float>((s & 0x80000000u) | (exponent << 23) | ((s >> 4) & 0x7fffffu));
    if ((s & 0x3ff) == 7) x = 0.0f;
    if ((s & 0x3ff) == 9) x = std::bit_cast<float>(s & 0x807fffffu);
  }
  return v;
}

TEST(LargeCalls, StreamRowsGiveTheResultsOfSmallCalls) {
  const std::size_t n = large_call_elements();
  if (n == 0) GTEST_SKIP() << "the last-level cache is too large for a test of a call beyond it";
  const std::vector<float> a = inputs(n, 11), b = inputs(n, 23);
  struct Case {
    const char* name;
    std::size_t arrays;  // floats per element the call goes through
    std::function<void(RecordingJni&, jfloatArray, jfloatArray, jfloatArray)> call;
    std::function<float(float, float)> want;
    bool whole_quads_only;  // vdivfA: the last n mod 4 elements keep their values
  };
  const Case cases[] = {
      {"vdivf", 3,
       [](RecordingJni& jni, jfloatArray x, jfloatArray y, jfloatArray out) {
         Java_vantrel_JNIAltivec_vdivf(jni.env(), nullptr, x, y, out);
       },
       [](float x, float y) { return x / y; }, false},
      {"vdivfA", 3,
       [](RecordingJni& jni, jfloatArray x, jfloatArray y, jfloatArray out) {
         Java_vantrel_JNIAltivec_vdivfA(jni.env(), nullptr, x, y, out);
       },
       [](float x, float y) { return x / y; }, true},
      {"vsqrtf", 2,
       [](RecordingJni& jni, jfloatArray x, jfloatArray, jfloatArray out) {
         Java_vantrel_JNIAltivec_vsqrtf(jni.env(), nullptr, x, out);
       },
       [](float x, float) { return std::sqrt(x); }, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(jav::vec::exceeds_caches(c.arrays * 4 * n)) << c.name;
    RecordingJni jni;
    const jfloatArray x = jni.floats(a), y = jni.floats(b);
    const jfloatArray out = jni.floats(std::vector<float>(n + 5, 0.25f));
    c.call(jni, x, y, out);
    expect_clean(jni);
    const std::vector<float> got = jni.contents<float>(out);
    std::size_t wrong = 0;
    const std::size_t computed = c.whole_quads_only ? n / 4 * 4 : n;
    for (std::size_t i = 0; i < n + 5; ++i) {
      const float want = i < computed ? c.want(a[i], b[i]) : 0.25f;
      if (!jav::testing::same(got[i], want) && ++wrong <= 5) {
        ADD_FAILURE() << c.name << " element " << i << " of " << n << ": " << std::hexfloat << got[i] << ", want "
                      << want;
      }
    }
    EXPECT_EQ(wrong, 0u) << c.name;
  }
}

TEST(LargeCalls, SignBitOfACallBeyondTheCaches) {
  const std::size_t n = large_call_elements();
  if (n == 0) GTEST_SKIP() << "the last-level cache is too large for a test of a call beyond it";
  const std::vector<float> a = inputs(n, 5);
  ASSERT_TRUE(jav::vec::exceeds_caches(8 * n));
  RecordingJni jni;
  const jfloatArray x = jni.floats(a);
  const jintArray out = jni.ints(std::vector<std::int32_t>(n + 3, -9));
  Java_vantrel_JNIAltivec_vsignbitf(jni.env(), nullptr, x, out);
  expect_clean(jni);
  const std::vector<std::int32_t> got = jni.contents<std::int32_t>(out);
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < n + 3; ++i) {
    const std::int32_t want = i < n ? (std::signbit(a[i]) ? 1 : 0) : -9;
    if (got[i] != want && ++wrong <= 5) ADD_FAILURE() << "element " << i << ": " << got[i] << ", want " << want;
  }
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
