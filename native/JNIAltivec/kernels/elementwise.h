// The element partition shared by every element-wise kernel, and the frames of
// its families. A kernel is one row of a family's table: a name, the vector
// operation applied to each whole quad, and the per-element computation used by
// the scalar path and by the vector path's scalar tail (the last n mod 4 elements).
#pragma once

#include <jni.h>

#include <cstddef>

#include "bridge/frame.h"
#include "vector/simd.h"

namespace jav::kernels {

enum class Path { kVector, kScalar };

// Elements covered by whole quads: all of them but the tail on the vector path,
// none on the scalar path.
template <Path P>
constexpr std::size_t quad_elements(std::size_t n) {
  return P == Path::kVector ? n / kLanes * kLanes : 0;
}

using BinaryLanes = v4f (*)(v4f, v4f);
using BinaryElement = float (*)(float, float);

// fvC[i] = op(fvA[i], fvB[i]) for i below n = min(|fvA|, |fvB|).
template <BinaryLanes Lanes, BinaryElement Element, Path P>
void binary_float(JNIEnv* env, jfloatArray fvA, jfloatArray fvB, jfloatArray fvC) {
  using bridge::Role;
  bridge::elementwise<3>(
      env, {{{fvA, Role::kInput}, {fvB, Role::kInput}, {fvC, Role::kOutput}}},
      [](const bridge::Storage<3>& s, std::size_t n) {
        const float* a = s.at<const float>(0);
        const float* b = s.at<const float>(1);
        float* c = s.at<float>(2);
        std::size_t i = 0;
        for (const std::size_t quads = quad_elements<P>(n); i < quads; i += kLanes) {
          store4(c + i, Lanes(load4(a + i), load4(b + i)));
        }
        for (; i < n; ++i) c[i] = Element(a[i], b[i]);
      });
}

}  // namespace jav::kernels

// The two JNI functions of one row of a family: Java_vantrel_JNIAltivec_v<name>
// (vector path) and Java_vantrel_JNIAltivec_s<name> (scalar path).
#define JAV_BINARY_FLOAT_ROW(name, lanes, element)                                        \
  extern "C" JNIEXPORT void JNICALL Java_vantrel_JNIAltivec_v##name(                      \
      JNIEnv* env, jclass, jfloatArray fvA, jfloatArray fvB, jfloatArray fvC) {           \
    jav::kernels::binary_float<lanes, element, jav::kernels::Path::kVector>(env, fvA, fvB, \
                                                                            fvC);         \
  }                                                                                       \
  extern "C" JNIEXPORT void JNICALL Java_vantrel_JNIAltivec_s##name(                      \
      JNIEnv* env, jclass, jfloatArray fvA, jfloatArray fvB, jfloatArray fvC) {           \
    jav::kernels::binary_float<lanes, element, jav::kernels::Path::kScalar>(env, fvA, fvB, \
                                                                            fvC);         \
  }
