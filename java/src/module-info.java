/**
 * JNIAltivec: float-array arithmetic in native code, called through JNI. {@link
 * vantrel.FloatMath} is the interface for Java programs, {@link vantrel.JNIAltivec} the
 * raw layer underneath, and {@link vantrel.NativeLoader} loads the native library that
 * this module carries for its platforms.
 *
 * <p>On JDK 24 and later the module loads its library without a warning when native
 * access is enabled for it: {@code --enable-native-access=vantrel.jnialtivec}.
 */
module vantrel.jnialtivec {
  exports vantrel;
}
