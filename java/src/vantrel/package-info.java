/**
 * JNIAltivec: native float-array arithmetic for Java, loaded through JNI.
 *
 * <ul>
 *   <li>{@link vantrel.JNIAltivec}: the native methods, element-wise math on {@code
 *       float[]} (division, roots, exponentials, logarithms, trigonometric and hyperbolic
 *       functions, powers, remainders, classification, table lookup), pseudo-Voigt line
 *       profiles of diffraction patterns, and the transform of goniometer angles into
 *       pole-figure angles. Every operation has a vector path ({@code v...}) and a scalar
 *       path ({@code s...}); each method states its accuracy in ULP and what bad input
 *       gets. Nothing throws.
 *   <li>{@link vantrel.NativeLoader}: how the native library is found and loaded (a file
 *       named by a property, {@code java.library.path}, or the copy the jar carries for
 *       the running platform), whether it is available ({@link
 *       vantrel.NativeLoader#isAvailable()}), why not ({@link
 *       vantrel.NativeLoader#loadError()}), and a self-check.
 * </ul>
 *
 * <p>A program that must run where the library cannot load asks first and falls back:
 * <pre>{@code
 * float[] c = new float[a.length];
 * if (NativeLoader.isAvailable()) {
 *   if (JNIAltivec.IsAltiVecAvailable()) JNIAltivec.vdivf(a, b, c);
 *   else JNIAltivec.sdivf(a, b, c);
 * } else {
 *   for (int i = 0; i < c.length; i++) c[i] = a[i] / b[i];
 * }
 * }</pre>
 *
 * <p>Threads: the library keeps no state between calls; any number of threads may call
 * it at once. The first use loads the library once per class loader.
 *
 * <p>Module name (automatic module of the library's jar): {@code vantrel.jnialtivec}.
 * From JDK 24 on, loading a native library prints a warning unless native access is
 * enabled for the code that loads it: the jar's manifest enables it for {@code java
 * -jar}; otherwise pass {@code --enable-native-access=ALL-UNNAMED} (class path) or
 * {@code --enable-native-access=vantrel.jnialtivec} (module path).
 */
package vantrel;
