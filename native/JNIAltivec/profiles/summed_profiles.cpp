// Many pseudo-Voigt peaks added to one pattern f at the abscissae x: vpseudovoigts
// (each peak over its range widened to whole quads of the arrays) and
// spseudovoigts (each peak over exactly its range). Peak p is element p of the six
// per-peak arrays; peaks are added in increasing p.
//
// Frame: every array must be present, the five per-peak arrays after minindex at
// least as long as it, and every peak's range inside x and f (an empty or reversed
// range is allowed and adds nothing). Anything else returns 1 with f unchanged:
// lengths are checked before any elements are taken, ranges before any value is
// computed. The elements of all eight arrays are taken in argument order and
// released with JNI_ABORT; the results reach f through SetFloatArrayRegion, over the
// span of f the peaks touched.
#include <jni.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "bridge/critical.h"
#include "profiles/pseudo_voigt.h"
#include "vantrel_JNIAltivec.h"
#include "vector/simd.h"

namespace jav::profiles {
namespace {

enum class Path { kVector, kScalar };

constexpr jint kApplied = 0;
constexpr jint kRefused = 1;

// The elements f[begin .. end-1] that a peak changes.
struct Span {
  jsize begin = 0;
  jsize end = 0;
};

// The range [lo, hi) widened to whole quads of the arrays, the last quad clipped
// at limit (the end of the shorter of x and f).
Span quad_span(jint lo, jint hi, jsize limit) {
  const std::int64_t end = (static_cast<std::int64_t>(hi) + kLanes - 1) / kLanes * kLanes;
  return {lo / kLanes * kLanes, static_cast<jsize>(std::min<std::int64_t>(end, limit))};
}

// f[i] += the peak at x[i] for i in span, by whole quads; a last quad cut short by
// the end of the arrays goes through a local quad.
void add_quads(const QuadPeak& peak, const float* x, float* f, Span span) {
  jsize i = span.begin;
  for (; i + kLanes <= span.end; i += kLanes) store4(f + i, peak.added_to(load4(f + i), load4(x + i)));
  if (i < span.end) {
    const std::size_t n = static_cast<std::size_t>(span.end - i);
    alignas(16) float xq[kLanes] = {}, fq[kLanes] = {};
    std::memcpy(xq, x + i, n * sizeof(float));
    std::memcpy(fq, f + i, n * sizeof(float));
    store4(fq, peak.added_to(load4(fq), load4(xq)));
    std::memcpy(f + i, fq, n * sizeof(float));
  }
}

template <Path P>
jint summed_profiles(JNIEnv* env, jfloatArray x, jfloatArray f, jintArray minindex, jintArray maxindex,
                     jfloatArray intensity, jfloatArray eta, jfloatArray hwhm, jfloatArray position) {
  if (x == nullptr || f == nullptr || minindex == nullptr || maxindex == nullptr || intensity == nullptr ||
      eta == nullptr || hwhm == nullptr || position == nullptr) {
    return kRefused;
  }
  const jsize x_length = env->GetArrayLength(x);
  const jsize points = env->GetArrayLength(f);
  const jsize peaks = env->GetArrayLength(minindex);
  for (jarray per_peak : {static_cast<jarray>(maxindex), static_cast<jarray>(intensity),
                          static_cast<jarray>(eta), static_cast<jarray>(hwhm), static_cast<jarray>(position)}) {
    if (env->GetArrayLength(per_peak) < peaks) return kRefused;
  }
  const jsize limit = std::min(x_length, points);

  const bridge::Elements<jfloat> xs(env, x, JNI_ABORT);
  if (!xs) return kRefused;
  const bridge::Elements<jfloat> fs(env, f, JNI_ABORT);
  if (!fs) return kRefused;
  const bridge::Elements<jint> lows(env, minindex, JNI_ABORT);
  if (!lows) return kRefused;
  const bridge::Elements<jint> highs(env, maxindex, JNI_ABORT);
  if (!highs) return kRefused;
  const bridge::Elements<jfloat> intensities(env, intensity, JNI_ABORT);
  if (!intensities) return kRefused;
  const bridge::Elements<jfloat> etas(env, eta, JNI_ABORT);
  if (!etas) return kRefused;
  const bridge::Elements<jfloat> widths(env, hwhm, JNI_ABORT);
  if (!widths) return kRefused;
  const bridge::Elements<jfloat> centres(env, position, JNI_ABORT);
  if (!centres) return kRefused;

  for (jsize p = 0; p < peaks; ++p) {
    if (lows.get()[p] < 0 || highs.get()[p] > limit) return kRefused;
  }

  // The span of f that changes: the union of the peaks' spans.
  Span touched{points, 0};
  for (jsize p = 0; p < peaks; ++p) {
    const jint lo = lows.get()[p], hi = highs.get()[p];
    if (hi <= lo) continue;
    const Heights h = heights_double_weight(intensities.get()[p], etas.get()[p], widths.get()[p]);
    const float width = widths.get()[p], centre = centres.get()[p];
    Span span{lo, hi};
    if constexpr (P == Path::kVector) {
      span = quad_span(lo, hi, limit);
      add_quads(QuadPeak(h, width, centre), xs.get(), fs.get(), span);
    } else {
      for (jsize i = lo; i < hi; ++i) add_to_element(h, centre, width, xs.get()[i], fs.get()[i]);
    }
    touched = {std::min(touched.begin, span.begin), std::max(touched.end, span.end)};
  }
  if (touched.begin < touched.end) {
    env->SetFloatArrayRegion(f, touched.begin, touched.end - touched.begin, fs.get() + touched.begin);
  }
  return kApplied;
}

}  // namespace
}  // namespace jav::profiles

extern "C" JNIEXPORT jint JNICALL Java_vantrel_JNIAltivec_vpseudovoigts(
    JNIEnv* env, jclass, jfloatArray x, jfloatArray f, jintArray minindex, jintArray maxindex,
    jfloatArray intensity, jfloatArray eta, jfloatArray hwhm, jfloatArray position) {
  using namespace jav::profiles;
  return summed_profiles<Path::kVector>(env, x, f, minindex, maxindex, intensity, eta, hwhm, position);
}

extern "C" JNIEXPORT jint JNICALL Java_vantrel_JNIAltivec_spseudovoigts(
    JNIEnv* env, jclass, jfloatArray x, jfloatArray f, jintArray minindex, jintArray maxindex,
    jfloatArray intensity, jfloatArray eta, jfloatArray hwhm, jfloatArray position) {
  using namespace jav::profiles;
  return summed_profiles<Path::kScalar>(env, x, f, minindex, maxindex, intensity, eta, hwhm, position);
}
