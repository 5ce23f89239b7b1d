// Calls larger than the last-level cache, whose stream rows store their results past
// the caches: every element gets the same result as in a small call (the IEEE
// quotient and square root, the sign bit), the scalar tail included, and an output
// longer than the call keeps its other elements; also for direct buffers at every
// byte offset from a float's alignment.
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
#include "vantrel_FloatMathNatives.h"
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

// Direct buffers at byte offsets 0 to 3 (each 36 bytes past a 64-byte boundary
// first, so an output at offset 0 has a head before its aligned stores past the
// caches), for the operands, the results or both, and results at every 4-byte offset
// below 64 (every head length of a 64-byte vector), in calls beyond the caches. A
// stream store at an output that is not at a multiple of 4 bytes ended the process
// (SIGSEGV).
TEST(LargeCalls, DirectBuffersAtEveryByteOffset) {
  const std::size_t n = large_call_elements();
  if (n == 0) GTEST_SKIP() << "the last-level cache is too large for a test of a call beyond it";
  const std::vector<float> a = inputs(n, 31), b = inputs(n, 37);
  struct Placement {
    std::size_t in, out;
  };
  std::vector<Placement> placements = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 1}, {2, 2}, {3, 3}};
  for (std::size_t out = 4; out < 64; out += 4) placements.push_back({out % 3, out});
  struct Case {
    const char* name;
    std::size_t arrays;
    std::function<jint(JNIEnv*, jobject, jobject, jobject, jint)> call;
    std::function<std::uint32_t(float, float)> want;  // the bits of element i
  };
  const Case cases[] = {
      {"sqrt", 2,
       [](JNIEnv* env, jobject x, jobject, jobject out, jint length) {
         return Java_vantrel_FloatMathNatives_vunaryDirect(env, nullptr, vantrel_FloatMathNatives_SQRT, x, 0, out, 0,
                                                           length);
       },
       [](float x, float) { return std::bit_cast<std::uint32_t>(std::sqrt(x)); }},
      {"div", 3,
       [](JNIEnv* env, jobject x, jobject y, jobject out, jint length) {
         return Java_vantrel_FloatMathNatives_vbinaryDirect(env, nullptr, vantrel_FloatMathNatives_DIV, x, 0, y, 0, out,
                                                            0, length);
       },
       [](float x, float y) { return std::bit_cast<std::uint32_t>(x / y); }},
      {"signbit", 2,
       [](JNIEnv* env, jobject x, jobject, jobject out, jint length) {
         return Java_vantrel_FloatMathNatives_vtoIntDirect(env, nullptr, vantrel_FloatMathNatives_SIGNBIT, x, 0, out, 0,
                                                           length);
       },
       [](float x, float) { return std::signbit(x) ? 1u : 0u; }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(jav::vec::exceeds_caches(c.arrays * 4 * n)) << c.name;
    for (const Placement& at : placements) {
      SCOPED_TRACE(std::string(c.name) + ": operands at +" + std::to_string(at.in) + ", results at +" +
                   std::to_string(at.out));
      RecordingJni jni;  // storage 36 bytes past a 64-byte boundary, then the offset
      const jobject x = jni.buffer(a, at.in), y = jni.buffer(b, at.in);
      const jobject out = jni.buffer(std::vector<std::uint32_t>(n + 3, 0x7fc0deadu), at.out);
      EXPECT_EQ(c.call(jni.env(), x, y, out, static_cast<jint>(n)), vantrel_FloatMathNatives_DONE);
      jni.check_buffers();
      expect_clean(jni);
      const std::vector<std::uint32_t> got = jni.buffer_contents<std::uint32_t>(out);
      std::size_t wrong = 0;
      for (std::size_t i = 0; i < n + 3; ++i) {
        const std::uint32_t want = i < n ? c.want(a[i], b[i]) : 0x7fc0deadu;
        const bool both_nan = i < n && std::isnan(jav::testing::float_of(got[i])) &&
                              std::isnan(jav::testing::float_of(want)) && c.name != std::string("signbit");
        if (got[i] != want && !both_nan && ++wrong <= 5) {
          ADD_FAILURE() << "element " << i << " of " << n << ": " << std::hex << got[i] << ", want " << want;
        }
      }
      EXPECT_EQ(wrong, 0u);
    }
  }
}

}  // namespace
