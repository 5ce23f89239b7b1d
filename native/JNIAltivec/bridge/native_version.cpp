// The version the library was built as, for the Java loader to compare with its own.
#include "vantrel_NativeVersion.h"

#ifndef JNIALTIVEC_VERSION
#error "JNIALTIVEC_VERSION must hold the library version, as in \"1.0.0\""
#endif

// The JNI types have the widths Java gives them on every platform (on Windows jint is
// a long, and long is 32 bits there: bridge/windows/jni_md.h).
static_assert(sizeof(jbyte) == 1 && sizeof(jint) == 4 && sizeof(jlong) == 8, "JNI types of the wrong width");

extern "C" JNIEXPORT jstring JNICALL Java_vantrel_NativeVersion_version(JNIEnv* env, jclass) {
  // NewStringUTF returns null with an OutOfMemoryError pending when it cannot allocate;
  // the loader then sees that error.
  return env->NewStringUTF(JNIALTIVEC_VERSION);
}
