// A float result checked against the double result of the C function it stands for:
// where C's double result is itself a float (zeros with their signs, infinities, exact
// values such as 1 or 3^2, tiny inputs returned as they are) the bits must be the same,
// a NaN must be a NaN, and elsewhere the result must be within one ulp.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "testing/ulp.h"

namespace jav::testing {

// "name(x)" or "name(x, y)" with the arguments to nine digits, for the messages.
inline std::string call_text(const char* name, float x) {
  char text[96];
  std::snprintf(text, sizeof text, "%s(%.9g)", name, static_cast<double>(x));
  return text;
}
inline std::string call_text(const char* name, float x, float y) {
  char text[128];
  std::snprintf(text, sizeof text, "%s(%.9g, %.9g)", name, static_cast<double>(x), static_cast<double>(y));
  return text;
}

inline void expect_as_c(float got, double exact, const std::string& what) {
  const float expected = static_cast<float>(exact);
  if (std::isnan(exact)) {
    EXPECT_TRUE(std::isnan(got)) << what << " = " << got;
  } else if (static_cast<double>(expected) == exact || std::isinf(expected)) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected))
        << what << " = " << got << ", expected " << expected;
  } else {
    EXPECT_LE(ulp_error(got, exact), 1.0) << what << " = " << got;
  }
}

}  // namespace jav::testing
