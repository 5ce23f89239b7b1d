// Test-only native of vantrel.JniCheckProbe: a deliberate JNI misuse that checked
// JNI reports as a warning. Built only with the tests, never part of the library.
#include "vantrel_JniCheckProbe.h"

extern "C" JNIEXPORT void JNICALL Java_vantrel_JniCheckProbe_callWithExceptionPending(JNIEnv* env, jclass) {
  env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), "thrown by the probe");
  // A JNI call other than the exception functions while an exception is pending.
  env->FindClass("java/lang/Object");
}
