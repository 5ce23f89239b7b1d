// Three more vector-path divisions, fvC[i] = fvA[i] / fvB[i] for the whole quads of
// n = |fvA| (no scalar tail, no scalar twin), each with its own way of reaching the
// arrays:
//   vdivfA  critical access through the element-wise frame; a null array, or fvB or
//           fvC shorter than fvA, has no effect; the last n mod 4 elements of fvC
//           keep their values.
//   vdivf2  the same frame; only three arrays of one length that is a multiple of
//           four are accepted; returns a status.
//   vdivfF  no critical access: the arrays are copied in blocks through the stack
//           (Get/SetFloatArrayRegion), so a call needs no memory that grows with n
//           and never holds the collector off; returns a status.
#include <jni.h>

#include <array>
#include <cstddef>

#include "bridge/frame.h"
#include "kernels/elementwise.h"
#include "vantrel_JNIAltivec.h"
#include "vector/quads.h"
#include "vector/simd.h"
#include "vector/streaming.h"
#include "vector/vmath.h"

namespace {

using jav::bridge::Lengths;
using jav::bridge::Operand;
using jav::bridge::Outcome;
using jav::bridge::Role;

// Statuses of vdivf2 and vdivfF.
constexpr jint kDone = 0;
constexpr jint kNullArray = 1;
constexpr jint kLengthsRefused = 2;
constexpr jint kNoStorage = 3;  // the JVM yielded no storage for an array; nothing changed

jint status(Outcome outcome) {
  switch (outcome) {
    case Outcome::kDone:
      return kDone;
    case Outcome::kNullArray:
      return kNullArray;
    case Outcome::kRefused:
    case Outcome::kOutOfBounds:   // cannot happen: whole arrays
    case Outcome::kStopped:       // cannot happen: the body always goes on
    case Outcome::kNotDelivered:  // cannot happen: fvC is required and always usable
      return kLengthsRefused;
    case Outcome::kNoAccess:
      break;
  }
  return kNoStorage;
}

// Long calls are cut as vdivf's are.
constexpr jav::bridge::Slicing kSlicing = jav::bridge::slices_of(jav::kernels::kDivisionCost).on(true);

// c = a / b over the whole quads of n elements; c's last n mod 4 elements are not touched.
void divide_whole_quads(const float* a, const float* b, float* c, std::size_t n) {
  jav::vec::quads<jav::vec::vdivf>(a, b, c, n / jav::kLanes);
}

// n is the length of fvA; sizing accepts or refuses the three lengths. Long calls
// are cut as vdivf's are; slicing.slice 0 copies every call through the stack.
// fvC has role `out`: kRequiredOutput where n is a multiple of four (the body stores
// every element), kReadWrite where its last n mod 4 elements must keep their values
// (vdivfA: with region copies they would be copied in and out again).
template <class Sizing>
Outcome divide_in_frame(JNIEnv* env, jfloatArray fvA, jfloatArray fvB, jfloatArray fvC, Role out,
                        jav::bridge::Slicing slicing, Sizing sizing) {
  return jav::bridge::elementwise<3>(
      env, {{{fvA, Role::kInput}, {fvB, Role::kInput}, {fvC, out}}}, slicing,
      [](const jav::bridge::Storage<3>& s, std::size_t n) {
        jav::vec::storing_for(s.direct_bytes, [&] {
          divide_whole_quads(s.at<const float>(0), s.at<const float>(1), s.at<float>(2), n);
        });
      },
      sizing);
}

}  // namespace

extern "C" JNIEXPORT void JNICALL Java_vantrel_JNIAltivec_vdivfA(JNIEnv* env, jclass, jfloatArray fvA,
                                                                 jfloatArray fvB, jfloatArray fvC) {
  divide_in_frame(env, fvA, fvB, fvC, Role::kReadWrite, kSlicing,
                  [](const std::array<Operand, 3>&, const Lengths<3>& length) {
                    const jsize n = length[0];
                    return length[1] < n || length[2] < n ? -1 : n;
                  });
}

extern "C" JNIEXPORT jint JNICALL Java_vantrel_JNIAltivec_vdivf2(JNIEnv* env, jclass, jfloatArray fvA,
                                                                 jfloatArray fvB, jfloatArray fvC) {
  return status(divide_in_frame(env, fvA, fvB, fvC, Role::kRequiredOutput, kSlicing,
                                [](const std::array<Operand, 3>&, const Lengths<3>& length) {
                                  const jsize n = length[0];
                                  return n % jav::kLanes != 0 || length[1] != n || length[2] != n ? -1 : n;
                                }));
}

extern "C" JNIEXPORT jint JNICALL Java_vantrel_JNIAltivec_vdivfF(JNIEnv* env, jclass, jfloatArray fvA,
                                                                 jfloatArray fvB, jfloatArray fvC) {
  // Only the whole quads are copied out (the blocks of fvC are not copied in), so
  // fvC's last n mod 4 elements keep their values.
  return status(divide_in_frame(env, fvA, fvB, fvC, Role::kRequiredOutput,
                                {0, jav::bridge::Between::kRegionCopies},
                                [](const std::array<Operand, 3>&, const Lengths<3>& length) {
                                  const jsize n = length[0];
                                  return length[1] < n || length[2] < n ? -1 : n / jav::kLanes * jav::kLanes;
                                }));
}
