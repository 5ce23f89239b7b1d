// The truncated remainder in double lanes, exact: the core of fmod and remainder
// (vector/wide/exact.cpp) and of remainder with quotient (vector/wide/integer.cpp).
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/RemainderCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#pragma once

#include <bit>
#include <limits>

#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET {

// x mod y (quotient truncated) for x, y >= 0 holding floats widened to double;
// lanes with x < y, y = 0, or x infinite or NaN are returned unchanged.
//
// Each step replaces x by x - q * y' with y' = y * 2^k, where k makes x / y' < 2^28,
// and q = trunc(x / y'), which is the true quotient or one above it (then the
// negative remainder gets y' back). Every step is exact in double: q * y' has at
// most 28 + 24 bits, and the remainder is a multiple of y's last bit below 2y'.
// Since y' is a multiple of y, x mod y is unchanged; each step removes at least
// 27 bits of x / y, so a float quotient (at most 2^277) takes at most 11 steps. A
// lane's steps depend only on its own operands: a lane that is done is left as it is
// while the others go on.
inline d4 remainder_truncated(d4 x, d4 y) {
  const d4 inf = d4{} + std::numeric_limits<double>::infinity();
  const d4 one = d4{} + 1.0;
  for (q4 active = (x >= y) & (y > 0) & (x < inf); any(active); active = (x >= y) & (y > 0) & (x < inf)) {
    const q4 ex = std::bit_cast<q4>(x) >> 52, ey = std::bit_cast<q4>(y) >> 52;
    q4 k = ex - ey - 27;
    k &= k > 0;  // masks are all ones where true
    const d4 scaled = select(active, y * std::bit_cast<d4>((k + 1023) << 52), one);
    const d4 quotient = select(active, x, d4{}) / scaled;  // at most 2^28 in active lanes
    const d4 q = __builtin_convertvector(__builtin_convertvector(quotient, i4), d4);
    d4 r = x - q * scaled;
    r = select(r < 0, r + scaled, r);
    x = select(active, r, x);
  }
  return x;
}

}  // namespace jav::wide::inline JAV_TARGET
