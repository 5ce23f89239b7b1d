// The division variants vdivfA, vdivf2 and vdivfF through a recording JNI
// environment: statuses, what a refused call touches, whole quads only, and
// element buffers that do not begin on a 16-byte boundary.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "bridge/frame.h"
#include "testing/expect_clean.h"
#include "testing/recording_jni.h"
#include "vantrel_JNIAltivec.h"

namespace {

using jav::testing::Call;
using jav::testing::RecordingJni;

// Steps of 0.75 are exact in float at these sizes, so the inputs carry no rounding of their own:
// ramp(4, 1) is 1, 1.75, 2.5, 3.25.
std::vector<float> ramp(std::size_t n, float start) {
  std::vector<float> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = start + 0.75f * static_cast<float>(i);
  return v;
}

// Quotients of the whole quads; the last n mod 4 elements of c as they were.
std::vector<float> whole_quads(const std::vector<float>& a, const std::vector<float>& b,
                               std::vector<float> c) {
  // Integer division drops the tail: for six elements 6 / 4 * 4 = 4, so c[4] and c[5] stay. Both b
  // and c must reach at least that far. Taking c by value leaves the caller's vector unchanged.
  for (std::size_t i = 0; i < a.size() / 4 * 4; ++i) c[i] = a[i] / b[i];
  return c;
}

// ----------------------------------------------------------------- vdivf2

TEST(Vdivf2, StatusesAndNothingTouchedWhenRefused) {
  // Acceptance needs three equal lengths that are a multiple of four, so 6, 6, 6 is refused and so
  // is 8, 8, 12, although its output is long enough. Three empty arrays count as done.
  const struct {
    int a, b, c;  // lengths; -1 for a null array
    jint status;
  } cases[] = {{8, 8, 8, 0},  {0, 0, 0, 0}, {12, 12, 12, 0}, {6, 6, 6, 2},  {8, 8, 12, 2}, {8, 4, 8, 2},
               {8, 12, 8, 2}, {8, 8, 4, 2}, {8, 8, -1, 1},   {-1, 8, 8, 1}, {8, -1, 8, 1}, {-1, -1, -1, 1}};
  for (const auto& t : cases) {
    RecordingJni jni;
    auto make = [&](int n, float start) {
      return n < 0 ? nullptr : jni.floats(ramp(static_cast<std::size_t>(n), start));
    };
    jfloatArray a = make(t.a, 1), b = make(t.b, 2), c = make(t.c, -9);
    const jint got = Java_vantrel_JNIAltivec_vdivf2(jni.env(), nullptr, a, b, c);
    expect_clean(jni, "vdivf2");
    EXPECT_EQ(got, t.status) << t.a << "," << t.b << "," << t.c;
    // Status 1 is decided from the references alone, before any length is read.
    if (t.status == 1) {
      EXPECT_TRUE(jni.calls().empty());
    }
    // A refusal is decided from the lengths, so no element access may have started.
    if (t.status == 2) {
      for (const Call& call : jni.calls()) EXPECT_EQ(call.function, "GetArrayLength");
    }
    if (c != nullptr) {
      // Only the chosen branch is evaluated, which matters for the -1 lengths: converted to
      // std::size_t, such a value would ask ramp for an enormous vector. Inside this block t.c is
      // never negative.
      const auto want =
          t.status == 0 ? whole_quads(ramp(t.a, 1), ramp(t.b, 2), ramp(t.c, -9)) : ramp(t.c, -9);
      EXPECT_EQ(jni.contents<float>(c), want) << t.a << "," << t.b << "," << t.c;
    }
  }
}

TEST(Vdivf2, CriticalProtocolAndFailedAccess) {
  RecordingJni jni;
  jfloatArray a = jni.floats(ramp(8, 1)), b = jni.floats(ramp(8, 2)), c = jni.floats(ramp(8, 0));
  EXPECT_EQ(Java_vantrel_JNIAltivec_vdivf2(jni.env(), nullptr, a, b, c), 0);
  EXPECT_EQ(jni.calls(), jav::testing::critical_frame_calls({{a, JNI_ABORT}, {b, JNI_ABORT}, {c, 0}}));
  // Each round fails a different critical get, including the one for the output. A new environment
  // starts the count at zero again and gives fc its original contents.
  for (int failing = 0; failing < 3; ++failing) {
    RecordingJni f;
    f.fail_critical_get_at = failing;
    jfloatArray fc = f.floats(ramp(8, 0));
    // 3: the JVM yielded no storage for an array, and nothing changed.
    EXPECT_EQ(
        Java_vantrel_JNIAltivec_vdivf2(f.env(), nullptr, f.floats(ramp(8, 1)), f.floats(ramp(8, 2)), fc), 3)
        << "critical get " << failing << " fails";
    expect_clean(f, "vdivf2");
    // The old values must remain whichever get failed, so a caller that receives status 3 still
    // has its output array intact.
    EXPECT_EQ(f.contents<float>(fc), ramp(8, 0));
  }
}

// ----------------------------------------------------------------- vdivfA

TEST(VdivfA, WholeQuadsOnlyAndBadArgumentsHaveNoEffect) {
  for (std::size_t n = 0; n <= 9; ++n) {
    RecordingJni jni;
    // The divisors run from -3.5 past zero without hitting it (-0.5, then 0.25), so no quotient is
    // NaN and whole vectors can be compared. Both b and c are longer than a, which is allowed
    // here, unlike in vdivf2.
    const auto a = ramp(n, 1), b = ramp(n + 2, -3.5f), c = ramp(n + 1, 50);
    jfloatArray fc = jni.floats(c);
    Java_vantrel_JNIAltivec_vdivfA(jni.env(), nullptr, jni.floats(a), jni.floats(b), fc);
    expect_clean(jni, "vdivfA");
    // With n = 5 the first four elements become quotients, while c[4] = 53 and c[5] = 53.75 are
    // kept.
    EXPECT_EQ(jni.contents<float>(fc), whole_quads(a, b, c)) << "n=" << n;
  }
  // The last row is refused although four divisors would serve its one whole quad: the lengths are
  // compared with all five elements of fvA, not with the four to be divided.
  const struct { int a, b, c; } bad[] = {{8, 7, 8}, {8, 8, 7}, {8, 8, -1}, {-1, 8, 8}, {8, -1, 8}, {5, 4, 5}};
  for (const auto& t : bad) {
    RecordingJni jni;
    auto make = [&](int n, float start) {
      return n < 0 ? nullptr : jni.floats(ramp(static_cast<std::size_t>(n), start));
    };
    jfloatArray a = make(t.a, 1), b = make(t.b, 2), c = make(t.c, -9);
    Java_vantrel_JNIAltivec_vdivfA(jni.env(), nullptr, a, b, c);
    expect_clean(jni, "vdivfA");
    // The method returns nothing, so a refusal shows only in what was called and in fvC. At most
    // the lengths may have been read.
    for (const Call& call : jni.calls()) EXPECT_EQ(call.function, "GetArrayLength");
    if (c != nullptr) {
      EXPECT_EQ(jni.contents<float>(c), ramp(static_cast<std::size_t>(t.c), -9));
    }
  }
}

// ----------------------------------------------------------------- vdivfF

// Region copies through the stack, block by block: no critical access, no element
// buffer, and fvC copied in as well as out, so its tail keeps its values.
TEST(VdivfF, RegionCopiesBlockByBlockAndTheTailKept) {
  const std::size_t block = jav::bridge::kRegionBlock;
  // Six elements need one short block and leave a tail of two. The longer call always needs three
  // blocks, since its whole quads reach at least 2 * block + 2 elements.
  for (std::size_t n : {std::size_t{6}, 2 * block + 5}) {
    RecordingJni jni;
    const auto va = ramp(n, 1), vb = ramp(n, 2), vc = ramp(n, 30);
    jfloatArray a = jni.floats(va), b = jni.floats(vb), c = jni.floats(vc);
    EXPECT_EQ(Java_vantrel_JNIAltivec_vdivfF(jni.env(), nullptr, a, b, c), 0);
    expect_clean(jni, "vdivfF");
    // The lengths are read once, before the first block, and not again between blocks.
    std::vector<Call> want = {{"GetArrayLength", a, -1}, {"GetArrayLength", b, -1}, {"GetArrayLength", c, -1}};
    // Blocks over the whole quads only: fvC's blocks are copied out, never in.
    for (std::size_t first = 0; first < n / 4 * 4; first += block) {
      want.insert(want.end(), {{"GetFloatArrayRegion", a, -1},
                               {"GetFloatArrayRegion", b, -1},
                               {"SetFloatArrayRegion", c, -1}});
    }
    EXPECT_EQ(jni.calls(), want) << n;
    // The call list holds no copy lengths, so the limit of one block per copy is checked on the
    // recorded regions.
    for (const auto& r : jni.regions()) EXPECT_LE(static_cast<std::size_t>(r.length), block);
    EXPECT_EQ(jni.contents<float>(c), whole_quads(va, vb, vc)) << n;
  }
}

TEST(VdivfF, MisalignedAndAlignedBuffersGiveTheSameQuotients) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> a = ramp(23, -4), b = ramp(23, -2.5f);
  // Here index 1 is 0 / -1.75, index 2 is -2.5 / 0 = -inf, and indices 5 and 6 are NaN. All of
  // them lie in the first two quads.
  a[1] = 0;  // 0 / x, x / 0, 0 / 0, inf / inf inside quads
  b[2] = 0;
  a[5] = 0;
  b[5] = 0;
  a[6] = inf;
  b[6] = -inf;
  std::vector<float> results[2];
  for (bool misalign : {true, false}) {
    RecordingJni jni;
    jni.misalign = misalign;  // true: every buffer starts 4 bytes past a 16-byte boundary
    jfloatArray c = jni.floats(std::vector<float>(25, 7));
    EXPECT_EQ(Java_vantrel_JNIAltivec_vdivfF(jni.env(), nullptr, jni.floats(a), jni.floats(b), c), 0);
    expect_clean(jni, "vdivfF");
    // The flag serves as the index: results[1] holds the misaligned run and results[0] the aligned
    // one.
    results[misalign] = jni.contents<float>(c);
  }
  std::vector<float> c(25, 7);
  // Of 23 elements 20 form whole quads, so c[20] to c[24] keep the 7 they began with. Checking
  // both runs against this one reference also shows that they agree with each other.
  for (std::size_t i = 0; i < 20; ++i) c[i] = a[i] / b[i];
  for (int k = 0; k < 2; ++k) {
    for (std::size_t i = 0; i < 25; ++i) {
      if (std::isnan(c[i])) {
        EXPECT_TRUE(std::isnan(results[k][i])) << i;
      } else {
        EXPECT_EQ(results[k][i], c[i]) << i;
      }
    }
  }
}

TEST(VdivfF, NullAndShortArraysChangeNothing) {
  // The row 6, 4, 8 is refused for its short divisor array even though only four elements would be
  // divided. A length of 6 is not itself a reason to refuse, as it is in vdivf2.
  const struct {
    int a, b, c;
    jint status;
  } cases[] = {{8, 7, 8, 2}, {8, 8, 7, 2}, {6, 4, 8, 2}, {-1, 8, 8, 1}, {8, -1, 8, 1}, {8, 8, -1, 1}};
  for (const auto& t : cases) {
    RecordingJni jni;
    auto make = [&](int n, float start) {
      return n < 0 ? nullptr : jni.floats(ramp(static_cast<std::size_t>(n), start));
    };
    jfloatArray a = make(t.a, 1), b = make(t.b, 2), c = make(t.c, -9);
    EXPECT_EQ(Java_vantrel_JNIAltivec_vdivfF(jni.env(), nullptr, a, b, c), t.status);
    expect_clean(jni, "vdivfF");
    if (t.status == 1) {
      EXPECT_TRUE(jni.calls().empty());
    }
    // A refusal must come before the first region copy, otherwise earlier blocks could already
    // have changed fvC. For null arrays the list is empty and this loop checks nothing further.
    for (const Call& call : jni.calls()) EXPECT_EQ(call.function, "GetArrayLength");
    if (c != nullptr) {
      EXPECT_EQ(jni.contents<float>(c), ramp(static_cast<std::size_t>(t.c), -9));
    }
  }
}

}  // namespace
