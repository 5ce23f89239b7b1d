// The frames of the kernel families whose arrays are not all float[]: a float and
// an int operand (scaling, integer power), remainder with quotient, a float in and
// a word out (classification, sign bit), and table lookup. A kernel is one row of
// its family: a name, the vector operation applied to each whole quad, and the
// per-element computation of the scalar path and the vector path's scalar tail.
// Every path computes directly on the Java storage with unaligned quad access.
#pragma once

#include <jni.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "bridge/frame.h"
#include "kernels/elementwise.h"
#include "vector/simd.h"

namespace jav::kernels {

// ---------------------------------------------------------------- float, int -> float

using FloatIntLanes = v4f (*)(v4f, v4i);
using FloatIntElement = float (*)(float, std::int32_t);

// fvC[i] = op(fvA[i], fvB[i]) for i below n = min(|fvA|, |fvB|); fvB holds ints.
template <FloatIntLanes Lanes, FloatIntElement Element, Path P>
void float_int(JNIEnv* env, jfloatArray fvA, jintArray fvB, jfloatArray fvC) {
  using bridge::Role;
  bridge::elementwise<3>(env, {{{fvA, Role::kInput}, {fvB, Role::kInput}, {fvC, Role::kOutput}}},
                         [](const bridge::Storage<3>& s, std::size_t n) {
                           const float* a = s.at<const float>(0);
                           const std::int32_t* e = s.at<const std::int32_t>(1);
                           float* c = s.at<float>(2);
                           std::size_t i = 0;
                           for (const std::size_t quads = quad_elements<P>(n); i < quads; i += kLanes) {
                             store4(c + i, Lanes(load4(a + i), load4(e + i)));
                           }
                           for (; i < n; ++i) c[i] = Element(a[i], e[i]);
                         });
}

// ------------------------------------------------------------- remainder with quotient

using RemainderQuotientLanes = v4f (*)(v4f, v4f, std::uint32_t*);
using RemainderQuotientElement = float (*)(float, float, std::int32_t*);

// fvC[i] = remainder of fvA[i] / fvB[i] and ivn[i] = its quotient word, for i below
// n = min(|fvA|, |fvB|, |ivn|). ivn always receives the quotients in place; when
// fvC fails the reuse rule the remainders are computed and dropped (each lives only
// in a register), so the call's memory does not grow with n.
template <RemainderQuotientLanes Lanes, RemainderQuotientElement Element, Path P>
void remainder_quotient(JNIEnv* env, jfloatArray fvA, jfloatArray fvB, jintArray ivn, jfloatArray fvC) {
  using bridge::Role;
  bridge::elementwise<4>(
      env, {{{fvA, Role::kInput}, {fvB, Role::kInput}, {ivn, Role::kInPlace}, {fvC, Role::kOutput}}},
      [](const bridge::Storage<4>& s, std::size_t n) {
        const float* a = s.at<const float>(0);
        const float* b = s.at<const float>(1);
        std::int32_t* q = s.at<std::int32_t>(2);
        float* c = s.at<float>(3);  // null: the remainders are not delivered
        std::size_t i = 0;
        for (const std::size_t quads = quad_elements<P>(n); i < quads; i += kLanes) {
          const v4f r = Lanes(load4(a + i), load4(b + i), reinterpret_cast<std::uint32_t*>(q + i));
          if (c != nullptr) store4(c + i, r);
        }
        for (; i < n; ++i) {
          const float r = Element(a[i], b[i], q + i);
          if (c != nullptr) c[i] = r;
        }
      });
}

// ------------------------------------------------------------------ float -> word

using FloatWordLanes = v4u (*)(v4f);
using FloatWordElement = std::uint32_t (*)(float);

// fvB[i] = op(fvA[i]), a 32-bit word stored bit for bit, for i below n = |fvA|.
template <FloatWordLanes Lanes, FloatWordElement Element, Path P>
void float_word(JNIEnv* env, jfloatArray fvA, jintArray fvB) {
  using bridge::Role;
  bridge::elementwise<2>(env, {{{fvA, Role::kInput}, {fvB, Role::kOutput}}},
                         [](const bridge::Storage<2>& s, std::size_t n) {
                           const float* a = s.at<const float>(0);
                           std::int32_t* out = s.at<std::int32_t>(1);
                           std::size_t i = 0;
                           for (const std::size_t quads = quad_elements<P>(n); i < quads; i += kLanes) {
                             store4(out + i, Lanes(load4(a + i)));
                           }
                           for (; i < n; ++i) out[i] = static_cast<std::int32_t>(Element(a[i]));
                         });
}

// ------------------------------------------------------------------- table lookup

using LookupLanes = v4u (*)(v4i, const std::uint32_t*);
using LookupElement = std::uint32_t (*)(const std::uint32_t*, std::ptrdiff_t);

// The first table word index k selects: the quad's base word 4·floor(k/4), the
// origin the vector operation counts from, plus the index.
inline std::int64_t selected_word(std::size_t k, std::int32_t index) {
  return static_cast<std::int64_t>(k / kLanes * kLanes) + index;
}

// fvC[k] = word 4·floor(k/4) + fvA[k] of the table fvB (a long[] seen as 32-bit
// words, word 2m the upper and 2m + 1 the lower half of fvB[m]), for k below
// n = min(|fvA|, |fvB|). Every selected word is checked against the table before
// anything is read from it: if one lies outside, the call delivers nothing.
template <LookupLanes Lanes, LookupElement Element, Path P>
void table_lookup(JNIEnv* env, jintArray fvA, jlongArray fvB, jintArray fvC) {
  using bridge::Role;
  std::int64_t table_words = 0;
  auto sizing = [&table_words](const std::array<bridge::Operand, 3>& operands,
                               const bridge::Lengths<3>& lengths) {
    table_words = 2 * static_cast<std::int64_t>(lengths[1]);
    return bridge::ShortestRequired{}(operands, lengths);
  };
  bridge::elementwise<3>(
      env, {{{fvA, Role::kInput}, {fvB, Role::kInput}, {fvC, Role::kOutput}}},
      [&table_words](const bridge::Storage<3>& s, std::size_t n) {
        const std::int32_t* index = s.at<const std::int32_t>(0);
        const std::uint32_t* words = s.at<const std::uint32_t>(1);
        std::int32_t* out = s.at<std::int32_t>(2);
        for (std::size_t k = 0; k < n; ++k) {
          const std::int64_t w = selected_word(k, index[k]);
          if (w < 0 || w >= table_words) return;
        }
        std::size_t k = 0;
        for (const std::size_t quads = quad_elements<P>(n); k < quads; k += kLanes) {
          store4(out + k, Lanes(load4(index + k), words + k));
        }
        for (; k < n; ++k) {
          out[k] = static_cast<std::int32_t>(Element(words + k / kLanes * kLanes, index[k]));
        }
      },
      sizing);
}

}  // namespace jav::kernels

// The two JNI functions of one row: Java_vantrel_JNIAltivec_v<name> (vector path)
// and Java_vantrel_JNIAltivec_s<name> (scalar path), both running family<lanes,
// element, path> on the arguments.
#define JAV_UNPAREN(...) __VA_ARGS__
#define JAV_KERNEL_PAIR(name, family, lanes, element, params, args)                           \
  extern "C" JNIEXPORT void JNICALL Java_vantrel_JNIAltivec_v##name(JNIEnv* env, jclass,      \
                                                                    JAV_UNPAREN params) {     \
    jav::kernels::family<lanes, element, jav::kernels::Path::kVector>(env, JAV_UNPAREN args); \
  }                                                                                           \
  extern "C" JNIEXPORT void JNICALL Java_vantrel_JNIAltivec_s##name(JNIEnv* env, jclass,      \
                                                                    JAV_UNPAREN params) {     \
    jav::kernels::family<lanes, element, jav::kernels::Path::kScalar>(env, JAV_UNPAREN args); \
  }

#define JAV_FLOAT_INT_ROW(name, lanes, element)                                                       \
  JAV_KERNEL_PAIR(name, float_int, lanes, element, (jfloatArray fvA, jintArray fvB, jfloatArray fvC), \
                  (fvA, fvB, fvC))
#define JAV_REMAINDER_QUOTIENT_ROW(name, lanes, element)    \
  JAV_KERNEL_PAIR(name, remainder_quotient, lanes, element, \
                  (jfloatArray fvA, jfloatArray fvB, jintArray ivn, jfloatArray fvC), (fvA, fvB, ivn, fvC))
#define JAV_FLOAT_WORD_ROW(name, lanes, element) \
  JAV_KERNEL_PAIR(name, float_word, lanes, element, (jfloatArray fvA, jintArray fvB), (fvA, fvB))
#define JAV_TABLE_LOOKUP_ROW(name, lanes, element)                                                    \
  JAV_KERNEL_PAIR(name, table_lookup, lanes, element, (jintArray fvA, jlongArray fvB, jintArray fvC), \
                  (fvA, fvB, fvC))
