// Error of a float result in units in the last place of the exact value, the exact
// value given in double precision or better. Used by every accuracy measure of the
// library: the tests and the exhaustive tool (tools/accuracy).
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace jav::testing {

// Whether got differs from the exact value in kind: a NaN where the exact value is
// a number or the reverse, another value where it is infinite, or a zero of the
// other sign where it is zero. Such a result has an infinite error.
template <class Real>
bool special_mismatch(float got, Real exact) {
  if (std::isnan(exact) || std::isnan(got)) return std::isnan(exact) != std::isnan(got);
  if (std::isinf(exact)) return got != exact;
  if (exact == 0 && got == 0) return std::signbit(exact) != std::signbit(got);
  return false;
}

// |got - exact| in units of the spacing of the floats in the binade of exact
// (2^-149 below the normal range); infinite for a special mismatch. An infinite got
// counts as 2^128, the value past the largest float from which results round to
// infinity, and an exact value beyond it as 2^128 too: an overflow that rounds to
// infinity is exact, one from just below costs up to half an ULP.
template <class Real>
double ulp_error(float got, Real exact) {
  if (special_mismatch(got, exact)) return std::numeric_limits<double>::infinity();
  if (std::isnan(exact) || std::isinf(exact)) return 0;
  const Real top = std::ldexp(Real(1), 128);
  const Real g = std::isinf(got) ? std::copysign(top, Real(got)) : Real(got);
  if (std::fabs(exact) > top) exact = std::copysign(top, exact);
  const int e = exact == 0 ? -126 : std::clamp(std::ilogb(exact), -126, 127);
  return static_cast<double>(std::fabs(g - exact) / std::ldexp(Real(1), e - 23));
}

}  // namespace jav::testing
