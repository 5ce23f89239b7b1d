// The frames of the kernel families whose arrays are not all float[]: a float and
// an int operand (scaling, integer power), remainder with quotient, a float in and
// a word out (classification, sign bit), and table lookup. A kernel is one row of
// its family: a name, the array form its vector path applies to the whole quads (a
// row of the active target, vector/quads.h), and the per-element computation of the
// scalar path and the vector path's scalar tail. Every path computes directly on
// the Java storage with unaligned access.
#pragma once

#include <jni.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "bridge/frame.h"
#include "kernels/elementwise.h"
#include "vantrel_FloatMathNatives.h"
#include "vector/quads.h"
#include "vector/simd.h"
#include "vector/streaming.h"
#include "vector/targets.h"

namespace jav::kernels {

// ---------------------------------------------------------------- float, int -> float

using FloatIntElement = float (*)(float, std::int32_t);

// c[i] = op(a[i], e[i]) for i below n = min(|a|, |e|); e holds ints.
template <vec::FloatIntForm Form, FloatIntElement Element, bridge::FamilySlices Slices, Path P, bool kNativeOnly = false>
[[gnu::always_inline]] inline bridge::Outcome float_int(JNIEnv* env, bridge::Operand fvA, bridge::Operand fvB, bridge::Operand fvC) {
  const auto body = [](const bridge::Storage<3>& s, std::size_t n) {
    const float* a = s.at<const float>(0);
    const std::int32_t* e = s.at<const std::int32_t>(1);
    float* c = s.at<float>(2);
    std::size_t i = quad_elements<P>(n);
    if (i != 0) Form(a, e, c, i / kLanes);
    for (; i < n; ++i) c[i] = Element(a[i], e[i]);
  };
  if constexpr (kNativeOnly) {  // (the instance of the downcall entry points)
    return bridge::elementwise_native(Slices.on(P == Path::kVector), body, bridge::ShortestRequired{}, fvA, fvB, fvC);
  } else {
    return bridge::elementwise<3>(env, {{fvA, fvB, fvC}}, Slices.on(P == Path::kVector), body);
  }
}

// ------------------------------------------------------------- remainder with quotient

using RemainderQuotientElement = float (*)(float, float, std::int32_t*);

// fvC[i] = remainder of fvA[i] / fvB[i] and ivn[i] = its quotient word, for i below
// n = min(|fvA|, |fvB|, |ivn|). ivn always receives the quotients in place; when
// fvC fails the reuse rule the remainders are computed and dropped (each lives only
// in a register), so the call's memory does not grow with n.
template <vec::RemainderQuotientForm Form, RemainderQuotientElement Element, bridge::FamilySlices Slices, Path P,
          bool kNativeOnly = false>
[[gnu::always_inline]] inline bridge::Outcome remainder_quotient(JNIEnv* env, bridge::Operand fvA, bridge::Operand fvB, bridge::Operand ivn,
                                   bridge::Operand fvC) {
  const auto body = [](const bridge::Storage<4>& s, std::size_t n) {
    const float* a = s.at<const float>(0);
    const float* b = s.at<const float>(1);
    std::int32_t* q = s.at<std::int32_t>(2);
    float* c = s.at<float>(3);  // null: the remainders are not delivered
    std::size_t i = quad_elements<P>(n);
    if (i != 0) Form(a, b, q, c, i / kLanes);
    for (; i < n; ++i) {
      const float r = Element(a[i], b[i], q + i);
      if (c != nullptr) c[i] = r;
    }
  };
  if constexpr (kNativeOnly) {  // (the instance of the downcall entry points)
    return bridge::elementwise_native(Slices.on(P == Path::kVector), body, bridge::ShortestRequired{}, fvA, fvB, ivn,
                                      fvC);
  } else {
    return bridge::elementwise<4>(env, {{fvA, fvB, ivn, fvC}}, Slices.on(P == Path::kVector), body);
  }
}

// ------------------------------------------------------------------ float -> word

using FloatWordElement = std::uint32_t (*)(float);

// fvB[i] = op(fvA[i]), a 32-bit word stored bit for bit, for i below n = |fvA|.
template <vec::FloatWordForm Form, FloatWordElement Element, bridge::FamilySlices Slices, Path P, bool kNativeOnly = false>
[[gnu::always_inline]] inline bridge::Outcome float_word(JNIEnv* env, bridge::Operand fvA, bridge::Operand fvB) {
  const auto body = [](const bridge::Storage<2>& s, std::size_t n) {
    const float* a = s.at<const float>(0);
    std::int32_t* out = s.at<std::int32_t>(1);
    std::size_t i = quad_elements<P>(n);
    if (i != 0) vec::storing_for(s.direct_bytes, [&] { Form(a, out, i / kLanes); });
    for (; i < n; ++i) out[i] = static_cast<std::int32_t>(Element(a[i]));
  };
  if constexpr (kNativeOnly) {  // (the instance of the downcall entry points)
    return bridge::elementwise_native(Slices.on(P == Path::kVector), body, bridge::ShortestRequired{}, fvA, fvB);
  } else {
    return bridge::elementwise<2>(env, {{fvA, fvB}}, Slices.on(P == Path::kVector), body);
  }
}

// ------------------------------------------------------------------- table lookup

using LookupElement = std::uint32_t (*)(const std::uint32_t*, std::ptrdiff_t);

// The first table word index k selects: the quad's base word 4·floor(k/4), the
// origin the vector operation counts from, plus the index.
inline std::int64_t selected_word(std::size_t k, std::int32_t index) {
  return static_cast<std::int64_t>(k / kLanes * kLanes) + index;
}

// fvC[k] = word 4·floor(k/4) + fvA[k] of the table fvB (a long[] seen as 32-bit
// words, word 2m the upper and 2m + 1 the lower half of fvB[m]), for k below
// n = min(|fvA|, |fvB|). Every selected word is checked against the table before
// anything is read from it: if one lies outside, the call delivers nothing. The
// table is reached at random, so it is taken by critical access in every slice; a
// call longer than one slice, or one that goes through blocks (misaligned native
// memory: bridge::through_blocks), first checks all its indices, slice by slice, and
// each slice checks its own again before it stores anything (an index changed by
// another thread meanwhile stops the call there: the slices before it are
// delivered). origin counts the elements of a longer lookup before this call's
// first (a part of it, cut by the caller): k counts from there, and fvB is that
// lookup's whole table.
template <vec::TableLookupForm Form, LookupElement Element, bridge::FamilySlices Slices, Path P>
[[gnu::always_inline]] inline bridge::Outcome table_lookup_from(JNIEnv* env, bridge::Operand fvA, bridge::Operand fvB,
                                                                bridge::Operand fvC, std::size_t origin) {
  using bridge::Role;
  fvB.role = Role::kWhole;
  const bridge::Slicing slicing = Slices.on(P == Path::kVector);
  std::int64_t table_words = 0;
  bool checked_first = false;  // a long call's indices must be checked first
  auto sizing = [&](const std::array<bridge::Operand, 3>& operands, const bridge::Lengths<3>& lengths) {
    table_words = 2 * static_cast<std::int64_t>(lengths[1]);
    const jsize n = std::min(lengths[0], lengths[1]);
    const bool delivers = operands[2].present() && lengths[2] >= n;
    const bool in_parts = static_cast<std::size_t>(n) > slicing.slice || bridge::through_blocks(operands);
    return !checked_first && delivers && in_parts ? -1 : n;
  };
  // Whether every word that index[0 .. count-1] selects lies in the table. The
  // quad bases grow with k, so a block's smallest and largest index decide for the
  // whole block unless its words come near an end of the table; then each word of
  // that block is checked. The first block is one quad: at the table's first quad an
  // index that reaches back into the quad before would fail the test for all of a
  // longer block.
  auto in_table = [&table_words](const std::int32_t* index, std::size_t first, std::size_t count) {
    constexpr std::size_t kBlock = 256;
    for (std::size_t from = 0; from < count;) {
      const std::size_t to = from + std::min(count - from, from == 0 ? std::size_t{kLanes} : kBlock);
      // A lane's worth of minima and maxima, so that no step waits for the one before.
      std::int32_t lo4[kLanes], hi4[kLanes];
      for (int j = 0; j < kLanes; ++j) lo4[j] = hi4[j] = index[from];
      std::size_t k = from;
      for (; k + kLanes <= to; k += kLanes) {
        for (int j = 0; j < kLanes; ++j) {
          lo4[j] = std::min(lo4[j], index[k + j]);
          hi4[j] = std::max(hi4[j], index[k + j]);
        }
      }
      for (; k < to; ++k) {
        lo4[0] = std::min(lo4[0], index[k]);
        hi4[0] = std::max(hi4[0], index[k]);
      }
      std::int32_t lo = lo4[0], hi = hi4[0];
      for (int j = 1; j < kLanes; ++j) {
        lo = std::min(lo, lo4[j]);
        hi = std::max(hi, hi4[j]);
      }
      if (selected_word(first + from, lo) < 0 || selected_word(first + to - 1, hi) >= table_words) {
        for (k = from; k < to; ++k) {
          const std::int64_t w = selected_word(first + k, index[k]);
          if (w < 0 || w >= table_words) return false;
        }
      }
      from = to;
    }
    return true;
  };
  auto lookup = [&in_table, origin](const bridge::Storage<3>& s, std::size_t n) {
    const std::int32_t* index = s.at<const std::int32_t>(0);
    const std::uint32_t* words = s.at<const std::uint32_t>(1);
    std::int32_t* out = s.at<std::int32_t>(2);
    const std::size_t first = origin + s.first;
    if (!in_table(index, first, n)) return false;
    std::size_t k = quad_elements<P>(n);
    if (k != 0) Form(index, words + first, out, k / kLanes);
    for (; k < n; ++k) {
      const std::size_t at = first + k;
      out[k] = static_cast<std::int32_t>(Element(words + at / kLanes * kLanes, index[k]));
    }
    return true;
  };
  const bridge::Outcome first = bridge::elementwise<3>(env, {{fvA, fvB, fvC}}, slicing, lookup, sizing);
  if (first != bridge::Outcome::kRefused) return first;
  // A long call: every index checked first, slice by slice, then the lookup.
  bool valid = true;
  bridge::elementwise<1>(env, {{fvA}}, slicing, [&](const bridge::Storage<1>& s, std::size_t count) {
    valid = in_table(s.at<const std::int32_t>(0), origin + s.first, count);
    return valid;
  });
  if (!valid) return bridge::Outcome::kStopped;
  checked_first = true;
  return bridge::elementwise<3>(env, {{fvA, fvB, fvC}}, slicing, lookup, sizing);
}

// A whole lookup: fvB is its table, k counts from 0.
template <vec::TableLookupForm Form, LookupElement Element, bridge::FamilySlices Slices, Path P>
[[gnu::always_inline]] inline bridge::Outcome table_lookup(JNIEnv* env, bridge::Operand fvA, bridge::Operand fvB, bridge::Operand fvC) {
  return table_lookup_from<Form, Element, Slices, P>(env, fvA, fvB, fvC, 0);
}

// The rows of the families with more than one, by their op codes in
// vantrel.FloatMathNatives (see kernels/elementwise.h).
template <int Code>
struct FloatIntRow;  // specialised by JAV_FLOAT_INT_ROW
template <int Code>
struct FloatWordRow;  // specialised by JAV_FLOAT_WORD_ROW

// The names and slices of every row of the families above (kernels/integer.cpp).
std::span<const RowSlices> integer_row_slices();

}  // namespace jav::kernels

// The two JNI functions of one row: Java_vantrel_JNIAltivec_v<name> (vector path)
// and Java_vantrel_JNIAltivec_s<name> (scalar path), both running family<quads,
// element, slices, path> on the arguments. Every row macro below names the row's
// RowCost (see kernels/elementwise.h), from which <name>_slices is set.
#define JAV_KERNEL_PAIR(name, family, quads, element, cost, params, args)                     \
  namespace {                                                                                 \
  constexpr jav::bridge::FamilySlices name##_slices = jav::bridge::slices_of(cost);           \
  }                                                                                           \
  extern "C" JNIEXPORT void JNICALL Java_vantrel_JNIAltivec_v##name(JNIEnv* env, jclass,      \
                                                                    JAV_UNPAREN params) {     \
    using jav::bridge::Role;                                                                  \
    jav::kernels::family<quads, element, name##_slices, jav::Path::kVector>(env, JAV_UNPAREN args); \
  }                                                                                           \
  extern "C" JNIEXPORT void JNICALL Java_vantrel_JNIAltivec_s##name(JNIEnv* env, jclass,      \
                                                                    JAV_UNPAREN params) {     \
    using jav::bridge::Role;                                                                  \
    jav::kernels::family<quads, element, name##_slices, jav::Path::kScalar>(env, JAV_UNPAREN args); \
  }

// The Row specialisation of a row at its op code (after its JAV_KERNEL_PAIR).
#define JAV_FAMILY_ROW(row, name, code, family, quads, element)                               \
  template <>                                                                                 \
  struct jav::kernels::row<vantrel_FloatMathNatives_##code> {                                 \
    static constexpr std::string_view label = #name;                                          \
    static constexpr bridge::FamilySlices slices = name##_slices;                             \
    static constexpr auto vector = &family<quads, element, slices, jav::Path::kVector>;       \
    static constexpr auto scalar = &family<quads, element, slices, jav::Path::kScalar>;       \
    static constexpr auto native_vector = &family<quads, element, slices, jav::Path::kVector, true>; \
    static constexpr auto native_scalar = &family<quads, element, slices, jav::Path::kScalar, true>; \
  };

#define JAV_FLOAT_INT_ROW(name, code, quads, cost, element)                                                 \
  JAV_KERNEL_PAIR(name, float_int, quads, element, cost, (jfloatArray fvA, jintArray fvB, jfloatArray fvC), \
                  ({fvA, Role::kInput}, {fvB, Role::kInput}, {fvC, Role::kOutput}))                         \
  JAV_FAMILY_ROW(FloatIntRow, name, code, float_int, quads, element)
#define JAV_REMAINDER_QUOTIENT_ROW(name, quads, cost, element)                          \
  JAV_KERNEL_PAIR(name, remainder_quotient, quads, element, cost,                       \
                  (jfloatArray fvA, jfloatArray fvB, jintArray ivn, jfloatArray fvC),   \
                  ({fvA, Role::kInput}, {fvB, Role::kInput}, {ivn, Role::kRequiredOutput}, {fvC, Role::kOutput}))
#define JAV_FLOAT_WORD_ROW(name, code, quads, cost, element)                                \
  JAV_KERNEL_PAIR(name, float_word, quads, element, cost, (jfloatArray fvA, jintArray fvB), \
                  ({fvA, Role::kInput}, {fvB, Role::kOutput}))                              \
  JAV_FAMILY_ROW(FloatWordRow, name, code, float_word, quads, element)
#define JAV_TABLE_LOOKUP_ROW(name, quads, cost, element)                                                    \
  JAV_KERNEL_PAIR(name, table_lookup, quads, element, cost, (jintArray fvA, jlongArray fvB, jintArray fvC), \
                  ({fvA, Role::kInput}, {fvB, Role::kWhole}, {fvC, Role::kOutput}))
