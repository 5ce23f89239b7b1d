// The single-profile methods' JNI protocol, bad ranges and failed allocations,
// checked through the recording JNI environment.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "profiles/peak_forms.h"
#include "profiles/pseudo_voigt.h"
#include "testing/expect_clean.h"
#include "testing/recording_jni.h"
#include "vantrel_JNIAltivec.h"

namespace {

using jav::testing::Call;
using jav::testing::RecordingJni;
namespace pv = jav::profiles;

using Single = jfloatArray (*)(JNIEnv*, jclass, jfloatArray, jint, jint, jfloat, jfloat, jfloat, jfloat);
// One entry point under test with the label used in failure messages. The vector flag tells the
// tests which heights function and which quad split to expect, so it must agree with fn.
struct Path {
  const char* name;
  Single fn;
  bool vector;
};
const Path kPaths[] = {{"vpseudovoigt", &Java_vantrel_JNIAltivec_vpseudovoigt, true},
                       {"spseudovoigt", &Java_vantrel_JNIAltivec_spseudovoigt, false}};

constexpr float kIntensity = 2.0f, kEta = 0.3f, kHwhm = 0.75f, kPosition = 1.25f;

// Ascending abscissae from -4 in steps of 1/16. The step is a power of two, so every value used
// here is exact in float; grid(10) ends at -3.4375.
std::vector<float> grid(std::size_t n) {
  std::vector<float> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = -4.0f + 0.0625f * static_cast<float>(i);
  return v;
}

int count(const RecordingJni& jni, const char* function) {
  int n = 0;
  for (const Call& c : jni.calls()) n += c.function == function;
  return n;
}

// The range [2, 9) holds seven values, one quad and a tail of three, so on the vector path both
// branches of evaluate run within a single chunk.
TEST(SingleProfile, MakesTheResultThenCopiesXInAndValuesOutChunkByChunk) {
  for (const Path& p : kPaths) {
    RecordingJni jni;
    const jfloatArray x = jni.floats(grid(10));
    const jfloatArray result = p.fn(jni.env(), nullptr, x, 2, 9, kIntensity, kEta, kHwhm, kPosition);
    ASSERT_NE(result, nullptr) << p.name;
    // The -1 marks calls that carry no release mode. The result must be allocated before x is
    // read, so a failed allocation costs no copying.
    const std::vector<Call> want = {
        {"GetArrayLength", x, -1},
        {"NewFloatArray", nullptr, -1},
        {"GetFloatArrayRegion", x, -1},
        {"SetFloatArrayRegion", result, -1},
    };
    EXPECT_EQ(jni.calls(), want) << p.name;
    ASSERT_EQ(jni.regions().size(), 2u);
    EXPECT_EQ(jni.regions()[0].start, 2);
    EXPECT_EQ(jni.regions()[0].length, 7);
    expect_clean(jni);
    EXPECT_EQ(jni.contents<float>(result).size(), 7u);
    EXPECT_EQ(jni.contents<float>(x), grid(10)) << p.name;
  }
}

// Delivered chunk by chunk, the values are those of one pass over the range: on
// the vector path quads from minindex and a scalar tail of size mod 4.
TEST(SingleProfile, ChunkedDeliveryKeepsTheQuadsFromMinindexAndTheTail) {
  for (const Path& p : kPaths) {
    // Sizes 1 and 3 have no whole quad, and 6 has one plus two tail values. 1024 fills one chunk
    // exactly, 1027 leaves a second chunk that is all tail, and 2055 takes three chunks, the last
    // with one quad and three tail values.
    for (const jint size : {1, 3, 6, 1024, 1027, 2 * 1024 + 7}) {
      RecordingJni jni;
      const std::vector<float> xs = grid(static_cast<std::size_t>(size) + 5);
      // Not a multiple of four, so quads counted from the start of x instead of from minindex
      // would be split differently.
      const jint lo = 3;
      const jfloatArray result =
          p.fn(jni.env(), nullptr, jni.floats(xs), lo, lo + size, kIntensity, kEta, kHwhm, kPosition);
      ASSERT_NE(result, nullptr);
      expect_clean(jni);
      // Rounded-up division: 1027 gives 2050 / 1024 = 2 chunks, and 2055 gives 3078 / 1024 = 3.
      EXPECT_EQ(count(jni, "SetFloatArrayRegion"), (size + 1023) / 1024) << p.name << " size " << size;
      EXPECT_EQ(count(jni, "GetFloatArrayRegion"), (size + 1023) / 1024) << p.name << " size " << size;
      for (const auto& r : jni.regions()) EXPECT_LE(r.length, 1024) << p.name << " size " << size;
      const std::vector<float> got = jni.contents<float>(result);
      ASSERT_EQ(got.size(), static_cast<std::size_t>(size));
      const pv::Heights h = p.vector ? pv::heights_double_weight(kIntensity, kEta, kHwhm)
                                     : pv::heights_single_weight(kIntensity, kEta, kHwhm);
      // Counts elements, not quads: 1027 gives 1024 and 2055 gives 2052. The call below divides by
      // four again.
      const jint quads = p.vector ? size / 4 * 4 : 0;
      std::vector<float> vector_part(static_cast<std::size_t>(quads));
      if (quads != 0) {
        pv::active_peak_forms().values(pv::Peak(h, kHwhm, kPosition), xs.data() + lo, vector_part.data(),
                                       static_cast<std::size_t>(quads / 4));
      }
      for (jint k = 0; k < size; ++k) {
        const float x = xs[static_cast<std::size_t>(lo + k)];
        const float want = k < quads ? vector_part[static_cast<std::size_t>(k)]
                                     : pv::single_profile_value(h, kPosition, kHwhm, x);
        // Bits are compared, not values, so even a last-place rounding difference or a changed
        // sign of zero fails.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(got[static_cast<std::size_t>(k)]), std::bit_cast<std::uint32_t>(want))
            << p.name << " size " << size << " k " << k;
      }
    }
  }
}

TEST(SingleProfile, EmptyRangeReadsNoElement) {
  for (const Path& p : kPaths) {
    // The last position equals the length of x: an empty range there is still accepted, while {11,
    // 11} in the next test is refused.
    for (const jint at : {0, 4, 10}) {
      RecordingJni jni;
      const jfloatArray x = jni.floats(grid(10));
      const jfloatArray result = p.fn(jni.env(), nullptr, x, at, at, kIntensity, kEta, kHwhm, kPosition);
      ASSERT_NE(result, nullptr) << p.name;
      const std::vector<Call> want = {{"GetArrayLength", x, -1}, {"NewFloatArray", nullptr, -1}};
      EXPECT_EQ(jni.calls(), want) << p.name << " at " << at;
      EXPECT_TRUE(jni.contents<float>(result).empty());
      expect_clean(jni);
    }
  }
}

TEST(SingleProfile, NullXOrARangeOutsideXGivesNullWithNothingTakenOrAllocated) {
  struct Range {
    jint lo, hi;
  };
  // The pairs with INT_MIN would overflow maxindex - minindex, so the bounds must be checked
  // before the size is computed.
  const Range bad[] = {{-1, 3}, {2, 11}, {5, 4}, {11, 11}, {INT_MIN, 0}, {0, INT_MAX}, {INT_MIN, INT_MAX}, {10, 9}};
  for (const Path& p : kPaths) {
    {
      RecordingJni jni;
      EXPECT_EQ(p.fn(jni.env(), nullptr, nullptr, 0, 4, kIntensity, kEta, kHwhm, kPosition), nullptr);
      EXPECT_TRUE(jni.calls().empty()) << p.name;
    }
    for (const Range& r : bad) {
      RecordingJni jni;
      const jfloatArray x = jni.floats(grid(10));
      EXPECT_EQ(p.fn(jni.env(), nullptr, x, r.lo, r.hi, kIntensity, kEta, kHwhm, kPosition), nullptr)
          << p.name << " [" << r.lo << ", " << r.hi << ")";
      const std::vector<Call> want = {{"GetArrayLength", x, -1}};
      EXPECT_EQ(jni.calls(), want) << p.name << " [" << r.lo << ", " << r.hi << ")";
      expect_clean(jni);
    }
  }
}

// The range is valid and not empty, so the call gets as far as the allocation and must return
// before the chunk loop.
TEST(SingleProfile, FailedAllocationGivesNullAndReadsNoElement) {
  for (const Path& p : kPaths) {
    RecordingJni jni;
    jni.fail_new_array = true;
    const jfloatArray x = jni.floats(grid(10));
    EXPECT_EQ(p.fn(jni.env(), nullptr, x, 1, 9, kIntensity, kEta, kHwhm, kPosition), nullptr) << p.name;
    const std::vector<Call> want = {{"GetArrayLength", x, -1}, {"NewFloatArray", nullptr, -1}};
    EXPECT_EQ(jni.calls(), want) << p.name;
    expect_clean(jni);
  }
}

}  // namespace
