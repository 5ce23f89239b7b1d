// The exactly reduced sine and cosine (the Windows build's sin and cos).
#include "vector/sincos.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "testing/float_bits.h"
#include "testing/xorshift.h"

namespace {

using jav::testing::doubles_apart;
using jav::vec::reduced_cos;
using jav::vec::reduced_sin;

// sin and cos correctly rounded (worked out to 1400 bits), where a reduction with a
// pi of 66 or 68 bits goes wrong: large arguments, a double next to a multiple of
// pi/2 (its cosine is 2^-61), the largest float and double.
TEST(ReducedSinCos, WithinAnUlpOfTheValueAtArgumentsThatNeedAnExactReduction) {
  struct Case {
    double x, sin, cos;
  };
  const Case cases[] = {
      {1e19, -0x1.daa805f702a5cp-1, -0x1.7fe7240949636p-2},
      {-1e19, 0x1.daa805f702a5cp-1, -0x1.7fe7240949636p-2},
      {1e22, -0x1.b453ab76bf397p-1, 0x1.0be2cef01c8f4p-1},
      {1e300, -0x1.a2c16b010e385p-1, -0x1.2699022adc4c1p-1},
      {1.7976931348623157e308, 0x1.452fc98b34e97p-8, -0x1.fffe62ecfab75p-1},
      {0x1p1023, 0x1.205248cbdb760p-1, -0x1.a719f26c232bfp-1},
      {3.4028234663852886e38, -0x1.0b33665089575p-1, 0x1.b4bf2c79bdfcep-1},
      {6381956970095103.0 * 0x1p797, 0x1.0000000000000p+0, -0x1.14ae72e6ba22fp-61},
      {1048576.0, 0x1.526ccb2fc8656p-2, 0x1.e33ada92fe2aep-1},
      {1e10, -0x1.f334c7896a4e3p-2, 0x1.bf098901c931ap-1},
      {355.0, -0x1.f9bd0307d1de3p-16, -0x1.fffffffc18e4cp-1},
      {3.141592653589793, 0x1.1a62633145c07p-53, -0x1.0000000000000p+0},
  };
  for (const Case& c : cases) {
    EXPECT_LE(doubles_apart(reduced_sin(c.x), c.sin), 1u) << "sin(" << c.x << ") = " << reduced_sin(c.x);
    EXPECT_LE(doubles_apart(reduced_cos(c.x), c.cos), 1u) << "cos(" << c.x << ") = " << reduced_cos(c.x);
  }
}

TEST(ReducedSinCos, SpecialValuesAsTheCFunctionsGiveThem) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(std::isnan(reduced_sin(kInf)) && std::isnan(reduced_sin(-kInf)));
  EXPECT_TRUE(std::isnan(reduced_cos(kInf)) && std::isnan(reduced_cos(-kInf)));
  EXPECT_TRUE(std::isnan(reduced_sin(std::nan(""))) && std::isnan(reduced_cos(std::nan(""))));
  EXPECT_TRUE(std::signbit(reduced_sin(-0.0)) && reduced_sin(-0.0) == 0.0);
  EXPECT_FALSE(std::signbit(reduced_sin(0.0)));
  EXPECT_EQ(reduced_cos(-0.0), 1.0);
  EXPECT_EQ(reduced_sin(0x1p-1074), 0x1p-1074);
  EXPECT_EQ(reduced_sin(-0x1p-30), -0x1p-30);
}

// Against glibc's sin and cos, which reduce exactly and stay within an ulp: random
// doubles of every exponent within two ulps of them (one each way), and the floats of
// the scalar paths, every 4099th, rounded to float: the same floats but for a few
// where the double lies next to a float's rounding boundary. Under Windows the C
// library's sin and cos are these functions, so there is nothing to compare with.
TEST(ReducedSinCos, AgreeWithAnExactlyReducingCLibrary) {
#if defined(_WIN32)
  GTEST_SKIP() << "the C library's sin and cos are these functions in the Windows build";
#else
  jav::testing::Xorshift rng(0x5EEDF00Du);
  std::uint64_t beyond = 0;
  for (int i = 0; i < 400000; ++i) {
    const std::uint64_t bits = (static_cast<std::uint64_t>(rng.next()) << 32) | rng.next();
    const double x = std::bit_cast<double>((bits & ~(std::uint64_t{0x7FF} << 52)) |
                                           (static_cast<std::uint64_t>(i % 0x7FF) << 52));
    if (doubles_apart(reduced_sin(x), std::sin(x)) > 2 || doubles_apart(reduced_cos(x), std::cos(x)) > 2) {
      if (++beyond <= 5) ADD_FAILURE() << "x = " << x << ": sin " << reduced_sin(x) << " cos " << reduced_cos(x);
    }
  }
  EXPECT_EQ(beyond, 0u);
  std::uint64_t floats_differ = 0, floats = 0;
  for (std::uint64_t b = 0; b < (std::uint64_t{1} << 32); b += 4099) {
    const float x = jav::testing::float_of(static_cast<std::uint32_t>(b));
    if (!std::isfinite(x)) continue;
    ++floats;
    const double d = x;
    floats_differ += static_cast<float>(reduced_sin(d)) != static_cast<float>(std::sin(d));
    floats_differ += static_cast<float>(reduced_cos(d)) != static_cast<float>(std::cos(d));
  }
  EXPECT_LE(floats_differ, 4u) << "of " << 2 * floats << " float results";
#endif
}

}  // namespace
