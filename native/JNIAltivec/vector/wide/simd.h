// Lane types and primitives of the wide vector functions: eight-lane (AVX2) and
// four-lane (128-bit) float vectors with fused multiply-add. Only translation units
// under vector/wide/ include this; they are compiled for AVX2 with FMA and run only
// where the CPU has both (see vector/wide_ops.h).
//
// Every wide function is one template over the vector type, so a quad handled at
// four lanes goes through exactly the same operations as one handled at eight: each
// lane's result depends only on its own input.
#pragma once

#if !defined(__AVX2__) || !defined(__FMA__)
#error "vector/wide/ is compiled for AVX2 with FMA"
#endif

#include <immintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace jav::wide {

typedef float f8 __attribute__((vector_size(32)));
typedef float f4 __attribute__((vector_size(16)));
typedef std::int32_t i8 __attribute__((vector_size(32)));
typedef std::int32_t i4 __attribute__((vector_size(16)));
typedef std::uint32_t u8 __attribute__((vector_size(32)));
typedef std::uint32_t u4 __attribute__((vector_size(16)));
typedef double d4 __attribute__((vector_size(32)));

template <class V>
struct Lanes;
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

template <class V>
inline V splat(float x) {
  return V{} + x;
}
template <class V>
inline V load(const float* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class V>
inline void store(float* p, V v) {
  std::memcpy(p, &v, sizeof v);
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

// Lane-wise mask ? a : b, the mask from a comparison (all ones or all zeros).
template <class M, class V>
inline V select(M mask, V a, V b) {
  return mask ? a : b;
}

inline f8 fma(f8 a, f8 b, f8 c) { return _mm256_fmadd_ps(a, b, c); }
inline f4 fma(f4 a, f4 b, f4 c) { return _mm_fmadd_ps(a, b, c); }
inline d4 fma(d4 a, d4 b, d4 c) { return _mm256_fmadd_pd(a, b, c); }

// The IEEE square root, correctly rounded.
inline f8 sqrt(f8 x) { return _mm256_sqrt_ps(x); }
inline f4 sqrt(f4 x) { return _mm_sqrt_ps(x); }
inline d4 sqrt(d4 x) { return _mm256_sqrt_pd(x); }

// Nearest integer, ties to even, as a float.
inline f8 round_even(f8 x) { return _mm256_round_ps(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC); }
inline f4 round_even(f4 x) { return _mm_round_ps(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC); }
inline d4 round_even(d4 x) { return _mm256_round_pd(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC); }

// Float lanes widened to double and back, four at a time.
inline d4 widen(f4 x) { return _mm256_cvtps_pd(x); }
inline f4 narrow(d4 x) { return _mm256_cvtpd_ps(x); }
inline f4 low_half(f8 x) { return _mm256_castps256_ps128(x); }
inline f4 high_half(f8 x) { return _mm256_extractf128_ps(x, 1); }
inline f8 join(f4 lo, f4 hi) { return _mm256_insertf128_ps(_mm256_castps128_ps256(lo), hi, 1); }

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

// The array drivers: whole quads, eight lanes at a time while two quads remain, the
// last odd quad at four lanes through the same template.
template <class Fn>
inline void map_quads(Fn fn, const float* in, float* out, std::size_t quads) {
  std::size_t i = 0;
  const std::size_t n = 4 * quads;
  for (; i + 8 <= n; i += 8) store(out + i, fn(load<f8>(in + i)));
  if (i < n) store(out + i, fn(load<f4>(in + i)));
}
// As map_quads, with two independent eight-lane vectors per step, so that the long
// dependency chains of a function overlap; the same operations per lane.
template <class Fn>
[[gnu::always_inline]] inline void map_quads_paired(Fn fn, const float* in, float* out, std::size_t quads) {
  std::size_t i = 0;
  const std::size_t n = 4 * quads;
  for (; i + 16 <= n; i += 16) {
    const f8 a = load<f8>(in + i), b = load<f8>(in + i + 8);
    store(out + i, fn(a));
    store(out + i + 8, fn(b));
  }
  map_quads(fn, in + i, out + i, (n - i) / 4);
}

template <class Fn>
inline void map_quads(Fn fn, const float* a, const float* b, float* out, std::size_t quads) {
  std::size_t i = 0;
  const std::size_t n = 4 * quads;
  for (; i + 8 <= n; i += 8) store(out + i, fn(load<f8>(a + i), load<f8>(b + i)));
  if (i < n) store(out + i, fn(load<f4>(a + i), load<f4>(b + i)));
}

}  // namespace jav::wide
