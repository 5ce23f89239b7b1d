// Many pseudo-Voigt peaks added to one pattern f at the abscissae x: vpseudovoigts
// (each peak over its range widened to whole quads of the arrays) and
// spseudovoigts (each peak over exactly its range). Peak p is element p of the six
// per-peak arrays; peaks are added in increasing p.
//
// Frame: every array must be present, the five per-peak arrays after minindex at
// least as long as it, and every peak's range inside x and f (an empty or reversed
// range is allowed and adds nothing). Anything else returns 1 with f unchanged:
// lengths are checked before any element is read, ranges before any value is
// computed.
//
// The per-peak arrays are read in blocks of kPeakBlock peaks through
// Get<Type>ArrayRegion into the stack: first the ranges of every peak (the check),
// then, block by block, all six. Each block's peaks are added under critical access
// to x (released with JNI_ABORT) and f (released with 0), released and taken again
// whenever about a millisecond of work (kSliceWork evaluated points) has been done,
// between peaks or, for a wide peak, between quads of its span. So a call holds no
// memory that grows with the pattern or the peaks, and never holds the collector
// off for long. Each element still receives the peaks in increasing p, so the
// results are those of one pass.
//
// A failure midway returns 1: a critical get that yields nothing (only on a JVM
// that copies arrays) leaves f with the peaks before the current one, and the
// current one over a leading part of its span; a range changed by another thread
// since the check leaves f with the peaks before that block.
#include <jni.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "bridge/critical.h"
#include "profiles/peak_forms.h"
#include "profiles/pseudo_voigt.h"
#include "profiles/slices.h"
#include "vantrel_JNIAltivec.h"
#include "vector/path.h"
#include "vector/simd.h"

namespace jav::profiles {
namespace {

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
void add_quads(const PeakForms& forms, const Peak& peak, const float* x, float* f, Span span) {
  const jsize whole = (span.end - span.begin) / kLanes;
  if (whole != 0) forms.add(peak, x + span.begin, f + span.begin, static_cast<std::size_t>(whole));
  const jsize i = span.begin + whole * kLanes;
  if (i < span.end) {
    const std::size_t n = static_cast<std::size_t>(span.end - i);
    alignas(16) float xq[kLanes] = {}, fq[kLanes] = {};
    std::memcpy(xq, x + i, n * sizeof(float));
    std::memcpy(fq, f + i, n * sizeof(float));
    forms.add(peak, xq, fq, 1);
    std::memcpy(f + i, fq, n * sizeof(float));
  }
}

// One block of per-peak values.
struct PeakBlock {
  jint lo[kPeakBlock], hi[kPeakBlock];
  jfloat intensity[kPeakBlock], eta[kPeakBlock], hwhm[kPeakBlock], position[kPeakBlock];
};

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
  const PeakForms& forms = active_peak_forms();

  PeakBlock block;
  auto ranges_inside = [&](jsize count) {
    for (jsize k = 0; k < count; ++k) {
      if (block.lo[k] < 0 || block.hi[k] > limit) return false;
    }
    return true;
  };
  for (jsize first = 0; first < peaks; first += kPeakBlock) {
    const jsize count = std::min<jsize>(kPeakBlock, peaks - first);
    env->GetIntArrayRegion(minindex, first, count, block.lo);
    env->GetIntArrayRegion(maxindex, first, count, block.hi);
    if (!ranges_inside(count)) return kRefused;
  }

  for (jsize first = 0; first < peaks; first += kPeakBlock) {
    const jsize count = std::min<jsize>(kPeakBlock, peaks - first);
    env->GetIntArrayRegion(minindex, first, count, block.lo);
    env->GetIntArrayRegion(maxindex, first, count, block.hi);
    env->GetFloatArrayRegion(intensity, first, count, block.intensity);
    env->GetFloatArrayRegion(eta, first, count, block.eta);
    env->GetFloatArrayRegion(hwhm, first, count, block.hwhm);
    env->GetFloatArrayRegion(position, first, count, block.position);
    if (!ranges_inside(count)) return kRefused;

    // x and f under the frame's guard, taken again after each slice of work. It is
    // committed from the start: x is released with JNI_ABORT and f with 0, so what
    // each hold added to f stays even when a later take fails.
    bridge::CriticalSpan<2> hold(env);
    hold.commit();
    const float* xs = nullptr;
    float* fs = nullptr;
    jsize work = kSliceWork;  // forces a take before the first peak with a range
    for (jsize k = 0; k < count; ++k) {
      const jint lo = block.lo[k], hi = block.hi[k];
      if (hi <= lo) continue;
      const Heights h = heights_double_weight(block.intensity[k], block.eta[k], block.hwhm[k]);
      const float width = block.hwhm[k], centre = block.position[k];
      const Span span = P == Path::kVector ? quad_span(lo, hi, limit) : Span{lo, hi};
      const Peak peak(h, width, centre);
      work += kPeakCost;
      // The span in pieces, each within one hold: a piece ends at the last multiple of
      // eight the hold's remaining work reaches, but takes at least eight elements (the
      // span's last piece may be shorter). On the vector path the span starts on a
      // multiple of four, and so does every piece.
      for (jsize from = span.begin; from < span.end;) {
        if (work >= kSliceWork) {
          hold.release();
          xs = static_cast<const float*>(hold.take(x, JNI_ABORT));
          fs = xs == nullptr ? nullptr : static_cast<float*>(hold.take(f, 0));
          if (fs == nullptr) return kRefused;
          work = 0;
        }
        const std::int64_t room = (static_cast<std::int64_t>(from) + (kSliceWork - work)) / 8 * 8;
        const jsize to = static_cast<jsize>(std::min<std::int64_t>(span.end, std::max<std::int64_t>(room, from + 8)));
        if constexpr (P == Path::kVector) {
          add_quads(forms, peak, xs, fs, Span{from, to});
        } else {
          for (jsize i = from; i < to; ++i) add_to_element(h, centre, width, xs[i], fs[i]);
        }
        work += to - from;
        from = to;
      }
    }
  }
  return kApplied;
}

}  // namespace
}  // namespace jav::profiles

extern "C" JNIEXPORT jint JNICALL Java_vantrel_JNIAltivec_vpseudovoigts(
    JNIEnv* env, jclass, jfloatArray x, jfloatArray f, jintArray minindex, jintArray maxindex,
    jfloatArray intensity, jfloatArray eta, jfloatArray hwhm, jfloatArray position) {
  using namespace jav::profiles;
  return summed_profiles<jav::Path::kVector>(env, x, f, minindex, maxindex, intensity, eta, hwhm, position);
}

extern "C" JNIEXPORT jint JNICALL Java_vantrel_JNIAltivec_spseudovoigts(
    JNIEnv* env, jclass, jfloatArray x, jfloatArray f, jintArray minindex, jintArray maxindex,
    jfloatArray intensity, jfloatArray eta, jfloatArray hwhm, jfloatArray position) {
  using namespace jav::profiles;
  return summed_profiles<jav::Path::kScalar>(env, x, f, minindex, maxindex, intensity, eta, hwhm, position);
}
