// The entry points of vantrel.FloatMathNatives through a recording JNI
// environment: array windows and direct buffers give the bits of the raw layer on
// the same elements, nothing outside a window or a buffer's part is read or
// written (guard bytes, and AddressSanitizer in the sanitizer build), direct
// buffers take no critical access, and every refused argument leaves everything
// as it was.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "testing/expect_clean.h"
#include "testing/recording_jni.h"
#include "vantrel_FloatMathNatives.h"
#include "vantrel_JNIAltivec.h"

namespace {

using jav::testing::RecordingJni;

std::vector<std::uint32_t> bits(const std::vector<float>& v) {
  std::vector<std::uint32_t> out(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) out[i] = std::bit_cast<std::uint32_t>(v[i]);
  return out;
}

// The seed fixes the sequence, so a failing case repeats with the same values. The range spans
// both signs, which the in-place ABS test needs to see a change.
std::vector<float> random_floats(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-20.0f, 20.0f);
  std::vector<float> v(n);
  for (float& x : v) x = d(rng);
  return v;
}

using RawUnary = void (*)(JNIEnv*, jclass, jfloatArray, jfloatArray);
using WindowUnary = jint (*)(JNIEnv*, jclass, jint, jfloatArray, jint, jfloatArray, jint, jint);
using DirectUnary = jint (*)(JNIEnv*, jclass, jint, jobject, jint, jobject, jint, jint);

// One path reached in three ways: raw takes whole arrays and returns nothing, while window and
// direct take an op code and offsets and return a status.
struct UnaryPath {
  const char* name;
  RawUnary raw;
  WindowUnary window;
  DirectUnary direct;
};
// The raw functions here are the sine row, so a test comparing against them must pass the op code
// SIN to window and direct.
const UnaryPath kUnaryPaths[] = {
    {"vector", &Java_vantrel_JNIAltivec_vsinf, &Java_vantrel_FloatMathNatives_vunary,
     &Java_vantrel_FloatMathNatives_vunaryDirect},
    {"scalar", &Java_vantrel_JNIAltivec_ssinf, &Java_vantrel_FloatMathNatives_sunary,
     &Java_vantrel_FloatMathNatives_sunaryDirect},
};

// The raw layer's sines of x.
std::vector<float> raw_sines(RawUnary raw, const std::vector<float>& x) {
  // A separate environment keeps the reference computation out of the call record that the tests
  // examine.
  RecordingJni jni;
  jfloatArray in = jni.floats(x);
  jfloatArray out = jni.floats(std::vector<float>(x.size()));
  raw(jni.env(), nullptr, in, out);
  return jni.contents<float>(out);
}

TEST(FloatMathNatives, WindowsGiveTheRawBitsAndLeaveTheirNeighbours) {
  // Lengths across the tail, and one longer than a slice of the family (copied
  // through stack blocks in the frame).
  for (const UnaryPath& p : kUnaryPaths) {
    // The vector path covers n / 4 * 4 elements by quads and the rest one by one: 1 is tail only,
    // 8 is quads only, 13 is 12 + 1, and 70001 is 70000 + 1. With 0 neither loop runs and the
    // status must still be DONE.
    for (const std::size_t n : {0u, 1u, 5u, 8u, 13u, 70001u}) {
      // None of these equals the output offset, fixed at 2 below, so exchanging the two offsets
      // would give wrong results.
      for (const jint offset : {0, 1, 3}) {
        SCOPED_TRACE(std::string(p.name) + " n=" + std::to_string(n) + " offset=" + std::to_string(offset));
        // At least four elements follow the window even at offset 3. For n = 5 and offset 3 the
        // window is elements 3 to 7 of 12.
        const std::vector<float> all = random_floats(n + 7, static_cast<unsigned>(n) + 1);
        const std::vector<float> window(all.begin() + offset, all.begin() + offset + static_cast<jint>(n));
        const std::vector<float> want = raw_sines(p.raw, window);
        RecordingJni jni;
        jfloatArray x = jni.floats(all);
        // Two elements precede the output window and three follow it. Their random values make a
        // stray store visible, whatever constant it might write.
        const std::vector<float> before = random_floats(n + 5, 99);
        jfloatArray out = jni.floats(before);
        const jint status = p.window(jni.env(), nullptr, vantrel_FloatMathNatives_SIN, x, offset, out, 2,
                                     static_cast<jint>(n));
        EXPECT_EQ(status, vantrel_FloatMathNatives_DONE);
        expect_clean(jni, "window");
        const std::vector<float> got = jni.contents<float>(out);
        EXPECT_EQ(bits({got.begin() + 2, got.begin() + 2 + static_cast<long>(n)}), bits(want));
        EXPECT_EQ(bits({got.begin(), got.begin() + 2}), bits({before.begin(), before.begin() + 2}));
        EXPECT_EQ(bits({got.begin() + 2 + static_cast<long>(n), got.end()}),
                  bits({before.begin() + 2 + static_cast<long>(n), before.end()}));
        // The input is only read, so the whole array must keep its bits, inside the window as well
        // as around it.
        EXPECT_EQ(bits(jni.contents<float>(x)), bits(all));
      }
    }
  }
}

TEST(FloatMathNatives, DirectBuffersAreComputedWhereTheyAreWithoutCriticalAccess) {
  for (const UnaryPath& p : kUnaryPaths) {
    for (const std::size_t n : {0u, 3u, 12u, 70001u}) {
      SCOPED_TRACE(std::string(p.name) + " n=" + std::to_string(n));
      // The input part starts at element 3 and leaves one element after it.
      const std::vector<float> all = random_floats(n + 4, 7);
      const std::vector<float> window(all.begin() + 3, all.begin() + 3 + static_cast<long>(n));
      const std::vector<float> want = raw_sines(p.raw, window);
      RecordingJni jni;
      jobject x = jni.buffer(all);
      // The output part runs from element 1 to the very end of the buffer, so a store of one
      // element too many would leave the buffer. The -1 in element 0 shows a store before the
      // part.
      jobject out = jni.buffer(std::vector<float>(n + 1, -1.0f));
      EXPECT_EQ(p.direct(jni.env(), nullptr, vantrel_FloatMathNatives_SIN, x, 3, out, 1, static_cast<jint>(n)),
                vantrel_FloatMathNatives_DONE);
      jni.check_buffers();
      expect_clean(jni, "direct");
      const std::vector<float> got = jni.buffer_contents<float>(out);
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got[0]), std::bit_cast<std::uint32_t>(-1.0f));
      EXPECT_EQ(bits({got.begin() + 1, got.end()}), bits(want));
      EXPECT_EQ(bits(jni.buffer_contents<float>(x)), bits(all));
      // Anything but the two address and capacity queries fails here, which rules out critical
      // access as well as region copies.
      for (const auto& call : jni.calls()) {
        EXPECT_TRUE(call.function == "GetDirectBufferAddress" || call.function == "GetDirectBufferCapacity")
            << call.function;
      }
    }
  }
}

TEST(FloatMathNatives, RefusedArgumentsChangeNothing) {
  using vantrel_status = jint;
  // A row spoils one argument and keeps the others valid, so the expected status can come from
  // that argument alone.
  struct Case {
    const char* what;
    jint op, x_offset, out_offset, length;
    bool null_out;
    vantrel_status want;
  };
  // Arrays and buffers hold 8 elements, so 5 + 4 = 9 and 6 + 3 = 9 each pass the end by one. In
  // the overflow row, offset plus length does not fit a jint, so a bounds check must not rely on
  // that 32-bit sum.
  const Case cases[] = {
      {"unknown op", vantrel_FloatMathNatives_UNARY_KERNELS, 0, 0, 4, false, vantrel_FloatMathNatives_REFUSED},
      {"negative op", -1, 0, 0, 4, false, vantrel_FloatMathNatives_REFUSED},
      {"negative length", 0, 0, 0, -1, false, vantrel_FloatMathNatives_REFUSED},
      {"negative offset", 0, -1, 0, 4, false, vantrel_FloatMathNatives_REFUSED},
      {"window past the input", 0, 5, 0, 4, false, vantrel_FloatMathNatives_REFUSED},
      {"window past the output", 0, 0, 6, 3, false, vantrel_FloatMathNatives_REFUSED},
      {"offset overflowing", 0, std::numeric_limits<jint>::max(), 0, 2, false, vantrel_FloatMathNatives_REFUSED},
      {"null output", 0, 0, 0, 4, true, vantrel_FloatMathNatives_REFUSED},
  };
  for (const UnaryPath& p : kUnaryPaths) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(p.name) + ": " + c.what);
      const std::vector<float> values = random_floats(8, 3);
      RecordingJni jni;
      jfloatArray x = jni.floats(values);
      jfloatArray out = c.null_out ? nullptr : jni.floats(std::vector<float>(8, 2.0f));
      EXPECT_EQ(p.window(jni.env(), nullptr, c.op, x, c.x_offset, out, c.out_offset, c.length), c.want);
      expect_clean(jni, c.what);
      if (out != nullptr) {
        // The prefilled 2.0f must survive in all eight places, so a refusal after a partial store
        // would fail.
        EXPECT_EQ(jni.contents<float>(out), std::vector<float>(8, 2.0f));
      }

      // The same with direct buffers (a capacity of 8 elements).
      RecordingJni direct;
      jobject bx = direct.buffer(values);
      jobject bout = c.null_out ? nullptr : direct.buffer(std::vector<float>(8, 2.0f));
      EXPECT_EQ(p.direct(direct.env(), nullptr, c.op, bx, c.x_offset, bout, c.out_offset, c.length), c.want);
      direct.check_buffers();
      expect_clean(direct, c.what);
      if (bout != nullptr) {
        EXPECT_EQ(direct.buffer_contents<float>(bout), std::vector<float>(8, 2.0f));
      }
    }
    // An array where a buffer belongs has no direct storage.
    RecordingJni jni;
    jobject array = jni.floats(std::vector<float>(4, 1.0f));
    jobject out = jni.buffer(std::vector<float>(4, 2.0f));
    // The expected status is REFUSED, not the NO_STORAGE that float_math_status gives for
    // kNoAccess.
    EXPECT_EQ(p.direct(jni.env(), nullptr, 0, array, 0, out, 0, 4), vantrel_FloatMathNatives_REFUSED);
    EXPECT_EQ(jni.buffer_contents<float>(out), std::vector<float>(4, 2.0f));
  }
}

// Input and output may share memory only when element i of both is the same address. Shifted by
// one, storing result 0 would replace input 1 before a scalar loop had read it.
TEST(FloatMathNatives, DirectMemoryWrittenOverAnInputMustBeTheSameElements) {
  RecordingJni jni;
  jobject buffer = jni.buffer(random_floats(16, 5));
  const std::vector<float> before = jni.buffer_contents<float>(buffer);
  // The output one element after the input, in the same memory.
  EXPECT_EQ(Java_vantrel_FloatMathNatives_vunaryDirect(jni.env(), nullptr, vantrel_FloatMathNatives_SQRT, buffer, 0,
                                                       buffer, 1, 8),
            vantrel_FloatMathNatives_OVERLAP);
  EXPECT_EQ(bits(jni.buffer_contents<float>(buffer)), bits(before));
  // In place.
  EXPECT_EQ(Java_vantrel_FloatMathNatives_vunaryDirect(jni.env(), nullptr, vantrel_FloatMathNatives_ABS, buffer, 2,
                                                       buffer, 2, 8),
            vantrel_FloatMathNatives_DONE);
  const std::vector<float> after = jni.buffer_contents<float>(buffer);
  // The part is elements 2 to 9. The six elements around it must keep their signs, and abs is
  // exact, so plain float comparison is enough.
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(after[i], i >= 2 && i < 10 ? std::abs(before[i]) : before[i]) << i;
  }
  // Remainders and quotients written into the same memory.
  jobject ints = jni.buffer(std::vector<std::int32_t>(16));
  // Both results start at the same element here, yet this is refused: two outputs cannot share
  // memory, even at equal positions, since one would replace the other.
  EXPECT_EQ(Java_vantrel_FloatMathNatives_sremquoDirect(jni.env(), nullptr, buffer, 0, buffer, 0, ints, 0, ints, 0, 4),
            vantrel_FloatMathNatives_OVERLAP);
  jni.check_buffers();
  expect_clean(jni, "overlap");
}

TEST(FloatMathNatives, TableWindowsCountTheirWordsFromTheWindow) {
  // Table longs 2..5 of the array are the window; word w of the window is word 4 + w
  // of the array. Index 8 in the last place selects word 4 + 8 = 12 of the window,
  // past its 8 words: nothing is delivered.
  std::vector<std::int64_t> table(8);
  for (std::size_t m = 0; m < table.size(); ++m) {
    // The high half of long m is word 2m and the low half word 2m + 1, so word k of the array
    // holds 0x100 + k and a result reveals which word was selected.
    table[m] = static_cast<std::int64_t>((std::uint64_t{0x100u + 2 * m} << 32) | (0x101u + 2 * m));
  }
  for (const auto fn : {&Java_vantrel_FloatMathNatives_vtableLookup, &Java_vantrel_FloatMathNatives_stableLookup}) {
    RecordingJni jni;
    // The window starts at index 2 and selects words 0, 7, 1 and 3. The leading 9s lie outside the
    // 8 words of the table window, so reading them by mistake would not give the expected words.
    jintArray idx = jni.ints({9, 9, 0, 7, 1, 3});
    jlongArray words = jni.longs(table);
    jintArray out = jni.ints(std::vector<std::int32_t>(4, -1));
    EXPECT_EQ(fn(jni.env(), nullptr, idx, 2, words, 2, out, 0, 4), vantrel_FloatMathNatives_DONE);
    // Words of the window: longs 2..5 give words 0x104, 0x105, 0x106, ... 0x10b.
    EXPECT_EQ(jni.contents<std::int32_t>(out), (std::vector<std::int32_t>{0x104, 0x10b, 0x105, 0x107}));
    // Results stored over indices not yet read: refused.
    jintArray shared = jni.ints({0, 1, 2, 3, 4, 5});
    // Indices 0 to 3 are read and elements 2 to 5 written, so elements 2 and 3 are shared. All the
    // indices are valid for the table, which leaves the overlap as the only reason to refuse.
    EXPECT_EQ(fn(jni.env(), nullptr, shared, 0, words, 0, shared, 2, 4), vantrel_FloatMathNatives_OVERLAP);
    EXPECT_EQ(jni.contents<std::int32_t>(shared), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
    // Only the last index is invalid, so a result stored before all four were checked would show
    // up in kept.
    jintArray bad = jni.ints({0, 0, 0, 8});
    jintArray kept = jni.ints(std::vector<std::int32_t>(4, -1));
    EXPECT_EQ(fn(jni.env(), nullptr, bad, 0, words, 2, kept, 0, 4), vantrel_FloatMathNatives_REFUSED);
    EXPECT_EQ(jni.contents<std::int32_t>(kept), std::vector<std::int32_t>(4, -1));
    expect_clean(jni, "table window");
  }
}

}  // namespace
