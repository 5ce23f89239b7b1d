// The element partition shared by every element-wise kernel, and the frames of
// its families. A kernel is one row of a family's table: a name, the vector
// operation applied to each whole quad, and the per-element computation used by
// the scalar path and by the vector path's scalar tail (the last n mod 4 elements).
#pragma once

#include <jni.h>

#include <cstddef>

#include "bridge/frame.h"
#include "vector/quads.h"
#include "vector/simd.h"

namespace jav::kernels {

enum class Path { kVector, kScalar };

// Elements covered by whole quads: all of them but the tail on the vector path,
// none on the scalar path.
template <Path P>
constexpr std::size_t quad_elements(std::size_t n) {
  return P == Path::kVector ? n / kLanes * kLanes : 0;
}

// The usual per-element computation: widen to double, one call of the
// double-precision C library function, one rounding to float at the store.
template <double (*F)(double)>
float through_double(float x) {
  return static_cast<float>(F(static_cast<double>(x)));
}
template <double (*F)(double, double)>
float through_double(float a, float b) {
  return static_cast<float>(F(static_cast<double>(a), static_cast<double>(b)));
}

using UnaryElement = float (*)(float);

// fvB[i] = op(fvA[i]) for i below n = |fvA|.
template <vec::UnaryQuads Quads, UnaryElement Element, Path P>
void unary_float(JNIEnv* env, jfloatArray fvA, jfloatArray fvB) {
  using bridge::Role;
  bridge::elementwise<2>(env, {{{fvA, Role::kInput}, {fvB, Role::kOutput}}},
                         [](const bridge::Storage<2>& s, std::size_t n) {
                           const float* a = s.at<const float>(0);
                           float* b = s.at<float>(1);
                           std::size_t i = quad_elements<P>(n);
                           if (i != 0) Quads(a, b, i / kLanes);
                           for (; i < n; ++i) b[i] = Element(a[i]);
                         });
}

using BinaryElement = float (*)(float, float);

// fvC[i] = op(fvA[i], fvB[i]) for i below n = min(|fvA|, |fvB|).
template <vec::BinaryQuads Quads, BinaryElement Element, Path P>
void binary_float(JNIEnv* env, jfloatArray fvA, jfloatArray fvB, jfloatArray fvC) {
  using bridge::Role;
  bridge::elementwise<3>(env, {{{fvA, Role::kInput}, {fvB, Role::kInput}, {fvC, Role::kOutput}}},
                         [](const bridge::Storage<3>& s, std::size_t n) {
                           const float* a = s.at<const float>(0);
                           const float* b = s.at<const float>(1);
                           float* c = s.at<float>(2);
                           std::size_t i = quad_elements<P>(n);
                           if (i != 0) Quads(a, b, c, i / kLanes);
                           for (; i < n; ++i) c[i] = Element(a[i], b[i]);
                         });
}

}  // namespace jav::kernels

// The two JNI functions of one row of a family: Java_vantrel_JNIAltivec_v<name>
// (vector path) and Java_vantrel_JNIAltivec_s<name> (scalar path).
// The per-element computation of a row is named once (it may be a lambda).
#define JAV_UNARY_FLOAT_ROW(name, lanes, element)                                                 \
  namespace {                                                                                     \
  constexpr jav::kernels::UnaryElement name##_element = element;                                  \
  }                                                                                               \
  extern "C" JNIEXPORT void JNICALL Java_vantrel_JNIAltivec_v##name(                              \
      JNIEnv* env, jclass, jfloatArray fvA, jfloatArray fvB) {                                    \
    jav::kernels::unary_float<jav::vec::quads<lanes>, name##_element, jav::kernels::Path::kVector>(env, fvA, fvB); \
  }                                                                                               \
  extern "C" JNIEXPORT void JNICALL Java_vantrel_JNIAltivec_s##name(                              \
      JNIEnv* env, jclass, jfloatArray fvA, jfloatArray fvB) {                                    \
    jav::kernels::unary_float<jav::vec::quads<lanes>, name##_element, jav::kernels::Path::kScalar>(env, fvA, fvB); \
  }

#define JAV_BINARY_FLOAT_ROW(name, lanes, element)                                                \
  namespace {                                                                                     \
  constexpr jav::kernels::BinaryElement name##_element = element;                                 \
  }                                                                                               \
  extern "C" JNIEXPORT void JNICALL Java_vantrel_JNIAltivec_v##name(                              \
      JNIEnv* env, jclass, jfloatArray fvA, jfloatArray fvB, jfloatArray fvC) {                   \
    jav::kernels::binary_float<jav::vec::quads<lanes>, name##_element, jav::kernels::Path::kVector>(env, fvA, fvB, \
                                                                                   fvC);          \
  }                                                                                               \
  extern "C" JNIEXPORT void JNICALL Java_vantrel_JNIAltivec_s##name(                              \
      JNIEnv* env, jclass, jfloatArray fvA, jfloatArray fvB, jfloatArray fvC) {                   \
    jav::kernels::binary_float<jav::vec::quads<lanes>, name##_element, jav::kernels::Path::kScalar>(env, fvA, fvB, \
                                                                                   fvC);          \
  }
