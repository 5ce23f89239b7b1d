// Pieces shared by the wide exponential functions (exp, sinh, tanh): packs of
// vectors, lane-wise minimum and maximum, sign handling, and the reduction
// a = n ln2 + r in double with the powers 2^n built from the bits of n.
//
// Everything lives in its own namespace so that inline helpers of other wide
// functions cannot collide with these at link time.
//
// Java twin (the Java engine, step for step): java/src/vantrel/engine/ExpCore.java. Change both;
// vantrel.JavaElementwiseTest fails where they part.
#pragma once

#include <type_traits>

#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET::exp_core {

using jav::wide::fma;

// K independent vectors handled as one. Each operation is applied to all K before the
// next begins, so the instruction stream interleaves K dependency chains and the
// core overlaps their latencies (a single chain of fused multiply-adds leaves most of
// the machine idle). Each lane still goes through exactly the operations it would go
// through alone, so its result does not depend on the pack.
template <class V, int K>
struct Pack {
  V v[K];
};

#define JAV_EXP_CORE_PACK_OP(op)                                                        \
  template <class V, int K>                                                             \
  inline Pack<V, K> operator op(Pack<V, K> a, const Pack<V, K>& b) {                   \
    for (int k = 0; k < K; ++k) a.v[k] = a.v[k] op b.v[k];                              \
    return a;                                                                           \
  }                                                                                     \
  template <class V, int K, class S, class = std::enable_if_t<std::is_arithmetic_v<S>>> \
  inline Pack<V, K> operator op(Pack<V, K> a, S s) {                                   \
    for (int k = 0; k < K; ++k) a.v[k] = a.v[k] op s;                                   \
    return a;                                                                           \
  }
JAV_EXP_CORE_PACK_OP(+)
JAV_EXP_CORE_PACK_OP(-)
JAV_EXP_CORE_PACK_OP(*)
JAV_EXP_CORE_PACK_OP(/)
JAV_EXP_CORE_PACK_OP(&)
JAV_EXP_CORE_PACK_OP(|)
JAV_EXP_CORE_PACK_OP(<<)
JAV_EXP_CORE_PACK_OP(>>)
#undef JAV_EXP_CORE_PACK_OP

template <class V, int K>
inline Pack<V, K> fma(Pack<V, K> a, const Pack<V, K>& b, const Pack<V, K>& c) {
  for (int k = 0; k < K; ++k) a.v[k] = fma(a.v[k], b.v[k], c.v[k]);
  return a;
}

// Lane-wise minimum and maximum of packs, as min and max of simd.h (b where either
// operand is NaN: with the bound as a, a NaN lane passes through unchanged).
using jav::wide::max;
using jav::wide::min;
template <class V, int K>
inline Pack<V, K> min(Pack<V, K> a, const Pack<V, K>& b) {
  for (int k = 0; k < K; ++k) a.v[k] = min(a.v[k], b.v[k]);
  return a;
}
template <class V, int K>
inline Pack<V, K> max(Pack<V, K> a, const Pack<V, K>& b) {
  for (int k = 0; k < K; ++k) a.v[k] = max(a.v[k], b.v[k]);
  return a;
}

template <class V>
inline IntOf<V> splat_int(std::int32_t k) {
  return IntOf<V>{} + k;
}

// y (sign bit clear) with the sign bit of x.
template <class V>
inline V with_sign_of(V y, V x) {
  return as_float<V>(as_uint(y) | (as_uint(x) & 0x80000000u));
}

// Double lanes: d4 or a pack of them, and the matching 64-bit integer lanes.
template <class D>
struct DoubleLanes {
  using Int = q4;
  using Uint = uq4;
};
template <int K>
struct DoubleLanes<Pack<d4, K>> {
  using Int = Pack<q4, K>;
  using Uint = Pack<uq4, K>;
};
template <class D>
using Int64Of = typename DoubleLanes<D>::Int;
template <class D>
using Uint64Of = typename DoubleLanes<D>::Uint;

template <class D>
inline D splat_d(double x) {
  return (D{} + 1.0) * x;  // -0 included (see splat)
}

// fn applied to the float lanes of a pack in double: the same widening, evaluation
// and single rounding per lane as in_double of simd.h.
template <int K, class Fn>
inline Pack<f8, K> in_double(const Pack<f8, K>& x, Fn fn) {
  Pack<d4, 2 * K> wide;
  for (int k = 0; k < K; ++k) {
    wide.v[2 * k] = widen(low_half(x.v[k]));
    wide.v[2 * k + 1] = widen(high_half(x.v[k]));
  }
  const Pack<d4, 2 * K> y = fn(wide);
  Pack<f8, K> out;
  for (int k = 0; k < K; ++k) out.v[k] = join(narrow(y.v[2 * k]), narrow(y.v[2 * k + 1]));
  return out;
}
#if defined(JAV_AVX512)
template <int K, class Fn>
inline Pack<f16, K> in_double(const Pack<f16, K>& x, Fn fn) {
  Pack<f8, 2 * K> halves;
  for (int k = 0; k < K; ++k) {
    halves.v[2 * k] = low_half(x.v[k]);
    halves.v[2 * k + 1] = high_half(x.v[k]);
  }
  const Pack<f8, 2 * K> y = in_double(halves, fn);
  Pack<f16, K> out;
  for (int k = 0; k < K; ++k) out.v[k] = join(y.v[2 * k], y.v[2 * k + 1]);
  return out;
}
#endif
template <int K, class Fn>
inline Pack<f4, K> in_double(const Pack<f4, K>& x, Fn fn) {
  Pack<d4, K> wide;
  for (int k = 0; k < K; ++k) wide.v[k] = widen(x.v[k]);
  const Pack<d4, K> y = fn(wide);
  Pack<f4, K> out;
  for (int k = 0; k < K; ++k) out.v[k] = narrow(y.v[k]);
  return out;
}

// The reduction a = n ln2 + r in double for |a| <= 1000 (a NaN lane gives a NaN
// r): n = round(a / ln2), |r| <= ln2 / 2 plus about 2^-53 a from rounding ln2.
template <class D>
struct Reduced {
  D r;
  Int64Of<D> n_bits;  // n << 52: n in a double's exponent field
};

template <class D>
inline Reduced<D> reduce_ln2(D a) {
  // Adding 1.5 * 2^52 rounds a / ln2 to an integer and leaves it in the low bits.
  const D shifter = splat_d<D>(0x1.8p52);
  const D t = fma(a, splat_d<D>(0x1.71547652b82fep0), shifter);  // 1 / ln2
  const D n = t - shifter;
  Reduced<D> out;
  out.r = fma(n, splat_d<D>(-0x1.62e42fefa39efp-1), a);  // ln2
  out.n_bits = std::bit_cast<Int64Of<D>>(t) << 52;
  return out;
}

// scale * 2^n and scale * 2^-n for the n of a reduction, scale a power of two; the
// results must be normal doubles.
template <class D>
inline D pow2(const Reduced<D>& red, double scale) {
  return std::bit_cast<D>(std::bit_cast<Int64Of<D>>(splat_d<D>(scale)) + red.n_bits);
}
template <class D>
inline D pow2_neg(const Reduced<D>& red, double scale) {
  return std::bit_cast<D>(std::bit_cast<Int64Of<D>>(splat_d<D>(scale)) - red.n_bits);
}

// e^s - 1 for |s| <= ln2 / 2 (plus the reduction's rounding), as s + s^2 P(s):
// a minimax fit of the relative error, 2.4e-10. No constant term, so the result keeps
// its relative accuracy down to the smallest s.
template <class D>
inline D expm1_reduced(D s) {
  D p = splat_d<D>(0x1.a032ca71ede1fp-13);
  p = fma(p, s, splat_d<D>(0x1.6d7296a23f2bdp-10));
  p = fma(p, s, splat_d<D>(0x1.111189d57e5a7p-7));
  p = fma(p, s, splat_d<D>(0x1.5554b098a4c0fp-5));
  p = fma(p, s, splat_d<D>(0x1.555554ef02c1fp-3));
  p = fma(p, s, splat_d<D>(0x1.0000002623982p-1));
  return fma(s * s, p, s);
}

// out[i] = fn(in[i]) for the whole quads: K of the widest vectors at a time, then the
// rest through map_quads. The array function
// calling it is marked [[gnu::flatten]] so that everything is inlined and the pack
// lives in registers rather than in memory.
template <int K, class Fn>
inline void map_quads_packed(Fn fn, const float* in, float* out, std::size_t quads) {
  std::size_t i = 0;
  const std::size_t n = 4 * quads;
  constexpr std::size_t kStep = kWidestLanes;
  for (; i + kStep * K <= n; i += kStep * K) {
    Pack<Widest, K> x;
    for (int k = 0; k < K; ++k) x.v[k] = load<Widest>(in + i + kStep * k);
    const Pack<Widest, K> y = fn(x);
    for (int k = 0; k < K; ++k) store(out + i + kStep * k, y.v[k]);
  }
  map_quads(fn, in + i, out + i, quads - i / 4);
}

}  // namespace jav::wide::inline JAV_TARGET::exp_core

namespace jav::wide::inline JAV_TARGET {
// A pack of float vectors has the integer lane types of its parts.
template <class V, int K>
struct Lanes<exp_core::Pack<V, K>> {
  using Int = exp_core::Pack<IntOf<V>, K>;
  using Uint = exp_core::Pack<UintOf<V>, K>;
  static constexpr int kCount = K * Lanes<V>::kCount;
};
}  // namespace jav::wide::inline JAV_TARGET
