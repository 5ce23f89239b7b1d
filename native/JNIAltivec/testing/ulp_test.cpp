// The ULP measure shared by the accuracy tests and the exhaustive tool.
#include "testing/ulp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using jav::testing::ulp_error;

TEST(UlpError, AgainstTheExactValue) {
  EXPECT_EQ(ulp_error(1.0f, 1.0), 0);
  EXPECT_DOUBLE_EQ(ulp_error(std::nextafter(1.0f, 2.0f), 1.0), 1.0);
  EXPECT_DOUBLE_EQ(ulp_error(1.0f, 1.0 + 0x1p-24), 0.5);
  // Subnormal results are measured in the smallest subnormal step.
  EXPECT_DOUBLE_EQ(ulp_error(0.0f, 0x1p-149), 1.0);
  EXPECT_TRUE(std::isinf(ulp_error(1.0f, std::nan(""))));
  EXPECT_TRUE(std::isinf(ulp_error(std::numeric_limits<float>::quiet_NaN(), 1.0)));
  EXPECT_TRUE(std::isinf(ulp_error(-0.0f, 0.0)));
  EXPECT_EQ(ulp_error(std::numeric_limits<float>::infinity(), INFINITY), 0);
  // An overflow to infinity of a value just past the largest float is within an ULP.
  EXPECT_LT(ulp_error(std::numeric_limits<float>::infinity(), 0x1.ffffffp127), 1.0);
  // Far beyond the range, infinity is the right result and the largest float one ULP off.
  EXPECT_EQ(ulp_error(std::numeric_limits<float>::infinity(), 4.7e49), 0);
  EXPECT_DOUBLE_EQ(ulp_error(-std::numeric_limits<float>::max(), -4.7e49), 1.0);
}

// A long double reference is measured the same way, and a zero of the right sign,
// or a NaN for a NaN, is no error.
TEST(UlpError, LongDoubleReferencesAndExactSpecials) {
  EXPECT_DOUBLE_EQ(ulp_error(1.0f, 1.0L + 0x1p-25L), 0.25);
  EXPECT_EQ(ulp_error(-0.0f, -0.0L), 0);
  EXPECT_EQ(ulp_error(std::numeric_limits<float>::quiet_NaN(), std::nanl("")), 0);
  EXPECT_TRUE(std::isinf(ulp_error(1.0f, static_cast<long double>(INFINITY))));
  EXPECT_TRUE(jav::testing::special_mismatch(0.0f, -0.0));
  EXPECT_FALSE(jav::testing::special_mismatch(0.0f, -0x1p-160));
}

}  // namespace
