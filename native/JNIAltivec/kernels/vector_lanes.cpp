// Which vector target the element-wise vector paths run here, and how many lanes it
// computes at a time.
#include "vantrel_NativeVersion.h"
#include "vector/quads.h"

extern "C" JNIEXPORT jint JNICALL Java_vantrel_NativeVersion_vectorLanes(JNIEnv*, jclass) {
  return jav::vec::active_target().lanes;
}

extern "C" JNIEXPORT jstring JNICALL Java_vantrel_NativeVersion_vectorTarget(JNIEnv* env, jclass) {
  // Null with an OutOfMemoryError pending where the string cannot be allocated.
  return env->NewStringUTF(jav::vec::active_target().name);
}
