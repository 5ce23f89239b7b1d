/**
 * JNIAltivec: native float-array arithmetic for Java, loaded through JNI.
 *
 * <ul>
 *   <li>{@link vantrel.FloatMath}: the Java-shaped API. Element-wise math (roots,
 *       exponentials, logarithms, trigonometric and hyperbolic functions and their
 *       inverses, division, powers, remainders, scaling, classification, table lookup)
 *       on whole arrays, slices and {@code java.nio} buffers; pseudo-Voigt line profiles
 *       of diffraction patterns; the transform of goniometer angles into pole-figure
 *       angles. Arguments are checked the Java way before anything is computed, and the
 *       path (vector or scalar) is chosen once for the JVM; {@link
 *       vantrel.FloatMath#vector()} and {@link vantrel.FloatMath#scalar()} give the same
 *       operations on one path ({@link vantrel.FloatMathPath}).
 *   <li>{@link vantrel.JNIAltivec}: the raw layer underneath, the native methods, one per
 *       operation and path: a vector path ({@code v...}) and a scalar path ({@code
 *       s...}); each method states its accuracy in ULP and what bad input gets. Nothing
 *       throws. FloatMath's results equal its results on the same path bit for bit.
 *   <li>{@link vantrel.NativeLoader}: how the native library is found and loaded (a file
 *       named by a property, the copy the jar carries for the running platform, or
 *       {@code java.library.path}), whether it is available ({@link
 *       vantrel.NativeLoader#isAvailable()}), why not ({@link
 *       vantrel.NativeLoader#loadError()}), and a self-check.
 * </ul>
 *
 * <pre>{@code
 * float[] out = new float[x.length];
 * FloatMath.sin(x, out);                       // the JVM's path
 * FloatMath.scalar().sin(x, 4, out, 0, 16);    // x[4 .. 19], correctly rounded
 * }</pre>
 *
 * <p>A program that must run where the library cannot load asks first and falls back:
 * <pre>{@code
 * float[] c = new float[a.length];
 * if (NativeLoader.isAvailable()) {
 *   FloatMath.div(a, b, c);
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
