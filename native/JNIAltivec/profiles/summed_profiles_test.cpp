// The summed-profile methods' JNI protocol, refusals, failed element access and
// the clipped last quad, checked through the recording JNI environment.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "profiles/peak_forms.h"
#include "profiles/pseudo_voigt.h"
#include "profiles/slices.h"
#include "testing/expect_clean.h"
#include "testing/recording_jni.h"
#include "vantrel_JNIAltivec.h"

namespace {

using jav::testing::Call;
using jav::testing::RecordingJni;
namespace pv = jav::profiles;

// One element of a pattern with the peak added on the vector path (a quad of it).
float added(const pv::Peak& peak, float f, float x) {
  float xs[4] = {x, x, x, x}, fs[4] = {f, f, f, f};
  pv::active_peak_forms().add(peak, xs, fs, 1);
  return fs[0];
}

using Summed = jint (*)(JNIEnv*, jclass, jfloatArray, jfloatArray, jintArray, jintArray, jfloatArray, jfloatArray,
                        jfloatArray, jfloatArray);
struct Path {
  const char* name;
  Summed fn;
  bool vector;
};
const Path kPaths[] = {{"vpseudovoigts", &Java_vantrel_JNIAltivec_vpseudovoigts, true},
                       {"spseudovoigts", &Java_vantrel_JNIAltivec_spseudovoigts, false}};

// A pattern and its peaks as plain vectors; arrays() makes the Java arrays.
struct Pattern {
  std::vector<float> x, f;
  std::vector<std::int32_t> lo, hi;
  std::vector<float> intensity, eta, hwhm, position;

  static Pattern make(std::size_t points, std::vector<std::int32_t> lo, std::vector<std::int32_t> hi) {
    Pattern p;
    for (std::size_t i = 0; i < points; ++i) {
      p.x.push_back(0.5f * static_cast<float>(i));
      p.f.push_back(0.125f * static_cast<float>(i % 3));
    }
    p.lo = std::move(lo);
    p.hi = std::move(hi);
    for (std::size_t k = 0; k < p.lo.size(); ++k) {
      p.intensity.push_back(1.0f + static_cast<float>(k));
      p.eta.push_back(0.25f);
      p.hwhm.push_back(0.8f);
      p.position.push_back(2.0f + static_cast<float>(k));
    }
    return p;
  }
};

struct Arrays {
  std::array<jarray, 8> a{};  // x, f, minindex, maxindex, intensity, eta, hwhm, position
  jint call(const Path& p, RecordingJni& jni) const {
    return p.fn(jni.env(), nullptr, static_cast<jfloatArray>(a[0]), static_cast<jfloatArray>(a[1]),
                static_cast<jintArray>(a[2]), static_cast<jintArray>(a[3]), static_cast<jfloatArray>(a[4]),
                static_cast<jfloatArray>(a[5]), static_cast<jfloatArray>(a[6]), static_cast<jfloatArray>(a[7]));
  }
};

Arrays arrays(RecordingJni& jni, const Pattern& p) {
  return {{jni.floats(p.x), jni.floats(p.f), jni.ints(p.lo), jni.ints(p.hi), jni.floats(p.intensity),
           jni.floats(p.eta), jni.floats(p.hwhm), jni.floats(p.position)}};
}

int count(const RecordingJni& jni, const char* function) {
  int n = 0;
  for (const Call& c : jni.calls()) n += c.function == function;
  return n;
}

// Lengths first; the ranges checked, copied in; then per block of peaks all six
// per-peak arrays copied in, and x and f taken by critical access (x read only).
TEST(SummedProfiles, ReadsLengthsChecksRangesCopiesPeaksAndTakesXAndFCritically) {
  for (const Path& p : kPaths) {
    RecordingJni jni;
    const Arrays in = arrays(jni, Pattern::make(12, {1, 6}, {5, 9}));
    ASSERT_EQ(in.call(p, jni), 0) << p.name;
    std::vector<Call> want;
    for (int i = 0; i < 8; ++i) want.push_back({"GetArrayLength", in.a[i], -1});
    want.push_back({"GetIntArrayRegion", in.a[2], -1});
    want.push_back({"GetIntArrayRegion", in.a[3], -1});
    for (int i = 2; i < 8; ++i) want.push_back({i < 4 ? "GetIntArrayRegion" : "GetFloatArrayRegion", in.a[i], -1});
    want.push_back({"GetPrimitiveArrayCritical", in.a[0], -1});
    want.push_back({"GetPrimitiveArrayCritical", in.a[1], -1});
    want.push_back({"ReleasePrimitiveArrayCritical", in.a[0], JNI_ABORT});
    want.push_back({"ReleasePrimitiveArrayCritical", in.a[1], 0});
    EXPECT_EQ(jni.calls(), want) << p.name;
    expect_clean(jni);
  }
}

// Every refusal returns 1 with f unchanged and everything released; refusals by
// length take no elements, refusals by range deliver nothing.
TEST(SummedProfiles, BadInputReturnsOneWithFUnchanged) {
  struct Case {
    std::string what;
    Pattern pattern;
    int null_array = -1;  // index into Arrays, or -1
    bool by_length = false;
  };
  std::vector<Case> cases;
  const Pattern good = Pattern::make(12, {0, 4}, {3, 8});
  for (int i = 0; i < 8; ++i) cases.push_back({"null array " + std::to_string(i), good, i});
  const char* per_peak[] = {"maxindex", "intensity", "eta", "hwhm", "position"};
  for (int i = 0; i < 5; ++i) {
    Pattern p = good;
    std::vector<std::int32_t>* ints[] = {&p.hi};
    std::vector<float>* floats[] = {&p.intensity, &p.eta, &p.hwhm, &p.position};
    if (i == 0) ints[0]->pop_back(); else floats[i - 1]->pop_back();
    cases.push_back({std::string("short ") + per_peak[i], p, -1, true});
  }
  Pattern p = good;
  p.lo[1] = -1;
  cases.push_back({"second range starts below 0", p});
  p = good;
  p.hi[1] = 13;
  cases.push_back({"second range ends beyond x and f", p});
  p = good;
  p.x.resize(7);
  cases.push_back({"range ends beyond x", p});
  p = good;
  p.f.resize(7);
  cases.push_back({"range ends beyond f", p});
  p = good;
  p.lo[1] = -4;
  p.hi[1] = -8;
  cases.push_back({"reversed range below 0", p});

  for (const Path& path : kPaths) {
    for (const Case& c : cases) {
      RecordingJni jni;
      Arrays in = arrays(jni, c.pattern);
      if (c.null_array >= 0) in.a[static_cast<std::size_t>(c.null_array)] = nullptr;
      EXPECT_EQ(in.call(path, jni), 1) << path.name << ": " << c.what;
      if (c.null_array >= 0) {
        EXPECT_TRUE(jni.calls().empty()) << path.name << ": " << c.what;
      } else {
        EXPECT_EQ(jni.contents<float>(in.a[1]), c.pattern.f) << path.name << ": " << c.what;
        EXPECT_EQ(jni.critical_tally().gets, 0) << path.name << ": " << c.what;
        EXPECT_EQ(count(jni, "GetIntArrayRegion"), c.by_length ? 0 : 2) << path.name << ": " << c.what;
      }
      expect_clean(jni);
    }
  }
}

// Every peak's range is checked before any peak is added, not only those of the
// first block of peaks: a bad range at the last of 300 peaks (the peaks are read in
// blocks of kPeakBlock) returns 1 with f unchanged, both where the range leaves the
// arrays and where it starts below 0.
TEST(SummedProfiles, BadRangePastTheFirstBlockOfPeaksReturnsOneWithFUnchanged) {
  constexpr std::size_t kPeaks = 300;
  static_assert(kPeaks > pv::kPeakBlock, "the bad peak lies past the first block");
  std::vector<std::int32_t> lo, hi;
  for (std::size_t k = 0; k < kPeaks; ++k) {
    lo.push_back(static_cast<std::int32_t>(k));
    hi.push_back(static_cast<std::int32_t>(k + 9));
  }
  const Pattern good = Pattern::make(kPeaks + 40, lo, hi);
  Pattern beyond = good, below = good;
  beyond.hi[kPeaks - 1] = static_cast<std::int32_t>(good.x.size() + 1);
  below.lo[kPeaks - 1] = -2;
  for (const Path& path : kPaths) {
    for (const auto& [what, pattern] : {std::pair{"range of peak 299 beyond x and f", beyond},
                                        std::pair{"range of peak 299 below 0", below}}) {
      RecordingJni jni;
      const Arrays in = arrays(jni, pattern);
      EXPECT_EQ(in.call(path, jni), 1) << path.name << ": " << what;
      EXPECT_EQ(jni.contents<float>(in.a[1]), pattern.f) << path.name << ": " << what;
      EXPECT_EQ(jni.critical_tally().gets, 0) << path.name << ": " << what;
      expect_clean(jni);
    }
    // The same peaks with good ranges are all added.
    RecordingJni jni;
    const Arrays in = arrays(jni, good);
    EXPECT_EQ(in.call(path, jni), 0) << path.name;
    EXPECT_NE(jni.contents<float>(in.a[1]), good.f) << path.name;
    expect_clean(jni);
  }
}

TEST(SummedProfiles, FailedCriticalAccessReturnsOneWithEverythingReleasedAndFUnchanged) {
  for (const Path& p : kPaths) {
    for (int failing = 0; failing < 2; ++failing) {
      RecordingJni jni;
      jni.fail_critical_get_at = failing;
      const Pattern pattern = Pattern::make(12, {0, 4}, {3, 8});
      const Arrays in = arrays(jni, pattern);
      EXPECT_EQ(in.call(p, jni), 1) << p.name << " failing get " << failing;
      EXPECT_EQ(jni.critical_tally().gets, failing + 1);
      EXPECT_EQ(jni.contents<float>(in.a[1]), pattern.f) << p.name;
      expect_clean(jni);
    }
  }
}

TEST(SummedProfiles, EmptyAndReversedRangesTouchNothing) {
  for (const Path& p : kPaths) {
    RecordingJni jni;
    const Pattern pattern = Pattern::make(12, {0, 8, 5, 6, 12}, {0, 8, 5, 5, 3});
    const Arrays in = arrays(jni, pattern);
    EXPECT_EQ(in.call(p, jni), 0) << p.name;
    EXPECT_EQ(jni.critical_tally().gets, 0) << p.name;
    EXPECT_EQ(jni.contents<float>(in.a[1]), pattern.f) << p.name;
    expect_clean(jni);
  }
}

// The vector path widens a range to whole quads but stops at the end of the
// shorter of x and f; the elements it reaches get exactly the quad computation.
TEST(SummedProfiles, WidenedLastQuadIsClippedAtTheEndOfTheShorterArray) {
  struct Case {
    std::size_t x_length, f_length;
    std::int32_t lo, hi;
  };
  const Case cases[] = {{9, 11, 4, 9}, {11, 9, 5, 9}, {10, 10, 9, 10}, {10, 10, 0, 10}, {3, 3, 1, 2}};
  for (const Case& c : cases) {
    RecordingJni jni;
    Pattern pattern = Pattern::make(std::max(c.x_length, c.f_length), {c.lo}, {c.hi});
    pattern.x.resize(c.x_length);
    pattern.f.resize(c.f_length);
    const Arrays in = arrays(jni, pattern);
    ASSERT_EQ(in.call(kPaths[0], jni), 0);
    expect_clean(jni);
    const std::vector<float> got = jni.contents<float>(in.a[1]);
    const pv::Peak peak(pv::heights_double_weight(pattern.intensity[0], pattern.eta[0], pattern.hwhm[0]),
                        pattern.hwhm[0], pattern.position[0]);
    const std::size_t end = std::min(c.x_length, c.f_length);
    const std::size_t begin = static_cast<std::size_t>(c.lo) / 4 * 4;
    for (std::size_t i = 0; i < c.f_length; ++i) {
      float want = pattern.f[i];
      if (i >= begin && i < end) want = added(peak, pattern.f[i], pattern.x[i]);
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got[i]), std::bit_cast<std::uint32_t>(want))
          << "x " << c.x_length << ", f " << c.f_length << ", [" << c.lo << ", " << c.hi << ") at " << i;
    }
  }
}

// A long call: more peaks than one block, one peak wider than a slice of work and
// many narrow ones. Each element gets the peaks in increasing p, with the bits of
// one pass; x and f are held for at most one slice of work at a time.
TEST(SummedProfiles, LongCallsHoldOneSliceOfWorkAtATimeWithTheBitsOfOnePass) {
  const std::size_t points = 2 * pv::kSliceWork + 1003;
  const std::size_t peaks = pv::kPeakBlock + 37;
  std::vector<std::int32_t> lo, hi;
  lo.push_back(5);  // the wide one
  hi.push_back(static_cast<std::int32_t>(points - 2));
  for (std::size_t k = 1; k < peaks; ++k) {
    const std::int32_t c = static_cast<std::int32_t>((k * 7919) % (points - 200));
    lo.push_back(c + static_cast<std::int32_t>(k % 5));
    hi.push_back(c + 150 + static_cast<std::int32_t>(k % 3));
  }
  Pattern pattern = Pattern::make(points, lo, hi);
  for (std::size_t k = 0; k < peaks; ++k) {
    pattern.position[k] = pattern.x[static_cast<std::size_t>(lo[k] + 70)];
    pattern.hwhm[k] = k == 0 ? 3000.0f : 4.5f;
  }
  for (const Path& p : kPaths) {
    RecordingJni jni;
    const Arrays in = arrays(jni, pattern);
    ASSERT_EQ(in.call(p, jni), 0) << p.name;
    expect_clean(jni);
    // Every hold of f changed at most one slice of work's elements (a piece of a
    // span is never cut below eight points, so a hold may run up to seven over).
    const auto tally = jni.critical_tally();
    EXPECT_GE(tally.gets, 2 * 3) << p.name;  // x and f, at least three holds
    for (const auto& w : jni.written()) EXPECT_LE(w.changed, static_cast<std::size_t>(pv::kSliceWork + 7)) << p.name;
    for (const auto& c : jni.calls()) EXPECT_EQ(c.function.find("ArrayElements"), std::string::npos) << p.name;
    for (const auto& r : jni.regions()) EXPECT_LE(r.length, pv::kPeakBlock) << p.name;

    std::vector<float> want = pattern.f;
    for (std::size_t k = 0; k < peaks; ++k) {
      const pv::Heights h = pv::heights_double_weight(pattern.intensity[k], pattern.eta[k], pattern.hwhm[k]);
      if (p.vector) {
        const pv::Peak peak(h, pattern.hwhm[k], pattern.position[k]);
        const std::size_t end = std::min<std::size_t>((static_cast<std::size_t>(hi[k]) + 3) / 4 * 4, points);
        for (std::size_t i = static_cast<std::size_t>(lo[k]) / 4 * 4; i < end; ++i) {
          want[i] = added(peak, want[i], pattern.x[i]);
        }
      } else {
        for (std::size_t i = static_cast<std::size_t>(lo[k]); i < static_cast<std::size_t>(hi[k]); ++i) {
          pv::add_to_element(h, pattern.position[k], pattern.hwhm[k], pattern.x[i], want[i]);
        }
      }
    }
    const std::vector<float> got = jni.contents<float>(in.a[1]);
    for (std::size_t i = 0; i < points; ++i) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(got[i]), std::bit_cast<std::uint32_t>(want[i])) << p.name << " at " << i;
    }
  }
}

// A critical get that fails on a later hold: 1, everything released, and f holds
// what the holds before it delivered.
TEST(SummedProfiles, CriticalGetFailingOnALaterHoldReturnsOneAfterTheEarlierHolds) {
  const std::size_t points = 3 * pv::kSliceWork;
  Pattern pattern = Pattern::make(points, {0}, {static_cast<std::int32_t>(points)});
  pattern.hwhm[0] = 1e4f;
  pattern.position[0] = pattern.x[points / 2];
  for (const Path& p : kPaths) {
    RecordingJni jni;
    jni.fail_critical_get_at = 3;  // x of the second hold is 2, f 3
    const Arrays in = arrays(jni, pattern);
    EXPECT_EQ(in.call(p, jni), 1) << p.name;
    expect_clean(jni);
    const std::vector<float> got = jni.contents<float>(in.a[1]);
    std::size_t changed = 0;
    while (changed < points && got[changed] != pattern.f[changed]) ++changed;
    EXPECT_EQ(changed, static_cast<std::size_t>(pv::kSliceWork)) << p.name;
    for (std::size_t i = changed; i < points; ++i) ASSERT_EQ(got[i], pattern.f[i]) << p.name << " at " << i;
  }
}

}  // namespace
