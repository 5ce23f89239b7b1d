// Error of a float result in units in the last place of the exact value, the exact
// value given in double precision (or better).
#pragma once

#include <cmath>
#include <limits>

namespace jav::testing {

// |got - exact| in ulps of exact as a float. Both NaN: 0; one NaN: infinity. A
// result beyond the float range counts as exact when got is the infinity of its sign.
inline double ulp_error(float got, double exact) {
  if (std::isnan(exact) || std::isnan(got)) {
    return std::isnan(exact) && std::isnan(got) ? 0.0 : std::numeric_limits<double>::infinity();
  }
  const double max = std::numeric_limits<float>::max();
  if (std::isinf(got)) {
    // got overflows: exact if exact lies beyond the largest float by at least half an ulp
    const double half_ulp = std::ldexp(1.0, 127 - 24);
    if (std::signbit(got) == std::signbit(exact) && std::fabs(exact) >= max + half_ulp) return 0.0;
    if (std::isinf(exact)) return std::numeric_limits<double>::infinity();
  }
  if (std::isinf(exact)) return std::isinf(got) && std::signbit(got) == std::signbit(exact) ? 0.0 : std::numeric_limits<double>::infinity();
  const double a = std::fabs(exact);
  int e = 0;
  std::frexp(a, &e);  // a = m * 2^e, m in [0.5, 1)
  const int exponent = (a == 0.0 ? -149 : e - 1);
  const double ulp = std::ldexp(1.0, (exponent < -126 ? -126 : exponent) - 23);
  return std::fabs(static_cast<double>(got) - exact) / ulp;
}

}  // namespace jav::testing
