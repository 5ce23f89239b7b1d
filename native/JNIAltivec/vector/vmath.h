// Vector math operations on four-lane float vectors. Every operation is lane-wise:
// lane i of the result depends only on lane i of the arguments, and the same input
// value gives the same result bits in every lane.
//
// Transcendental functions come from SLEEF's 1-ULP variants (Sleef_*f4_u10), with a
// repair at each operation where SLEEF 3.5.1 strays beyond one ULP, overflows early,
// loses a sign or lets one lane change another's last bit (vector/accuracy_test.cpp
// and vector/vmath_test.cpp find these). Written here: the exact bit work (absolute
// value, sign transfer, next float, binary exponent), fmod and remainder (SLEEF's
// give NaN for subnormal divisors), and the reciprocal square root, which in single
// precision would round twice (square root, then division).
#pragma once

#include <sleef.h>

#include "vector/simd.h"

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

// a / b: one IEEE 754 single-precision division per lane.
inline v4f vdivf(v4f a, v4f b) { return a / b; }

// Square root, correctly rounded (the IEEE operation of the vector unit).
inline v4f vsqrtf(v4f x) {
#if defined(JAV_X86)
  return from_native(_mm_sqrt_ps(to_native(x)));
#elif defined(JAV_NEON)
  return from_native(vsqrtq_f32(to_native(x)));
#else
  return sleef<Sleef_sqrtf4>(x);
#endif
}

// |x|: the sign bit cleared, NaN payloads kept.
inline v4f vfabf(v4f x) { return from_bits(bits(x) & kMagnitude); }

// The magnitude of a with the sign bit of b (signed zeros and NaNs included).
inline v4f vcopysignf(v4f a, v4f b) {
  return from_bits((bits(a) & kMagnitude) | (bits(b) & kSignBit));
}

// The float adjacent to a in the direction of b; b when a == b; a NaN when either
// is NaN; from a zero, the smallest subnormal with the sign of b. Stepping the bit
// pattern by one moves to the neighbouring float, through the subnormals and from
// the largest finite float to infinity.
inline v4f vnextafterf(v4f a, v4f b) {
  const v4i towards_larger = a < b;
  const v4i positive = a > splat(0.0f);
  const v4i grows = ~(towards_larger ^ positive);  // the magnitude grows
  const v4u stepped = bits(a) + select(grows, v4u{1, 1, 1, 1}, v4u{~0u, ~0u, ~0u, ~0u});
  const v4u from_zero = (bits(b) & kSignBit) | 1u;
  v4u r = select(a == splat(0.0f), from_zero, stepped);
  r = select(a == b, bits(b), r);
  return select(is_nan(a) | is_nan(b), a + b, from_bits(r));
}

// The unbiased binary exponent of x as a float: floor(log2 |x|) for finite non-zero
// x (subnormals included: the smallest positive subnormal gives -149), -inf for
// ±0, +inf for ±inf, a NaN for a NaN.
inline v4f vlogbf(v4f x) {
  const v4u magnitude = bits(x) & kMagnitude;
  const v4i normal_exponent = as_int(magnitude >> 23) - 127;
  // A subnormal's significand m converts to float exactly, so the exponent of
  // float(m) is floor(log2 m); the value is m * 2^-149.
  const v4f m = __builtin_convertvector(as_int(magnitude), v4f);
  const v4i subnormal_exponent = as_int(bits(m) >> 23) - 127 - 149;
  const v4i exponent = as_int(
      select(magnitude < 0x00800000u, as_uint(subnormal_exponent), as_uint(normal_exponent)));
  v4f r = __builtin_convertvector(exponent, v4f);
  const float inf = __builtin_inff();
  r = select(magnitude == 0u, splat(-inf), r);
  r = select(magnitude == 0x7f800000u, splat(inf), r);
  return select(is_nan(x), x + x, r);
}

// 1 / sqrt(x): square root and division in double precision, one rounding to
// float. +0 gives +inf, -0 gives -inf, +inf gives +0, x < 0 gives NaN.
inline v4f vrsqrtf(v4f x) {
#if defined(JAV_X86)
  const __m128 n = to_native(x);
  const __m128d one = _mm_set1_pd(1.0);
  const __m128d lo = _mm_div_pd(one, _mm_sqrt_pd(_mm_cvtps_pd(n)));
  const __m128d hi = _mm_div_pd(one, _mm_sqrt_pd(_mm_cvtps_pd(_mm_movehl_ps(n, n))));
  return from_native(_mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi)));
#elif defined(JAV_NEON)
  const float32x4_t n = to_native(x);
  const float64x2_t one = vdupq_n_f64(1.0);
  const float64x2_t lo = vdivq_f64(one, vsqrtq_f64(vcvt_f64_f32(vget_low_f32(n))));
  const float64x2_t hi = vdivq_f64(one, vsqrtq_f64(vcvt_high_f64_f32(n)));
  return from_native(vcombine_f32(vcvt_f32_f64(lo), vcvt_f32_f64(hi)));
#else
  v4d d = widen(x);
  for (int l = 0; l < kLanes; ++l) d[l] = 1.0 / __builtin_sqrt(d[l]);
  return narrow(d);
#endif
}

// x mod y (quotient truncated) for x, y >= 0 holding floats widened to double;
// lanes with x < y, y = 0, or x infinite or NaN are returned unchanged.
//
// Each step replaces x by x - q * y' with y' = y * 2^k, where k makes x / y' < 2^28,
// and q = trunc(x / y'), which is the true quotient or one above it (then the
// negative remainder gets y' back). Every step is exact in double: q * y' has at
// most 28 + 24 bits, and the remainder is a multiple of y's last bit below 2y'.
// Since y' is a multiple of y, x mod y is unchanged; each step removes at least
// 27 bits of x / y, so a float quotient (at most 2^277) takes at most 11 steps.
inline v4d remainder_truncated(v4d x, v4d y) {
  const v4d inf = {__builtin_inf(), __builtin_inf(), __builtin_inf(), __builtin_inf()};
  const v4d zero = {};
  const v4d one = zero + 1.0;
  for (v4l active = (x >= y) & (y > 0) & (x < inf); any(active);
       active = (x >= y) & (y > 0) & (x < inf)) {
    const v4l ex = std::bit_cast<v4l>(x) >> 52, ey = std::bit_cast<v4l>(y) >> 52;
    v4l k = ex - ey - 27;
    k &= k > 0;  // masks are all ones where true
    const v4d scaled = select(active, y * std::bit_cast<v4d>((k + 1023) << 52), one);
    const v4d quotient = select(active, x, zero) / scaled;  // at most 2^28 in active lanes
    const v4d q = __builtin_convertvector(__builtin_convertvector(quotient, v4i), v4d);
    v4d r = x - q * scaled;
    r = select(r < 0, r + scaled, r);
    x = select(active, r, x);
  }
  return x;
}

// NaN lanes of fmod and remainder: a NaN operand (which is passed on), a zero
// divisor or an infinite dividend.
inline v4f remainder_undefined(v4f a, v4f b, v4f r) {
  r = select((b == splat(0.0f)) | (vfabf(a) == splat(__builtin_inff())), splat(__builtin_nanf("")),
             r);
  return select(is_nan(a) | is_nan(b), a + b, r);
}

// The remainder of a / b with the quotient truncated toward zero: the sign of a,
// magnitude below |b|; exact. b = ±inf and finite a give a.
inline v4f vfmodf(v4f a, v4f b) {
  const v4f r = narrow(remainder_truncated(widen(vfabf(a)), widen(vfabf(b))));
  return remainder_undefined(a, b, vcopysignf(r, a));
}

// The remainder of a / b with the quotient rounded to nearest, ties to even:
// magnitude at most |b| / 2, a zero result with the sign of a; exact. From the
// remainder r of |a| / 2|b| in [0, 2|b|): r >= |b| means an odd quotient (r - |b|
// is the remainder of |a| / |b|); a remainder above |b| / 2, or equal to it with an
// odd quotient, rounds the quotient up.
inline v4f vremainderf(v4f a, v4f b) {
  const v4d y = widen(vfabf(b));
  v4d r = remainder_truncated(widen(vfabf(a)), y + y);
  const v4l odd = r >= y;
  r = select(odd, r - y, r);
  const v4d twice = r + r;
  r = select((twice > y) | ((twice == y) & odd), r - y, r);
  const v4f magnitude = narrow(r);
  const v4f signed_r = from_bits(bits(magnitude) ^ (bits(a) & kSignBit));
  return remainder_undefined(a, b, signed_r);
}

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

inline v4f vexpf(v4f x) { return sleef<Sleef_expf4_u10>(x); }
inline v4f vexpm1f(v4f x) { return sleef<Sleef_expm1f4_u10>(x); }
inline v4f vlogf(v4f x) { return sleef<Sleef_logf4_u10>(x); }

// SLEEF's log1pf overflows for x above about 2^126 and loses the sign of tiny
// negative x. log1p(x) = x to within x^2 / 2 (under 1/4 ULP for |x| < 2^-25), and
// log1p(x) = log(x) to within 1/x (under 2^-70 relative for x > 2^64).
inline v4f vlog1pf(v4f x) {
  v4f r = sleef<Sleef_log1pf4_u10>(x);
  r = select(vfabf(x) < splat(0x1p-25f), x, r);
  return select(x > splat(0x1p64f), vlogf(x), r);
}

// SLEEF's sine, cosine and tangent reduce the argument one way when every lane is
// below a bound (125 in SLEEF 3.5) and the other way, for all lanes, as soon as one
// lane is above it; the two ways can differ in the last place. So that a lane's
// result never depends on its neighbours, small lanes (|x| < 64) always go through
// a call with small lanes only, and large lanes through a call that holds a huge
// lane (2^100), which takes the second way; when all four lanes are large, two
// calls, each with two of them.
template <auto F>
inline v4f trigonometric(v4f x) {
  const v4i large = vfabf(x) >= splat(64.0f);
  v4f r = sleef<F>(select(large, splat(0.0f), x));
  if (any(large)) {
    const float h = 0x1p100f;
    v4f y;
    if ((large[0] & large[1] & large[2] & large[3]) != 0) {
      const v4f lo = sleef<F>(v4f{x[0], x[1], h, h});
      const v4f hi = sleef<F>(v4f{h, h, x[2], x[3]});
      y = v4f{lo[0], lo[1], hi[2], hi[3]};
    } else {
      y = sleef<F>(select(large, x, splat(h)));
    }
    r = select(large, y, r);
  }
  return r;
}

inline v4f vsinf(v4f x) { return trigonometric<Sleef_sinf4_u10>(x); }
inline v4f vcosf(v4f x) { return trigonometric<Sleef_cosf4_u10>(x); }
inline v4f vtanf(v4f x) { return trigonometric<Sleef_tanf4_u10>(x); }
inline v4f vasinf(v4f x) { return sleef<Sleef_asinf4_u10>(x); }
inline v4f vacosf(v4f x) { return sleef<Sleef_acosf4_u10>(x); }
inline v4f vatanf(v4f x) { return sleef<Sleef_atanf4_u10>(x); }

// Odd functions that SLEEF rounds a little beyond one ULP for tiny x:
// sinh(x) = x + x^3/6, tanh(x) = x - x^3/3, asinh(x) = x - x^3/6 and
// atanh(x) = x + x^3/3. For |x| < 2^-12 the cubic term is under 1/3 ULP, so x
// itself is within the bound (and keeps the sign of tiny negative x, which
// SLEEF's asinhf loses).
inline v4i tiny_odd(v4f x) { return vfabf(x) < splat(0x1p-12f); }

// SLEEF's sinhf and coshf overflow as soon as e^|x| does (|x| > 88.72), while
// e^|x| / 2 stays finite up to |x| = 89.41; from |x| > 88 (where e^-|x| is below
// 2^-250 relative) those lanes take e^|x| / 2 in double.
inline v4i exp_half_range(v4f x) { return vfabf(x) > splat(88.0f); }
inline v4f half_exp_magnitude(v4f x) {
  return narrow(sleef<Sleef_expd2_u10>(widen(vfabf(x))) * 0.5);
}

inline v4f vsinhf(v4f x) {
  v4f r = select(tiny_odd(x), x, sleef<Sleef_sinhf4_u10>(x));
  const v4i large = exp_half_range(x);
  if (any(large)) r = select(large, vcopysignf(half_exp_magnitude(x), x), r);
  return r;
}
inline v4f vcoshf(v4f x) {
  v4f r = sleef<Sleef_coshf4_u10>(x);
  const v4i large = exp_half_range(x);
  if (any(large)) r = select(large, half_exp_magnitude(x), r);
  return r;
}

inline v4f vtanhf(v4f x) { return select(tiny_odd(x), x, sleef<Sleef_tanhf4_u10>(x)); }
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
inline v4f vatan2f(v4f a, v4f b) { return sleef<Sleef_atan2f4_u10>(a, b); }
inline v4f vpowf(v4f a, v4f b) { return sleef<Sleef_powf4_u10>(a, b); }

}  // namespace jav::vec
