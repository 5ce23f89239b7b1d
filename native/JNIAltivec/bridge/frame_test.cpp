// The element-wise frame's JNI protocol, checked on the division pair through a
// recording JNI environment.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bridge/frame.h"
#include "testing/expect_clean.h"
#include "testing/recording_jni.h"
#include "vantrel_JNIAltivec.h"

namespace {

using jav::testing::Call;
using jav::testing::RecordingJni;

using Division = void (*)(JNIEnv*, jclass, jfloatArray, jfloatArray, jfloatArray);

struct Path {
  const char* name;
  Division fn;
};
const Path kPaths[] = {{"vdivf", &Java_vantrel_JNIAltivec_vdivf},
                       {"sdivf", &Java_vantrel_JNIAltivec_sdivf}};

std::vector<float> iota(std::size_t n, float start) {
  std::vector<float> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = start + static_cast<float>(i);
  return v;
}

TEST(Frame, CallOrderWithUsableOutput) {
  for (const Path& p : kPaths) {
    RecordingJni jni;
    jfloatArray a = jni.floats(iota(7, 1)), b = jni.floats(iota(7, 2)), c = jni.floats(iota(7, 0));
    p.fn(jni.env(), nullptr, a, b, c);
    EXPECT_EQ(jni.calls(), jav::testing::critical_frame_calls({{a, JNI_ABORT}, {b, JNI_ABORT}, {c, 0}}))
        << p.name;
    expect_clean(jni);
    const auto out = jni.contents<float>(c);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(out[i], (1.0f + i) / (2.0f + i)) << p.name << " " << i;
  }
}

TEST(Frame, NullInputEndsTheCallBeforeAnyJniCall) {
  for (const Path& p : kPaths) {
    RecordingJni jni;
    jfloatArray a = jni.floats(iota(4, 1)), c = jni.floats(iota(4, 9));
    p.fn(jni.env(), nullptr, a, nullptr, c);
    p.fn(jni.env(), nullptr, nullptr, a, c);
    EXPECT_TRUE(jni.calls().empty()) << p.name;
    EXPECT_EQ(jni.contents<float>(c), iota(4, 9));
  }
}

TEST(Frame, UnusableOutputReadsLengthsAndDeliversNothing) {
  for (const Path& p : kPaths) {
    for (bool null_output : {true, false}) {
      RecordingJni jni;
      jfloatArray a = jni.floats(iota(6, 1)), b = jni.floats(iota(6, 2));
      jfloatArray c = null_output ? nullptr : jni.floats(iota(5, 9));
      p.fn(jni.env(), nullptr, a, b, c);
      std::vector<Call> want = {{"GetArrayLength", a, -1}, {"GetArrayLength", b, -1}};
      if (!null_output) want.push_back({"GetArrayLength", c, -1});
      EXPECT_EQ(jni.calls(), want) << p.name;
      expect_clean(jni);
      if (!null_output) {
        EXPECT_EQ(jni.contents<float>(c), iota(5, 9));
      }
    }
  }
}

TEST(Frame, FailedCriticalGetReleasesWhatWasTakenAndDeliversNothing) {
  for (const Path& p : kPaths) {
    for (int failing = 0; failing < 3; ++failing) {
      RecordingJni jni;
      jni.fail_critical_get_at = failing;
      jfloatArray a = jni.floats(iota(9, 1)), b = jni.floats(iota(9, 2)), c = jni.floats(iota(9, 5));
      p.fn(jni.env(), nullptr, a, b, c);
      expect_clean(jni);
      const jav::testing::CriticalTally tally = jni.critical_tally();
      EXPECT_EQ(tally.gets, failing + 1) << p.name;
      EXPECT_EQ(tally.releases, failing) << p.name;
      EXPECT_EQ(tally.aborted_releases, failing) << p.name;
      EXPECT_EQ(jni.contents<float>(c), iota(9, 5)) << p.name << " failing get " << failing;
    }
  }
}

TEST(Frame, ElementCountIsTheShorterInputAndTheOutputTailIsKept) {
  for (const Path& p : kPaths) {
    for (std::size_t n = 0; n <= 9; ++n) {
      RecordingJni jni;
      jfloatArray a = jni.floats(iota(n, 1)), b = jni.floats(iota(n + 3, 2));
      jfloatArray c = jni.floats(std::vector<float>(n + 2, -1.0f));
      p.fn(jni.env(), nullptr, a, b, c);
      expect_clean(jni);
      const auto out = jni.contents<float>(c);
      for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(out[i], (1.0f + i) / (2.0f + i)) << p.name << " n=" << n;
      EXPECT_EQ(out[n], -1.0f);
      EXPECT_EQ(out[n + 1], -1.0f);
    }
  }
}

TEST(Frame, OutputMayBeAnInput) {
  for (const Path& p : kPaths) {
    RecordingJni jni;
    jfloatArray a = jni.floats(iota(11, 1)), b = jni.floats(iota(11, 3));
    p.fn(jni.env(), nullptr, a, b, a);
    expect_clean(jni);
    const auto out = jni.contents<float>(a);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(out[i], (1.0f + i) / (3.0f + i)) << p.name;
  }
}

// Every slice's body is told how much element storage the whole call goes through
// in place: n elements of each operand but a whole one, counted by element size,
// and nothing when it works on copies.
TEST(Frame, BodiesSeeTheStorageOfTheWholeCall) {
  using jav::bridge::Operand;
  using jav::bridge::Role;
  struct Case {
    const char* name;
    jav::bridge::Slicing slicing;
    bool with_long;    // a long[] operand (never region-copied)
    std::size_t want;  // bytes of the 1000-element call
  };
  const Case cases[] = {
      {"one slice", {4096, jav::bridge::Between::kRetake}, true, 1000 * (4 + 4 + 4 + 8)},
      {"slices of 256", {256, jav::bridge::Between::kRetake}, true, 1000 * (4 + 4 + 4 + 8)},
      {"slices of 256, no long", {256, jav::bridge::Between::kRetake}, false, 1000 * (4 + 4 + 4 + 4)},
      {"region copies", {256, jav::bridge::Between::kRegionCopies}, false, 0},
  };
  for (const Case& c : cases) {
    RecordingJni jni;
    std::vector<float> native(1000, 2.0f);
    const jfloatArray a = jni.floats(iota(1000, 1)), out = jni.floats(iota(1003, 0));
    const jintArray table = jni.ints(std::vector<std::int32_t>(5, 1));
    const Operand last = c.with_long ? Operand(jni.longs(std::vector<jlong>(1200, 3)), Role::kInput)
                                     : Operand(jni.floats(iota(1100, 4)), Role::kInput);
    std::vector<std::size_t> seen;
    const auto outcome = jav::bridge::elementwise<5>(
        jni.env(),
        {{{a, Role::kInput}, Operand::native(native.data(), 1000, Role::kInput), {out, Role::kOutput},
          {table, Role::kWhole}, last}},
        c.slicing, [&](const jav::bridge::Storage<5>& s, std::size_t) { seen.push_back(s.direct_bytes); });
    EXPECT_EQ(outcome, jav::bridge::Outcome::kDone) << c.name;
    ASSERT_FALSE(seen.empty()) << c.name;
    for (std::size_t bytes : seen) EXPECT_EQ(bytes, c.want) << c.name;
  }
}

// A later slice is as long as kSliceNanos of work at the pace of the one before,
// on multiples of the granule, within the shortest and longest slice.
TEST(Frame, NextSliceFollowsThePaceOfThePreviousOne) {
  using jav::bridge::kLongestSlice;
  using jav::bridge::kShortestSlice;
  using jav::bridge::next_slice;
  const std::int64_t target = jav::bridge::kSliceNanos;
  struct Case {
    std::size_t count;
    std::int64_t nanos;
    std::size_t want;
  };
  const Case cases[] = {
      {8192, target, 8192},               // on target: the same length
      {8192, target / 2, 16384},          // twice as fast: twice as long
      {8192, 4 * target, 2048},           // four times slower
      {8192, 3 * target, 2728},           // 2730.67, down to a multiple of 8
      {8192, 1000 * target, kShortestSlice},
      {8192, 1, kLongestSlice},           // a clock that did not move
      {8192, 0, kLongestSlice},
      {8192, -5, kLongestSlice},
      {1 << 20, target / 100, kLongestSlice},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(next_slice(c.count, c.nanos), c.want) << c.count << " in " << c.nanos << " ns";
    EXPECT_EQ(next_slice(c.count, c.nanos) % jav::bridge::kSliceGranule, 0u);
  }
}

TEST(Division, SpecialDivisorsGiveIeeeQuotientsInLanesAndTail) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> a = {1, -1, 0, inf, 1, nan, -0.0f, 3, 1, -1, 0};
  const std::vector<float> b = {0, 0, 0, inf, -0.0f, 1, 5, nan, 0, -0.0f, 0};
  for (const Path& p : kPaths) {
    RecordingJni jni;
    jfloatArray c = jni.floats(std::vector<float>(a.size()));
    p.fn(jni.env(), nullptr, jni.floats(a), jni.floats(b), c);
    const auto out = jni.contents<float>(c);
    for (std::size_t i = 0; i < a.size(); ++i) {
      const float want = a[i] / b[i];
      if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(out[i])) << p.name << " " << i;
      } else {
        EXPECT_EQ(std::bit_cast<unsigned>(out[i]), std::bit_cast<unsigned>(want)) << p.name << " " << i;
      }
    }
  }
}

}  // namespace
