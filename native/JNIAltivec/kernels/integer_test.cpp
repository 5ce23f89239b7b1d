// The kernels with integer operands or results through a recording JNI
// environment: results of both paths, the tail equal to the lanes, the JNI
// protocol (lengths first, release modes, what an unusable output changes) and
// the table lookup's word rule and bounds.
#include <gtest/gtest.h>
#include <algorithm>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "testing/expect_clean.h"
#include "testing/recording_jni.h"
#include "vantrel_JNIAltivec.h"

namespace {

using jav::testing::Call;
using jav::testing::RecordingJni;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Turns floats into their bit patterns so that vectors can be compared exactly: float equality
// would reject a NaN result that matches its expected NaN, and would accept 0.0f where -0.0f is
// due.
std::vector<std::uint32_t> bits(const std::vector<float>& v) {
  std::vector<std::uint32_t> out(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) out[i] = std::bit_cast<std::uint32_t>(v[i]);
  return out;
}

// ----------------------------------------------------------------- scalb and ipow

using FloatInt = void (*)(JNIEnv*, jclass, jfloatArray, jintArray, jfloatArray);
// One entry point with the function that computes its expected element. The vector and scalar
// paths of a kernel share one reference, so each is held to the same bits.
struct FloatIntPath {
  const char* name;
  FloatInt fn;
  float (*reference)(float, std::int32_t);
};
float scalb_reference(float a, std::int32_t e) { return std::ldexp(a, e); }
// The power is taken in double because a double holds every 32-bit int exactly. As a float,
// 16777217 would round to 16777216, an odd exponent would turn even, and (-1)^16777217 would come
// out as 1 instead of -1. The result is rounded to float once, at the end.
float ipow_reference(float a, std::int32_t e) {
  return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(e)));
}
const FloatIntPath kFloatIntPaths[] = {
    {"vscalbf", &Java_vantrel_JNIAltivec_vscalbf, scalb_reference},
    {"sscalbf", &Java_vantrel_JNIAltivec_sscalbf, scalb_reference},
    {"vipowf", &Java_vantrel_JNIAltivec_vipowf, ipow_reference},
    {"sipowf", &Java_vantrel_JNIAltivec_sipowf, ipow_reference},
};

// Values and exponents that reach overflow, underflow, subnormals and the parity
// of large exponents.
const std::vector<float> kValues = {1.5f,   1.5f,    1.0f,   1.0f, 1.0f,  -2.0f,   2.0f,
                                    0.0f,   kNaN,    -1.0f,  3.0f, -0.0f, kInf,    0.5f,
                                    -1.25f, FLT_MAX, 1e-40f, 7.0f, -3.0f, 1.0001f, -1.0f};
// Paired with kValues by position, and both lists hold 21 entries. Keep this list at least as long
// as kValues: the tests below index it up to the length of a, and a shorter one would also become
// the array that sets n.
const std::vector<std::int32_t> kExponents = {3,  -1, 128,  -149,    INT_MAX, 3,  -2, 0,  0,     16777217, -5,
                                              -7, -3, -150, INT_MIN, -300,    40, 11, 20, 30000, 16777216};

// Growing n one at a time moves elements from the scalar tail into a quad: element 4 is computed
// by the tail at n = 5 to 7 and by a lane at n = 8. n = 0 covers the call with nothing to do.
TEST(FloatIntKernels, EveryLengthMatchesTheReferenceAndLeavesExponentsAlone) {
  for (const FloatIntPath& p : kFloatIntPaths) {
    for (std::size_t n = 0; n <= kValues.size(); ++n) {
      RecordingJni jni;
      const std::vector<float> a(kValues.begin(), kValues.begin() + n);
      jfloatArray fa = jni.floats(a);
      jintArray fe = jni.ints(kExponents);  // longer than a: n is |a|
      // One element longer than n: the last slot must still hold 42 afterwards, which shows that
      // no store goes past n, such as a full quad written over a partial one.
      jfloatArray fc = jni.floats(std::vector<float>(n + 1, 42.0f));
      p.fn(jni.env(), nullptr, fa, fe, fc);
      expect_clean(jni, p.name);
      std::vector<float> want(n + 1, 42.0f);
      for (std::size_t i = 0; i < n; ++i) want[i] = p.reference(a[i], kExponents[i]);
      EXPECT_EQ(bits(jni.contents<float>(fc)), bits(want)) << p.name << " n=" << n;
      EXPECT_EQ(jni.contents<std::int32_t>(fe), kExponents) << p.name;
    }
  }
}

// Pins the exact order of JNI calls for a usable output, then what remains of it when the output
// or an input cannot be used. Here n = min(5, 6) = 5, and c is just long enough.
TEST(FloatIntKernels, ProtocolAndUnusableOutputs) {
  for (const FloatIntPath& p : kFloatIntPaths) {
    RecordingJni jni;
    jfloatArray a = jni.floats({1, 2, 3, 4, 5});
    jintArray e = jni.ints({1, 2, 3, 4, 5, 6});
    jfloatArray c = jni.floats({0, 0, 0, 0, 0});
    p.fn(jni.env(), nullptr, a, e, c);
    // A mode of -1 stands for calls that take no release mode. The lengths come first because JNI
    // allows no other JNI calls between a critical get and its release. JNI_ABORT drops an input
    // without copying it back; the output needs mode 0, or results computed in a copy would be
    // lost.
    const std::vector<Call> want = {
        {"GetArrayLength", a, -1},
        {"GetArrayLength", e, -1},
        {"GetArrayLength", c, -1},
        {"GetPrimitiveArrayCritical", a, -1},
        {"GetPrimitiveArrayCritical", e, -1},
        {"GetPrimitiveArrayCritical", c, -1},
        {"ReleasePrimitiveArrayCritical", a, JNI_ABORT},
        {"ReleasePrimitiveArrayCritical", e, JNI_ABORT},
        {"ReleasePrimitiveArrayCritical", c, 0},
    };
    EXPECT_EQ(jni.calls(), want) << p.name;
    jni.clear_calls();
    // Four elements where n is 5: the output is refused whole, not filled as far as it reaches, so
    // all four 9s stay. Like the null output after it, this is decided from the lengths alone,
    // before an array is pinned.
    jfloatArray short_c = jni.floats({9, 9, 9, 9});
    p.fn(jni.env(), nullptr, a, e, short_c);
    p.fn(jni.env(), nullptr, a, e, nullptr);
    EXPECT_EQ(jni.contents<float>(short_c), std::vector<float>(4, 9)) << p.name;
    for (const Call& call : jni.calls()) EXPECT_EQ(call.function, "GetArrayLength") << p.name;
    jni.clear_calls();
    // A null input ends the call before even a length is asked for, unlike a null output, which is
    // noticed after the input lengths are read.
    p.fn(jni.env(), nullptr, nullptr, e, c);
    p.fn(jni.env(), nullptr, a, nullptr, c);
    EXPECT_TRUE(jni.calls().empty()) << p.name;
    expect_clean(jni, p.name);
  }
}

// ----------------------------------------------------------------- remquo

using Remquo = void (*)(JNIEnv*, jclass, jfloatArray, jfloatArray, jintArray, jfloatArray);
struct RemquoPath {
  const char* name;
  Remquo fn;
};
const RemquoPath kRemquoPaths[] = {{"vremquof", &Java_vantrel_JNIAltivec_vremquof},
                                   {"sremquof", &Java_vantrel_JNIAltivec_sremquof}};

// Dividends, divisors, remainders, quotients; the tail repeats the first quad's values.
const std::vector<float> kDividends = {7, -7, 5, 10, 7, -7, 5, 10, 1, kInf};
// The last two pairs, 1 / 0 and infinity / 1, have no expected result: in the tests that deliver
// results, the quotient array holds at most 8 elements and so keeps n short of them.
const std::vector<float> kDivisors = {2, 2, 3, 3, 2, 2, 3, 3, 0, 1};
const std::vector<float> kRemainders = {-1, 1, -1, 1, -1, 1, -1, 1};
const std::vector<std::int32_t> kQuotients = {4, -4, 2, 3, 4, -4, 2, 3};

// The quotient array counts towards n just as the inputs do, yet it is written, so it must be
// released with mode 0 like the remainders.
TEST(RemquoKernel, RemaindersAndQuotientsWithIvnReleasedWithModeZero) {
  for (const RemquoPath& p : kRemquoPaths) {
    RecordingJni jni;
    jfloatArray a = jni.floats(kDividends), b = jni.floats(kDivisors);
    jintArray q = jni.ints(std::vector<std::int32_t>(8, 99));  // shrinks n to 8
    jfloatArray c = jni.floats(std::vector<float>(10, 42));
    p.fn(jni.env(), nullptr, a, b, q, c);
    expect_clean(jni, p.name);
    const std::vector<Call> want = {
        {"GetArrayLength", a, -1},
        {"GetArrayLength", b, -1},
        {"GetArrayLength", q, -1},
        {"GetArrayLength", c, -1},
        {"GetPrimitiveArrayCritical", a, -1},
        {"GetPrimitiveArrayCritical", b, -1},
        {"GetPrimitiveArrayCritical", q, -1},
        {"GetPrimitiveArrayCritical", c, -1},
        {"ReleasePrimitiveArrayCritical", a, JNI_ABORT},
        {"ReleasePrimitiveArrayCritical", b, JNI_ABORT},
        {"ReleasePrimitiveArrayCritical", q, 0},
        {"ReleasePrimitiveArrayCritical", c, 0},
    };
    EXPECT_EQ(jni.calls(), want) << p.name;
    std::vector<float> want_c = kRemainders;
    // c has 10 elements and n is 8, so its last two keep their fill value.
    want_c.push_back(42);
    want_c.push_back(42);
    EXPECT_EQ(jni.contents<float>(c), want_c) << p.name;
    EXPECT_EQ(jni.contents<std::int32_t>(q), kQuotients) << p.name;
  }
}

// The quotient word of both paths is the one glibc's remquo stores, on every
// platform: 0 .. 8 with the sign of a / b (C asks for the last three bits only, and
// other C libraries store 0 where glibc stores 8, or the whole quotient). Cases with
// quotients of every size, next to ties too; the scalar path must give the vector
// path's bits (the vector lanes take glibc's steps, checked against it in
// vector/wide_integer_test.cpp) and the words below.
TEST(RemquoKernel, QuotientWordsOfEverySizeAreTheSameOnBothPaths) {
  // Eight hand-picked pairs whose words are listed below. 667.89 / 4.914 is about 135.9 and rounds
  // up to 136, which gives 8; 17 / 2 = 8.5 is a tie that goes down to 8, which gives 0. So a
  // multiple of eight can yield either word, depending on the side it is reached from. 7 / 0.5 =
  // 14 gives 6.
  std::vector<float> a = {667.892090f, 327.931885f, -76.913269f, 636.015015f, 17.0f, 9.0f, -9.0f, 7.0f};
  std::vector<float> b = {4.914238f, -5.148820f, -9.780029f, -9.945815f, 2.0f, 2.0f, 2.0f, 0.5f};
  const std::vector<std::int32_t> words = {8, -8, 8, -8, 0, 4, -4, 6};
  std::uint32_t state = 12345;
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  for (int i = 0; i < 4096; ++i) {
    // The top ten bits of the state make a significand in [1, 2) in steps of 1/1024, scaled by a
    // power of two from 2^-20 to 2^19. Such a divisor has at most 11 significant bits, which
    // leaves room for an exact product below.
    const float divisor = std::ldexp(1.0f + static_cast<float>(next() >> 22) / 1024.0f, static_cast<int>(next() % 40) - 20);
    // Odd i draws whole parts below 2^20, even i below 64, and every third i adds one half to make
    // a tie. A small quotient times the divisor needs at most 19 bits and is exact in float, so
    // its tie stays a tie; a large one can need 33 bits, is rounded, and may land just beside it.
    const float quotient = static_cast<float>(next() % (i % 2 ? 1u << 20 : 64u)) + (i % 3 == 0 ? 0.5f : 0.25f);
    // The dividend's sign repeats every 4 cases and the divisor's every 5, so all four
    // combinations of signs occur, with ties and without.
    a.push_back((i % 4 < 2 ? 1.0f : -1.0f) * quotient * divisor);
    b.push_back(i % 5 < 2 ? -divisor : divisor);
  }
  std::vector<std::vector<float>> remainders;
  std::vector<std::vector<std::int32_t>> quotients;
  // The results are collected in the order of kRemquoPaths, which makes index 0 the vector path
  // and index 1 the scalar path in the comparison below.
  for (const RemquoPath& p : kRemquoPaths) {
    RecordingJni jni;
    jintArray q = jni.ints(std::vector<std::int32_t>(a.size(), 99));
    jfloatArray c = jni.floats(std::vector<float>(a.size(), 42));
    p.fn(jni.env(), nullptr, jni.floats(a), jni.floats(b), q, c);
    expect_clean(jni, p.name);
    remainders.push_back(jni.contents<float>(c));
    quotients.push_back(jni.contents<std::int32_t>(q));
    // Agreement between the paths alone would not show that a word is right, so the first eight
    // are also held to the fixed list.
    EXPECT_EQ(std::vector<std::int32_t>(quotients.back().begin(), quotients.back().begin() + 8), words) << p.name;
  }
  int differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The remainders are compared as bits, so a zero of the wrong sign counts as a difference.
    if (quotients[0][i] == quotients[1][i] && std::bit_cast<std::uint32_t>(remainders[0][i]) ==
                                                  std::bit_cast<std::uint32_t>(remainders[1][i])) continue;
    // Details are printed for the first five differences only; the count goes on, and the check
    // after the loop reports the total.
    if (++differ <= 5) {
      ADD_FAILURE() << a[i] << " rem " << b[i] << ": vector " << remainders[0][i] << ", " << quotients[0][i]
                    << "; scalar " << remainders[1][i] << ", " << quotients[1][i];
    }
  }
  EXPECT_EQ(differ, 0);
}

// The remainder array is optional and the quotient array is not: with c null or too short, the
// quotients must arrive as usual and c must stay untouched.
TEST(RemquoKernel, UnusableRemainderOutputStillFillsTheQuotients) {
  for (const RemquoPath& p : kRemquoPaths) {
    // The lengths cover a tail without a quad, one quad alone, a quad with a tail, and two quads,
    // because both the vector form and the tail loop have to cope with a missing remainder output.
    for (std::size_t n : {3u, 4u, 7u, 8u}) {
      for (bool null_output : {true, false}) {
        RecordingJni jni;
        jfloatArray a = jni.floats(kDividends), b = jni.floats(kDivisors);
        jintArray q = jni.ints(std::vector<std::int32_t>(n, 99));
        // One element short of n is the closest length that must still be refused.
        jfloatArray c = null_output ? nullptr : jni.floats(std::vector<float>(n - 1, 42));
        p.fn(jni.env(), nullptr, a, b, q, c);
        expect_clean(jni, p.name);
        EXPECT_EQ(jni.contents<std::int32_t>(q),
                  std::vector<std::int32_t>(kQuotients.begin(), kQuotients.begin() + n))
            << p.name << " n=" << n;
        if (!null_output) {
          EXPECT_EQ(jni.contents<float>(c), std::vector<float>(n - 1, 42)) << p.name;
        }
        int critical_gets = 0;
        for (const Call& call : jni.calls()) {
          if (call.function == "GetPrimitiveArrayCritical") {
            ++critical_gets;
            // An output that cannot be used must not be pinned at all, so the only gets are those
            // of a, b and q, counted below.
            EXPECT_NE(call.array, c) << p.name;
          }
          if (call.function == "ReleasePrimitiveArrayCritical") {
            EXPECT_EQ(call.mode, call.array == q ? 0 : JNI_ABORT) << p.name;
          }
        }
        EXPECT_EQ(critical_gets, 3) << p.name;
      }
    }
  }
}

// Covers the two ways a call ends without results: a required array is null, or the JVM refuses
// one of the critical gets.
TEST(RemquoKernel, NullRequiredArraysAndFailedAccessChangeNothing) {
  for (const RemquoPath& p : kRemquoPaths) {
    RecordingJni jni;
    jfloatArray a = jni.floats(kDividends), b = jni.floats(kDivisors),
                c = jni.floats(std::vector<float>(10, 42));
    jintArray q = jni.ints(std::vector<std::int32_t>(10, 99));
    p.fn(jni.env(), nullptr, nullptr, b, q, c);
    p.fn(jni.env(), nullptr, a, nullptr, q, c);
    p.fn(jni.env(), nullptr, a, b, nullptr, c);
    EXPECT_TRUE(jni.calls().empty()) << p.name;
    // A full call makes four critical gets, one for each of a, b, q and c, and each is made to
    // fail in turn. Even when only the last one fails, q must still hold its 99s: nothing may be
    // computed until all the arrays are held.
    for (int failing = 0; failing < 4; ++failing) {
      RecordingJni failing_jni;
      failing_jni.fail_critical_get_at = failing;
      jfloatArray fa = failing_jni.floats(kDividends), fb = failing_jni.floats(kDivisors);
      jfloatArray fc = failing_jni.floats(std::vector<float>(10, 42));
      jintArray fq = failing_jni.ints(std::vector<std::int32_t>(10, 99));
      p.fn(failing_jni.env(), nullptr, fa, fb, fq, fc);
      expect_clean(failing_jni, p.name);
      EXPECT_EQ(failing_jni.contents<std::int32_t>(fq), std::vector<std::int32_t>(10, 99))
          << p.name << failing;
      EXPECT_EQ(failing_jni.contents<float>(fc), std::vector<float>(10, 42)) << p.name << failing;
    }
  }
}

// ----------------------------------------------------------------- classification and sign bit

using FloatWord = void (*)(JNIEnv*, jclass, jfloatArray, jintArray);
struct FloatWordPath {
  const char* name;
  FloatWord fn;
};
// The order matters: the vector path of a kernel is followed directly by its scalar path, and the
// test below picks them by index.
const FloatWordPath kFloatWordPaths[] = {
    {"vclassifyf", &Java_vantrel_JNIAltivec_vclassifyf},
    {"sclassifyf", &Java_vantrel_JNIAltivec_sclassifyf},
    {"vsignbitf", &Java_vantrel_JNIAltivec_vsignbitf},
    {"ssignbitf", &Java_vantrel_JNIAltivec_ssignbitf},
};

TEST(FloatWordKernels, TailEqualsLanesForEveryValueAndLength) {
  // Every value both inside a quad and in the tail: the vector path over n = 4k + r
  // must agree with the scalar path element for element.
  const std::vector<float> values = {kNaN, -kInf, -0.0f, 1e-45f,  FLT_MIN, -1.0f,
                                     0.0f, kInf,  -kNaN, -1e-40f, 3.0f};
  const std::size_t pairs[][2] = {{0, 1}, {2, 3}};  // vclassifyf/sclassifyf, vsignbitf/ssignbitf
  for (const auto& pair : pairs) {
    for (std::size_t n = 0; n <= values.size(); ++n) {
      // The shift moves the values against the lanes: at n = 11 the first NaN sits in lane 0 with
      // shift 0, and in the tail, at element 10, with shift 1.
      for (std::size_t shift = 0; shift < 4; ++shift) {
        std::vector<float> a(n);
        for (std::size_t i = 0; i < n; ++i) a[i] = values[(i + shift) % values.size()];
        std::vector<std::int32_t> out[2];
        for (int k = 0; k < 2; ++k) {
          const FloatWordPath& p = kFloatWordPaths[pair[k]];
          RecordingJni jni;
          jintArray fb = jni.ints(std::vector<std::int32_t>(n + 1, -7));
          p.fn(jni.env(), nullptr, jni.floats(a), fb);
          expect_clean(jni, p.name);
          out[k] = jni.contents<std::int32_t>(fb);
          // The extra element behind the n results must keep its fill value, on either path.
          EXPECT_EQ(out[k][n], -7) << p.name;
        }
        // The scalar path serves as the expected result, so what is checked is that the two paths
        // agree, whichever words they store.
        EXPECT_EQ(out[0], out[1]) << kFloatWordPaths[pair[0]].name << " n=" << n << " shift=" << shift;
      }
    }
  }
}

// n is the length of a alone, 3 here, so an output of two elements is refused.
TEST(FloatWordKernels, UnusableOutputReadsOnlyLengths) {
  for (const FloatWordPath& p : kFloatWordPaths) {
    RecordingJni jni;
    jfloatArray a = jni.floats({1, -2, 3});
    jintArray short_b = jni.ints({5, 5});
    p.fn(jni.env(), nullptr, a, short_b);
    p.fn(jni.env(), nullptr, a, nullptr);
    // Three calls for two attempts: the short output has its length read and is then refused,
    // while a null output has no length to ask for.
    const std::vector<Call> want = {
        {"GetArrayLength", a, -1}, {"GetArrayLength", short_b, -1}, {"GetArrayLength", a, -1}};
    EXPECT_EQ(jni.calls(), want) << p.name;
    EXPECT_EQ(jni.contents<std::int32_t>(short_b), std::vector<std::int32_t>(2, 5)) << p.name;
    jni.clear_calls();
    p.fn(jni.env(), nullptr, nullptr, short_b);
    EXPECT_TRUE(jni.calls().empty()) << p.name;
    expect_clean(jni, p.name);
  }
}

// ----------------------------------------------------------------- table lookup

using Lookup = void (*)(JNIEnv*, jclass, jintArray, jlongArray, jintArray);
struct LookupPath {
  const char* name;
  Lookup fn;
};
const LookupPath kLookupPaths[] = {{"vtablelookup", &Java_vantrel_JNIAltivec_vtablelookup},
                                   {"stablelookup", &Java_vantrel_JNIAltivec_stablelookup}};

// long m: upper half 0xA0 + m, lower half 0xB0 + m; so word 2m is 0xA0 + m and word
// 2m + 1 is 0xB0 + m.
std::vector<std::int64_t> table_of(std::size_t longs) {
  std::vector<std::int64_t> t(longs);
  for (std::size_t m = 0; m < longs; ++m)
    t[m] = static_cast<std::int64_t>(((0xA0ull + m) << 32) | (0xB0ull + m));
  return t;
}
// The value table_of puts at word w, for w of 0 or more: word 9 is odd, so it is the lower half of
// long 4, 0xB0 + 4 = 0xB4.
std::int32_t word(std::int64_t w) {
  return static_cast<std::int32_t>(w % 2 == 0 ? 0xA0 + w / 2 : 0xB0 + w / 2);
}

TEST(TableLookupKernel, EightIndicesAndAFiveLongTableGiveOneQuadAndOneTailElement) {
  // n = min(8, 5) = 5. Element k gets word 4·floor(k/4) + index[k]; element 4 may
  // reach back (index -3 → word 1) or forward (up to word 9, the last).
  const std::vector<std::int32_t> indices = {0, 3, 9, 5, 5, 77, 77, 77};
  // Element 4 is in the second quad, so its index 5 selects word 4 + 5 = 9. The indices of 77
  // would lie outside the table's ten words, but they stand past n = 5: they must neither be
  // looked up nor make the call fail, and their outputs keep -1.
  const std::vector<std::int32_t> want = {word(0), word(3), word(9), word(5), word(9), -1, -1, -1};
  for (const LookupPath& p : kLookupPaths) {
    RecordingJni jni;
    jintArray fa = jni.ints(indices), fc = jni.ints(std::vector<std::int32_t>(8, -1));
    jlongArray fb = jni.longs(table_of(5));
    p.fn(jni.env(), nullptr, fa, fb, fc);
    expect_clean(jni, p.name);
    EXPECT_EQ(jni.contents<std::int32_t>(fc), want) << p.name;
    // A short call checks its indices and looks them up under one hold of the arrays, so the
    // lengths are read once and the index array is taken once.
    const std::vector<Call> calls = {
        {"GetArrayLength", fa, -1},
        {"GetArrayLength", fb, -1},
        {"GetArrayLength", fc, -1},
        {"GetPrimitiveArrayCritical", fa, -1},
        {"GetPrimitiveArrayCritical", fb, -1},
        {"GetPrimitiveArrayCritical", fc, -1},
        {"ReleasePrimitiveArrayCritical", fa, JNI_ABORT},
        {"ReleasePrimitiveArrayCritical", fb, JNI_ABORT},
        {"ReleasePrimitiveArrayCritical", fc, 0},
    };
    EXPECT_EQ(jni.calls(), calls) << p.name;
  }
}

TEST(TableLookupKernel, BothPathsFollowTheMovingBaseAtEveryLength) {
  const std::size_t longs = 12;  // 24 words
  for (std::size_t n = 0; n <= 11; ++n) {
    std::vector<std::int32_t> indices(n);
    std::vector<std::int32_t> want(n + 1, -1);
    for (std::size_t k = 0; k < n; ++k) {
      const std::int64_t base = static_cast<std::int64_t>(k / 4 * 4);
      // The formula picks the wanted word first, and subtracting the quad's base turns it into an
      // index: k = 5 wants word 12 and has base 4, so the index is 8; k = 8 wants word 7 and has
      // base 8, so the index is -1 and reaches back.
      indices[k] =
          static_cast<std::int32_t>((k * 7 + 3) % 13) - static_cast<std::int32_t>(base);  // words 0..12
      want[k] = word(base + indices[k]);
    }
    for (const LookupPath& p : kLookupPaths) {
      RecordingJni jni;
      jintArray fc = jni.ints(std::vector<std::int32_t>(n + 1, -1));
      p.fn(jni.env(), nullptr, jni.ints(indices), jni.longs(table_of(longs)), fc);
      expect_clean(jni, p.name);
      EXPECT_EQ(jni.contents<std::int32_t>(fc), want) << p.name << " n=" << n;
    }
  }
}

TEST(TableLookupKernel, AnyWordOutsideTheTableDeliversNothing) {
  // Five longs: words 0..9. Each case puts one bad index among good ones, in a
  // quad or in the tail; nothing may be read outside the table or delivered.
  struct Case {
    // The position to spoil and the index to put there; whether that index is bad depends on the
    // base of the quad that k falls in.
    std::size_t k;
    std::int32_t index;
  };
  // Just outside at either end: element 0 with -1 and element 4 with -5 both select word -1,
  // element 2 with 10 and element 4 with 6 both select word 10. INT_MAX at element 4 needs the sum
  // in 64 bits, since 4 + INT_MAX overflows an int.
  const Case bad[] = {{0, -1}, {2, 10}, {3, INT_MAX}, {4, -5}, {4, 6}, {1, INT_MIN}, {4, INT_MAX}};
  for (const LookupPath& p : kLookupPaths) {
    for (const Case& c : bad) {
      std::vector<std::int32_t> indices = {0, 1, 2, 3, 0};
      indices[c.k] = c.index;
      RecordingJni jni;
      jintArray fc = jni.ints(std::vector<std::int32_t>(5, -1));
      p.fn(jni.env(), nullptr, jni.ints(indices), jni.longs(table_of(5)), fc);
      expect_clean(jni, p.name);
      // Element 4 is the tail, so a bad index there must also hold back the first quad: all
      // indices are checked before the first store.
      EXPECT_EQ(jni.contents<std::int32_t>(fc), std::vector<std::int32_t>(5, -1))
          << p.name << " index " << c.index << " at " << c.k;
    }
    // The edges themselves are inside: word 0 from element 4 (index -4), word 9.
    RecordingJni jni;
    jintArray fc = jni.ints(std::vector<std::int32_t>(5, -1));
    p.fn(jni.env(), nullptr, jni.ints({9, 0, 0, 0, -4}), jni.longs(table_of(5)), fc);
    EXPECT_EQ(jni.contents<std::int32_t>(fc),
              (std::vector<std::int32_t>{word(9), word(0), word(0), word(0), word(0)}))
        << p.name;
  }
}

// A lookup of many quads whose indices reach from the quad before their own to the
// quad after it, as a caller's neighbourhood lookups do: one bad index anywhere (in
// the first quad, beside a good reach-back, deep inside, at the last element) keeps
// every element from being delivered; without one, every word is the right one.
TEST(TableLookupKernel, OneBadIndexAmongManyNeighbourhoodIndicesDeliversNothing) {
  // 300 quads and a tail of 3, long enough that the range check works on several of its blocks of
  // 256 elements as well as on the short first one.
  constexpr std::size_t n = 1203;
  const std::int64_t words = 2 * static_cast<std::int64_t>(n);
  std::vector<std::int32_t> good(n);
  for (std::size_t k = 0; k < n; ++k) {
    const std::int64_t base = static_cast<std::int64_t>(k / 4 * 4);
    // The words run from base - 4 to base + 7, the quad before to the quad after. The clamp acts
    // in the first quad, which has none before it: k = 0 would ask for word -4 and gets word 0.
    const std::int64_t w = std::clamp<std::int64_t>(base - 4 + static_cast<std::int64_t>((k * 7) % 12), 0, words - 1);
    good[k] = static_cast<std::int32_t>(w - base);
  }
  struct Case {
    std::size_t k;
    std::int32_t index;
  };
  const std::int64_t last_base = (n - 1) / 4 * 4;
  // Each index misses the table from its own quad: element 5 has base 4, so -5 selects word -1,
  // though -4 would be valid there; element 255 has base 252, so -260 selects word -8; element 256
  // and the last element both select word 2406, one past the end.
  const Case bad[] = {{1, -1},
                      {5, -5},
                      {255, -260},
                      {256, static_cast<std::int32_t>(words - 256)},
                      {700, INT_MIN},
                      {701, INT_MAX},
                      {n - 1, static_cast<std::int32_t>(words - last_base)}};
  for (const LookupPath& p : kLookupPaths) {
    {
      RecordingJni jni;
      jintArray fc = jni.ints(std::vector<std::int32_t>(n, -1));
      p.fn(jni.env(), nullptr, jni.ints(good), jni.longs(table_of(n)), fc);
      expect_clean(jni, p.name);
      const std::vector<std::int32_t> got = jni.contents<std::int32_t>(fc);
      // ASSERT leaves the test at the first wrong word, so one fault does not print a failure for
      // each of the 1203 elements.
      for (std::size_t k = 0; k < n; ++k)
        ASSERT_EQ(got[k], word(static_cast<std::int64_t>(k / 4 * 4) + good[k])) << p.name << " at " << k;
    }
    for (const Case& c : bad) {
      // Each case starts from a fresh copy of the good indices, so exactly one index is bad.
      std::vector<std::int32_t> indices = good;
      indices[c.k] = c.index;
      RecordingJni jni;
      jintArray fc = jni.ints(std::vector<std::int32_t>(n, -1));
      p.fn(jni.env(), nullptr, jni.ints(indices), jni.longs(table_of(n)), fc);
      expect_clean(jni, p.name);
      EXPECT_EQ(jni.contents<std::int32_t>(fc), std::vector<std::int32_t>(n, -1))
          << p.name << " index " << c.index << " at " << c.k;
    }
  }
}

// With three indices and a table of three longs n is 3, so the output of two elements is too
// short. A null index array or table ends the call before any JNI call; an unusable output costs
// only length calls.
TEST(TableLookupKernel, NullAndShortArrays) {
  for (const LookupPath& p : kLookupPaths) {
    RecordingJni jni;
    jintArray fa = jni.ints({0, 1, 2}), fc = jni.ints({5, 5});
    jlongArray fb = jni.longs(table_of(3));
    p.fn(jni.env(), nullptr, nullptr, fb, fc);
    p.fn(jni.env(), nullptr, fa, nullptr, fc);
    EXPECT_TRUE(jni.calls().empty()) << p.name;
    p.fn(jni.env(), nullptr, fa, fb, fc);  // fc shorter than n = 3
    p.fn(jni.env(), nullptr, fa, fb, nullptr);
    for (const Call& call : jni.calls()) EXPECT_EQ(call.function, "GetArrayLength") << p.name;
    EXPECT_EQ(jni.contents<std::int32_t>(fc), (std::vector<std::int32_t>{5, 5})) << p.name;
    expect_clean(jni, p.name);
  }
}

}  // namespace
