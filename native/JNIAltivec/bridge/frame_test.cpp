// The element-wise frame's JNI protocol, checked on the division pair through a
// recording JNI environment.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Both entry points share the Division signature, so a test can run the same checks on either one.
// The name goes into failure messages to tell which of them broke.
struct Path {
  const char* name;
  Division fn;
};
const Path kPaths[] = {{"vdivf", &Java_vantrel_JNIAltivec_vdivf},
                       {"sdivf", &Java_vantrel_JNIAltivec_sdivf}};

// Values rise by one from start: iota(4, 9) is 9, 10, 11, 12. Small whole numbers are exact in
// float, so expected quotients can be recomputed from the index alone.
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
    // Inputs are released with JNI_ABORT, which drops a possible copy without writing it back; the
    // output needs mode 0, or its quotients would be lost on a JVM that hands out copies.
    EXPECT_EQ(jni.calls(), jav::testing::critical_frame_calls({{a, JNI_ABORT}, {b, JNI_ABORT}, {c, 0}}))
        << p.name;
    expect_clean(jni);
    const auto out = jni.contents<float>(c);
    // Exact comparison works because each quotient is a single rounded float division. Seven
    // elements make one quad and a tail of three; index 2, for example, gives 3 / 4 = 0.75.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(out[i], (1.0f + i) / (2.0f + i)) << p.name << " " << i;
  }
}

// A null input has to be found before even GetArrayLength runs. Both calls share one recorder, so
// the empty call list covers a null second input as well as a null first one.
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
      // The short output has five elements against six in the inputs. It is refused as a whole
      // rather than filled as far as it reaches, so its values 9 to 13 must survive.
      jfloatArray c = null_output ? nullptr : jni.floats(iota(5, 9));
      p.fn(jni.env(), nullptr, a, b, c);
      std::vector<Call> want = {{"GetArrayLength", a, -1}, {"GetArrayLength", b, -1}};
      // A null output has no length to ask for, so the third GetArrayLength is expected only for
      // the short array.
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
      // The index is zero-based and a fresh environment is used per round, so 0, 1 and 2 fail the
      // get for a, b and c in turn.
      jni.fail_critical_get_at = failing;
      jfloatArray a = jni.floats(iota(9, 1)), b = jni.floats(iota(9, 2)), c = jni.floats(iota(9, 5));
      p.fn(jni.env(), nullptr, a, b, c);
      expect_clean(jni);
      const jav::testing::CriticalTally tally = jni.critical_tally();
      // The failed get is counted too. With failing = 2 there are three gets and two releases, and
      // both releases are aborting ones because only inputs had been taken.
      EXPECT_EQ(tally.gets, failing + 1) << p.name;
      EXPECT_EQ(tally.releases, failing) << p.name;
      EXPECT_EQ(tally.aborted_releases, failing) << p.name;
      EXPECT_EQ(jni.contents<float>(c), iota(9, 5)) << p.name << " failing get " << failing;
    }
  }
}

TEST(Frame, ElementCountIsTheShorterInputAndTheOutputTailIsKept) {
  for (const Path& p : kPaths) {
    // Lengths 0 to 9 cover the empty call, tails without a quad, exact quads, and quads followed
    // by one to three tail elements.
    for (std::size_t n = 0; n <= 9; ++n) {
      RecordingJni jni;
      jfloatArray a = jni.floats(iota(n, 1)), b = jni.floats(iota(n + 3, 2));
      jfloatArray c = jni.floats(std::vector<float>(n + 2, -1.0f));
      p.fn(jni.env(), nullptr, a, b, c);
      expect_clean(jni);
      const auto out = jni.contents<float>(c);
      for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(out[i], (1.0f + i) / (2.0f + i)) << p.name << " n=" << n;
      // The two elements past n must still hold -1. Every expected quotient is positive, so a
      // stray write there could not pass for the old value.
      EXPECT_EQ(out[n], -1.0f);
      EXPECT_EQ(out[n + 1], -1.0f);
    }
  }
}

TEST(Frame, OutputMayBeAnInput) {
  for (const Path& p : kPaths) {
    RecordingJni jni;
    jfloatArray a = jni.floats(iota(11, 1)), b = jni.floats(iota(11, 3));
    // The same array is first input and output, so it is taken and released in both roles. The
    // expected values come from the index formula, since the dividends are overwritten by the time
    // they are compared.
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

// Each role sees what it promises on every route an operand can take: critical
// access in one slice and in many, region copies, native memory where it is and
// native memory at an odd address (through blocks on the stack). A read-write
// operand is computed from its real contents (the region copies once never copied
// it in), and the write-only ones are never copied in (the body stores every
// element of them): x = x + a, q = 2a, o = 3x (x as it was), over 2500 elements,
// more than two blocks.
TEST(Frame, EveryRoleSeesItsContentsOnEveryRoute) {
  using jav::bridge::Operand;
  using jav::bridge::Role;
  using jav::bridge::Slicing;
  constexpr std::size_t n = 2500;
  struct Route {
    const char* name;
    Slicing slicing;
    int native_offset;  // -1: Java arrays; else native memory at this byte offset from 16k
  };
  const Route routes[] = {
      {"critical, one slice", {1 << 20, jav::bridge::Between::kRetake}, -1},
      {"critical, slices of 64", {64, jav::bridge::Between::kRetake}, -1},
      {"region copies", {0, jav::bridge::Between::kRegionCopies}, -1},
      {"native memory", {1 << 20, jav::bridge::Between::kRetake}, 0},
      {"native memory at +1", {1 << 20, jav::bridge::Between::kRetake}, 1},
      {"native memory at +3, region copies", {0, jav::bridge::Between::kRegionCopies}, 3},
  };
  const std::vector<float> a0 = iota(n, 1), x0 = iota(n, 1000);
  for (const Route& r : routes) {
    SCOPED_TRACE(r.name);
    RecordingJni jni;
    // Native storage for four operands, each at the route's offset from 16 bytes.
    std::vector<std::vector<unsigned char>> raw(4, std::vector<unsigned char>(4 * n + 32, 0));
    auto place = [&](int k) {
      return raw[k].data() + (16 - reinterpret_cast<std::uintptr_t>(raw[k].data()) % 16) + r.native_offset;
    };
    auto operand = [&](int k, const std::vector<float>& v, Role role) {
      if (r.native_offset < 0) return Operand(jni.floats(v), role);
      std::memcpy(place(k), v.data(), 4 * n);
      return Operand::native(reinterpret_cast<float*>(place(k)), static_cast<jsize>(n), role);
    };
    const std::vector<float> garbage(n, std::numeric_limits<float>::quiet_NaN());
    const std::array<Operand, 4> ops{{operand(0, a0, Role::kInput), operand(1, x0, Role::kReadWrite),
                                      operand(2, garbage, Role::kRequiredOutput), operand(3, garbage, Role::kOutput)}};
    std::vector<std::size_t> stored_bytes;
    const auto outcome = jav::bridge::elementwise<4>(
        jni.env(), ops, r.slicing, [&](const jav::bridge::Storage<4>& s, std::size_t count) {
          const float* a = s.at<const float>(0);
          float* x = s.at<float>(1);
          float* q = s.at<float>(2);
          float* o = s.at<float>(3);
          for (std::size_t i = 0; i < count; ++i) {
            o[i] = 3 * x[i];
            x[i] = x[i] + a[i];
            q[i] = 2 * a[i];
          }
          stored_bytes.push_back(s.direct_bytes);
        });
    EXPECT_EQ(outcome, jav::bridge::Outcome::kDone);
    expect_clean(jni);
    auto contents = [&](int k) {
      if (r.native_offset < 0) return jni.contents<float>(static_cast<jarray>(ops[k].array));
      std::vector<float> v(n);
      std::memcpy(v.data(), place(k), 4 * n);
      return v;
    };
    const std::vector<float> x = contents(1), q = contents(2), o = contents(3);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const bool right = x[i] == x0[i] + a0[i] && q[i] == 2 * a0[i] && o[i] == 3 * x0[i];
      if (!right && ++wrong <= 3) ADD_FAILURE() << "element " << i << ": x " << x[i] << " q " << q[i] << " o " << o[i];
    }
    EXPECT_EQ(wrong, 0u);
    // Region copies: only the operands that are read are copied in.
    for (const auto& region : jni.regions()) {
      if (region.function == "GetFloatArrayRegion") {
        EXPECT_TRUE(region.array == ops[0].array || region.array == ops[1].array) << "a write-only operand copied in";
      }
    }
    // A call through blocks never stores past the caches.
    for (std::size_t bytes : stored_bytes) EXPECT_EQ(bytes, r.native_offset > 0 || r.slicing.slice == 0 ? 0 : 4 * 4 * n);
  }
}

// Native memory alone, used where it is (every call of the downcall route): the
// element count, the reuse rule of the output and a body that stops hold as for
// arrays, and nothing past the count is touched.
TEST(Frame, NativeMemoryKeepsTheRulesOfLengthsAndOutcomes) {
  using jav::bridge::Outcome;
  using jav::bridge::Operand;
  using jav::bridge::Role;
  struct Case {
    const char* name;
    jsize a, b, out;
    bool stop;  // the body stores its results, then stops the call
    Outcome outcome;
    std::size_t delivered;  // elements of out that receive a[i] + b[i]
  };
  const Case cases[] = {
      {"all of one length", 12, 12, 12, false, Outcome::kDone, 12},
      {"the shorter input sets the count", 12, 9, 12, false, Outcome::kDone, 9},
      {"an output longer than the count", 7, 7, 16, false, Outcome::kDone, 7},
      {"an output shorter than the count", 12, 12, 11, false, Outcome::kNotDelivered, 0},
      {"no elements", 0, 5, 5, false, Outcome::kDone, 0},
      {"a body that stops", 12, 12, 12, true, Outcome::kStopped, 12},
      {"longer than a slice", 40, 40, 40, false, Outcome::kDone, 40},
  };
  for (const Case& c : cases) {
    const std::vector<float> a = iota(48, 1), b = iota(48, 100);
    std::vector<float> out(48, -1.0f);
    const std::array<Operand, 3> operands{{Operand::native(a.data(), c.a, Role::kInput),
                                           Operand::native(b.data(), c.b, Role::kInput),
                                           Operand::native(out.data(), c.out, Role::kOutput)}};
    const Outcome outcome = jav::bridge::elementwise<3, true>(
        nullptr, operands, {16, jav::bridge::Between::kRetake},
        [&](const jav::bridge::Storage<3>& s, std::size_t count) {
          for (std::size_t i = 0; i < count; ++i) s.at<float>(2)[i] = s.at<const float>(0)[i] + s.at<const float>(1)[i];
          return !c.stop;
        });
    EXPECT_EQ(outcome, c.outcome) << c.name;
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i], i < c.delivered ? a[i] + b[i] : -1.0f) << c.name << " " << i;
    }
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
  // The expected length is count * target / nanos, rounded down to the granule and then bounded.
  // Taking 1000 times the target would leave about 8 elements, so the shortest slice applies; zero
  // or negative time cannot give a pace and yields the longest.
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
    // This holds for the bounded results as well, so kShortestSlice and kLongestSlice must
    // themselves be multiples of the granule.
    EXPECT_EQ(next_slice(c.count, c.nanos) % jav::bridge::kSliceGranule, 0u);
  }
}

TEST(Division, SpecialDivisorsGiveIeeeQuotientsInLanesAndTail) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // Indices 0 to 7 fill two quads and 8 to 10 form the tail, which repeats division by zero of
  // either sign and 0 / 0. Index 4 is 1 / -0 = -inf, and index 9 is -1 / -0 = +inf.
  const std::vector<float> a = {1, -1, 0, inf, 1, nan, -0.0f, 3, 1, -1, 0};
  const std::vector<float> b = {0, 0, 0, inf, -0.0f, 1, 5, nan, 0, -0.0f, 0};
  for (const Path& p : kPaths) {
    RecordingJni jni;
    jfloatArray c = jni.floats(std::vector<float>(a.size()));
    p.fn(jni.env(), nullptr, jni.floats(a), jni.floats(b), c);
    const auto out = jni.contents<float>(c);
    for (std::size_t i = 0; i < a.size(); ++i) {
      const float want = a[i] / b[i];
      // NaN never compares equal, and its sign and payload may differ between ways of dividing, so
      // only its being NaN is checked.
      if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(out[i])) << p.name << " " << i;
      } else {
        // Comparing bits keeps the sign of zero in the test: index 6 is -0 / 5 = -0, which a float
        // comparison would accept as +0.
        EXPECT_EQ(std::bit_cast<unsigned>(out[i]), std::bit_cast<unsigned>(want)) << p.name << " " << i;
      }
    }
  }
}

}  // namespace
