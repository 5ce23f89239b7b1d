// Lane types and primitives of the vector functions, for one vector unit at a time.
//
// Every vector function is one template over the vector type, written against the
// primitives below. The translation units that instantiate them (the target units:
// vector/wide/*.cpp and texture/wide_points.cpp) are compiled once for every target
// of the build, each time with JAV_TARGET naming the target:
//
//   avx512  x86-64 with AVX-512 F, DQ, VL and BW: sixteen lanes (f16), hardware fused
//           multiply-add; its narrower vectors are those of avx2. Its test build
//           (JAV_AVX512_THROUGH_SIMDE) compiles the same source for AVX2 with FMA and
//           takes the 512-bit intrinsics from SIMDe, so it runs on any CPU with AVX2.
//   avx2  x86-64 with AVX2 and FMA: eight lanes (f8), hardware fused multiply-add
//   sse2  x86-64 baseline: four lanes (f4), an exact fused multiply-add in software
//   neon  aarch64 Advanced SIMD: four lanes (f4), hardware fused multiply-add
//
// Each primitive gives the same bits on every target: the IEEE operations (+, -, *,
// /, sqrt, fma) are correctly rounded everywhere, and the rest is bit work, whatever
// instruction a target uses for it. So a lane's result is the same on every CPU, at
// sixteen, eight and four lanes.
//
// Everything here and in the headers of the vector functions lives in the target's
// own namespace jav::wide::<target> (inline, so jav::wide::fma names the current
// target's), so no inline function or template instance of one target can stand in
// for another's at link time.
#pragma once

#if !defined(JAV_TARGET)
#error "a target unit is compiled with JAV_TARGET naming its target"
#endif

#define JAV_TARGET_ID_avx2 1
#define JAV_TARGET_ID_sse2 2
#define JAV_TARGET_ID_neon 3
#define JAV_TARGET_ID_avx512 4
#define JAV_TARGET_ID_OF_(t) JAV_TARGET_ID_##t
#define JAV_TARGET_ID_OF(t) JAV_TARGET_ID_OF_(t)
#define JAV_TARGET_ID JAV_TARGET_ID_OF(JAV_TARGET)

#if JAV_TARGET_ID == 1
#if !defined(__AVX2__) || !defined(__FMA__)
#error "the avx2 target is compiled for AVX2 with FMA"
#endif
#include <immintrin.h>
#define JAV_AVX2 1
#elif JAV_TARGET_ID == 2
#if !defined(__SSE2__) || defined(__AVX__) || defined(__FMA__)
#error "the sse2 target is compiled for the x86-64 baseline"
#endif
#include <emmintrin.h>
#define JAV_SSE2 1
#elif JAV_TARGET_ID == 4
#if !defined(__AVX2__) || !defined(__FMA__)
#error "the avx512 target is compiled for AVX2 with FMA at least"
#endif
// (GCC 12 takes the deliberately undefined operand of its 512-bit intrinsics, as in
// _mm512_sqrt_ps, for an uninitialized variable.)
#if defined(__clang__)
#include <immintrin.h>
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif
#if defined(JAV_AVX512_THROUGH_SIMDE)
// The test build: every _mm512_* name below is SIMDe's portable equivalent, built from
// AVX2 and FMA operations on the two halves (SIMDe picks its 256-bit forms because the
// unit is compiled for AVX2), so every lane is rounded as the instruction rounds it.
#if defined(__AVX512F__)
#error "the avx512 test build is compiled without AVX-512"
#endif
#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/avx512.h>
#elif !defined(__AVX512F__) || !defined(__AVX512DQ__) || !defined(__AVX512VL__) || !defined(__AVX512BW__)
#error "the avx512 target is compiled for AVX-512 F, DQ, VL and BW"
#endif
#define JAV_AVX512 1
// Every 256- and 128-bit primitive of the avx2 target serves this target too.
#define JAV_AVX2 1
#elif JAV_TARGET_ID == 3
#if !defined(__ARM_NEON) || !defined(__aarch64__)
#error "the neon target is compiled for aarch64"
#endif
#include <arm_neon.h>
#define JAV_NEON 1
#else
#error "unknown JAV_TARGET"
#endif

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vector/streaming.h"

namespace jav::wide::inline JAV_TARGET {

typedef float f16 __attribute__((vector_size(64)));
typedef std::int32_t i16 __attribute__((vector_size(64)));
typedef std::uint32_t u16 __attribute__((vector_size(64)));
typedef float f8 __attribute__((vector_size(32)));
typedef float f4 __attribute__((vector_size(16)));
typedef std::int32_t i8 __attribute__((vector_size(32)));
typedef std::int32_t i4 __attribute__((vector_size(16)));
typedef std::uint32_t u8 __attribute__((vector_size(32)));
typedef std::uint32_t u4 __attribute__((vector_size(16)));
typedef double d4 __attribute__((vector_size(32)));
typedef std::int64_t q4 __attribute__((vector_size(32)));
typedef std::uint64_t uq4 __attribute__((vector_size(32)));

// The widest float vector of the target; the array drivers go through it.
#if defined(JAV_AVX512)
using Widest = f16;
#elif defined(JAV_AVX2)
using Widest = f8;
#else
using Widest = f4;
#endif

template <class V>
struct Lanes;
template <>
struct Lanes<f16> {
  using Int = i16;
  using Uint = u16;
  static constexpr int kCount = 16;
};
template <>
struct Lanes<f8> {
  using Int = i8;
  using Uint = u8;
  static constexpr int kCount = 8;
};
template <>
struct Lanes<f4> {
  using Int = i4;
  using Uint = u4;
  static constexpr int kCount = 4;
};
template <class V>
using IntOf = typename Lanes<V>::Int;
template <class V>
using UintOf = typename Lanes<V>::Uint;

inline constexpr int kWidestLanes = Lanes<Widest>::kCount;

// x in every lane. (V{} + x would turn -0 into +0; a product by one is exact for
// every x, and the compiler folds it to the broadcast.)
template <class V>
inline V splat(float x) {
  return (V{} + 1.0f) * x;
}
#if defined(JAV_AVX512)
// Halves of sixteen lanes, as plain shuffles: the compiler picks the instructions.
inline f8 low_half(f16 x) { return __builtin_shufflevector(x, x, 0, 1, 2, 3, 4, 5, 6, 7); }
inline f8 high_half(f16 x) { return __builtin_shufflevector(x, x, 8, 9, 10, 11, 12, 13, 14, 15); }
inline f16 join(f8 lo, f8 hi) {
  return __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}
inline i8 low_half(i16 x) { return __builtin_shufflevector(x, x, 0, 1, 2, 3, 4, 5, 6, 7); }
inline i8 high_half(i16 x) { return __builtin_shufflevector(x, x, 8, 9, 10, 11, 12, 13, 14, 15); }
inline i16 join(i8 lo, i8 hi) {
  return __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}
#endif

// Unaligned loads and stores of a vector of 32-bit lanes: floats, or ints and words
// seen bit for bit.
template <class V, class T>
inline V load(const T* p) {
  static_assert(sizeof(T) == 4, "32-bit lanes");
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class T, class V>
inline void store(T* p, V v) {
  static_assert(sizeof(T) == 4, "32-bit lanes");
  std::memcpy(p, &v, sizeof v);
}
// A store of a whole vector of 32-bit lanes past the caches (vector/streaming.h),
// p aligned to the vector's size; where the target has no such store, a plain one.
// A run of them ends with end_stores_past_caches().
template <class T, class V>
inline void store_past_caches(T* p, V v) {
  static_assert(sizeof(T) == 4, "32-bit lanes");
  float* const to = reinterpret_cast<float*>(p);
#if defined(JAV_AVX2)
#if defined(JAV_AVX512)
  if constexpr (sizeof v == 64) {
#if defined(JAV_AVX512_THROUGH_SIMDE)
    // (SIMDe has no 512-bit stream store: the two halves, the same bytes in memory,
    // and the instruction's fault at an address that is not 64-byte aligned.)
    if (reinterpret_cast<std::uintptr_t>(to) % 64 != 0) __builtin_trap();
    const f16 x = std::bit_cast<f16>(v);
    _mm256_stream_ps(to, std::bit_cast<__m256>(low_half(x)));
    _mm256_stream_ps(to + 8, std::bit_cast<__m256>(high_half(x)));
#else
    _mm512_stream_ps(to, std::bit_cast<__m512>(v));
#endif
  } else
#endif
  if constexpr (sizeof v == 32) {
    _mm256_stream_ps(to, std::bit_cast<__m256>(v));
  } else {
    _mm_stream_ps(to, std::bit_cast<__m128>(v));
  }
#elif defined(JAV_SSE2)
  _mm_stream_ps(to, std::bit_cast<__m128>(v));
#else
  store(p, v);
#endif
}
// Orders the stores past the caches before every later store of this thread.
inline void end_stores_past_caches() {
#if defined(JAV_AVX2) || defined(JAV_SSE2)
  _mm_sfence();
#endif
}

template <class V>
inline IntOf<V> as_int(V v) {
  return std::bit_cast<IntOf<V>>(v);
}
template <class V>
inline UintOf<V> as_uint(V v) {
  return std::bit_cast<UintOf<V>>(v);
}
template <class V, class I>
inline V as_float(I i) {
  return std::bit_cast<V>(i);
}

// |x| lane-wise: the sign bit cleared, NaN payloads kept.
template <class V>
inline V abs(V x) {
  return as_float<V>(as_uint(x) & 0x7fffffffu);
}

// Lane-wise mask ? a : b, the mask from a comparison (all ones or all zeros).
template <class M, class V>
inline V select(M mask, V a, V b) {
  return mask ? a : b;
}
#if defined(JAV_SSE2)
// SSE2 has no 64-bit integer comparison, so mask ? a : b on 64-bit lanes would test
// each lane's mask with a branch; the masks are all ones or all zeros, so the bits
// choose alone.
inline uq4 select(q4 mask, uq4 a, uq4 b) {
  const uq4 m = std::bit_cast<uq4>(mask);
  return (a & m) | (b & ~m);
}
inline q4 select(q4 mask, q4 a, q4 b) {
  return std::bit_cast<q4>(select(mask, std::bit_cast<uq4>(a), std::bit_cast<uq4>(b)));
}
inline d4 select(q4 mask, d4 a, d4 b) {
  return std::bit_cast<d4>(select(mask, std::bit_cast<uq4>(a), std::bit_cast<uq4>(b)));
}
#endif

// Lane-wise: the sign bit of mask set ? a : b (only the sign bit is looked at).
#if defined(JAV_AVX512)
inline f16 select_on_sign(f16 mask, f16 a, f16 b) {
  return _mm512_mask_blend_ps(_mm512_movepi32_mask(_mm512_castps_si512(mask)), b, a);
}
#endif
inline f8 select_on_sign(f8 mask, f8 a, f8 b) {
#if defined(JAV_AVX2)
  return _mm256_blendv_ps(b, a, mask);
#else
  return select(as_int(mask) < 0, a, b);
#endif
}
inline f4 select_on_sign(f4 mask, f4 a, f4 b) {
#if defined(JAV_AVX2)
  return _mm_blendv_ps(b, a, mask);
#else
  return select(as_int(mask) < 0, a, b);
#endif
}
inline d4 select_on_sign(d4 mask, d4 a, d4 b) {
#if defined(JAV_AVX2)
  return _mm256_blendv_pd(b, a, mask);
#else
  return select(std::bit_cast<q4>(mask) < 0, a, b);
#endif
}

// Is any lane, are all lanes of a comparison mask set?
#if defined(JAV_AVX512)
inline bool any(i16 m) { return _mm512_movepi32_mask(std::bit_cast<__m512i>(m)) != 0; }
inline bool all(i16 m) { return !any(~m); }
#endif
inline bool any(i8 m) {
#if defined(JAV_AVX2)
  return _mm256_movemask_ps(std::bit_cast<__m256>(m)) != 0;
#else
  const i4 lo = __builtin_shufflevector(m, m, 0, 1, 2, 3), hi = __builtin_shufflevector(m, m, 4, 5, 6, 7);
  const i4 r = lo | hi;
  return (r[0] | r[1] | r[2] | r[3]) != 0;
#endif
}
inline bool any(i4 m) {
#if defined(JAV_AVX2) || defined(JAV_SSE2)
  return _mm_movemask_ps(std::bit_cast<__m128>(m)) != 0;
#else
  return vmaxvq_u32(std::bit_cast<uint32x4_t>(m)) != 0;
#endif
}
inline bool any(q4 m) { return ((m[0] | m[1]) | (m[2] | m[3])) != 0; }
inline bool all(i8 m) { return !any(~m); }
inline bool all(i4 m) { return !any(~m); }

// Fused multiply-add a * b + c, one rounding.
#if defined(JAV_SSE2)
namespace exact {
// The sum of two doubles rounded to odd: the rounded sum, moved one step away from
// its even neighbour toward the exact value when the sum was inexact. A float fma
// then needs only the double product (exact: 24 + 24 bits), the sum rounded to odd
// in double (53 bits, at least 24 + 2), and one rounding to float, which then equals
// the rounding of the exact value.
inline d4 add_round_to_odd(d4 a, d4 b) {
  const d4 s = a + b;
  const d4 bb = s - a;
  const d4 err = (a - (s - bb)) + (b - bb);  // exact: a + b = s + err
  const uq4 sb = std::bit_cast<uq4>(s);
  const uq4 magnitude = sb & 0x7fffffffffffffffu;
  const q4 inexact = (err != 0.0) & (magnitude < 0x7ff0000000000000u) & ((sb & 1u) == 0u);
  // toward the exact value: up in magnitude where err has the sign of s
  const q4 same_sign = ((sb ^ std::bit_cast<uq4>(err)) >> 63) == 0u;
  const uq4 step = std::bit_cast<uq4>(select(same_sign, q4{} + 1, q4{} - 1));
  return std::bit_cast<d4>(sb + (std::bit_cast<uq4>(inexact) & step));
}
}  // namespace exact
inline f4 fma(f4 a, f4 b, f4 c) {
  const d4 product = __builtin_convertvector(a, d4) * __builtin_convertvector(b, d4);
  return __builtin_convertvector(exact::add_round_to_odd(product, __builtin_convertvector(c, d4)), f4);
}
inline d4 fma(d4 a, d4 b, d4 c) {
  // No vector form without the instruction; the C library's fma is exact.
  return d4{std::fma(a[0], b[0], c[0]), std::fma(a[1], b[1], c[1]), std::fma(a[2], b[2], c[2]),
            std::fma(a[3], b[3], c[3])};
}
#elif defined(JAV_NEON)
inline f4 fma(f4 a, f4 b, f4 c) {
  return std::bit_cast<f4>(
      vfmaq_f32(std::bit_cast<float32x4_t>(c), std::bit_cast<float32x4_t>(a), std::bit_cast<float32x4_t>(b)));
}
inline d4 fma(d4 a, d4 b, d4 c) {
  using D2 = float64x2_t;
  const D2 lo = vfmaq_f64(D2{c[0], c[1]}, D2{a[0], a[1]}, D2{b[0], b[1]});
  const D2 hi = vfmaq_f64(D2{c[2], c[3]}, D2{a[2], a[3]}, D2{b[2], b[3]});
  return d4{lo[0], lo[1], hi[0], hi[1]};
}
#else
inline f4 fma(f4 a, f4 b, f4 c) { return _mm_fmadd_ps(a, b, c); }
inline d4 fma(d4 a, d4 b, d4 c) { return _mm256_fmadd_pd(a, b, c); }
#endif

// c - a * b, one rounding.
#if defined(JAV_AVX2)
inline f8 fnma(f8 a, f8 b, f8 c) { return _mm256_fnmadd_ps(a, b, c); }
inline f4 fnma(f4 a, f4 b, f4 c) { return _mm_fnmadd_ps(a, b, c); }
inline d4 fnma(d4 a, d4 b, d4 c) { return _mm256_fnmadd_pd(a, b, c); }
#else
inline f4 fnma(f4 a, f4 b, f4 c) { return fma(-a, b, c); }
inline d4 fnma(d4 a, d4 b, d4 c) { return fma(-a, b, c); }
#endif

// Float lanes widened to double and back, four at a time; halves of eight lanes.
#if defined(JAV_AVX2)
inline d4 widen(f4 x) { return _mm256_cvtps_pd(x); }
inline f4 narrow(d4 x) { return _mm256_cvtpd_ps(x); }
inline f4 low_half(f8 x) { return _mm256_castps256_ps128(x); }
inline f4 high_half(f8 x) { return _mm256_extractf128_ps(x, 1); }
inline f8 join(f4 lo, f4 hi) { return _mm256_insertf128_ps(_mm256_castps128_ps256(lo), hi, 1); }
#else
inline d4 widen(f4 x) { return __builtin_convertvector(x, d4); }
inline f4 narrow(d4 x) { return __builtin_convertvector(x, f4); }
inline f4 low_half(f8 x) { return __builtin_shufflevector(x, x, 0, 1, 2, 3); }
inline f4 high_half(f8 x) { return __builtin_shufflevector(x, x, 4, 5, 6, 7); }
inline f8 join(f4 lo, f4 hi) { return __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7); }
#endif
inline i4 low_half(i8 x) { return __builtin_shufflevector(x, x, 0, 1, 2, 3); }
inline i4 high_half(i8 x) { return __builtin_shufflevector(x, x, 4, 5, 6, 7); }
inline i8 join(i4 lo, i4 hi) { return __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7); }

#if defined(JAV_AVX512)
inline f16 fma(f16 a, f16 b, f16 c) { return _mm512_fmadd_ps(a, b, c); }
inline f16 fnma(f16 a, f16 b, f16 c) { return _mm512_fnmadd_ps(a, b, c); }
#endif
#if defined(JAV_AVX2)
inline f8 fma(f8 a, f8 b, f8 c) { return _mm256_fmadd_ps(a, b, c); }
#else
inline f8 fma(f8 a, f8 b, f8 c) {
  return join(fma(low_half(a), low_half(b), low_half(c)), fma(high_half(a), high_half(b), high_half(c)));
}
inline f8 fnma(f8 a, f8 b, f8 c) { return fma(-a, b, c); }
#endif

// Correctly rounded square roots.
inline f4 sqrt(f4 x) {
#if defined(JAV_NEON)
  return std::bit_cast<f4>(vsqrtq_f32(std::bit_cast<float32x4_t>(x)));
#else
  return _mm_sqrt_ps(x);
#endif
}
#if defined(JAV_AVX512)
inline f16 sqrt(f16 x) { return _mm512_sqrt_ps(x); }
#endif
inline f8 sqrt(f8 x) {
#if defined(JAV_AVX2)
  return _mm256_sqrt_ps(x);
#else
  return join(sqrt(low_half(x)), sqrt(high_half(x)));
#endif
}
inline d4 sqrt(d4 x) {
#if defined(JAV_AVX2)
  return _mm256_sqrt_pd(x);
#elif defined(JAV_SSE2)
  const __m128d lo = _mm_sqrt_pd(__m128d{x[0], x[1]}), hi = _mm_sqrt_pd(__m128d{x[2], x[3]});
  return d4{lo[0], lo[1], hi[0], hi[1]};
#else
  const float64x2_t lo = vsqrtq_f64(float64x2_t{x[0], x[1]}), hi = vsqrtq_f64(float64x2_t{x[2], x[3]});
  return d4{lo[0], lo[1], hi[0], hi[1]};
#endif
}

// Nearest integer, ties to even, as a float (a double): x itself where |x| is at least
// 2^23 (2^52) or NaN, where x is already an integer. Elsewhere adding and taking away
// 2^23 (2^52) rounds the magnitude once, to nearest even; the sign is put back.
inline f4 round_even(f4 x) {
#if defined(JAV_AVX2)
  return _mm_round_ps(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
#elif defined(JAV_NEON)
  return std::bit_cast<f4>(vrndnq_f32(std::bit_cast<float32x4_t>(x)));
#else
  const u4 sign = as_uint(x) & 0x80000000u;
  const f4 a = as_float<f4>(as_uint(x) ^ sign);
  const f4 r = as_float<f4>(as_uint((a + 0x1p23f) - 0x1p23f) | sign);
  return select(a < 0x1p23f, r, x);
#endif
}
#if defined(JAV_AVX512)
inline f16 round_even(f16 x) { return _mm512_roundscale_ps(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC); }
#endif
inline f8 round_even(f8 x) {
#if defined(JAV_AVX2)
  return _mm256_round_ps(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
#else
  return join(round_even(low_half(x)), round_even(high_half(x)));
#endif
}
inline d4 round_even(d4 x) {
#if defined(JAV_AVX2)
  return _mm256_round_pd(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
#else
  const uq4 sign = std::bit_cast<uq4>(x) & 0x8000000000000000u;
  const d4 a = std::bit_cast<d4>(std::bit_cast<uq4>(x) ^ sign);
  const d4 r = std::bit_cast<d4>(std::bit_cast<uq4>((a + 0x1p52) - 0x1p52) | sign);
  return select(a < 0x1p52, r, x);
#endif
}

// Lane-wise minimum and maximum: a < b ? a : b and a > b ? a : b, so b where either
// is NaN (with a bound as a, a NaN lane passes through).
// (The Java engine writes this rule out: java/src/vantrel/engine/Lanes.java.)
#define JAV_WIDE_MIN_MAX(V)                                \
  inline V min(V a, V b) { return select(a < b, a, b); } \
  inline V max(V a, V b) { return select(a > b, a, b); }
#if defined(JAV_AVX512)
inline f16 min(f16 a, f16 b) { return _mm512_min_ps(a, b); }
inline f16 max(f16 a, f16 b) { return _mm512_max_ps(a, b); }
JAV_WIDE_MIN_MAX(i16)
#endif
#if defined(JAV_AVX2)
inline f8 min(f8 a, f8 b) { return _mm256_min_ps(a, b); }
inline f8 max(f8 a, f8 b) { return _mm256_max_ps(a, b); }
inline f4 min(f4 a, f4 b) { return _mm_min_ps(a, b); }
inline f4 max(f4 a, f4 b) { return _mm_max_ps(a, b); }
inline d4 min(d4 a, d4 b) { return _mm256_min_pd(a, b); }
inline d4 max(d4 a, d4 b) { return _mm256_max_pd(a, b); }
#else
JAV_WIDE_MIN_MAX(f8)
JAV_WIDE_MIN_MAX(f4)
JAV_WIDE_MIN_MAX(d4)
#endif
JAV_WIDE_MIN_MAX(i8)
JAV_WIDE_MIN_MAX(i4)
JAV_WIDE_MIN_MAX(q4)
#undef JAV_WIDE_MIN_MAX

// table[idx] in every lane, idx in [0, 8).
inline f8 lookup(f8 table, i8 idx) {
#if defined(JAV_AVX2)
  return _mm256_permutevar8x32_ps(table, std::bit_cast<__m256i>(idx));
#else
  f8 r;
  for (int l = 0; l < 8; ++l) r[l] = table[idx[l] & 7];
  return r;
#endif
}
#if defined(JAV_AVX512)
inline f16 lookup(f8 table, i16 idx) {
  return _mm512_permutexvar_ps(std::bit_cast<__m512i>(idx), join(table, table));
}
#endif
inline f4 lookup(f8 table, i4 idx) {
#if defined(JAV_AVX2)
  // the upper four lanes of the index are undefined and their results dropped
  return _mm256_castps256_ps128(
      _mm256_permutevar8x32_ps(table, _mm256_castsi128_si256(std::bit_cast<__m128i>(idx))));
#else
  f4 r;
  for (int l = 0; l < 4; ++l) r[l] = table[idx[l] & 7];
  return r;
#endif
}

// table[index] for 64-bit lanes, the indices inside the table.
inline uq4 gather(const long long* table, q4 index) {
#if defined(JAV_AVX2)
  return std::bit_cast<uq4>(_mm256_i64gather_epi64(table, std::bit_cast<__m256i>(index), 8));
#else
  return uq4{static_cast<std::uint64_t>(table[index[0]]), static_cast<std::uint64_t>(table[index[1]]),
             static_cast<std::uint64_t>(table[index[2]]), static_cast<std::uint64_t>(table[index[3]])};
#endif
}
// The 64-bit products of the low 32 bits of a and b.
inline uq4 mul_low32(uq4 a, uq4 b) {
#if defined(JAV_AVX2)
  return std::bit_cast<uq4>(_mm256_mul_epu32(std::bit_cast<__m256i>(a), std::bit_cast<__m256i>(b)));
#else
  return (a & 0xffffffffu) * (b & 0xffffffffu);
#endif
}

// Applies a function of four double lanes to every float lane: each lane is widened,
// evaluated in double and rounded to float once.
template <class Fn>
inline f4 in_double(f4 x, Fn fn) {
  return narrow(fn(widen(x)));
}
template <class Fn>
inline f8 in_double(f8 x, Fn fn) {
  return join(narrow(fn(widen(low_half(x)))), narrow(fn(widen(high_half(x)))));
}

#if defined(JAV_AVX512)
template <class Fn>
inline f16 in_double(f16 x, Fn fn) {
  return join(in_double(low_half(x), fn), in_double(high_half(x), fn));
}
#endif

// The same for a function of two double arguments, lane by lane.
template <class Fn>
inline f4 in_double(f4 x, f4 y, Fn fn) {
  return narrow(fn(widen(x), widen(y)));
}
template <class Fn>
inline f8 in_double(f8 x, f8 y, Fn fn) {
  return join(narrow(fn(widen(low_half(x)), widen(low_half(y)))),
              narrow(fn(widen(high_half(x)), widen(high_half(y)))));
}

#if defined(JAV_AVX512)
template <class Fn>
inline f16 in_double(f16 x, f16 y, Fn fn) {
  return join(in_double(low_half(x), low_half(y), fn), in_double(high_half(x), high_half(y), fn));
}
#endif

// step.template operator()<V>(i) for the elements i .. i + lanes(V) - 1 of 4 * quads
// elements, in order, for array forms whose operands are not all floats (each step
// loads and stores its own operands): V the target's widest vector, two steps at a
// time while two whole ones remain, the last odd quad (eight-lane targets) at four
// lanes (sixteen-lane targets: eight lanes while eight remain, then four). On
// wider targets the first quads, too, go at four lanes while that brings `stored`
// (the array the steps store to, where it holds whole quads at 16-byte boundaries)
// to a whole vector's alignment: a Java array's elements often start 16 bytes past
// it, and a vector store across two cache lines costs about twice one within a line.
// Lanes never depend on each other, so how the quads are grouped changes no result.
template <class Step>
[[gnu::always_inline]] inline void for_each_vector(std::size_t quads, const void* stored, Step step) {
  std::size_t i = 0;
  const std::size_t n = 4 * quads;
  if constexpr (kWidestLanes != 4) {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(stored);
    if (at % sizeof(f4) == 0) {
      for (; i < n && (at + 4 * i) % sizeof(Widest) != 0; i += 4) step.template operator()<f4>(i);
    }
  }
  for (; i + 2 * kWidestLanes <= n; i += 2 * kWidestLanes) {
    step.template operator()<Widest>(i);
    step.template operator()<Widest>(i + kWidestLanes);
  }
  if (i + kWidestLanes <= n) {
    step.template operator()<Widest>(i);
    i += kWidestLanes;
  }
  if constexpr (kWidestLanes == 16) {
    if (i + 8 <= n) {
      step.template operator()<f8>(i);
      i += 8;
    }
  }
  if constexpr (kWidestLanes != 4) {
    if (i < n) step.template operator()<f4>(i);
  }
}

// The array drivers: out[i] = fn(in[i]...) for the 4 * quads elements of the whole
// quads, at the target's widest vector while a whole one remains, the rest through
// the same template at eight lanes while eight remain (sixteen-lane targets), then
// four.
//
// Every lane's result depends on its own operands only, so the elements may also be
// grouped into vectors from anywhere. The stream forms (for the cheap operations,
// whose time is the moving of the data) start with a partial vector that ends where
// out reaches the vector's alignment, as the arrays of the JVM are not aligned, when
// the call is long enough for their loop to follow: the stores of the loop are then
// aligned (an absolute value at 64 Ki took a fifth less time); what remains goes as
// whole quads at eight and four lanes, or as a partial vector. Their loop computes four vectors
// before it stores them (a division at 64 Ki took 2 to 3% less time in the JVM), and
// stores it past the caches in a call larger than they are (vector/streaming.h). Their
// spare lanes repeat a lane in use, so no lane meets an operand the call was not given.
// An out that is not at a multiple of 4 bytes (native memory may be anywhere) can
// never reach the vector's alignment: there is no head, and every store is a plain
// unaligned one, past the caches or not (a stream store needs an aligned address).
// Operands and results are moved with memcpy, so no element is reached through a
// misaligned pointer.
template <class Fn, class Out, class... In>
inline void map_partial(Fn fn, Out* out, std::size_t count, const In*... in) {
  static_assert(sizeof(Out) == 4, "32-bit lanes");
  const auto gather = [count](const float* p) {
    Widest v;
    for (std::size_t k = 0; k < kWidestLanes; ++k) {
      float x;
      std::memcpy(&x, p + (k < count ? k : 0), sizeof x);
      v[k] = x;
    }
    return v;
  };
  const auto r = fn(gather(in)...);  // every operand is read before out is written
  for (std::size_t k = 0; k < count; ++k) {
    const auto lane = r[k];
    std::memcpy(out + k, &lane, sizeof lane);
  }
}

// Whether the n elements of out share no byte with those of any input (the callers
// pass each input either apart from out or as the same elements, in place).
template <class Out, class... In>
inline bool apart(const Out* out, std::size_t n, const In*... in) {
  const auto o = reinterpret_cast<std::uintptr_t>(out);
  const std::uintptr_t bytes = n * sizeof(Out);
  return ((o + bytes <= reinterpret_cast<std::uintptr_t>(in) || reinterpret_cast<std::uintptr_t>(in) + n * sizeof(In) <= o) &&
          ...);
}

// Whether p can reach a vector's alignment by whole 32-bit elements.
template <class Out>
inline bool alignable(const Out* p) {
  return reinterpret_cast<std::uintptr_t>(p) % sizeof(Out) == 0;
}

// The whole vectors from element i on, then what remains after them.
template <bool kAlignStores, class Fn, class Out, class... In>
[[gnu::always_inline]] inline void map_rest(Fn fn, Out* out, std::size_t n, std::size_t i, const In*... in) {
  for (; i + kWidestLanes <= n; i += kWidestLanes) store(out + i, fn(load<Widest>(in + i)...));
  if (i == n) return;
  if constexpr (kAlignStores) {
    // After a head, any number of elements may remain; without one, whole quads. Out
    // apart from the inputs takes the whole vector that ends with the last element
    // (its first lanes stored again with the same bits), as for the head.
    if ((n - i) % 4 != 0) {
      if (n >= kWidestLanes && apart(out, n, in...)) {
        store(out + n - kWidestLanes, fn(load<Widest>(in + n - kWidestLanes)...));
      } else {
        map_partial(fn, out + i, n - i, (in + i)...);
      }
      return;
    }
  }
  if constexpr (kWidestLanes == 16) {
    if (i + 8 <= n) {
      store(out + i, fn(load<f8>(in + i)...));
      i += 8;
      if (i == n) return;
    }
  }
  if constexpr (kWidestLanes != 4) store(out + i, fn(load<f4>(in + i)...));
}

// A stream form's call of at least one round of its loop: the head, the loop, the rest.
template <class Fn, class Out, class... In>
[[gnu::noinline]] void map_rounds(Fn fn, Out* out, std::size_t n, const In*... in) {
  std::size_t i = 0;
  constexpr std::size_t kRound = 4 * kWidestLanes;  // one round of the loop below
  constexpr std::size_t kBytes = sizeof(Widest);
  const std::size_t head = (kBytes - reinterpret_cast<std::uintptr_t>(out) % kBytes) % kBytes / sizeof(Out);
  // The head pays only for the aligned stores of the loop after it: a call too short
  // for one round of it after the head goes at whole vectors from its first element
  // (a partial vector costs a whole one, and its lanes go through the stack: a
  // square root of 16 elements took three vectors instead of two).
  const bool aligns = alignable(out) && head + kRound <= n;
  if (aligns && head != 0) {
    // Apart from its inputs, out takes a whole vector from its first element, whose
    // lanes from the head on the loop stores again with the same bits (a square root
    // of 1 Ki elements spent some 5 ns in the partial vector's stack round trip, AMD
    // EPYC, AVX2); in place, the partial vector (a lane stored twice would be read
    // back as an argument).
    if (apart(out, n, in...)) {
      store(out, fn(load<Widest>(in)...));
    } else {
      map_partial(fn, out, head, in...);
    }
    i = head;
  }
  const auto four_at_a_time = [&](auto put) {
    for (; i + kRound <= n; i += kRound) {
      const auto r0 = fn(load<Widest>(in + i)...);
      const auto r1 = fn(load<Widest>(in + i + kWidestLanes)...);
      const auto r2 = fn(load<Widest>(in + i + 2 * kWidestLanes)...);
      const auto r3 = fn(load<Widest>(in + i + 3 * kWidestLanes)...);
      put(out + i, r0);
      put(out + i + kWidestLanes, r1);
      put(out + i + 2 * kWidestLanes, r2);
      put(out + i + 3 * kWidestLanes, r3);
    }
  };
  if (i + kRound <= n) {
    if (aligns && vec::stores_past_caches()) {
      four_at_a_time([](Out* p, auto r) { store_past_caches(p, r); });
      end_stores_past_caches();
    } else {
      four_at_a_time([](Out* p, auto r) { store(p, r); });
    }
  }
  map_rest<true>(fn, out, n, i, in...);
}

// A call shorter than one round has neither head nor loop: it goes straight to the
// whole vectors, and the longer ones to a function of their own, so that a short
// call's function needs no frame (tested first, the head's arithmetic and branches no
// longer cost a quotient of 16 elements some 3 ns, AMD EPYC, AVX2).
template <bool kAlignStores, class Fn, class Out, class... In>
[[gnu::always_inline]] inline void map_lanes(Fn fn, Out* out, std::size_t n, const In*... in) {
  if constexpr (kAlignStores) {
    if (n >= 4 * kWidestLanes) {
      map_rounds(fn, out, n, in...);
      return;
    }
  }
  map_rest<kAlignStores>(fn, out, n, 0, in...);
}

template <class Fn>
inline void map_quads(Fn fn, const float* in, float* out, std::size_t quads) {
  map_lanes<false>(fn, out, 4 * quads, in);
}
template <class Fn>
inline void map_quads(Fn fn, const float* a, const float* b, float* out, std::size_t quads) {
  map_lanes<false>(fn, out, 4 * quads, a, b);
}
// (out may hold 32-bit words: fn then gives a vector of them.)
template <class Fn, class Out>
inline void stream_quads(Fn fn, const float* in, Out* out, std::size_t quads) {
  map_lanes<true>(fn, out, 4 * quads, in);
}
template <class Fn>
inline void stream_quads(Fn fn, const float* a, const float* b, float* out, std::size_t quads) {
  map_lanes<true>(fn, out, 4 * quads, a, b);
}

// As map_quads, with two independent vectors per step, so that the long dependency
// chains of a function overlap; the same operations per lane.
template <class Fn>
[[gnu::always_inline]] inline void map_quads_paired(Fn fn, const float* in, float* out, std::size_t quads) {
  std::size_t i = 0;
  const std::size_t n = 4 * quads;
  for (; i + 2 * kWidestLanes <= n; i += 2 * kWidestLanes) {
    const Widest a = load<Widest>(in + i), b = load<Widest>(in + i + kWidestLanes);
    store(out + i, fn(a));
    store(out + i + kWidestLanes, fn(b));
  }
  map_quads(fn, in + i, out + i, (n - i) / 4);
}

}  // namespace jav::wide::inline JAV_TARGET
