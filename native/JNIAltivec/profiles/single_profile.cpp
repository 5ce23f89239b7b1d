// One pseudo-Voigt peak over x[minindex .. maxindex-1], returned as a new float[]:
// vpseudovoigt (quads from minindex in single precision, then a scalar tail) and
// spseudovoigt (one element at a time, in double, with cut-offs far from the centre).
//
// Frame: a null x, or a range that leaves x or runs backwards, gives null before
// anything is allocated. The result array is made, then the range goes chunk by
// chunk: a chunk of x is copied into a fixed block on the stack
// (GetFloatArrayRegion), its values are computed into another and copied into the
// result (SetFloatArrayRegion). No critical access, no element buffer: the call
// needs no memory that grows with the range and never holds the collector off.
#include <jni.h>

#include <algorithm>

#include "profiles/peak_forms.h"
#include "profiles/pseudo_voigt.h"
#include "vantrel_JNIAltivec.h"
#include "vector/path.h"
#include "vector/simd.h"

namespace jav::profiles {
namespace {

// Floats per delivered chunk. A multiple of four, so that the vector path's quads
// start at minindex + 4q and only the last n mod 4 values go through the scalar
// tail, however the range is cut into chunks.
constexpr jsize kChunk = 1024;
static_assert(kChunk % kLanes == 0);

// out[k] = the profile at x[k], for k < n.
template <Path P>
void evaluate(const float* x, jsize n, Heights h, float hwhm, float position, float* out) {
  jsize k = 0;
  if constexpr (P == Path::kVector) {
    const jsize quads = n / kLanes;
    if (quads != 0) active_peak_forms().values(Peak(h, hwhm, position), x, out, static_cast<std::size_t>(quads));
    k = quads * kLanes;
  }
  for (; k < n; ++k) out[k] = single_profile_value(h, position, hwhm, x[k]);
}

template <Path P>
jfloatArray single_profile(JNIEnv* env, jfloatArray x, jint minindex, jint maxindex, jfloat intensity,
                           jfloat eta, jfloat hwhm, jfloat position) {
  if (x == nullptr) return nullptr;
  const jsize length = env->GetArrayLength(x);
  if (minindex < 0 || maxindex < minindex || maxindex > length) return nullptr;
  const jsize size = maxindex - minindex;
  if (size == 0) return env->NewFloatArray(0);

  const jfloatArray result = env->NewFloatArray(size);
  if (result == nullptr) return nullptr;  // an OutOfMemoryError is pending

  const Heights h = P == Path::kVector ? heights_double_weight(intensity, eta, hwhm)
                                       : heights_single_weight(intensity, eta, hwhm);
  alignas(16) float xs[kChunk];
  alignas(16) float block[kChunk];
  for (jsize done = 0; done < size; done += kChunk) {
    const jsize n = std::min(kChunk, size - done);
    env->GetFloatArrayRegion(x, minindex + done, n, xs);
    evaluate<P>(xs, n, h, hwhm, position, block);
    env->SetFloatArrayRegion(result, done, n, block);
  }
  return result;
}

}  // namespace
}  // namespace jav::profiles

extern "C" JNIEXPORT jfloatArray JNICALL Java_vantrel_JNIAltivec_vpseudovoigt(
    JNIEnv* env, jclass, jfloatArray x, jint minindex, jint maxindex, jfloat intensity, jfloat eta,
    jfloat hwhm, jfloat position) {
  using namespace jav::profiles;
  return single_profile<jav::Path::kVector>(env, x, minindex, maxindex, intensity, eta, hwhm, position);
}

extern "C" JNIEXPORT jfloatArray JNICALL Java_vantrel_JNIAltivec_spseudovoigt(
    JNIEnv* env, jclass, jfloatArray x, jint minindex, jint maxindex, jfloat intensity, jfloat eta,
    jfloat hwhm, jfloat position) {
  using namespace jav::profiles;
  return single_profile<jav::Path::kScalar>(env, x, minindex, maxindex, intensity, eta, hwhm, position);
}
