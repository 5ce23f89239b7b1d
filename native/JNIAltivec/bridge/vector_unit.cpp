// IsAltiVecAvailable as a native method of vantrel.JNIAltivec.
#include "vantrel_JNIAltivec.h"
#include "vector/cpu.h"

extern "C" JNIEXPORT jboolean JNICALL Java_vantrel_JNIAltivec_IsAltiVecAvailable(JNIEnv*, jclass) {
  jboolean isAvailable = JNI_FALSE;
  if (jav::cpu::vector_unit_available(jav::cpu::platform_vector_unit_query)) isAvailable = JNI_TRUE;
  return isAvailable;
}
