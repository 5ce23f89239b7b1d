// How many lanes the element-wise vector paths compute at a time here.
#include "vantrel_NativeVersion.h"
#include "vector/quads.h"

extern "C" JNIEXPORT jint JNICALL Java_vantrel_NativeVersion_vectorLanes(JNIEnv*, jclass) {
  return jav::vec::active_target().lanes;
}
