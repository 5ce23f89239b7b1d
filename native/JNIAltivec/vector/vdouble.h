// Two-lane double-precision vectors beside the four-lane float vectors: the
// widening of a quad into two halves, the rounding of two halves back into a quad,
// a double arc tangent, and the test that tells whether a double computed with a
// small error still rounds to the same float as the exact value would.
//
// A quad's lanes 0 and 1 are the low half, lanes 2 and 3 the high half. Every
// operation is lane-wise.
#pragma once

#include <sleef.h>

#include <bit>
#include <cstdint>

#include "vector/simd.h"

namespace jav {

typedef float v2f __attribute__((vector_size(8)));

inline v2d splat2(double x) { return v2d{x, x}; }

// Lanes 0, 1 and lanes 2, 3 of a quad, each widened to double (exact).
inline v2d widen_low(v4f v) { return __builtin_convertvector(__builtin_shufflevector(v, v, 0, 1), v2d); }
inline v2d widen_high(v4f v) { return __builtin_convertvector(__builtin_shufflevector(v, v, 2, 3), v2d); }

// Two halves rounded to float (round to nearest, as a scalar conversion does) and
// joined into one quad.
inline v4f narrow(v2d low, v2d high) {
  const v2f l = __builtin_convertvector(low, v2f), h = __builtin_convertvector(high, v2f);
  return __builtin_shufflevector(l, h, 0, 1, 2, 3);
}

namespace vec {

#if defined(JAV_X86)
using native2d = __m128d;
#elif defined(JAV_NEON)
using native2d = float64x2_t;
#endif

// The arc tangent in double, within 3.5 ulp (SLEEF's 3.5-ulp function: a reduction
// to [0, 1] and one polynomial, no lane-dependent branches).
inline v2d vatan(v2d x) {
  return std::bit_cast<v2d>(Sleef_atand2_u35(std::bit_cast<native2d>(x)));
}

// True (all ones) in the lanes of the quad narrow(low, high) whose float is settled:
// every double within |x| * 2^-44 of the lane's x rounds to the same float, bit for
// bit. Where a lane's x is an approximation within that distance of some exact
// value, the float of the exact value is then the lane's float. False for NaN, for
// infinities and zero (whose sign no relative distance settles), and where a float rounding
// boundary lies that close. The smallest normal double added to the distance keeps
// it from vanishing at zero, widens it nowhere else that matters, and keeps the
// arithmetic clear of subnormals.
inline v4i float_settled(v2d low, v2d high) {
  constexpr double kMargin = 0x1p-44, kFloor = 0x1p-1022;
  const v2d abs_low = std::bit_cast<v2d>(std::bit_cast<v2l>(low) & v2l{INT64_MAX, INT64_MAX});
  const v2d abs_high = std::bit_cast<v2d>(std::bit_cast<v2l>(high) & v2l{INT64_MAX, INT64_MAX});
  const v2d d_low = abs_low * splat2(kMargin) + splat2(kFloor);
  const v2d d_high = abs_high * splat2(kMargin) + splat2(kFloor);
  const v4f below = narrow(low - d_low, high - d_high), above = narrow(low + d_low, high + d_high);
  // Equal bit patterns (not equal values: -0 and +0 differ), and not NaN.
  return (bits(below) == bits(above)) & (below == below);
}

}  // namespace vec
}  // namespace jav
