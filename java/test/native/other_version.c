/* A stand-in for the native library of another build: it reports another version,
   so the loader's version check must refuse it. */
#include <jni.h>

JNIEXPORT jstring JNICALL Java_vantrel_NativeVersion_version(JNIEnv *env, jclass cls) {
  (void)cls;
  return (*env)->NewStringUTF(env, "0.0.0-other");
}
