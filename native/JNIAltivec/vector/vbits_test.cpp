// The lane operations with integer operands or results, each lane against an
// independent reference, with the input in a random lane and junk in the others.
#include "vector/vbits.h"
#include "testing/float_bits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using jav::testing::bits_of;
using jav::testing::float_of;

using jav::v4f;
using jav::v4i;
using jav::v4u;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kDenormMin = std::numeric_limits<float>::denorm_min();

// Equal as the same value: identical bits, or both NaN.
::testing::AssertionResult same_value(float want, float got) {
  if (bits_of(want) == bits_of(got) || (std::isnan(want) && std::isnan(got))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "want " << want << " (0x" << std::hex << bits_of(want) << "), got "
                                       << got << " (0x" << bits_of(got) << ")";
}

// Places (a, n) in a random lane of two vectors whose other lanes hold junk.
class Lanes {
 public:
  explicit Lanes(std::uint32_t seed) : rng_(seed) {}
  // Junk exponents are drawn from [-limit, limit].
  void junk_exponents_up_to(std::int32_t limit) {
    junk_n_ = std::uniform_int_distribution<std::int32_t>(-limit, limit);
  }
  int place(float a, std::int32_t n, v4f& va, v4i& vn) {
    for (int l = 0; l < 4; ++l) {
      va[l] = float_of(word_(rng_));
      vn[l] = junk_n_(rng_);
    }
    const int lane = lane_(rng_);
    va[lane] = a;
    vn[lane] = n;
    return lane;
  }
  int place(float a, float b, v4f& va, v4f& vb) {
    v4i unused;
    const int lane = place(a, 0, va, unused);
    for (int l = 0; l < 4; ++l) vb[l] = float_of(word_(rng_));
    vb[lane] = b;
    return lane;
  }
  std::mt19937& rng() { return rng_; }

 private:
  std::mt19937 rng_;
  std::uniform_int_distribution<std::uint32_t> word_;
  std::uniform_int_distribution<int> lane_{0, 3};
  std::uniform_int_distribution<std::int32_t> junk_n_{INT_MIN, INT_MAX};
};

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

// ------------------------------------------------------------------ scalb

TEST(VectorScalb, ExactlyRoundedAgainstTwoReferencesOverRandomAndExtremeInputs) {
  Lanes lanes(20240601);
  std::uniform_int_distribution<std::uint32_t> any_bits;
  std::uniform_int_distribution<std::int32_t> near_range(-330, 330), any_int(INT_MIN, INT_MAX);
  const std::vector<std::int32_t> extreme_n = {
      INT_MIN, INT_MIN + 1, -1000, -321, -320, -300, -277, -254, -253, -150, -149,        -127,   -126,
      -1,      0,           1,     127,  128,  254,  277,  320,  321,  1000, INT_MAX - 1, INT_MAX};
  std::vector<std::pair<float, std::int32_t>> cases;
  for (float a : special_floats()) {
    for (std::int32_t n : extreme_n) cases.emplace_back(a, n);
  }
  for (int i = 0; i < 400000; ++i) {
    const float a = float_of(any_bits(lanes.rng()));
    cases.emplace_back(a, i % 8 == 0 ? any_int(lanes.rng()) : near_range(lanes.rng()));
  }
  long mismatches = 0;
  for (auto [a, n] : cases) {
    v4f va;
    v4i vn;
    const int lane = lanes.place(a, n, va, vn);
    const float got = jav::vec::vscalbf(va, vn)[lane];
    // ldexpf rounds once in float; scalbn is exact in double, then rounded once.
    const float by_float = std::ldexp(a, n);
    const float by_double = static_cast<float>(std::scalbn(static_cast<double>(a), n));
    const bool ok = same_value(by_float, got) && same_value(by_double, got);
    mismatches += ok ? 0 : 1;
    if (!ok) ADD_FAILURE() << a << " * 2^" << n << ": " << same_value(by_float, got).message();
    if (mismatches > 10) break;
  }
  EXPECT_EQ(mismatches, 0) << "worst error: nonzero ulps in " << mismatches << " lanes";
}

TEST(VectorScalb, SubnormalResultsRoundHalfToEvenOnce) {
  // 1.5 · 2^-149 lies halfway between 1 and 2 times the smallest subnormal: even
  // gives 2; 2.5 · 2^-149 gives 2; 3 · 2^-150 = 1.5 · 2^-149 again.
  const v4f a = {1.5f, 2.5f, 3.0f, 1.0f};
  const v4i n = {-149, -149, -150, -150};
  const v4f got = jav::vec::vscalbf(a, n);
  EXPECT_TRUE(same_value(2 * kDenormMin, got[0]));
  EXPECT_TRUE(same_value(2 * kDenormMin, got[1]));
  EXPECT_TRUE(same_value(2 * kDenormMin, got[2]));
  EXPECT_TRUE(same_value(0.0f, got[3]));  // exactly half the smallest subnormal: ties to even, 0
}

// ------------------------------------------------------------------ ipow

float pow_reference(float a, std::int32_t n) {
  return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(n)));
}

// Small exponents (|n| <= 64) take a multiplication chain and larger ones the C
// library's pow, for each pair of lanes; junk exponents in the other lanes decide which, so
// every case runs once with small and once with arbitrary junk.
TEST(VectorIpow, EqualsTheDoublePowRoundedToFloatForRandomAndExtremeInputs) {
  Lanes lanes(777);
  std::uniform_int_distribution<std::uint32_t> any_bits;
  std::uniform_int_distribution<std::int32_t> small(-64, 64), any_int(INT_MIN, INT_MAX);
  std::uniform_int_distribution<std::int32_t> near_one(-4000, 4000), big(-3000000, 3000000);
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
    const float a = float_of(bits_of(1.0f) + static_cast<std::uint32_t>(near_one(lanes.rng())));
    const std::int32_t n = i % 3 == 0   ? big(lanes.rng())
                           : i % 3 == 1 ? any_int(lanes.rng())
                                        : small(lanes.rng());
    cases.emplace_back(i % 4 < 2 ? a : -a, n);
  }
  for (int i = 0; i < 300000; ++i) cases.emplace_back(float_of(any_bits(lanes.rng())), small(lanes.rng()));
  // Exact halfway cases: (1 + m·2^-12)^2 = 1 + m·2^-11 + m²·2^-24 has 25 significant
  // bits for odd m, so its double value sits exactly on a float rounding boundary.
  for (int m = 1; m < 4096; m += 2) cases.emplace_back(1.0f + static_cast<float>(m) * 0x1p-12f, 2);
  for (std::int32_t junk : {64, INT_MAX}) {
    lanes.junk_exponents_up_to(junk);
    long mismatches = 0;
    for (auto [a, n] : cases) {
      v4f va;
      v4i vn;
      const int lane = lanes.place(a, n, va, vn);
      const float got = jav::vec::vipowf(va, vn)[lane];
      const auto ok = same_value(pow_reference(a, n), got);
      if (!ok) {
        ++mismatches;
        ADD_FAILURE() << a << " ^ " << n << " (junk exponents up to " << junk << "): " << ok.message();
        if (mismatches > 10) break;
      }
    }
    EXPECT_EQ(mismatches, 0) << "junk exponents up to " << junk;
  }
}

TEST(VectorIpow, SignsOfOddAndEvenExponentsAboveTwoToThe24) {
  // As a float, 2^24 + 1 becomes 2^24 (even); a lane must keep the exponent's parity.
  const v4f a = {-1.0f, -1.0f, -0.0f, -kInf};
  const v4i n = {16777217, 16777216, 16777217, 16777217};
  const v4f got = jav::vec::vipowf(a, n);
  EXPECT_TRUE(same_value(-1.0f, got[0]));
  EXPECT_TRUE(same_value(1.0f, got[1]));
  EXPECT_TRUE(same_value(-0.0f, got[2]));
  EXPECT_TRUE(same_value(-kInf, got[3]));
  const v4f zero_power = jav::vec::vipowf(v4f{kNaN, 0.0f, -kInf, 5.0f}, v4i{0, 0, 0, 0});
  for (int l = 0; l < 4; ++l) EXPECT_TRUE(same_value(1.0f, zero_power[l])) << l;
}

// ------------------------------------------------------------------ remquo

TEST(VectorRemquo, RemainderAndQuotientBitsAgreeWithTheFloatRemquo) {
  Lanes lanes(4242);
  std::uniform_int_distribution<std::uint32_t> any_bits;
  std::uniform_real_distribution<float> moderate(-1000.0f, 1000.0f);
  std::vector<std::pair<float, float>> cases;
  for (float a : special_floats()) {
    for (float b : special_floats()) cases.emplace_back(a, b);
  }
  for (int i = 0; i < 200000; ++i) {
    if (i % 2 == 0) {
      cases.emplace_back(float_of(any_bits(lanes.rng())), float_of(any_bits(lanes.rng())));
    } else {
      cases.emplace_back(moderate(lanes.rng()), moderate(lanes.rng()) / 64.0f);
    }
  }
  long mismatches = 0;
  for (auto [a, b] : cases) {
    v4f va, vb;
    const int lane = lanes.place(a, b, va, vb);
    std::uint32_t q[4] = {0xDEAD, 0xDEAD, 0xDEAD, 0xDEAD};
    const float r = jav::vec::vremquof(va, vb, q)[lane];
    int want_q = 0;
    const float want_r = std::remquo(a, b, &want_q);
    const auto ok = same_value(want_r, r);
    const std::int32_t got_q = static_cast<std::int32_t>(q[lane]);
    // Both keep the sign and at least the three lowest bits of the integral quotient.
    const bool quotient_ok = std::isnan(want_r) ||
                             ((got_q < 0) == (want_q < 0) && (std::abs(got_q) & 7) == (std::abs(want_q) & 7));
    if (!ok || !quotient_ok) {
      ++mismatches;
      ADD_FAILURE() << a << " rem " << b << ": " << ok.message() << " quotient " << got_q << " vs " << want_q;
      if (mismatches > 10) break;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(VectorRemquo, SmallQuotientsInFull) {
  struct Case {
    float a, b, r;
    std::int32_t q;
  };
  const Case cases[] = {{7, 2, -1, 4}, {-7, 2, 1, -4}, {5, 3, -1, 2}, {10, 3, 1, 3}};
  v4f a, b;
  for (int l = 0; l < 4; ++l) {
    a[l] = cases[l].a;
    b[l] = cases[l].b;
  }
  std::uint32_t q[4];
  const v4f r = jav::vec::vremquof(a, b, q);
  for (int l = 0; l < 4; ++l) {
    EXPECT_EQ(r[l], cases[l].r) << l;
    EXPECT_EQ(static_cast<std::int32_t>(q[l]), cases[l].q) << l;
  }
}

// ------------------------------------------------------------------ classification and sign bit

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
  Lanes lanes(99);
  for (const auto& c : cases) {
    v4f va;
    v4i unused;
    const int lane = lanes.place(c.x, 0, va, unused);
    EXPECT_EQ(vclassifyf(va)[lane], c.code) << c.x << " 0x" << std::hex << bits_of(c.x);
  }
  const std::uint32_t codes[] = {kClassNan, kClassInfinite, kClassZero, kClassSubnormal, kClassNormal};
  for (int i = 0; i < 5; ++i) {
    for (int j = i + 1; j < 5; ++j) EXPECT_NE(codes[i], codes[j]);
  }
}

TEST(VectorClassify, AgreesWithFpclassifyOverRandomBits) {
  Lanes lanes(5);
  std::uniform_int_distribution<std::uint32_t> any_bits;
  for (int i = 0; i < 200000; ++i) {
    // Bias half the draws to the exponent field's ends, where the classes change.
    std::uint32_t b = any_bits(lanes.rng());
    if (i % 2 == 0) b = (b & 0x807FFFFFu) | ((i % 4 == 0) ? 0u : 0x7F800000u);
    const float x = float_of(b);
    v4f va;
    v4i unused;
    const int lane = lanes.place(x, 0, va, unused);
    const int c = std::fpclassify(x);
    const std::uint32_t want = c == FP_NAN         ? jav::vec::kClassNan
                               : c == FP_INFINITE  ? jav::vec::kClassInfinite
                               : c == FP_ZERO      ? jav::vec::kClassZero
                               : c == FP_SUBNORMAL ? jav::vec::kClassSubnormal
                                                   : jav::vec::kClassNormal;
    ASSERT_EQ(jav::vec::vclassifyf(va)[lane], want) << "0x" << std::hex << b;
  }
}

TEST(VectorSignbit, OneExactlyWhenTheSignBitIsSet) {
  const v4f negative = {-0.0f, -1.0f, -kInf, -kNaN};
  const v4f positive = {0.0f, 1.0f, kInf, kNaN};
  const v4u one = {1, 1, 1, 1}, zero = {0, 0, 0, 0};
  const v4u got_negative = jav::vec::vsignbitf(negative), got_positive = jav::vec::vsignbitf(positive);
  for (int l = 0; l < 4; ++l) {
    EXPECT_EQ(got_negative[l], one[l]) << l;
    EXPECT_EQ(got_positive[l], zero[l]) << l;
  }
  Lanes lanes(6);
  std::uniform_int_distribution<std::uint32_t> any_bits;
  for (int i = 0; i < 100000; ++i) {
    const float x = float_of(any_bits(lanes.rng()));
    v4f va;
    v4i unused;
    const int lane = lanes.place(x, 0, va, unused);
    ASSERT_EQ(jav::vec::vsignbitf(va)[lane], std::signbit(x) ? 1u : 0u);
  }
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
  // From word 4 (long 2), negative indices reach back to the table's start.
  const v4u got = jav::vec::vtablelookup(v4i{-4, -1, 0, 7}, words + 4);
  const v4u want = {100, 201, 102, 205};
  for (int l = 0; l < 4; ++l) EXPECT_EQ(got[l], want[l]) << l;
  // Upper and lower halves are bit-exact, sign bits included.
  const std::int64_t mixed[2] = {static_cast<std::int64_t>(0xFEDCBA9876543210u), -1};
  const v4u halves = jav::vec::vtablelookup(v4i{0, 1, 2, 3}, reinterpret_cast<const std::uint32_t*>(mixed));
  EXPECT_EQ(halves[0], 0xFEDCBA98u);
  EXPECT_EQ(halves[1], 0x76543210u);
  EXPECT_EQ(halves[2], 0xFFFFFFFFu);
  EXPECT_EQ(halves[3], 0xFFFFFFFFu);
}

}  // namespace
