// The exact operations at the target's full width: square root, division, absolute
// value, sign transfer, next float, binary exponent, the reciprocal square root, and
// the remainders fmod and remainder. Each result is the correctly rounded (for the
// remainders and the bit operations: the exact) value, so every target gives the
// same bits.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/Exact.java and
// java/src/vantrel/engine/RemainderCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#include <limits>

#include "vector/wide/remainder_core.h"
#include "vector/wide/rows.h"
#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET {
namespace {

constexpr std::uint32_t kSignBit = 0x80000000u;
constexpr std::uint32_t kMagnitude = 0x7fffffffu;
constexpr float kInf = std::numeric_limits<float>::infinity();


// The magnitude of a with the sign bit of b (signed zeros and NaNs included).
template <class V>
V copysign_lanes(V a, V b) {
  return as_float<V>((as_uint(a) & kMagnitude) | (as_uint(b) & kSignBit));
}

// The float adjacent to a in the direction of b; b when a == b; a NaN when either
// is NaN; from a zero, the smallest subnormal with the sign of b. Stepping the bit
// pattern by one moves to the neighbouring float, through the subnormals and from
// the largest finite float to infinity.
template <class V>
V nextafter_lanes(V a, V b) {
  using U = UintOf<V>;
  const auto grows = ~((a < b) ^ (a > V{}));  // the magnitude grows
  const U stepped = as_uint(a) + select(grows, U{} + 1u, U{} + ~0u);
  const U from_zero = (as_uint(b) & kSignBit) | 1u;
  U r = select(a == V{}, from_zero, stepped);
  r = select(a == b, as_uint(b), r);
  return select((a != a) | (b != b), a + b, as_float<V>(r));
}

// The unbiased binary exponent of x as a float: floor(log2 |x|) for finite non-zero
// x (subnormals included: the smallest positive subnormal gives -149), -inf for
// ±0, +inf for ±inf, a NaN for a NaN.
template <class V>
V logb_lanes(V x) {
  using I = IntOf<V>;
  using U = UintOf<V>;
  const U magnitude = as_uint(x) & kMagnitude;
  const I normal_exponent = std::bit_cast<I>(magnitude >> 23) - 127;
  // A subnormal's significand m converts to float exactly, so the exponent of
  // float(m) is floor(log2 m); the value is m * 2^-149.
  const V m = __builtin_convertvector(std::bit_cast<I>(magnitude), V);
  const I subnormal_exponent = std::bit_cast<I>(as_uint(m) >> 23) - (127 + 149);
  const I exponent = select(magnitude < 0x00800000u, subnormal_exponent, normal_exponent);
  V r = __builtin_convertvector(exponent, V);
  r = select(magnitude == 0u, splat<V>(-kInf), r);
  r = select(magnitude == 0x7f800000u, splat<V>(kInf), r);
  return select(x != x, x + x, r);
}

// The reciprocal square root, correctly rounded to float. Its start is the float
// quotient y0 = 1 / sqrt(x) (two roundings), within 2^-22.9 of 1/sqrt(x) relative for
// 0 < x < inf, with the right results elsewhere: +0 gives +inf, -0 gives -inf, +inf
// gives +0, x < 0 gives NaN. From it, e = 1 - x y0^2 gives
//   1/sqrt(x) = y0 (1 - e)^(-1/2) = y0 (1 + e/2 + 3e^2/8 + 5e^3/16 + ...).
// A float bracket of that value decides almost every lane; the rest are corrected in
// double. Every step scales exactly by powers of four (subnormal x included: the
// quotient and every product after it are normal floats), so the floats of [1, 4)
// hold every case of both: the native tests check each of them exactly. Every step
// is correctly rounded, so neither the result nor the lanes decided in float depend
// on the target.

// y0 corrected in double, for 0 < x < inf: with e = 1 - x y0^2 (one rounding; x y0 is
// exact in double), the terms after e^2 are below 2^-66 relative, so
// y1 = y0 + y0 e (1/2 + 3e/8) is within a few units of 2^-53 of 1/sqrt(x), and rounds
// to the correctly rounded float unless 1/sqrt(x) is that close to a midpoint
// between two floats (none of the floats of [1, 4) is).
template <class V>
V rsqrt_in_double(V x, V y0) {
  return in_double(x, y0, [](d4 d, d4 y) {
    const d4 e = fnma(d * y, y, d4{} + 1.0);
    return fma(y, e * fma(e, d4{} + 0.375, d4{} + 0.5), y);
  });
}

// y0 made the correctly rounded float where a float bracket decides it, else y0, with
// `undecided` set in the lanes (0 < x < inf) that rsqrt_in_double must correct.
//  - e = 1 - x y0^2 to within about 2^-45 absolute: x y0 = p + pl exactly (an fma
//    gives pl), then 1 - p y0 and - pl y0, each rounded once. So 1/sqrt(x) =
//    y0 + (y0/2) w with w = e + 3e^2/4 + ... within kMargin of e (|e| <= 2^-21.9:
//    the e^2 term is below 2^-44.2, the roundings below 2^-45.5 each);
//  - y0 + (y0/2)(e - kMargin) and y0 + (y0/2)(e + kMargin), each one fma (y0/2 is
//    exact: the exponent less one), bracket 1/sqrt(x); rounding is monotonic, so
//    where both round to the same float, that float is the correctly rounded
//    1/sqrt(x). They differ only where 1/sqrt(x) lies within about 2^-18 ulp of a
//    midpoint between two floats (47 of 2^24 random lanes of [0.001, 1000], 45
//    of the 2^24 floats of [1, 4)).
// Where y0 is infinite, zero or NaN, so is p or pl, and the bracket is NaN.
template <class V>
V rsqrt_bracketed(V x, V y0, IntOf<V>& undecided) {
  constexpr float kMargin = 0x1p-42f;
  constexpr std::uint32_t kHalf = 0x00800000u;  // one off the exponent: half a normal float
  const V p = x * y0;
  const V pl = fma(x, y0, -p);
  const V e = fnma(pl, y0, fnma(p, y0, splat<V>(1.0f)));
  const V half_y0 = as_float<V>(as_uint(y0) - kHalf);
  const V above = fma(half_y0, e + splat<V>(kMargin), y0);
  const V below = fma(half_y0, e - splat<V>(kMargin), y0);
  const auto decided = above == below;
  undecided = ~decided & (x > V{}) & (x < splat<V>(kInf));
  return select(decided, above, y0);
}

// Without a hardware fma (the x86-64 baseline) the bracket's fused operations cost
// more than the correction in double (at 64 Ki, 27 to 32 ns an element against 5 to
// 8), so there every lane takes the correction.
#if defined(JAV_SSE2)
constexpr bool kBracketInFloat = false;
#else
constexpr bool kBracketInFloat = true;
#endif

template <class V>
V rsqrt_lanes(V x) {
  const V y0 = splat<V>(1.0f) / sqrt(x);
  if constexpr (!kBracketInFloat) {
    return select((x > V{}) & (x < splat<V>(kInf)), rsqrt_in_double(x, y0), y0);
  }
  IntOf<V> undecided;
  const V r = rsqrt_bracketed(x, y0, undecided);
  if (!any(undecided)) [[likely]] return r;
  return select(undecided, rsqrt_in_double(x, y0), r);
}

// NaN lanes of fmod and remainder: a NaN operand (which is passed on), a zero
// divisor or an infinite dividend.
template <class V>
V remainder_undefined(V a, V b, V r) {
  r = select((b == V{}) | (abs(a) == splat<V>(kInf)), splat<V>(std::numeric_limits<float>::quiet_NaN()), r);
  return select((a != a) | (b != b), a + b, r);
}

// fn on the lanes widened to double, four at a time, each lane rounded to float once.
template <class Fn>
f4 on_doubles(Fn fn, f4 a, f4 b) {
  return narrow(fn(widen(a), widen(b)));
}
template <class Fn>
f8 on_doubles(Fn fn, f8 a, f8 b) {
  return join(on_doubles(fn, low_half(a), low_half(b)), on_doubles(fn, high_half(a), high_half(b)));
}
#if defined(JAV_AVX512)
template <class Fn>
f16 on_doubles(Fn fn, f16 a, f16 b) {
  return join(on_doubles(fn, low_half(a), low_half(b)), on_doubles(fn, high_half(a), high_half(b)));
}
#endif

// The remainder of a / b with the quotient truncated toward zero: the sign of a,
// magnitude below |b|; exact. b = ±inf and finite a give a.
template <class V>
V fmod_lanes(V a, V b) {
  const V r = on_doubles([](d4 x, d4 y) { return remainder_truncated(x, y); }, abs(a), abs(b));
  return remainder_undefined(a, b, copysign_lanes(r, a));
}

// The remainder of a / b with the quotient rounded to nearest, ties to even:
// magnitude at most |b| / 2, a zero result with the sign of a; exact. From the
// remainder r of |a| / 2|b| in [0, 2|b|): r >= |b| means an odd quotient (r - |b|
// is the remainder of |a| / |b|); a remainder above |b| / 2, or equal to it with an
// odd quotient, rounds the quotient up.
template <class V>
V remainder_lanes(V a, V b) {
  const V magnitude = on_doubles(
      [](d4 x, d4 y) {
        d4 r = remainder_truncated(x, y + y);
        const q4 odd = r >= y;
        r = select(odd, r - y, r);
        const d4 twice = r + r;
        return select((twice > y) | ((twice == y) & odd), r - y, r);
      },
      abs(a), abs(b));
  return remainder_undefined(a, b, as_float<V>(as_uint(magnitude) ^ (as_uint(a) & kSignBit)));
}

}  // namespace

void sqrtf_quads(const float* in, float* out, std::size_t quads) {
  stream_quads([](auto v) { return sqrt(v); }, in, out, quads);
}
// Two vectors a step with one test of both for undecided lanes (a test per vector
// took about 2% more time at 64 Ki).
void rsqrtf_quads(const float* in, float* out, std::size_t quads) {
  const std::size_t n = 4 * quads;
  std::size_t i = 0;
  for (; kBracketInFloat && i + 2 * kWidestLanes <= n; i += 2 * kWidestLanes) {
    const Widest a = load<Widest>(in + i), b = load<Widest>(in + i + kWidestLanes);
    const Widest ya = splat<Widest>(1.0f) / sqrt(a), yb = splat<Widest>(1.0f) / sqrt(b);
    IntOf<Widest> undecided_a, undecided_b;
    Widest ra = rsqrt_bracketed(a, ya, undecided_a), rb = rsqrt_bracketed(b, yb, undecided_b);
    if (any(undecided_a | undecided_b)) [[unlikely]] {
      ra = select(undecided_a, rsqrt_in_double(a, ya), ra);
      rb = select(undecided_b, rsqrt_in_double(b, yb), rb);
    }
    store(out + i, ra);
    store(out + i + kWidestLanes, rb);
  }
  map_quads([](auto v) { return rsqrt_lanes(v); }, in + i, out + i, (n - i) / 4);
}
void logbf_quads(const float* in, float* out, std::size_t quads) {
  stream_quads([](auto v) { return logb_lanes(v); }, in, out, quads);
}
void fabf_quads(const float* in, float* out, std::size_t quads) {
  stream_quads([](auto v) { return abs(v); }, in, out, quads);
}
void divf_quads(const float* a, const float* b, float* out, std::size_t quads) {
  stream_quads([](auto x, auto y) { return x / y; }, a, b, out, quads);
}
void copysignf_quads(const float* a, const float* b, float* out, std::size_t quads) {
  stream_quads([](auto x, auto y) { return copysign_lanes(x, y); }, a, b, out, quads);
}
void nextafterf_quads(const float* a, const float* b, float* out, std::size_t quads) {
  stream_quads([](auto x, auto y) { return nextafter_lanes(x, y); }, a, b, out, quads);
}
void fmodf_quads(const float* a, const float* b, float* out, std::size_t quads) {
  map_quads([](auto x, auto y) { return fmod_lanes(x, y); }, a, b, out, quads);
}
void remainderf_quads(const float* a, const float* b, float* out, std::size_t quads) {
  map_quads([](auto x, auto y) { return remainder_lanes(x, y); }, a, b, out, quads);
}

}  // namespace jav::wide::inline JAV_TARGET
