// The bare cost of a JNI call with arrays, for the benchmark only: each method reads
// the lengths of its arrays, takes critical access to each in argument order and
// releases them in the same order (the read arrays with JNI_ABORT, the written one
// with mode 0), exactly the JNI traffic of the library's element-wise frame, and
// computes nothing.
#include <jni.h>

#include "vantrel_bench_JniFloor.h"

namespace {

template <int N>
void touch(JNIEnv* env, const jarray (&arrays)[N]) {
  for (jarray a : arrays) {
    if (a == nullptr) return;
  }
  jsize lengths[N];
  for (int i = 0; i < N; ++i) lengths[i] = env->GetArrayLength(arrays[i]);
  static_cast<void>(lengths);
  void* data[N] = {};
  int taken = 0;
  while (taken < N && (data[taken] = env->GetPrimitiveArrayCritical(arrays[taken], nullptr)) != nullptr) {
    ++taken;
  }
  const bool complete = taken == N;
  for (int i = 0; i < taken; ++i) {
    env->ReleasePrimitiveArrayCritical(arrays[i], data[i], complete && i == N - 1 ? 0 : JNI_ABORT);
  }
}

}  // namespace

extern "C" JNIEXPORT void JNICALL Java_vantrel_bench_JniFloor_call2(JNIEnv* env, jclass, jfloatArray a,
                                                                     jfloatArray b) {
  touch<2>(env, {a, b});
}

extern "C" JNIEXPORT void JNICALL Java_vantrel_bench_JniFloor_call3(JNIEnv* env, jclass, jfloatArray a,
                                                                     jfloatArray b, jfloatArray c) {
  touch<3>(env, {a, b, c});
}

// The bare critical downcall (vantrel.bench.FfmFloor, JDK 22 and later): the shape of the
// library's unary entry points for that route (two addresses and a length, a status back),
// computing nothing.
extern "C" JNIEXPORT jint jav_bench_floor2(const float*, float*, jint) { return 0; }

// The same for the binary entry points' shape (three addresses and a length).
extern "C" JNIEXPORT jint jav_bench_floor3(const float*, const float*, float*, jint) { return 0; }
