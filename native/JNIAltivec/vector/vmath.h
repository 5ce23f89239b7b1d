// Vector math operations on four-lane float vectors. Every operation is lane-wise:
// lane i of the result depends only on lane i of the arguments, and the same input
// value gives the same result bits in every lane and on every CPU.
//
// The operations with a row in the targets' tables (vector/targets.h) run the vector
// function templates of vector/wide/ through the target this process uses: exp, log,
// sin, cos, tan, acos, atan, sinh, tanh, atan2 and the exact operations. The others
// come from SLEEF's 1-ULP variants (Sleef_*f4_u10), with a repair at each operation
// where SLEEF 3.5.1 strays beyond one ULP, overflows early or loses a sign
// (vector/accuracy_test.cpp and vector/vmath_test.cpp find these).
#pragma once

#include <sleef.h>

#include "vector/simd.h"
#include "vector/targets.h"

namespace jav::vec {

#if defined(JAV_X86)
using native4 = __m128;
using native2d = __m128d;
#elif defined(JAV_NEON)
using native4 = float32x4_t;
using native2d = float64x2_t;
#endif

// Double-precision lanes, for the steps that need more than single precision.
typedef double v2d __attribute__((vector_size(16)));
typedef double v4d __attribute__((vector_size(32)));
typedef std::int64_t v4l __attribute__((vector_size(32)));

inline native4 to_native(v4f v) { return reinterpret_cast<native4&>(v); }
inline v4f from_native(native4 v) { return reinterpret_cast<v4f&>(v); }

// ---------------------------------------------------------------- lane tools

inline constexpr std::uint32_t kSignBit = 0x80000000u;
inline constexpr std::uint32_t kMagnitude = 0x7fffffffu;

// Lane-wise choice: where mask is all ones, a; where it is zero, b.
inline v4u select(v4i mask, v4u a, v4u b) {
  const v4u m = reinterpret_cast<v4u&>(mask);
  return (a & m) | (b & ~m);
}
inline v4f select(v4i mask, v4f a, v4f b) { return from_bits(select(mask, bits(a), bits(b))); }

inline v4i as_int(v4u v) { return reinterpret_cast<v4i&>(v); }
inline v4u as_uint(v4i v) { return reinterpret_cast<v4u&>(v); }

inline v4d select(v4l mask, v4d a, v4d b) {
  const v4l r = (std::bit_cast<v4l>(a) & mask) | (std::bit_cast<v4l>(b) & ~mask);
  return std::bit_cast<v4d>(r);
}

// NaN lanes: all ones where x is NaN.
inline v4i is_nan(v4f x) { return x != x; }

// Is the mask set in any lane? Used only to skip work no lane needs: a lane's
// result never depends on whether the branch was taken.
inline bool any(v4i m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }
inline bool any(v4l m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }

inline v4d widen(v4f x) { return __builtin_convertvector(x, v4d); }
inline v4f narrow(v4d x) { return __builtin_convertvector(x, v4f); }

// Applies a SLEEF function of one or two native vectors.
template <auto F>
inline v4f sleef(v4f x) {
  return from_native(F(to_native(x)));
}
template <auto F>
inline v4f sleef(v4f a, v4f b) {
  return from_native(F(to_native(a), to_native(b)));
}
// Applies a SLEEF double-precision function (two lanes) to four double lanes.
template <auto F>
inline v4d sleef(v4d x) {
  const v2d lo = {x[0], x[1]}, hi = {x[2], x[3]};
  const v2d flo = std::bit_cast<v2d>(F(std::bit_cast<native2d>(lo)));
  const v2d fhi = std::bit_cast<v2d>(F(std::bit_cast<native2d>(hi)));
  return v4d{flo[0], flo[1], fhi[0], fhi[1]};
}

// ------------------------------------------------------------ exact operations

// One quad through a row of the target this process uses.
inline v4f through_row(row::Unary r, v4f x) {
  float in[kLanes], out[kLanes];
  store4(in, x);
  active_target().unary[r](in, out, 1);
  return load4(out);
}
inline v4f through_row(row::Binary r, v4f a, v4f b) {
  float x[kLanes], y[kLanes], out[kLanes];
  store4(x, a);
  store4(y, b);
  active_target().binary[r](x, y, out, 1);
  return load4(out);
}

// a / b: one IEEE 754 single-precision division per lane.
inline v4f vdivf(v4f a, v4f b) { return a / b; }

// |x|: the sign bit cleared, NaN payloads kept.
inline v4f vfabf(v4f x) { return from_bits(bits(x) & kMagnitude); }

// The magnitude of a with the sign bit of b (signed zeros and NaNs included).
inline v4f vcopysignf(v4f a, v4f b) {
  return from_bits((bits(a) & kMagnitude) | (bits(b) & kSignBit));
}

// Square root, correctly rounded.
inline v4f vsqrtf(v4f x) { return through_row(row::kSqrt, x); }
// The float adjacent to a in the direction of b (as std::nextafter).
inline v4f vnextafterf(v4f a, v4f b) { return through_row(row::kNextafter, a, b); }
// The unbiased binary exponent of x as a float (as std::logb).
inline v4f vlogbf(v4f x) { return through_row(row::kLogb, x); }
// 1 / sqrt(x): square root and division in double precision, one rounding to float.
inline v4f vrsqrtf(v4f x) { return through_row(row::kRsqrt, x); }
// The remainders with the quotient truncated (fmod) and rounded to nearest
// (remainder); exact.
inline v4f vfmodf(v4f a, v4f b) { return through_row(row::kFmod, a, b); }
inline v4f vremainderf(v4f a, v4f b) { return through_row(row::kRemainder, a, b); }

// ------------------------------------------------- transcendental operations
// Each lane within 1.0 ULP of the exact value (measured in vector/accuracy_test.cpp).

// Where SLEEF's float function strays beyond one ULP (named at each operation),
// those lanes take a formula that is exact to first order (tiny arguments) or go
// through SLEEF's double-precision function, rounded once to float.

// log(|x|) + ln 2 in double, rounded once: asinh and acosh of |x| >= 2^32, where
// the neglected 1 / (4 x^2) is below 2^-66 relative.
inline v4f log_of_twice(v4f x) {
  return narrow(sleef<Sleef_logd2_u10>(widen(vfabf(x))) + 0x1.62e42fefa39efp-1);
}

inline v4f vexpf(v4f x) { return through_row(row::kExp, x); }
inline v4f vexpm1f(v4f x) { return sleef<Sleef_expm1f4_u10>(x); }
inline v4f vlogf(v4f x) { return through_row(row::kLog, x); }

// SLEEF's log1pf overflows for x above about 2^126 and loses the sign of tiny
// negative x. log1p(x) = x to within x^2 / 2 (under 1/4 ULP for |x| < 2^-25), and
// log1p(x) = log(x) to within 1/x (under 2^-70 relative for x > 2^64).
inline v4f vlog1pf(v4f x) {
  v4f r = sleef<Sleef_log1pf4_u10>(x);
  r = select(vfabf(x) < splat(0x1p-25f), x, r);
  return select(x > splat(0x1p64f), vlogf(x), r);
}

inline v4f vsinf(v4f x) { return through_row(row::kSin, x); }
inline v4f vcosf(v4f x) { return through_row(row::kCos, x); }
inline v4f vtanf(v4f x) { return through_row(row::kTan, x); }
inline v4f vasinf(v4f x) { return sleef<Sleef_asinf4_u10>(x); }
inline v4f vacosf(v4f x) { return through_row(row::kAcos, x); }
inline v4f vatanf(v4f x) { return through_row(row::kAtan, x); }

// Odd functions that SLEEF rounds a little beyond one ULP for tiny x:
// asinh(x) = x - x^3/6 and atanh(x) = x + x^3/3. For |x| < 2^-12 the cubic term is
// under 1/3 ULP, so x itself is within the bound (and keeps the sign of tiny negative
// x, which SLEEF's asinhf loses).
inline v4i tiny_odd(v4f x) { return vfabf(x) < splat(0x1p-12f); }

// SLEEF's coshf overflows as soon as e^|x| does (|x| > 88.72), while
// e^|x| / 2 stays finite up to |x| = 89.41; from |x| > 88 (where e^-|x| is below
// 2^-250 relative) those lanes take e^|x| / 2 in double.
inline v4i exp_half_range(v4f x) { return vfabf(x) > splat(88.0f); }
inline v4f half_exp_magnitude(v4f x) {
  return narrow(sleef<Sleef_expd2_u10>(widen(vfabf(x))) * 0.5);
}

inline v4f vsinhf(v4f x) { return through_row(row::kSinh, x); }
inline v4f vcoshf(v4f x) {
  v4f r = sleef<Sleef_coshf4_u10>(x);
  const v4i large = exp_half_range(x);
  if (any(large)) r = select(large, half_exp_magnitude(x), r);
  return r;
}

inline v4f vtanhf(v4f x) { return through_row(row::kTanh, x); }
inline v4f vatanhf(v4f x) { return select(tiny_odd(x), x, sleef<Sleef_atanhf4_u10>(x)); }

// SLEEF's asinhf and acoshf overflow for |x| above 2^64 (they square x).
inline v4f vasinhf(v4f x) {
  v4f r = select(tiny_odd(x), x, sleef<Sleef_asinhf4_u10>(x));
  const v4i large = vfabf(x) >= splat(0x1p32f);
  if (any(large)) r = select(large, vcopysignf(log_of_twice(x), x), r);
  return r;
}
inline v4f vacoshf(v4f x) {
  v4f r = sleef<Sleef_acoshf4_u10>(x);
  const v4i large = x >= splat(0x1p32f);
  if (any(large)) r = select(large, log_of_twice(x), r);
  return r;
}

// atan2(a, b): a is the ordinate y, b the abscissa x.
inline v4f vatan2f(v4f a, v4f b) { return through_row(row::kAtan2, a, b); }
inline v4f vpowf(v4f a, v4f b) { return sleef<Sleef_powf4_u10>(a, b); }

}  // namespace jav::vec
