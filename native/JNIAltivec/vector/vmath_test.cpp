// Lanes of the vector operations: independent and deterministic (an input gives
// the same result bits in whatever lane it stands, whatever the other lanes hold),
// and the exact operations on the values where they are easy to get wrong.
#include "vector/vmath.h"
#include "testing/float_bits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using jav::testing::bits_of;
using jav::testing::float_of;

using jav::v4f;
namespace vec = jav::vec;

// One row of the table under test. Exactly one of the two pointers is set and the other is null;
// the test tells the arity from whether unary is null.
struct Operation {
  const char* name;
  v4f (*unary)(v4f);
  v4f (*binary)(v4f, v4f);
};

// GoogleTest prints a parameter through this operator, so a failure shows the operation's name
// instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Operation& op) { return os << op.name; }

// Every line of vector/operations.h.
#define JAV_UNARY_OPERATION_(name, ...) {"v" #name "f", vec::v##name##f, nullptr},
#define JAV_BINARY_OPERATION_(name, ...) {"v" #name "f", nullptr, vec::v##name##f},
// Each row macro ends in a comma, so the unary and binary lists join into one initializer with
// nothing between them.
const Operation kOperations[] = {JAV_UNARY_OPERATIONS(JAV_UNARY_OPERATION_) JAV_BINARY_OPERATIONS(JAV_BINARY_OPERATION_)};
#undef JAV_UNARY_OPERATION_
#undef JAV_BINARY_OPERATION_

// Each instance runs one row of kOperations, so a mismatch in one operation does not stop the
// others from being checked.
class LaneIndependence : public testing::TestWithParam<Operation> {};

// Operands: random bit patterns (every class of float, and the ranges where an
// operation takes another formula), values of moderate size, where most results
// are ordinary numbers, and values up to a few hundred, across the bounds where
// SLEEF's argument reduction changes (e.g. 125 for the sine) and exp overflows.
float operand(std::mt19937& rng) {
  // A default-constructed distribution spans 0 to the largest 32-bit value, so NaNs, infinities
  // and subnormals come up too.
  std::uniform_int_distribution<std::uint32_t> any_bits;
  std::uniform_real_distribution<float> moderate(-4.0f, 4.0f);
  std::uniform_real_distribution<float> hundreds(-300.0f, 300.0f);
  switch (rng() % 3) {
    case 0:
      return float_of(any_bits(rng));
    case 1:
      return moderate(rng);
    default:
      return hundreds(rng);
  }
}

TEST_P(LaneIndependence, AnInputGivesTheSameBitsInEveryLaneWhateverTheOthersHold) {
  const Operation& op = GetParam();
  // The fixed seed makes a failing trial repeat on the next run.
  std::mt19937 rng(98765);
  std::uniform_int_distribution<int> any_lane(0, 3);
  // A unary operation ignores b, but b is drawn for it all the same.
  auto apply = [&](v4f a, v4f b) { return op.unary != nullptr ? op.unary(a) : op.binary(a, b); };
  for (int trial = 0; trial < 100000; ++trial) {
    const float a = operand(rng), b = operand(rng);
    // Reference: the input in lane 0, the other lanes zero.
    const float want = apply(v4f{a, 0, 0, 0}, v4f{b, 1, 1, 1})[0];
    v4f va, vb;
    // All four lanes are filled first, then one is overwritten with the operand whose reference
    // result is known.
    for (int l = 0; l < 4; ++l) {
      va[l] = operand(rng);
      vb[l] = operand(rng);
    }
    const int lane = any_lane(rng);
    va[lane] = a;
    vb[lane] = b;
    const float got = apply(va, vb)[lane];
    // Comparing bits makes a zero of the other sign or a NaN with another payload count as a
    // difference, and lets equal NaNs pass.
    ASSERT_EQ(bits_of(got), bits_of(want))
        << op.name << "(" << a << ", " << b << ") in lane " << lane << " beside " << va[0] << " "
        << va[1] << " " << va[2] << " " << va[3];
  }
}

// The operation's name becomes the test's suffix, so names have to be unique and valid in an
// identifier.
INSTANTIATE_TEST_SUITE_P(EveryOperation, LaneIndependence, testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------- exact operations

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
constexpr float kMax = std::numeric_limits<float>::max();

struct Case {
  float a, b, want;
};

// Bitwise equality, any NaN for a NaN.
void expect_lanes(const char* name, v4f (*op)(v4f, v4f), const Case& c) {
  // Both operands fill all lanes but only lane 0 is read; LaneIndependence covers the other lanes.
  const float got = op(jav::splat(c.a), jav::splat(c.b))[0];
  if (std::isnan(c.want)) {
    EXPECT_TRUE(std::isnan(got)) << name << "(" << c.a << ", " << c.b << ") = " << got;
  } else {
    EXPECT_EQ(bits_of(got), bits_of(c.want))
        << name << "(" << c.a << ", " << c.b << ") = " << got << ", want " << c.want;
  }
}

TEST(VectorNextafter, StepsThroughZeroSubnormalsAndInfinity) {
  // Below 1 the floats lie twice as dense, so the step down is 2^-24 and the step up 2^-23. Equal
  // operands give the second one, which shows in the sign of zero: (0, -0) gives -0.
  const Case cases[] = {
      {1.0f, 2.0f, 1.0f + 0x1p-23f},
      {1.0f, 0.0f, 1.0f - 0x1p-24f},
      {0.0f, 1.0f, kTiny},
      {0.0f, -1.0f, -kTiny},
      {-0.0f, 1.0f, kTiny},
      {kTiny, 0.0f, 0.0f},
      {-kTiny, 0.0f, -0.0f},
      {-kTiny, -1.0f, -2 * kTiny},
      {0x1p-126f, 0.0f, float_of(0x007fffff)},
      {kMax, kInf, kInf},
      {kInf, 0.0f, kMax},
      {-kInf, 0.0f, -kMax},
      {2.0f, 2.0f, 2.0f},
      {0.0f, -0.0f, -0.0f},
      {-0.0f, 0.0f, 0.0f},
      {kNaN, 1.0f, kNaN},
      {1.0f, kNaN, kNaN},
  };
  for (const Case& c : cases) expect_lanes("vnextafterf", vec::vnextafterf, c);
}

TEST(VectorCopysign, TakesTheSignBitOfZerosAndNaNs) {
  const Case cases[] = {
      {3.0f, -0.0f, -3.0f}, {-3.0f, 0.0f, 3.0f},  {-0.0f, 1.0f, 0.0f},
      {kInf, -1.0f, -kInf}, {2.0f, -kNaN, -2.0f}, {-2.0f, kNaN, 2.0f},
  };
  for (const Case& c : cases) expect_lanes("vcopysignf", vec::vcopysignf, c);
  // expect_lanes accepts any NaN, so the sign put on a NaN magnitude needs its own check.
  const float nan_magnitude = vec::vcopysignf(jav::splat(-kNaN), jav::splat(1.0f))[0];
  EXPECT_TRUE(std::isnan(nan_magnitude) && !std::signbit(nan_magnitude));
}

TEST(VectorRemainders, TruncatedAndRoundedQuotientsOnTiesSubnormalsAndHugeQuotients) {
  const Case fmod_cases[] = {
      {7.0f, 2.0f, 1.0f},   {5.0f, 3.0f, 2.0f},   {-7.0f, 2.0f, -1.0f}, {7.0f, -2.0f, 1.0f},
      {-4.0f, 2.0f, -0.0f}, {kMax, kTiny, 0.0f},  {kMax, 11.0f, 9.0f},  {0x1.8p-148f, kTiny, 0.0f},
      {3.0f, kInf, 3.0f},   {-0.0f, 5.0f, -0.0f}, {1.0f, 0.0f, kNaN},   {kInf, 2.0f, kNaN},
      {kNaN, 2.0f, kNaN},   {2.0f, kNaN, kNaN},
  };
  // The result keeps the dividend's sign, even at zero: (-4, 2) gives -0. For (kMax, 11), kMax is
  // 2^128 - 2^104, which is 3 - 5 = -2 modulo 11, hence 9.
  for (const Case& c : fmod_cases) expect_lanes("vfmodf", vec::vfmodf, c);
  const Case remainder_cases[] = {
      {7.0f, 2.0f, -1.0f},  {5.0f, 3.0f, -1.0f}, {5.0f, 2.0f, 1.0f},   {-7.0f, 2.0f, 1.0f},
      {-4.0f, 2.0f, -0.0f}, {3.0f, 2.0f, -1.0f}, {kMax, 11.0f, -2.0f}, {0x1.8p-148f, kTiny, 0.0f},
      {3.0f, kInf, 3.0f},   {1.0f, 0.0f, kNaN},  {-kInf, 2.0f, kNaN},  {kNaN, 2.0f, kNaN},
  };
  // The quotient rounds to nearest, ties to even: 7/2 = 3.5 goes to 4 and leaves -1, while 5/2 =
  // 2.5 goes to 2 and leaves 1. For (kMax, 11) the nearer multiple lies above, hence -2 instead of
  // 9.
  for (const Case& c : remainder_cases) expect_lanes("vremainderf", vec::vremainderf, c);
}

TEST(VectorBinaryExponent, CountsSubnormalsAndMapsZerosAndInfinities) {
  const float inputs[] = {1.0f, 0.75f, -1024.5f, kTiny, float_of(0x007fffff), 0x1p-126f, kMax,
                          0.0f, -0.0f, kInf,     -kInf};
  // Matched to inputs by index. The exponent is that of the normalized value: 0.75 is 1.5 * 2^-1,
  // giving -1, and the largest subnormal lies just under 2^-126, giving -127.
  const float wants[] = {0.0f,   -1.0f, 10.0f, -149.0f, -127.0f, -126.0f,
                         127.0f, -kInf, -kInf, kInf,    kInf};
  for (std::size_t i = 0; i < std::size(inputs); ++i) {
    EXPECT_EQ(vec::vlogbf(jav::splat(inputs[i]))[0], wants[i]) << "logb(" << inputs[i] << ")";
  }
  // NaN compares unequal to itself, so it can't be a row of the tables above.
  EXPECT_TRUE(std::isnan(vec::vlogbf(jav::splat(kNaN))[0]));
}

TEST(VectorReciprocalSquareRoot, SpecialValues) {
  const float inputs[] = {0.0f, -0.0f, kInf, -1.0f, 4.0f, 0x1p-148f};
  // The subnormal 2^-148 has the exact root 2^-74, so its reciprocal is exactly 2^74. Negative
  // zero gives negative infinity, unlike -1, which gives NaN.
  const float wants[] = {kInf, -kInf, 0.0f, kNaN, 0.5f, 0x1p74f};
  for (std::size_t i = 0; i < std::size(inputs); ++i) {
    const float got = vec::vrsqrtf(jav::splat(inputs[i]))[0];
    if (std::isnan(wants[i])) {
      EXPECT_TRUE(std::isnan(got)) << inputs[i];
    } else {
      EXPECT_EQ(bits_of(got), bits_of(wants[i])) << "rsqrt(" << inputs[i] << ")";
    }
  }
}

}  // namespace
