// sComputeTextureAngles and vComputeTextureAngles: per point, omega becomes the
// polar angle and chi the azimuth (degrees), in place; phi, eta and the sample
// angles are only read.
#include "texture/texture_angles.h"

#include <jni.h>

#include <array>

#include "bridge/frame.h"
#include "texture/slices.h"
#include "texture/wide_points.h"
#include "vantrel_JNIAltivec.h"
#include "vector/path.h"
#include "vector/per_target.h"
#include "vector/quads.h"
#include "vector/targets.h"
#include "vector/vmath.h"

// Each target's form, defined in its own unit (texture/wide_points.cpp).
JAV_PER_TARGET_TABLE(jav::texture, jav::texture::TargetPoints, kTargetPoints, target_points)

namespace jav::texture {

void scalar_points(const CallValues& c, float* omega, float* chi, const float* phi,
                   const float* eta, std::size_t begin, std::size_t n) {
  for (std::size_t j = begin; j < n; ++j) {
    const PoleAngles a = scalar_point(c, omega[j], chi[j], phi[j], eta[j]);
    omega[j] = a.polar;
    chi[j] = a.azimuth;
  }
}

std::size_t vector_points(const CallValues& c, float* omega, float* chi, const float* phi,
                          const float* eta, std::size_t n) {
  return target_points(vec::active_index())(c, omega, chi, phi, eta, n);
}

namespace {

using bridge::Operand;
using bridge::Outcome;
using bridge::Role;

constexpr std::size_t kArrays = 5;  // omega, chi, phi, eta, sampleAngles
constexpr jsize kSampleAngles = 3;

// n is the length of omega; chi, phi and eta must hold n points and sampleAngles
// three angles (its first three are used), or the call is refused before any
// array is reached.
struct PointCount {
  jsize operator()(const std::array<Operand, kArrays>&, const bridge::Lengths<kArrays>& len) const {
    const jsize n = len[0];
    if (len[1] < n || len[2] < n || len[3] < n) return -1;
    return n;
  }
};


// 0 when the angles were transformed; 1, with no array changed, for a null array,
// a refused length or storage the JVM did not yield.
template <Path P>
jint transform(JNIEnv* env, jfloatArray omega, jfloatArray chi, jfloatArray phi,
               jfloatArray eta, jfloatArray sampleAngles, jfloat position) {
  const Outcome outcome = bridge::elementwise<kArrays>(
      env,
      {{{omega, Role::kReadWrite},
        {chi, Role::kReadWrite},
        {phi, Role::kInput},
        {eta, Role::kInput},
        bridge::Operand::window(sampleAngles, 0, kSampleAngles, Role::kWhole)}},
      kPointSlices.on(P == Path::kVector),
      [position](const bridge::Storage<kArrays>& s, std::size_t n) {
        float* o = s.at<float>(0);
        float* x = s.at<float>(1);
        const float* p = s.at<const float>(2);
        const float* e = s.at<const float>(3);
        const CallValues c = call_values(s.at<const float>(4), position);
        const std::size_t done = P == Path::kVector ? vector_points(c, o, x, p, e, n) : 0;
        scalar_points(c, o, x, p, e, done, n);
      },
      PointCount{});
  return outcome == Outcome::kDone ? 0 : 1;
}

}  // namespace
}  // namespace jav::texture

extern "C" JNIEXPORT jint JNICALL Java_vantrel_JNIAltivec_sComputeTextureAngles(
    JNIEnv* env, jclass, jfloatArray omega, jfloatArray chi, jfloatArray phi, jfloatArray eta,
    jfloatArray sampleAngles, jfloat position) {
  using jav::Path;
  return jav::texture::transform<Path::kScalar>(env, omega, chi, phi, eta, sampleAngles, position);
}

extern "C" JNIEXPORT jint JNICALL Java_vantrel_JNIAltivec_vComputeTextureAngles(
    JNIEnv* env, jclass, jfloatArray omega, jfloatArray chi, jfloatArray phi, jfloatArray eta,
    jfloatArray sampleAngles, jfloat position) {
  using jav::Path;
  return jav::texture::transform<Path::kVector>(env, omega, chi, phi, eta, sampleAngles, position);
}
