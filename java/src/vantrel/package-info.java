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
 *   <li>{@link vantrel.JNIAltivec}: the raw layer underneath, one native method per
 *       operation and path ({@code v...} vector, {@code s...} scalar). It never throws:
 *       each method states what bad input gets. FloatMath's results equal its results on
 *       the same path bit for bit.
 *   <li>{@link vantrel.NativeLoader}: how the native library is found and loaded (a file
 *       named by a property, {@code java.library.path}, or the copy the jar carries for
 *       the running platform).
 * </ul>
 *
 * <pre>{@code
 * float[] out = new float[x.length];
 * FloatMath.sin(x, out);                       // the JVM's path
 * FloatMath.scalar().sin(x, 4, out, 0, 16);    // x[4 .. 19], correctly rounded
 * }</pre>
 *
 * <p>Threads: the library keeps no state between calls; any number of threads may call
 * it at once. The first use loads the library once per class loader.
 */
package vantrel;
