// The rows with integer operands or results (vector/wide/integer.cpp) on every
// target this CPU runs, each value against an independent reference. Every value
// stands at a random place among junk, and every row runs in three layouts: the
// whole array at once (eight-lane vectors where the target has them, the last odd
// quad at four lanes), shifted by one quad (each value in the other half of its
// eight-lane vector) and one quad per call (the four-lane form throughout). A lane's
// result must depend on its own operands only.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "testing/float_bits.h"
#include "testing/target_rows.h"
#include "vector/targets.h"
#include "vector/streaming.h"
#include "vector/vbits.h"

namespace {

namespace row = jav::vec::row;
using jav::vec::Target;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kDenormMin = std::numeric_limits<float>::denorm_min();

using jav::testing::bits_of;
using jav::testing::float_of;

// Equal as the same value: identical bits, or both NaN.
::testing::AssertionResult same_value(float want, float got) {
  if (jav::testing::same(want, got)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "want " << want << " (0x" << std::hex << bits_of(want) << "), got "
                                       << got << " (0x" << bits_of(got) << ")";
}

// The targets this CPU runs.
std::vector<const Target*> runnable() {
  std::vector<const Target*> out;
  for (const std::size_t t : jav::testing::runnable_targets()) out.push_back(&jav::vec::target(t));
  return out;
}

// Runs run(first, quads) over the 4 * quads elements of the arrays in one of three
// layouts (first: the element the call starts at, a multiple of 4).
constexpr int kLayouts = 3;
const char* const kLayoutNames[kLayouts] = {"whole", "shifted by a quad", "quad by quad"};
template <class Run>
void run_layout(int layout, std::size_t quads, Run run) {
  if (layout == 0) {
    run(0, quads);
  } else if (layout == 1) {
    run(0, 1);
    run(4, quads - 1);
  } else {
    for (std::size_t q = 0; q < quads; ++q) run(4 * q, 1);
  }
}

// Cases (a, b) at random places among junk: case i at position at[i], one case per
// pair of positions, in random order; an odd number of quads, so that the whole
// layout leaves a last quad for the four-lane form.
template <class A, class B>
struct Placed {
  std::vector<A> a;
  std::vector<B> b;
  std::vector<std::size_t> at;
  std::size_t quads = 0;
};
template <class A, class B, class JunkA, class JunkB>
Placed<A, B> place(const std::vector<std::pair<A, B>>& cases, std::mt19937& rng, JunkA junk_a, JunkB junk_b) {
  Placed<A, B> p;
  p.quads = (2 * cases.size() + 3) / 4 | 1;
  const std::size_t n = 4 * p.quads;
  p.a.resize(n);
  p.b.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    p.a[i] = junk_a(rng);
    p.b[i] = junk_b(rng);
  }
  std::vector<std::size_t> order(cases.size());
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), rng);
  p.at.resize(cases.size());
  for (std::size_t slot = 0; slot < cases.size(); ++slot) {
    const std::size_t at = 2 * slot + (rng() & 1);
    p.at[order[slot]] = at;
    p.a[at] = cases[order[slot]].first;
    p.b[at] = cases[order[slot]].second;
  }
  return p;
}

float any_float(std::mt19937& rng) { return float_of(static_cast<std::uint32_t>(rng())); }
std::int32_t any_int(std::mt19937& rng) { return static_cast<std::int32_t>(rng()); }

// Values that stress each operation: zeros, subnormals, the normal range's edges,
// infinities, NaNs, powers of two and their neighbours.
std::vector<float> special_floats() {
  std::vector<float> v = {0.0f,
                          kDenormMin,
                          2 * kDenormMin,
                          3 * kDenormMin,
                          FLT_MIN - kDenormMin,
                          FLT_MIN,
                          0.75f,
                          1.0f,
                          std::nextafter(1.0f, 0.0f),
                          std::nextafter(1.0f, 2.0f),
                          1.5f,
                          2.0f,
                          3.0f,
                          10.0f,
                          FLT_MAX,
                          kInf,
                          kNaN,
                          float_of(0x7F800001u),
                          float_of(0x7FC12345u)};
  const std::size_t count = v.size();
  for (std::size_t i = 0; i < count; ++i) v.push_back(-v[i]);
  return v;
}

// The lanes store the quotient word of glibc's remquo (0 .. 8 with the sign). C asks
// only for the last three bits, and MinGW-w64's remquo stores 0 where glibc's stores
// 8: in the Windows build the C library checks those bits and the sign only (the
// scalar path takes glibc's steps itself, kernels/integer_test.cpp).
#if defined(_WIN32)
constexpr bool kCLibraryWordsAreGlibcs = false;
#else
constexpr bool kCLibraryWordsAreGlibcs = true;
#endif

// Counts and reports the failures of one (target, layout) run, at most ten.
class Failures {
 public:
  explicit Failures(std::string where) : where_(std::move(where)) {}
  template <class Message>
  void check(bool ok, Message message) {
    if (ok) return;
    if (++count_ <= 10) ADD_FAILURE() << where_ << ": " << message();
  }
  ~Failures() { EXPECT_EQ(count_, 0) << where_; }

 private:
  std::string where_;
  long count_ = 0;
};

std::string where(const Target* t, int layout) { return std::string(t->name) + ", " + kLayoutNames[layout]; }

// Every case of a row with a float and an int operand through every target and
// layout, against want(a, n).
template <class Want>
void check_float_int(int r, const Placed<float, std::int32_t>& p, Want want, const char* label) {
  for (const Target* t : runnable()) {
    for (int layout = 0; layout < kLayouts; ++layout) {
      std::vector<float> out(p.a.size(), 42.0f);
      run_layout(layout, p.quads, [&](std::size_t i, std::size_t q) {
        t->float_int[r](p.a.data() + i, p.b.data() + i, out.data() + i, q);
      });
      Failures failures(where(t, layout) + " " + label);
      for (std::size_t c = 0; c < p.at.size(); ++c) {
        const std::size_t i = p.at[c];
        const auto ok = same_value(want(p.a[i], p.b[i]), out[i]);
        failures.check(ok, [&] { return std::to_string(p.a[i]) + ", " + std::to_string(p.b[i]) + ": " + ok.message(); });
      }
    }
  }
}

// ------------------------------------------------------------------ scalb

TEST(VectorScalb, ExactlyRoundedAgainstTwoReferencesOverRandomAndExtremeInputs) {
  std::mt19937 rng(20240601);
  std::uniform_int_distribution<std::int32_t> near_range(-330, 330);
  const std::vector<std::int32_t> extreme_n = {
      INT_MIN, INT_MIN + 1, -1000, -321, -320, -300, -277, -254, -253, -150, -149,        -127,   -126,
      -1,      0,           1,     127,  128,  254,  277,  320,  321,  1000, INT_MAX - 1, INT_MAX};
  std::vector<std::pair<float, std::int32_t>> cases;
  for (float a : special_floats()) {
    for (std::int32_t n : extreme_n) cases.emplace_back(a, n);
  }
  for (int i = 0; i < 400000; ++i) cases.emplace_back(any_float(rng), i % 8 == 0 ? any_int(rng) : near_range(rng));
  const auto p = place(cases, rng, any_float, any_int);
  // ldexpf rounds once in float; scalbn is exact in double, then rounded once.
  check_float_int(row::kScalb, p, [](float a, std::int32_t n) { return std::ldexp(a, n); }, "against ldexpf");
  check_float_int(row::kScalb, p,
                  [](float a, std::int32_t n) { return static_cast<float>(std::scalbn(static_cast<double>(a), n)); },
                  "against scalbn in double");
}

TEST(VectorScalb, SubnormalResultsRoundHalfToEvenOnce) {
  // 1.5 · 2^-149 lies halfway between 1 and 2 times the smallest subnormal: even
  // gives 2; 2.5 · 2^-149 gives 2; 3 · 2^-150 = 1.5 · 2^-149 again; exactly half the
  // smallest subnormal ties to even, 0.
  const float a[4] = {1.5f, 2.5f, 3.0f, 1.0f};
  const std::int32_t n[4] = {-149, -149, -150, -150};
  const float want[4] = {2 * kDenormMin, 2 * kDenormMin, 2 * kDenormMin, 0.0f};
  for (const Target* t : runnable()) {
    float got[4];
    t->float_int[row::kScalb](a, n, got, 1);
    for (int l = 0; l < 4; ++l) EXPECT_TRUE(same_value(want[l], got[l])) << t->name << " lane " << l;
  }
}

// ------------------------------------------------------------------ ipow

float pow_reference(float a, std::int32_t n) {
  return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(n)));
}

// Small exponents (|n| <= 64) take a multiplication chain and larger ones the C
// library's pow; every case runs once among small and once among arbitrary junk
// exponents, so that no lane's way depends on its neighbours'.
TEST(VectorIpow, EqualsTheDoublePowRoundedToFloatForRandomAndExtremeInputs) {
  std::mt19937 rng(777);
  std::uniform_int_distribution<std::int32_t> small(-64, 64), near_one(-4000, 4000), big(-3000000, 3000000);
  const std::vector<std::int32_t> extreme_n = {
      INT_MIN, INT_MIN + 1, -16777217, -16777216, -16777215, -1025,    -150,     -149,        -65,    -64,
      -63,     -2,          -1,        0,         1,         2,        3,        63,          64,     65,
      127,     128,         149,       16777215,  16777216,  16777217, 16777219, INT_MAX - 1, INT_MAX};
  std::vector<std::pair<float, std::int32_t>> cases;
  for (float a : special_floats()) {
    for (std::int32_t n : extreme_n) cases.emplace_back(a, n);
  }
  // Powers of bases within a few thousand ulps of ±1 stay finite for huge
  // exponents, where the parity of an odd exponent above 2^24 decides the sign.
  for (int i = 0; i < 100000; ++i) {
    const float a = float_of(bits_of(1.0f) + static_cast<std::uint32_t>(near_one(rng)));
    const std::int32_t n = i % 3 == 0 ? big(rng) : i % 3 == 1 ? any_int(rng) : small(rng);
    cases.emplace_back(i % 4 < 2 ? a : -a, n);
  }
  for (int i = 0; i < 300000; ++i) cases.emplace_back(any_float(rng), small(rng));
  // Exact halfway cases: (1 + m·2^-12)^2 = 1 + m·2^-11 + m²·2^-24 has 25 significant
  // bits for odd m, so its double value sits exactly on a float rounding boundary.
  for (int m = 1; m < 4096; m += 2) cases.emplace_back(1.0f + static_cast<float>(m) * 0x1p-12f, 2);
  // Found by search (one pair in some 4·10^8): the chain's double rounds to another
  // float than pow's; only the recheck near rounding boundaries gives pow's.
  cases.emplace_back(0x1.9c577ap-1f, 60);
  cases.emplace_back(-0x1.9c577ap-1f, 60);
  const auto small_junk = [](std::mt19937& g) { return std::uniform_int_distribution<std::int32_t>(-64, 64)(g); };
  check_float_int(row::kIpow, place(cases, rng, any_float, small_junk), pow_reference, "among small exponents");
  check_float_int(row::kIpow, place(cases, rng, any_float, any_int), pow_reference, "among any exponents");
}

TEST(VectorIpow, SignsOfOddAndEvenExponentsAboveTwoToThe24) {
  // As a float, 2^24 + 1 becomes 2^24 (even); a lane must keep the exponent's
  // parity. Any base to the power 0 is 1.
  const float a[8] = {-1.0f, -1.0f, -0.0f, -kInf, kNaN, 0.0f, -kInf, 5.0f};
  const std::int32_t n[8] = {16777217, 16777216, 16777217, 16777217, 0, 0, 0, 0};
  const float want[8] = {-1.0f, 1.0f, -0.0f, -kInf, 1.0f, 1.0f, 1.0f, 1.0f};
  for (const Target* t : runnable()) {
    float got[8];
    t->float_int[row::kIpow](a, n, got, 2);
    for (int l = 0; l < 8; ++l) EXPECT_TRUE(same_value(want[l], got[l])) << t->name << " lane " << l;
  }
}

// ------------------------------------------------------------------ remquo

// The remainder equals the float remquo's (both are exact), and the quotient word is
// exactly the double remquo's, which the scalar paths store; the float remquo keeps
// the same sign and three lowest bits. An undefined remquo leaves the word 0.
TEST(VectorRemquo, RemainderAndQuotientWordsOfTheCLibrary) {
  std::mt19937 rng(4242);
  std::uniform_real_distribution<float> moderate(-1000.0f, 1000.0f);
  std::vector<std::pair<float, float>> cases;
  for (float a : special_floats()) {
    for (float b : special_floats()) cases.emplace_back(a, b);
  }
  for (int i = 0; i < 200000; ++i) {
    if (i % 2 == 0) {
      cases.emplace_back(any_float(rng), any_float(rng));
    } else {
      cases.emplace_back(moderate(rng), moderate(rng) / 64.0f);
    }
  }
  // Quotients of every size near ties: a = (q + 1/2) b and its neighbours.
  for (int i = 0; i < 20000; ++i) {
    const float b = std::ldexp(1.0f + static_cast<float>(rng() % 1024) / 1024.0f, static_cast<int>(rng() % 60) - 30);
    const float a = (static_cast<float>(rng() % 4096) + 0.5f) * b;
    cases.emplace_back(float_of(bits_of(a) + static_cast<std::uint32_t>(rng() % 3) - 1), i % 2 ? b : -b);
  }
  const auto p = place(cases, rng, any_float, any_float);
  for (const Target* t : runnable()) {
    for (int layout = 0; layout < kLayouts; ++layout) {
      std::vector<float> r(p.a.size(), 42.0f);
      std::vector<std::int32_t> q(p.a.size(), 0xDEAD);
      run_layout(layout, p.quads, [&](std::size_t i, std::size_t quads) {
        t->remainder_quotient(p.a.data() + i, p.b.data() + i, q.data() + i, r.data() + i, quads);
      });
      Failures failures(where(t, layout));
      for (std::size_t c = 0; c < p.at.size(); ++c) {
        const std::size_t i = p.at[c];
        const float a = p.a[i], b = p.b[i];
        int want_q = 0, float_q = 0;
        std::remquo(static_cast<double>(a), static_cast<double>(b), &want_q);
        const float want_r = std::remquo(a, b, &float_q);
        const auto ok = same_value(want_r, r[i]);
        // (A word of 0 from MinGW-w64 carries no sign.)
        const bool sign = (q[i] < 0) == (float_q < 0) || (!kCLibraryWordsAreGlibcs && float_q == 0);
        const bool low_bits = std::isnan(want_r) || (sign && (std::abs(q[i]) & 7) == (std::abs(float_q) & 7));
        failures.check(ok && (q[i] == want_q || !kCLibraryWordsAreGlibcs) && low_bits, [&] {
          return std::to_string(a) + " rem " + std::to_string(b) + ": " + ok.message() + ", quotient " +
                 std::to_string(q[i]) + " (double remquo " + std::to_string(want_q) + ", float " +
                 std::to_string(float_q) + ")";
        });
      }
    }
  }
}

TEST(VectorRemquo, SmallQuotientsInFullAlsoWithoutRemainders) {
  struct Case {
    float a, b, r;
    std::int32_t q;
  };
  const Case cases[] = {{7, 2, -1, 4}, {-7, 2, 1, -4}, {5, 3, -1, 2},  {10, 3, 1, 3},
                        {3, 3, 0, 1},  {-3, 3, -0.0f, -1}, {2.5f, 1, 0.5f, 2}, {3.5f, -1, -0.5f, -4}};
  float a[8], b[8];
  for (int l = 0; l < 8; ++l) {
    a[l] = cases[l].a;
    b[l] = cases[l].b;
  }
  for (const Target* t : runnable()) {
    float r[8];
    std::int32_t q[8], only_q[8];
    t->remainder_quotient(a, b, q, r, 2);
    t->remainder_quotient(a, b, only_q, nullptr, 2);
    for (int l = 0; l < 8; ++l) {
      EXPECT_TRUE(same_value(cases[l].r, r[l])) << t->name << " lane " << l;
      EXPECT_EQ(q[l], cases[l].q) << t->name << " lane " << l;
      EXPECT_EQ(only_q[l], cases[l].q) << t->name << " lane " << l;
    }
  }
}

// ------------------------------------------------------------------ classification and sign bit

// Every case of a row with a float in and a word out through every target and
// layout, against want(x).
template <class Want>
void check_float_word(int r, const std::vector<float>& values, std::mt19937& rng, Want want) {
  std::vector<std::pair<float, std::int32_t>> cases;
  for (float x : values) cases.emplace_back(x, 0);
  const auto p = place(cases, rng, any_float, any_int);
  for (const Target* t : runnable()) {
    for (int layout = 0; layout < 2 * kLayouts; ++layout) {  // the second round stores past the caches
      std::vector<std::int32_t> out(p.a.size(), -7);
      std::optional<jav::vec::StoresPastCaches> streaming;
      if (layout >= kLayouts) streaming.emplace();
      run_layout(layout % kLayouts, p.quads,
                 [&](std::size_t i, std::size_t q) { t->float_word[r](p.a.data() + i, out.data() + i, q); });
      streaming.reset();
      Failures failures(where(t, layout % kLayouts) + (layout >= kLayouts ? ", stores past the caches" : ""));
      for (std::size_t c = 0; c < p.at.size(); ++c) {
        const std::size_t i = p.at[c];
        const std::uint32_t want_word = want(p.a[i]);
        failures.check(static_cast<std::uint32_t>(out[i]) == want_word, [&] {
          return "bits " + std::to_string(bits_of(p.a[i])) + ": " + std::to_string(out[i]) + ", want " +
                 std::to_string(want_word);
        });
      }
    }
  }
}

TEST(VectorClassify, EverySpecialValueGetsTheCodeOfItsClass) {
  using namespace jav::vec;
  const struct {
    float x;
    std::uint32_t code;
  } cases[] = {
      {0.0f, kClassZero},
      {-0.0f, kClassZero},
      {kDenormMin, kClassSubnormal},
      {-kDenormMin, kClassSubnormal},
      {FLT_MIN - kDenormMin, kClassSubnormal},
      {FLT_MIN, kClassNormal},
      {-FLT_MIN, kClassNormal},
      {1.0f, kClassNormal},
      {-FLT_MAX, kClassNormal},
      {FLT_MAX, kClassNormal},
      {kInf, kClassInfinite},
      {-kInf, kClassInfinite},
      {kNaN, kClassNan},
      {-kNaN, kClassNan},
      {float_of(0x7F800001u), kClassNan},
      {float_of(0xFFFFFFFFu), kClassNan},
  };
  std::vector<float> values;
  for (const auto& c : cases) values.push_back(c.x);
  std::mt19937 rng(99);
  check_float_word(row::kClassify, values, rng, [&](float x) {
    for (const auto& c : cases) {
      if (bits_of(c.x) == bits_of(x)) return c.code;
    }
    return 0u;
  });
  const std::uint32_t codes[] = {kClassNan, kClassInfinite, kClassZero, kClassSubnormal, kClassNormal};
  for (int i = 0; i < 5; ++i) {
    for (int j = i + 1; j < 5; ++j) EXPECT_NE(codes[i], codes[j]);
  }
}

TEST(VectorClassify, AgreesWithFpclassifyOverRandomBits) {
  std::mt19937 rng(5);
  std::vector<float> values;
  for (int i = 0; i < 200000; ++i) {
    // Bias half the draws to the exponent field's ends, where the classes change.
    std::uint32_t b = static_cast<std::uint32_t>(rng());
    if (i % 2 == 0) b = (b & 0x807FFFFFu) | ((i % 4 == 0) ? 0u : 0x7F800000u);
    values.push_back(float_of(b));
  }
  check_float_word(row::kClassify, values, rng, [](float x) {
    const int c = std::fpclassify(x);
    return c == FP_NAN         ? jav::vec::kClassNan
           : c == FP_INFINITE  ? jav::vec::kClassInfinite
           : c == FP_ZERO      ? jav::vec::kClassZero
           : c == FP_SUBNORMAL ? jav::vec::kClassSubnormal
                               : jav::vec::kClassNormal;
  });
}

TEST(VectorSignbit, OneExactlyWhenTheSignBitIsSet) {
  std::mt19937 rng(6);
  std::vector<float> values = {-0.0f, -1.0f, -kInf, -kNaN, 0.0f, 1.0f, kInf, kNaN};
  for (int i = 0; i < 100000; ++i) values.push_back(any_float(rng));
  check_float_word(row::kSignbit, values, rng, [](float x) { return std::signbit(x) ? 1u : 0u; });
}

// ------------------------------------------------------------------ table lookup

TEST(VectorTableLookup, WordsAreUpperThenLowerHalvesCountedFromThePointer) {
  // long m holds upper half 100 + m and lower half 200 + m.
  std::vector<std::int64_t> table(6);
  for (std::size_t m = 0; m < table.size(); ++m) {
    table[m] = static_cast<std::int64_t>((std::uint64_t{100 + m} << 32) | (200 + m));
  }
  const auto* words = reinterpret_cast<const std::uint32_t*>(table.data());
  for (std::ptrdiff_t w = 0; w < 12; ++w) {
    EXPECT_EQ(jav::vec::table_word(words, w), (w % 2 == 0 ? 100u : 200u) + static_cast<std::uint32_t>(w / 2))
        << w;
  }
  // From word 4 (long 2), negative indices reach back to the table's start; the
  // second quad counts from word 8, four words further.
  const std::int32_t indices[8] = {-4, -1, 0, 7, -8, -3, 2, 3};
  const std::int32_t want[8] = {100, 201, 102, 205, 100, 202, 105, 205};
  // Upper and lower halves are bit-exact, sign bits included.
  const std::int64_t mixed[2] = {static_cast<std::int64_t>(0xFEDCBA9876543210u), -1};
  const std::int32_t halves[4] = {0, 1, 2, 3};
  for (const Target* t : runnable()) {
    std::int32_t got[8];
    t->table_lookup(indices, words + 4, got, 2);
    for (int l = 0; l < 8; ++l) EXPECT_EQ(got[l], want[l]) << t->name << " lane " << l;
    t->table_lookup(halves, reinterpret_cast<const std::uint32_t*>(mixed), got, 1);
    EXPECT_EQ(static_cast<std::uint32_t>(got[0]), 0xFEDCBA98u) << t->name;
    EXPECT_EQ(static_cast<std::uint32_t>(got[1]), 0x76543210u) << t->name;
    EXPECT_EQ(got[2], -1) << t->name;
    EXPECT_EQ(got[3], -1) << t->name;
  }
}

// Every quad reads from its own origin, four words past the one before, in every
// layout; the indices reach every word of the table, its first and last included.
TEST(VectorTableLookup, EveryQuadCountsFromItsOwnOrigin) {
  std::mt19937 rng(31);
  constexpr std::size_t kQuads = 4097;
  constexpr std::size_t kWords = 2 * 4 * kQuads;
  std::vector<std::int64_t> table(kWords / 2);
  for (auto& x : table) x = static_cast<std::int64_t>((std::uint64_t{rng()} << 32) | rng());
  const auto* words = reinterpret_cast<const std::uint32_t*>(table.data());
  std::vector<std::int32_t> indices(4 * kQuads);
  for (std::size_t k = 0; k < indices.size(); ++k) {
    const std::int64_t origin = static_cast<std::int64_t>(k / 4 * 4);
    const std::int64_t w = k % 97 == 0 ? 0 : k % 89 == 0 ? kWords - 1 : rng() % kWords;
    indices[k] = static_cast<std::int32_t>(w - origin);
  }
  for (const Target* t : runnable()) {
    for (int layout = 0; layout < kLayouts; ++layout) {
      std::vector<std::int32_t> out(indices.size(), 0);
      run_layout(layout, kQuads, [&](std::size_t i, std::size_t q) {
        t->table_lookup(indices.data() + i, words + i, out.data() + i, q);
      });
      Failures failures(where(t, layout));
      for (std::size_t k = 0; k < indices.size(); ++k) {
        const std::uint32_t want = jav::vec::table_word(words, static_cast<std::ptrdiff_t>(k / 4 * 4) + indices[k]);
        failures.check(static_cast<std::uint32_t>(out[k]) == want,
                       [&] { return "element " + std::to_string(k) + ", index " + std::to_string(indices[k]); });
      }
    }
  }
}

}  // namespace
