package vantrel;

import java.nio.FloatBuffer;
import java.nio.IntBuffer;
import java.nio.LongBuffer;
import java.util.Locale;
import java.util.Optional;

/**
 * Float-array math for Java programs: element-wise functions, pseudo-Voigt line
 * profiles and the texture angle transform, computed by the native library, with
 * Java's argument checks and the path chosen for the caller.
 *
 * <h2>Three forms of every element-wise operation</h2>
 * <ul>
 *   <li><b>Whole arrays</b>, {@code sin(float[] x, float[] out)}: every array has the
 *       same length; {@code out} may be an input (computing in place).
 *   <li><b>Slices</b>, {@code sin(float[] x, int xOffset, float[] out, int outOffset,
 *       int length)}: one array and one offset per operand and one length; nothing
 *       outside the windows is read or written. An output window may be exactly an
 *       input window, but must not overlap one otherwise.
 *   <li><b>Buffers</b>, {@code sin(FloatBuffer x, FloatBuffer out)} ({@link IntBuffer}
 *       and {@link LongBuffer} where an operand is of ints or longs). The call follows
 *       the relative bulk operations of {@code java.nio}: it reads the elements of the
 *       inputs from their positions to their limits (the inputs have the same number
 *       remaining), writes as many elements into each output from its position on, and
 *       advances the position of every buffer by that number; limits, marks and byte
 *       orders do not change. Direct buffers in the platform's byte order are processed
 *       where they are, with no copy; heap buffers are processed in their arrays. Any
 *       other mix (read-only heap buffers, buffers in the other byte order, views of
 *       byte buffers on the heap, direct and heap buffers in one call) goes through
 *       temporary copies, with the same results.
 *       <p>An output may be an input itself: {@code sqrt(b, b)} or {@code div(b, b, b)}
 *       computes in place and advances the position of {@code b} once, as the array
 *       form computes in place. An output may also share memory with an input in any
 *       other way (a duplicate, a slice or a view of the same memory, its elements
 *       shifted or in the other byte order): the results are always those of the
 *       inputs as they were before the call, as if every input had been read before the
 *       first result was written, as {@link FloatBuffer#put(FloatBuffer)} does. (Where
 *       the output is neither the input's own elements nor apart from them, the call
 *       goes through temporary copies on the Java heap.) The two outputs of {@code
 *       remquo} must not share memory: the call is refused.
 * </ul>
 *
 * <h2>Errors</h2>
 * Every argument is checked before anything is computed, so nothing has changed when a
 * method throws:
 * <ul>
 *   <li>{@link NullPointerException}, its message the name of the null argument;
 *   <li>{@link IndexOutOfBoundsException} for a window that leaves its array, checked
 *       as {@link java.util.Objects#checkFromIndexSize(int, int, int)} does, the message
 *       naming the array;
 *   <li>{@link IllegalArgumentException}, the message naming the argument, for arrays
 *       of different lengths, buffers with different numbers of inputs remaining,
 *       overlapping windows of one array, the two output buffers of {@code remquo} over
 *       the same memory (the message gives their positions), and the profile and
 *       texture arguments listed on their methods;
 *   <li>{@link java.nio.BufferOverflowException} for an output buffer with fewer
 *       elements remaining than the inputs, {@link java.nio.ReadOnlyBufferException} for
 *       a read-only output buffer;
 *   <li>{@link OutOfMemoryError} when the JVM cannot provide the storage of an array;
 *   <li>{@link IllegalStateException} from {@link #path()} and the static methods that
 *       compute (not from those of {@link #vector()} and {@link #scalar()}) when the
 *       system property {@value #PATH_PROPERTY} names no path this machine has.
 * </ul>
 * Values are never an error: NaN, infinities and arguments outside a function's domain
 * give the IEEE results stated on each method.
 *
 * <h2>The path</h2>
 * The vector path computes four or eight elements at a time on the machine's vector
 * unit; the scalar path computes one element at a time in double precision and rounds
 * once, so it is correctly rounded where the vector path is within one ULP (the
 * profiles excepted: see {@link #pseudoVoigt(float[], float, float, float, float)}). On the
 * vector path the last {@code length mod 4} elements of a call are computed as on the
 * scalar path. The static methods of this class use the path chosen once for the JVM,
 * {@link #path()}: the vector path where {@link JNIAltivec#IsAltiVecAvailable()} says
 * the machine has a vector unit, else the scalar path. The system property
 * {@value #PATH_PROPERTY} set to {@code vector} or {@code scalar}, in any case (for
 * instance {@code -Dvantrel.floatmath.path=scalar}), fixes the path for the JVM instead. For one
 * use, call the methods of {@link #vector()} or {@link #scalar()}:
 * <pre>{@code
 * FloatMath.sin(x, out);                 // the JVM's path
 * FloatMath.scalar().sin(x, out);        // correctly rounded, whatever the JVM's path
 * FloatMathPath p = FloatMath.path();    // the same operations as an object
 * }</pre>
 * On every path the results equal, bit for bit, those of the path's method of the raw
 * layer {@link JNIAltivec} on the same elements.
 *
 * <p>Each operation's contract (what it computes, the units of its operands, its
 * accuracy on each path and its special values) is stated once, on its whole-array
 * method; its slice and buffer methods compute the same on their elements, and the
 * methods of {@link FloatMathPath} the same on one path. Accuracy is given in ULP
 * (units in the last place of the float result), as measured over every float
 * argument or, for two arguments, over millions of sampled pairs; "exact" means the
 * result is the exact value, or the IEEE result where it is not representable.
 *
 * <p>All methods are thread-safe: they keep no state, and any number of threads may
 * call them at once on their own arrays.
 */
public final class FloatMath {

  /**
   * System property that fixes the path of the static methods for the JVM: {@code
   * vector}, {@code scalar}, or {@code auto} (the default: the vector path where the
   * machine has a vector unit), in any mix of upper and lower case, spaces around it
   * ignored. It is read once, when this class is initialised. An unknown value, or
   * {@code vector} on a machine without a vector unit, leaves the class usable: {@link
   * #vector()} and {@link #scalar()} work as ever, while {@link #path()} and every static
   * method that computes throw an {@link IllegalStateException} that names the property,
   * the value given and the values accepted, and {@link NativeLoader#isAvailable()}
   * answers false with that reason in {@link NativeLoader#loadError()}.
   */
  public static final String PATH_PROPERTY = "vantrel.floatmath.path";

  /** Whether the machine has a vector unit, asked once. */
  private static final boolean VECTOR_UNIT = EngineChoice.vectorUnit();

  /** The path of the static methods, or null when the property names none. */
  private static final FloatMathPath PATH;

  /** Why the property names no path, or null. */
  private static final IllegalStateException PATH_ERROR;

  /** The same reason, as NativeLoader reports it; or null. */
  private static final UnsatisfiedLinkError PATH_UNUSABLE;

  static {
    FloatMathPath path = null;
    IllegalStateException error = null;
    try {
      EngineChoice.checkProperty();
      path = chosenPath(System.getProperty(PATH_PROPERTY), VECTOR_UNIT);
    } catch (IllegalStateException e) {
      error = e;
    }
    PATH = path;
    PATH_ERROR = error;
    if (error != null) {
      UnsatisfiedLinkError unusable = new UnsatisfiedLinkError(
          "FloatMath's static methods cannot compute: " + error.getMessage());
      unusable.initCause(error);
      PATH_UNUSABLE = unusable;
    } else {
      PATH_UNUSABLE = null;
    }
  }

  private FloatMath() {}

  static FloatMathPath chosenPath(String property, boolean available) {
    String value = property == null ? "auto" : property.trim().toLowerCase(Locale.ROOT);
    switch (value) {
      case "", "auto":
        return available ? FloatMathPath.VECTOR : FloatMathPath.SCALAR;
      case "scalar":
        return FloatMathPath.SCALAR;
      case "vector":
        if (!available) {
          throw new IllegalStateException("-D" + PATH_PROPERTY + "=" + property
              + " asks for the vector path, but this machine has no vector unit;"
              + " accepted here: scalar or auto");
        }
        return FloatMathPath.VECTOR;
      default:
        throw new IllegalStateException("-D" + PATH_PROPERTY + "=" + property
            + " is not a path; accepted values: vector, scalar or auto (in any case)");
    }
  }

  /**
   * Why the static methods cannot compute, in the type {@link NativeLoader#loadError()}
   * answers with: the system property {@value #PATH_PROPERTY} names no path this
   * machine has. Made once.
   */
  static Optional<UnsatisfiedLinkError> pathUnusable() {
    return Optional.ofNullable(PATH_UNUSABLE);
  }

  /**
   * The path of the static methods, chosen once for the JVM (see {@link #PATH_PROPERTY}).
   *
   * @return the vector or the scalar path
   * @throws IllegalStateException if {@value #PATH_PROPERTY} names no path this machine
   *     has; the message names the value and the values accepted
   */
  public static FloatMathPath path() {
    if (PATH == null) {
      throw new IllegalStateException(PATH_ERROR.getMessage(), PATH_ERROR);
    }
    return PATH;
  }

  /**
   * System property that forces the engine of this class for the JVM: {@code native} (the
   * native library), {@code java} (the Java engine: the vector path's bits, the scalar
   * path through {@link StrictMath}, on any JVM) or {@code auto} (the default: the native
   * library where it loads, else Java), in any case, spaces around it ignored. It is read
   * once. An unknown value, or {@code native} where the library does not load, makes
   * {@link #path()}, {@link #engine()} and every static method that computes throw an
   * {@link IllegalStateException} that names the property, the value given and the values
   * accepted, as for {@value #PATH_PROPERTY}.
   */
  public static final String ENGINE_PROPERTY = EngineChoice.PROPERTY;

  /**
   * The engine that computes for this class, chosen once for the JVM (see {@link
   * #ENGINE_PROPERTY}). Where the native library does not load, the Java engine computes
   * and {@link NativeLoader#loadError()} says why the library did not load.
   *
   * @return {@code "native"} or {@code "java"}
   * @throws IllegalStateException if {@value #ENGINE_PROPERTY} or {@value #PATH_PROPERTY}
   *     names no engine or path this JVM has
   */
  public static String engine() {
    path();
    return EngineChoice.name();
  }

  /**
   * The vector path, for calls that must use it whatever the JVM's path.
   *
   * @return the vector path
   * @throws UnsupportedOperationException if this machine has no vector unit
   */
  public static FloatMathPath vector() {
    if (!VECTOR_UNIT) {
      throw new UnsupportedOperationException("this machine has no vector unit");
    }
    return FloatMathPath.VECTOR;
  }

  /**
   * The scalar path: one element at a time in double precision, correctly rounded
   * where the function is computed through double.
   *
   * @return the scalar path
   */
  public static FloatMathPath scalar() {
    return FloatMathPath.SCALAR;
  }

  // ----------------------------------------------------------------- unary

  /**
   * Computes the square root of each element of {@code x} into {@code out}: {@code
   * out[i] = sqrt(x[i])} for every {@code i < x.length}.
   * Accuracy: correctly rounded (0.5 ULP) on both paths.
   * A negative argument gives NaN, {@code -0.0f} gives {@code -0.0f}.
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void sqrt(float[] x, float[] out) {
    path().sqrt(x, out);
  }

  /**
   * Computes the square root of each element of {@code x} in a window: {@code
   * out[outOffset + i] = sqrt(x[xOffset + i])} for every {@code i < length}. Nothing
   * outside the two windows is read or written. Accuracy and special values as for
   * {@link #sqrt(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void sqrt(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().sqrt(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the square root of each remaining element of {@code x} into {@code out}
   * from its position on, and advances both positions by {@code x.remaining()}.
   * Accuracy and special values as for {@link #sqrt(float[], float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void sqrt(FloatBuffer x, FloatBuffer out) {
    path().sqrt(x, out);
  }

  /**
   * Computes the reciprocal square root {@code 1 / sqrt(x)} of each element of {@code x}
   * into {@code out}: {@code out[i] = rsqrt(x[i])} for every {@code i < x.length}.
   * Accuracy: correctly rounded (0.5 ULP) on both paths.
   * {@code +0.0f} gives +&infin;, {@code -0.0f} gives -&infin;, a negative argument NaN.
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void rsqrt(float[] x, float[] out) {
    path().rsqrt(x, out);
  }

  /**
   * Computes the reciprocal square root {@code 1 / sqrt(x)} of each element of {@code
   * x} in a window: {@code out[outOffset + i] = rsqrt(x[xOffset + i])} for every {@code
   * i < length}. Nothing outside the two windows is read or written. Accuracy and
   * special values as for {@link #rsqrt(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void rsqrt(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().rsqrt(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the reciprocal square root {@code 1 / sqrt(x)} of each remaining element
   * of {@code x} into {@code out} from its position on, and advances both positions by
   * {@code x.remaining()}. Accuracy and special values as for {@link #rsqrt(float[],
   * float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void rsqrt(FloatBuffer x, FloatBuffer out) {
    path().rsqrt(x, out);
  }

  /**
   * Computes <i>e</i> raised to the power each element of {@code x} into {@code out}:
   * {@code out[i] = exp(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.89 ULP); scalar path correctly
   * rounded (0.5 ULP).
   * Overflow gives +&infin;, underflow a subnormal or zero.
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void exp(float[] x, float[] out) {
    path().exp(x, out);
  }

  /**
   * Computes <i>e</i> raised to the power each element of {@code x} in a window: {@code
   * out[outOffset + i] = exp(x[xOffset + i])} for every {@code i < length}. Nothing
   * outside the two windows is read or written. Accuracy and special values as for
   * {@link #exp(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void exp(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().exp(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes <i>e</i> raised to the power each remaining element of {@code x} into
   * {@code out} from its position on, and advances both positions by {@code
   * x.remaining()}. Accuracy and special values as for {@link #exp(float[], float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void exp(FloatBuffer x, FloatBuffer out) {
    path().exp(x, out);
  }

  /**
   * Computes <i>e</i><sup>x</sup> - 1 of each element of {@code x}, accurate near zero
   * into {@code out}: {@code out[i] = expm1(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.50 ULP); scalar path correctly
   * rounded (0.5 ULP).
   * Large negative arguments give -1.
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void expm1(float[] x, float[] out) {
    path().expm1(x, out);
  }

  /**
   * Computes <i>e</i><sup>x</sup> - 1 of each element of {@code x}, accurate near zero
   * in a window: {@code out[outOffset + i] = expm1(x[xOffset + i])} for every {@code i
   * < length}. Nothing outside the two windows is read or written. Accuracy and special
   * values as for {@link #expm1(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void expm1(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().expm1(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes <i>e</i><sup>x</sup> - 1 of each remaining element of {@code x}, accurate
   * near zero into {@code out} from its position on, and advances both positions by
   * {@code x.remaining()}. Accuracy and special values as for {@link #expm1(float[],
   * float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void expm1(FloatBuffer x, FloatBuffer out) {
    path().expm1(x, out);
  }

  /**
   * Computes the natural logarithm of each element of {@code x} into {@code out}: {@code
   * out[i] = log(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.91 ULP); scalar path correctly
   * rounded (0.5 ULP).
   * Zero gives -&infin;, a negative argument NaN.
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void log(float[] x, float[] out) {
    path().log(x, out);
  }

  /**
   * Computes the natural logarithm of each element of {@code x} in a window: {@code
   * out[outOffset + i] = log(x[xOffset + i])} for every {@code i < length}. Nothing
   * outside the two windows is read or written. Accuracy and special values as for
   * {@link #log(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void log(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().log(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the natural logarithm of each remaining element of {@code x} into {@code
   * out} from its position on, and advances both positions by {@code x.remaining()}.
   * Accuracy and special values as for {@link #log(float[], float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void log(FloatBuffer x, FloatBuffer out) {
    path().log(x, out);
  }

  /**
   * Computes the natural logarithm of one plus each element of {@code x}, accurate near
   * zero into {@code out}: {@code out[i] = log1p(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.94 ULP); scalar path correctly
   * rounded (0.5 ULP).
   * -1 gives -&infin;, an argument below -1 NaN.
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void log1p(float[] x, float[] out) {
    path().log1p(x, out);
  }

  /**
   * Computes the natural logarithm of one plus each element of {@code x}, accurate near
   * zero in a window: {@code out[outOffset + i] = log1p(x[xOffset + i])} for every
   * {@code i < length}. Nothing outside the two windows is read or written. Accuracy
   * and special values as for {@link #log1p(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void log1p(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().log1p(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the natural logarithm of one plus each remaining element of {@code x},
   * accurate near zero into {@code out} from its position on, and advances both
   * positions by {@code x.remaining()}. Accuracy and special values as for {@link
   * #log1p(float[], float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void log1p(FloatBuffer x, FloatBuffer out) {
    path().log1p(x, out);
  }

  /**
   * Computes the unbiased binary exponent of each element of {@code x}, as a float into
   * {@code out}: {@code out[i] = logb(x[i])} for every {@code i < x.length}.
   * Accuracy: exact on both paths.
   * The smallest subnormal gives -149, &plusmn;0 gives -&infin;, &plusmn;&infin; gives
   * +&infin;.
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void logb(float[] x, float[] out) {
    path().logb(x, out);
  }

  /**
   * Computes the unbiased binary exponent of each element of {@code x}, as a float in a
   * window: {@code out[outOffset + i] = logb(x[xOffset + i])} for every {@code i <
   * length}. Nothing outside the two windows is read or written. Accuracy and special
   * values as for {@link #logb(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void logb(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().logb(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the unbiased binary exponent of each remaining element of {@code x}, as a
   * float into {@code out} from its position on, and advances both positions by {@code
   * x.remaining()}. Accuracy and special values as for {@link #logb(float[], float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void logb(FloatBuffer x, FloatBuffer out) {
    path().logb(x, out);
  }

  /**
   * Computes the absolute value of each element of {@code x} (the sign bit cleared) into
   * {@code out}: {@code out[i] = abs(x[i])} for every {@code i < x.length}.
   * Accuracy: exact on both paths.
   * {@code -0.0f} gives {@code +0.0f}; a NaN stays a NaN.
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void abs(float[] x, float[] out) {
    path().abs(x, out);
  }

  /**
   * Computes the absolute value of each element of {@code x} (the sign bit cleared) in
   * a window: {@code out[outOffset + i] = abs(x[xOffset + i])} for every {@code i <
   * length}. Nothing outside the two windows is read or written. Accuracy and special
   * values as for {@link #abs(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void abs(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().abs(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the absolute value of each remaining element of {@code x} (the sign bit
   * cleared) into {@code out} from its position on, and advances both positions by
   * {@code x.remaining()}. Accuracy and special values as for {@link #abs(float[],
   * float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void abs(FloatBuffer x, FloatBuffer out) {
    path().abs(x, out);
  }

  /**
   * Computes the sine of each element of {@code x}, an angle in radians into {@code
   * out}: {@code out[i] = sin(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.88 ULP); scalar path correctly
   * rounded (0.5 ULP).
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void sin(float[] x, float[] out) {
    path().sin(x, out);
  }

  /**
   * Computes the sine of each element of {@code x}, an angle in radians in a window:
   * {@code out[outOffset + i] = sin(x[xOffset + i])} for every {@code i < length}.
   * Nothing outside the two windows is read or written. Accuracy and special values as
   * for {@link #sin(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void sin(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().sin(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the sine of each remaining element of {@code x}, an angle in radians into
   * {@code out} from its position on, and advances both positions by {@code
   * x.remaining()}. Accuracy and special values as for {@link #sin(float[], float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void sin(FloatBuffer x, FloatBuffer out) {
    path().sin(x, out);
  }

  /**
   * Computes the cosine of each element of {@code x}, an angle in radians into {@code
   * out}: {@code out[i] = cos(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.88 ULP); scalar path correctly
   * rounded (0.5 ULP).
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void cos(float[] x, float[] out) {
    path().cos(x, out);
  }

  /**
   * Computes the cosine of each element of {@code x}, an angle in radians in a window:
   * {@code out[outOffset + i] = cos(x[xOffset + i])} for every {@code i < length}.
   * Nothing outside the two windows is read or written. Accuracy and special values as
   * for {@link #cos(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void cos(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().cos(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the cosine of each remaining element of {@code x}, an angle in radians
   * into {@code out} from its position on, and advances both positions by {@code
   * x.remaining()}. Accuracy and special values as for {@link #cos(float[], float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void cos(FloatBuffer x, FloatBuffer out) {
    path().cos(x, out);
  }

  /**
   * Computes the tangent of each element of {@code x}, an angle in radians into {@code
   * out}: {@code out[i] = tan(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.50 ULP); scalar path correctly
   * rounded (0.5 ULP).
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void tan(float[] x, float[] out) {
    path().tan(x, out);
  }

  /**
   * Computes the tangent of each element of {@code x}, an angle in radians in a window:
   * {@code out[outOffset + i] = tan(x[xOffset + i])} for every {@code i < length}.
   * Nothing outside the two windows is read or written. Accuracy and special values as
   * for {@link #tan(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void tan(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().tan(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the tangent of each remaining element of {@code x}, an angle in radians
   * into {@code out} from its position on, and advances both positions by {@code
   * x.remaining()}. Accuracy and special values as for {@link #tan(float[], float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void tan(FloatBuffer x, FloatBuffer out) {
    path().tan(x, out);
  }

  /**
   * Computes the arc sine of each element of {@code x}, in radians from -&pi;/2 to
   * &pi;/2 into {@code out}: {@code out[i] = asin(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.71 ULP); scalar path correctly
   * rounded (0.5 ULP).
   * An argument beyond &plusmn;1 gives NaN.
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void asin(float[] x, float[] out) {
    path().asin(x, out);
  }

  /**
   * Computes the arc sine of each element of {@code x}, in radians from -&pi;/2 to
   * &pi;/2 in a window: {@code out[outOffset + i] = asin(x[xOffset + i])} for every
   * {@code i < length}. Nothing outside the two windows is read or written. Accuracy
   * and special values as for {@link #asin(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void asin(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().asin(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the arc sine of each remaining element of {@code x}, in radians from
   * -&pi;/2 to &pi;/2 into {@code out} from its position on, and advances both
   * positions by {@code x.remaining()}. Accuracy and special values as for {@link
   * #asin(float[], float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void asin(FloatBuffer x, FloatBuffer out) {
    path().asin(x, out);
  }

  /**
   * Computes the arc cosine of each element of {@code x}, in radians from 0 to &pi; into
   * {@code out}: {@code out[i] = acos(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.68 ULP); scalar path correctly
   * rounded (0.5 ULP).
   * An argument beyond &plusmn;1 gives NaN.
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void acos(float[] x, float[] out) {
    path().acos(x, out);
  }

  /**
   * Computes the arc cosine of each element of {@code x}, in radians from 0 to &pi; in
   * a window: {@code out[outOffset + i] = acos(x[xOffset + i])} for every {@code i <
   * length}. Nothing outside the two windows is read or written. Accuracy and special
   * values as for {@link #acos(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void acos(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().acos(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the arc cosine of each remaining element of {@code x}, in radians from 0
   * to &pi; into {@code out} from its position on, and advances both positions by
   * {@code x.remaining()}. Accuracy and special values as for {@link #acos(float[],
   * float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void acos(FloatBuffer x, FloatBuffer out) {
    path().acos(x, out);
  }

  /**
   * Computes the arc tangent of each element of {@code x}, in radians from -&pi;/2 to
   * &pi;/2 into {@code out}: {@code out[i] = atan(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.75 ULP); scalar path correctly
   * rounded (0.5 ULP).
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void atan(float[] x, float[] out) {
    path().atan(x, out);
  }

  /**
   * Computes the arc tangent of each element of {@code x}, in radians from -&pi;/2 to
   * &pi;/2 in a window: {@code out[outOffset + i] = atan(x[xOffset + i])} for every
   * {@code i < length}. Nothing outside the two windows is read or written. Accuracy
   * and special values as for {@link #atan(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void atan(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().atan(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the arc tangent of each remaining element of {@code x}, in radians from
   * -&pi;/2 to &pi;/2 into {@code out} from its position on, and advances both
   * positions by {@code x.remaining()}. Accuracy and special values as for {@link
   * #atan(float[], float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void atan(FloatBuffer x, FloatBuffer out) {
    path().atan(x, out);
  }

  /**
   * Computes the hyperbolic sine of each element of {@code x} into {@code out}: {@code
   * out[i] = sinh(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.50 ULP); scalar path correctly
   * rounded (0.5 ULP).
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void sinh(float[] x, float[] out) {
    path().sinh(x, out);
  }

  /**
   * Computes the hyperbolic sine of each element of {@code x} in a window: {@code
   * out[outOffset + i] = sinh(x[xOffset + i])} for every {@code i < length}. Nothing
   * outside the two windows is read or written. Accuracy and special values as for
   * {@link #sinh(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void sinh(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().sinh(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the hyperbolic sine of each remaining element of {@code x} into {@code
   * out} from its position on, and advances both positions by {@code x.remaining()}.
   * Accuracy and special values as for {@link #sinh(float[], float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void sinh(FloatBuffer x, FloatBuffer out) {
    path().sinh(x, out);
  }

  /**
   * Computes the hyperbolic cosine of each element of {@code x} into {@code out}: {@code
   * out[i] = cosh(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.50 ULP); scalar path correctly
   * rounded (0.5 ULP).
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void cosh(float[] x, float[] out) {
    path().cosh(x, out);
  }

  /**
   * Computes the hyperbolic cosine of each element of {@code x} in a window: {@code
   * out[outOffset + i] = cosh(x[xOffset + i])} for every {@code i < length}. Nothing
   * outside the two windows is read or written. Accuracy and special values as for
   * {@link #cosh(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void cosh(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().cosh(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the hyperbolic cosine of each remaining element of {@code x} into {@code
   * out} from its position on, and advances both positions by {@code x.remaining()}.
   * Accuracy and special values as for {@link #cosh(float[], float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void cosh(FloatBuffer x, FloatBuffer out) {
    path().cosh(x, out);
  }

  /**
   * Computes the hyperbolic tangent of each element of {@code x} into {@code out}:
   * {@code out[i] = tanh(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.50 ULP); scalar path correctly
   * rounded (0.5 ULP).
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void tanh(float[] x, float[] out) {
    path().tanh(x, out);
  }

  /**
   * Computes the hyperbolic tangent of each element of {@code x} in a window: {@code
   * out[outOffset + i] = tanh(x[xOffset + i])} for every {@code i < length}. Nothing
   * outside the two windows is read or written. Accuracy and special values as for
   * {@link #tanh(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void tanh(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().tanh(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the hyperbolic tangent of each remaining element of {@code x} into {@code
   * out} from its position on, and advances both positions by {@code x.remaining()}.
   * Accuracy and special values as for {@link #tanh(float[], float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void tanh(FloatBuffer x, FloatBuffer out) {
    path().tanh(x, out);
  }

  /**
   * Computes the inverse hyperbolic sine of each element of {@code x} into {@code out}:
   * {@code out[i] = asinh(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.50 ULP); scalar path correctly
   * rounded (0.5 ULP).
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void asinh(float[] x, float[] out) {
    path().asinh(x, out);
  }

  /**
   * Computes the inverse hyperbolic sine of each element of {@code x} in a window:
   * {@code out[outOffset + i] = asinh(x[xOffset + i])} for every {@code i < length}.
   * Nothing outside the two windows is read or written. Accuracy and special values as
   * for {@link #asinh(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void asinh(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().asinh(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the inverse hyperbolic sine of each remaining element of {@code x} into
   * {@code out} from its position on, and advances both positions by {@code
   * x.remaining()}. Accuracy and special values as for {@link #asinh(float[],
   * float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void asinh(FloatBuffer x, FloatBuffer out) {
    path().asinh(x, out);
  }

  /**
   * Computes the inverse hyperbolic cosine of each element of {@code x} into {@code
   * out}: {@code out[i] = acosh(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.50 ULP); scalar path correctly
   * rounded (0.5 ULP).
   * An argument below 1 gives NaN.
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void acosh(float[] x, float[] out) {
    path().acosh(x, out);
  }

  /**
   * Computes the inverse hyperbolic cosine of each element of {@code x} in a window:
   * {@code out[outOffset + i] = acosh(x[xOffset + i])} for every {@code i < length}.
   * Nothing outside the two windows is read or written. Accuracy and special values as
   * for {@link #acosh(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void acosh(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().acosh(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the inverse hyperbolic cosine of each remaining element of {@code x} into
   * {@code out} from its position on, and advances both positions by {@code
   * x.remaining()}. Accuracy and special values as for {@link #acosh(float[],
   * float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void acosh(FloatBuffer x, FloatBuffer out) {
    path().acosh(x, out);
  }

  /**
   * Computes the inverse hyperbolic tangent of each element of {@code x} into {@code
   * out}: {@code out[i] = atanh(x[i])} for every {@code i < x.length}.
   * Accuracy: vector path within 1 ULP (worst measured 0.50 ULP); scalar path correctly
   * rounded (0.5 ULP).
   * &plusmn;1 gives &plusmn;&infin;, an argument beyond &plusmn;1 NaN.
   *
   * @param x the arguments
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void atanh(float[] x, float[] out) {
    path().atanh(x, out);
  }

  /**
   * Computes the inverse hyperbolic tangent of each element of {@code x} in a window:
   * {@code out[outOffset + i] = atanh(x[xOffset + i])} for every {@code i < length}.
   * Nothing outside the two windows is read or written. Accuracy and special values as
   * for {@link #atanh(float[], float[])}.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void atanh(float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().atanh(x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the inverse hyperbolic tangent of each remaining element of {@code x} into
   * {@code out} from its position on, and advances both positions by {@code
   * x.remaining()}. Accuracy and special values as for {@link #atanh(float[],
   * float[])}.
   *
   * @param x the arguments, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void atanh(FloatBuffer x, FloatBuffer out) {
    path().atanh(x, out);
  }

  // ---------------------------------------------------------------- binary

  /**
   * Computes, for every {@code i < x.length}, the quotient {@code x[i]} / {@code y[i]}
   * into {@code out[i]}.
   * Accuracy: correctly rounded (one IEEE division) on both paths.
   *
   * @param x the dividends
   * @param y the divisors
   * @param out receives the results; may be one of the inputs
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if the arrays differ in length
   */
  public static void div(float[] x, float[] y, float[] out) {
    path().div(x, y, out);
  }

  /**
   * Computes, in windows, the quotient {@code x[xOffset + i]} / {@code y[yOffset + i]}
   * into {@code out[outOffset + i]} for every {@code i < length}, with {@code x} and
   * {@code y}. Nothing outside the three windows is read or written. Accuracy and
   * special values as for {@link #div(float[], float[], float[])}.
   *
   * @param x the dividends
   * @param xOffset index of the first element in {@code x}
   * @param y the divisors
   * @param yOffset index of the first element in {@code y}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void div(float[] x, int xOffset, float[] y, int yOffset, float[] out, int outOffset, int length) {
    path().div(x, xOffset, y, yOffset, out, outOffset, length);
  }

  /**
   * Computes the quotient {@code x[i]} / {@code y[i]} for the remaining elements of the
   * buffers into {@code out}, and advances every position by {@code x.remaining()}.
   * Accuracy and special values as for {@link #div(float[], float[], float[])}.
   *
   * @param x the dividends, from its position to its limit
   * @param y the divisors, as many as {@code x}
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code x} and {@code y} have different numbers
   *     of elements remaining
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void div(FloatBuffer x, FloatBuffer y, FloatBuffer out) {
    path().div(x, y, out);
  }

  /**
   * Computes, for every {@code i < magnitude.length}, the magnitude of {@code
   * magnitude[i]} with the sign of {@code sign[i]} into {@code out[i]}.
   * Accuracy: exact on both paths.
   * The sign of a zero counts.
   *
   * @param magnitude the magnitudes
   * @param sign the signs
   * @param out receives the results; may be one of the inputs
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if the arrays differ in length
   */
  public static void copySign(float[] magnitude, float[] sign, float[] out) {
    path().copySign(magnitude, sign, out);
  }

  /**
   * Computes, in windows, the magnitude of {@code magnitude[magnitudeOffset + i]} with
   * the sign of {@code sign[signOffset + i]} into {@code out[outOffset + i]} for every
   * {@code i < length}, with {@code magnitude} and {@code sign}. Nothing outside the
   * three windows is read or written. Accuracy and special values as for {@link
   * #copySign(float[], float[], float[])}.
   *
   * @param magnitude the magnitudes
   * @param magnitudeOffset index of the first element in {@code magnitude}
   * @param sign the signs
   * @param signOffset index of the first element in {@code sign}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void copySign(float[] magnitude, int magnitudeOffset, float[] sign, int signOffset, float[] out, int outOffset, int length) {
    path().copySign(magnitude, magnitudeOffset, sign, signOffset, out, outOffset, length);
  }

  /**
   * Computes the magnitude of {@code magnitude[i]} with the sign of {@code sign[i]} for
   * the remaining elements of the buffers into {@code out}, and advances every position
   * by {@code magnitude.remaining()}. Accuracy and special values as for {@link
   * #copySign(float[], float[], float[])}.
   *
   * @param magnitude the magnitudes, from its position to its limit
   * @param sign the signs, as many as {@code magnitude}
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code magnitude} and {@code sign} have
   *     different numbers of elements remaining
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void copySign(FloatBuffer magnitude, FloatBuffer sign, FloatBuffer out) {
    path().copySign(magnitude, sign, out);
  }

  /**
   * Computes, for every {@code i < start.length}, the float next to {@code start[i]} in
   * the direction of {@code direction[i]} into {@code out[i]}.
   * Accuracy: exact on both paths.
   * Equal arguments give {@code direction}; a NaN gives NaN.
   *
   * @param start the starting values
   * @param direction the directions
   * @param out receives the results; may be one of the inputs
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if the arrays differ in length
   */
  public static void nextAfter(float[] start, float[] direction, float[] out) {
    path().nextAfter(start, direction, out);
  }

  /**
   * Computes, in windows, the float next to {@code start[startOffset + i]} in the
   * direction of {@code direction[directionOffset + i]} into {@code out[outOffset + i]}
   * for every {@code i < length}, with {@code start} and {@code direction}. Nothing
   * outside the three windows is read or written. Accuracy and special values as for
   * {@link #nextAfter(float[], float[], float[])}.
   *
   * @param start the starting values
   * @param startOffset index of the first element in {@code start}
   * @param direction the directions
   * @param directionOffset index of the first element in {@code direction}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void nextAfter(float[] start, int startOffset, float[] direction, int directionOffset, float[] out, int outOffset, int length) {
    path().nextAfter(start, startOffset, direction, directionOffset, out, outOffset, length);
  }

  /**
   * Computes the float next to {@code start[i]} in the direction of {@code
   * direction[i]} for the remaining elements of the buffers into {@code out}, and
   * advances every position by {@code start.remaining()}. Accuracy and special values
   * as for {@link #nextAfter(float[], float[], float[])}.
   *
   * @param start the starting values, from its position to its limit
   * @param direction the directions, as many as {@code start}
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code start} and {@code direction} have
   *     different numbers of elements remaining
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void nextAfter(FloatBuffer start, FloatBuffer direction, FloatBuffer out) {
    path().nextAfter(start, direction, out);
  }

  /**
   * Computes, for every {@code i < y.length}, the angle of the point ({@code x[i]},
   * {@code y[i]}), in radians from -&pi; to &pi;, like {@link Math#atan2(double,
   * double)} into {@code out[i]}.
   * Accuracy: vector path within 1 ULP (worst measured 0.74 ULP); scalar path correctly
   * rounded (0.5 ULP).
   * The ordinate comes first.
   *
   * @param y the ordinates
   * @param x the abscissae
   * @param out receives the results; may be one of the inputs
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if the arrays differ in length
   */
  public static void atan2(float[] y, float[] x, float[] out) {
    path().atan2(y, x, out);
  }

  /**
   * Computes, in windows, the angle of the point ({@code x[xOffset + i]}, {@code
   * y[yOffset + i]}), in radians from -&pi; to &pi;, like {@link Math#atan2(double,
   * double)} into {@code out[outOffset + i]} for every {@code i < length}, with {@code
   * y} and {@code x}. Nothing outside the three windows is read or written. Accuracy
   * and special values as for {@link #atan2(float[], float[], float[])}.
   *
   * @param y the ordinates
   * @param yOffset index of the first element in {@code y}
   * @param x the abscissae
   * @param xOffset index of the first element in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void atan2(float[] y, int yOffset, float[] x, int xOffset, float[] out, int outOffset, int length) {
    path().atan2(y, yOffset, x, xOffset, out, outOffset, length);
  }

  /**
   * Computes the angle of the point ({@code x[i]}, {@code y[i]}), in radians from -&pi;
   * to &pi;, like {@link Math#atan2(double, double)} for the remaining elements of the
   * buffers into {@code out}, and advances every position by {@code y.remaining()}.
   * Accuracy and special values as for {@link #atan2(float[], float[], float[])}.
   *
   * @param y the ordinates, from its position to its limit
   * @param x the abscissae, as many as {@code y}
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code y} and {@code x} have different numbers
   *     of elements remaining
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void atan2(FloatBuffer y, FloatBuffer x, FloatBuffer out) {
    path().atan2(y, x, out);
  }

  /**
   * Computes, for every {@code i < x.length}, the remainder of {@code x[i]} / {@code
   * y[i]} with the quotient truncated toward zero (C's {@code fmod}; Java's {@code %})
   * into {@code out[i]}.
   * Accuracy: exact on both paths.
   * A zero divisor or an infinite dividend gives NaN.
   *
   * @param x the dividends
   * @param y the divisors
   * @param out receives the results; may be one of the inputs
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if the arrays differ in length
   */
  public static void fmod(float[] x, float[] y, float[] out) {
    path().fmod(x, y, out);
  }

  /**
   * Computes, in windows, the remainder of {@code x[xOffset + i]} / {@code y[yOffset +
   * i]} with the quotient truncated toward zero (C's {@code fmod}; Java's {@code %})
   * into {@code out[outOffset + i]} for every {@code i < length}, with {@code x} and
   * {@code y}. Nothing outside the three windows is read or written. Accuracy and
   * special values as for {@link #fmod(float[], float[], float[])}.
   *
   * @param x the dividends
   * @param xOffset index of the first element in {@code x}
   * @param y the divisors
   * @param yOffset index of the first element in {@code y}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void fmod(float[] x, int xOffset, float[] y, int yOffset, float[] out, int outOffset, int length) {
    path().fmod(x, xOffset, y, yOffset, out, outOffset, length);
  }

  /**
   * Computes the remainder of {@code x[i]} / {@code y[i]} with the quotient truncated
   * toward zero (C's {@code fmod}; Java's {@code %}) for the remaining elements of the
   * buffers into {@code out}, and advances every position by {@code x.remaining()}.
   * Accuracy and special values as for {@link #fmod(float[], float[], float[])}.
   *
   * @param x the dividends, from its position to its limit
   * @param y the divisors, as many as {@code x}
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code x} and {@code y} have different numbers
   *     of elements remaining
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void fmod(FloatBuffer x, FloatBuffer y, FloatBuffer out) {
    path().fmod(x, y, out);
  }

  /**
   * Computes, for every {@code i < x.length}, the remainder of {@code x[i]} / {@code
   * y[i]} with the quotient rounded to the nearest integer, ties to even, like {@link
   * Math#IEEEremainder(double, double)} into {@code out[i]}.
   * Accuracy: exact on both paths.
   * A zero divisor or an infinite dividend gives NaN.
   *
   * @param x the dividends
   * @param y the divisors
   * @param out receives the results; may be one of the inputs
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if the arrays differ in length
   */
  public static void remainder(float[] x, float[] y, float[] out) {
    path().remainder(x, y, out);
  }

  /**
   * Computes, in windows, the remainder of {@code x[xOffset + i]} / {@code y[yOffset +
   * i]} with the quotient rounded to the nearest integer, ties to even, like {@link
   * Math#IEEEremainder(double, double)} into {@code out[outOffset + i]} for every
   * {@code i < length}, with {@code x} and {@code y}. Nothing outside the three windows
   * is read or written. Accuracy and special values as for {@link #remainder(float[],
   * float[], float[])}.
   *
   * @param x the dividends
   * @param xOffset index of the first element in {@code x}
   * @param y the divisors
   * @param yOffset index of the first element in {@code y}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void remainder(float[] x, int xOffset, float[] y, int yOffset, float[] out, int outOffset, int length) {
    path().remainder(x, xOffset, y, yOffset, out, outOffset, length);
  }

  /**
   * Computes the remainder of {@code x[i]} / {@code y[i]} with the quotient rounded to
   * the nearest integer, ties to even, like {@link Math#IEEEremainder(double, double)}
   * for the remaining elements of the buffers into {@code out}, and advances every
   * position by {@code x.remaining()}. Accuracy and special values as for {@link
   * #remainder(float[], float[], float[])}.
   *
   * @param x the dividends, from its position to its limit
   * @param y the divisors, as many as {@code x}
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code x} and {@code y} have different numbers
   *     of elements remaining
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void remainder(FloatBuffer x, FloatBuffer y, FloatBuffer out) {
    path().remainder(x, y, out);
  }

  /**
   * Computes, for every {@code i < x.length}, {@code x[i]} raised to the power {@code
   * y[i]} into {@code out[i]}.
   * Accuracy: vector path within 1 ULP (worst measured 0.50 ULP); scalar path correctly
   * rounded (0.5 ULP).
   * Special values follow IEEE 754, not {@link Math#pow(double, double)}: {@code
   * pow(1, y)} is 1 for every y, NaN included, and {@code pow(-1, +-inf)} is 1, where
   * {@code Math.pow} gives NaN for {@code pow(1, NaN)} and {@code pow(+-1, +-inf)}.
   * {@code pow(x, 0)} is 1 for every x, NaN included; a negative base with a non-integer
   * exponent gives NaN.
   *
   * @param x the bases
   * @param y the exponents
   * @param out receives the results; may be one of the inputs
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if the arrays differ in length
   */
  public static void pow(float[] x, float[] y, float[] out) {
    path().pow(x, y, out);
  }

  /**
   * Computes, in windows, {@code x[xOffset + i]} raised to the power {@code y[yOffset +
   * i]} into {@code out[outOffset + i]} for every {@code i < length}, with {@code x}
   * and {@code y}. Nothing outside the three windows is read or written. Accuracy and
   * special values as for {@link #pow(float[], float[], float[])}.
   *
   * @param x the bases
   * @param xOffset index of the first element in {@code x}
   * @param y the exponents
   * @param yOffset index of the first element in {@code y}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void pow(float[] x, int xOffset, float[] y, int yOffset, float[] out, int outOffset, int length) {
    path().pow(x, xOffset, y, yOffset, out, outOffset, length);
  }

  /**
   * Computes {@code x[i]} raised to the power {@code y[i]} for the remaining elements
   * of the buffers into {@code out}, and advances every position by {@code
   * x.remaining()}. Accuracy and special values as for {@link #pow(float[], float[],
   * float[])}.
   *
   * @param x the bases, from its position to its limit
   * @param y the exponents, as many as {@code x}
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code x} and {@code y} have different numbers
   *     of elements remaining
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void pow(FloatBuffer x, FloatBuffer y, FloatBuffer out) {
    path().pow(x, y, out);
  }

  // --------------------------------------------------- with an int operand

  /**
   * Computes, for every {@code i < x.length}, {@code x[i]} &times; 2<sup>{@code
   * scaleFactor[i]}</sup>, like {@link Math#scalb(float, int)} into {@code out[i]}.
   * Accuracy: correctly rounded on both paths; the two paths give the same bits, NaN
   * payloads aside.
   * Any exponent is used as it is: overflow gives &plusmn;&infin;, underflow a zero.
   *
   * @param x the values
   * @param scaleFactor the exponents; never changed
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if the arrays differ in length
   */
  public static void scalb(float[] x, int[] scaleFactor, float[] out) {
    path().scalb(x, scaleFactor, out);
  }

  /**
   * Computes, in windows, {@code x[xOffset + i]} &times; 2<sup>{@code
   * scaleFactor[scaleFactorOffset + i]}</sup>, like {@link Math#scalb(float, int)} into
   * {@code out[outOffset + i]} for every {@code i < length}. Nothing outside the three
   * windows is read or written. Accuracy and special values as for {@link
   * #scalb(float[], int[], float[])}.
   *
   * @param x the values
   * @param xOffset index of the first value in {@code x}
   * @param scaleFactor the exponents; never changed
   * @param scaleFactorOffset index of the first exponent in {@code scaleFactor}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void scalb(float[] x, int xOffset, int[] scaleFactor, int scaleFactorOffset, float[] out, int outOffset, int length) {
    path().scalb(x, xOffset, scaleFactor, scaleFactorOffset, out, outOffset, length);
  }

  /**
   * Computes {@code x[i]} &times; 2<sup>{@code scaleFactor[i]}</sup>, like {@link
   * Math#scalb(float, int)} for the remaining elements of the buffers into {@code out},
   * and advances every position by {@code x.remaining()}. Accuracy and special values
   * as for {@link #scalb(float[], int[], float[])}.
   *
   * @param x the values, from its position to its limit
   * @param scaleFactor the exponents, as many as {@code x}
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code x} and {@code scaleFactor} have different
   *     numbers of elements remaining
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void scalb(FloatBuffer x, IntBuffer scaleFactor, FloatBuffer out) {
    path().scalb(x, scaleFactor, out);
  }

  /**
   * Computes, for every {@code i < x.length}, {@code x[i]} raised to the integer power
   * {@code exponent[i]} into {@code out[i]}.
   * Accuracy: the double-precision power rounded once (0.5 ULP) on both paths; the two
   * paths give the same bits, NaN payloads aside.
   * An exponent of 0 gives 1 for every base, NaN and 0 included.
   *
   * @param x the values
   * @param exponent the exponents; never changed
   * @param out receives the results; may be {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if the arrays differ in length
   */
  public static void ipow(float[] x, int[] exponent, float[] out) {
    path().ipow(x, exponent, out);
  }

  /**
   * Computes, in windows, {@code x[xOffset + i]} raised to the integer power {@code
   * exponent[exponentOffset + i]} into {@code out[outOffset + i]} for every {@code i <
   * length}. Nothing outside the three windows is read or written. Accuracy and special
   * values as for {@link #ipow(float[], int[], float[])}.
   *
   * @param x the values
   * @param xOffset index of the first value in {@code x}
   * @param exponent the exponents; never changed
   * @param exponentOffset index of the first exponent in {@code exponent}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void ipow(float[] x, int xOffset, int[] exponent, int exponentOffset, float[] out, int outOffset, int length) {
    path().ipow(x, xOffset, exponent, exponentOffset, out, outOffset, length);
  }

  /**
   * Computes {@code x[i]} raised to the integer power {@code exponent[i]} for the
   * remaining elements of the buffers into {@code out}, and advances every position by
   * {@code x.remaining()}. Accuracy and special values as for {@link #ipow(float[],
   * int[], float[])}.
   *
   * @param x the values, from its position to its limit
   * @param exponent the exponents, as many as {@code x}
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code x} and {@code exponent} have different
   *     numbers of elements remaining
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void ipow(FloatBuffer x, IntBuffer exponent, FloatBuffer out) {
    path().ipow(x, exponent, out);
  }

  /**
   * Computes, for every {@code i < x.length}, the remainder of {@code x[i]} / {@code
   * y[i]} with the quotient rounded to the nearest integer, ties to even, into {@code
   * out[i]}, and the sign and at least the three lowest bits of that quotient into
   * {@code quotients[i]}.
   * Accuracy: the remainder is exact on both paths, and the two paths give the same
   * bits, NaN payloads aside. A zero divisor or an infinite dividend gives a NaN
   * remainder.
   *
   * @param x the dividends
   * @param y the divisors
   * @param out receives the remainders; may be {@code x} or {@code y}
   * @param quotients receives the quotient bits
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if the arrays differ in length
   */
  public static void remquo(float[] x, float[] y, float[] out, int[] quotients) {
    path().remquo(x, y, out, quotients);
  }

  /**
   * Computes, in windows, for every {@code i < length}, the remainder of {@code
   * x[xOffset + i]} / {@code y[yOffset + i]} with the quotient rounded to the nearest
   * integer, ties to even, into {@code out[outOffset + i]}, and the sign and at least
   * the three lowest bits of that quotient into {@code quotients[quotientsOffset + i]}.
   * Nothing outside the four windows is read or written. Accuracy and special values as
   * for {@link #remquo(float[], float[], float[], int[])}.
   *
   * @param x the dividends
   * @param xOffset index of the first dividend in {@code x}
   * @param y the divisors
   * @param yOffset index of the first divisor in {@code y}
   * @param out receives the remainders
   * @param outOffset index in {@code out} of the first remainder
   * @param quotients receives the quotient bits
   * @param quotientsOffset index in {@code quotients} of the first quotient
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void remquo(float[] x, int xOffset, float[] y, int yOffset, float[] out, int outOffset, int[] quotients, int quotientsOffset, int length) {
    path().remquo(x, xOffset, y, yOffset, out, outOffset, quotients, quotientsOffset, length);
  }

  /**
   * Computes, for the remaining elements of the buffers, the remainder of {@code x} /
   * {@code y} with the quotient rounded to the nearest integer, ties to even, into
   * {@code out}, and the sign and at least the three lowest bits of that quotient into
   * {@code quotients}, and advances every position by {@code x.remaining()}. Accuracy
   * and special values as for {@link #remquo(float[], float[], float[], int[])}.
   *
   * @param x the dividends, from its position to its limit
   * @param y the divisors, as many as {@code x}
   * @param out receives the remainders from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @param quotients receives the quotient bits from its position on; may share memory
   *     with the inputs, not with {@code out}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code x} and {@code y} have different numbers
   *     of elements remaining, or {@code out} and {@code quotients} share memory (the
   *     message gives their positions)
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void remquo(FloatBuffer x, FloatBuffer y, FloatBuffer out, IntBuffer quotients) {
    path().remquo(x, y, out, quotients);
  }

  /**
   * Stores, for every {@code i < x.length}, the class code of {@code x[i]}: {@link
   * JNIAltivec#CLASS_NAN}, {@link JNIAltivec#CLASS_INFINITE}, {@link
   * JNIAltivec#CLASS_ZERO} (either sign), {@link JNIAltivec#CLASS_SUBNORMAL} or {@link
   * JNIAltivec#CLASS_NORMAL} into {@code out[i]}. Exact, and the same on both paths.
   *
   * @param x the values
   * @param out receives the results
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void classify(float[] x, int[] out) {
    path().classify(x, out);
  }

  /**
   * Stores, in windows, for every {@code i < length}, the class code of {@code x[xOffset
   * + i]}: {@link JNIAltivec#CLASS_NAN}, {@link JNIAltivec#CLASS_INFINITE}, {@link
   * JNIAltivec#CLASS_ZERO} (either sign), {@link JNIAltivec#CLASS_SUBNORMAL} or {@link
   * JNIAltivec#CLASS_NORMAL} into {@code out[outOffset + i]}. Nothing outside the two
   * windows is read or written. Exact, and the same on both paths.
   *
   * @param x the values
   * @param xOffset index of the first value in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   */
  public static void classify(float[] x, int xOffset, int[] out, int outOffset, int length) {
    path().classify(x, xOffset, out, outOffset, length);
  }

  /**
   * Stores, for the remaining elements of {@code x}, the class code of each element:
   * {@link JNIAltivec#CLASS_NAN}, {@link JNIAltivec#CLASS_INFINITE}, {@link
   * JNIAltivec#CLASS_ZERO} (either sign), {@link JNIAltivec#CLASS_SUBNORMAL} or {@link
   * JNIAltivec#CLASS_NORMAL} into {@code out}, and advances both positions by {@code
   * x.remaining()}. Exact, and the same on both paths.
   *
   * @param x the values, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void classify(FloatBuffer x, IntBuffer out) {
    path().classify(x, out);
  }

  /**
   * Stores, for every {@code i < x.length}, the sign bit of {@code x[i]}: 1 when it is
   * set ({@code -0.0f} and negative NaNs included), else 0 into {@code out[i]}. Exact,
   * and the same on both paths.
   *
   * @param x the values
   * @param out receives the results
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code out.length != x.length}
   */
  public static void signbit(float[] x, int[] out) {
    path().signbit(x, out);
  }

  /**
   * Stores, in windows, for every {@code i < length}, the sign bit of {@code x[xOffset +
   * i]}: 1 when it is set ({@code -0.0f} and negative NaNs included), else 0 into {@code
   * out[outOffset + i]}. Nothing outside the two windows is read or written. Exact, and
   * the same on both paths.
   *
   * @param x the values
   * @param xOffset index of the first value in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array
   */
  public static void signbit(float[] x, int xOffset, int[] out, int outOffset, int length) {
    path().signbit(x, xOffset, out, outOffset, length);
  }

  /**
   * Stores, for the remaining elements of {@code x}, the sign bit of each element: 1
   * when it is set ({@code -0.0f} and negative NaNs included), else 0 into {@code out},
   * and advances both positions by {@code x.remaining()}. Exact, and the same on both
   * paths.
   *
   * @param x the values, from its position to its limit
   * @param out receives the results from its position on; may be an input, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void signbit(FloatBuffer x, IntBuffer out) {
    path().signbit(x, out);
  }

  /**
   * Looks up 32-bit words of a table of longs: element {@code k < indices.length} of the
   * result is word {@code 4 * (k / 4) + indices[k]} of the table, where word 2m is the
   * upper and word 2m + 1 the lower half of long element m, and each group of four
   * results counts its words from word 4&middot;&lfloor;k/4&rfloor;. Exact, and the same
   * on both paths.
   *
   * @param indices the word indices
   * @param table the table, as long as {@code indices}
   * @param out receives the words; may be {@code indices}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if the arrays differ in length
   * @throws IndexOutOfBoundsException if an index selects a word outside the table
   */
  public static void tableLookup(int[] indices, long[] table, int[] out) {
    path().tableLookup(indices, table, out);
  }

  /**
   * Looks up 32-bit words of a table of longs: element {@code out[outOffset + k]},
   * {@code k < length}, of the result is word {@code 4 * (k / 4) + indices[indicesOffset
   * + k]} of the table window of {@code length} longs from {@code tableOffset} of the
   * table, where word 2m is the upper and word 2m + 1 the lower half of long element m,
   * and each group of four results counts its words from word
   * 4&middot;&lfloor;k/4&rfloor;. Exact, and the same on both paths. Nothing outside the
   * three windows is read or written.
   *
   * @param indices the word indices
   * @param indicesOffset index of the first index in {@code indices}
   * @param table the table
   * @param tableOffset index in {@code table} of the first long of the table
   * @param out receives the words
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements, and of longs in the table
   * @throws NullPointerException if an argument is null
   * @throws IndexOutOfBoundsException if a window leaves its array, or an index selects
   *     a word outside the table
   * @throws IllegalArgumentException if the window of an output overlaps another window
   *     of the same array without being the same elements
   */
  public static void tableLookup(int[] indices, int indicesOffset, long[] table, int tableOffset, int[] out, int outOffset, int length) {
    path().tableLookup(indices, indicesOffset, table, tableOffset, out, outOffset, length);
  }

  /**
   * Looks up 32-bit words of a table of longs: element {@code k} (counted from the
   * positions) of the result is word {@code 4 * (k / 4) + indices.get(indices.position()
   * + k)} of the remaining longs of {@code table} of the table, where word 2m is the
   * upper and word 2m + 1 the lower half of long element m, and each group of four
   * results counts its words from word 4&middot;&lfloor;k/4&rfloor;. Exact, and the same
   * on both paths. Advances every position by {@code indices.remaining()}.
   *
   * @param indices the word indices, from its position to its limit
   * @param table the table: as many longs remaining as {@code indices}
   * @param out receives the words from its position on; may be {@code indices}, or share
   *     memory with the inputs in any way (computed as if they were read first)
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code indices} and {@code table} have different
   *     numbers of elements remaining
   * @throws IndexOutOfBoundsException if an index selects a word outside the table
   * @throws java.nio.BufferOverflowException if an output has fewer elements remaining
   *     than the inputs
   * @throws java.nio.ReadOnlyBufferException if an output is read-only
   */
  public static void tableLookup(IntBuffer indices, LongBuffer table, IntBuffer out) {
    path().tableLookup(indices, table, out);
  }

  // -------------------------------------------------------------------- profiles

  /**
   * One pseudo-Voigt peak at every abscissa of {@code x}: element {@code i} of the
   * result is {@code dgx * 2^(-t*t) + dcx / (1 + t*t)} with {@code t = (position -
   * x[i]) / hwhm}, {@code dgx = intensity * (1 - eta) * sqrt(ln 2 / pi) / hwhm} (the
   * centre height of the Gaussian part) and {@code dcx = intensity * eta / (pi * hwhm)}
   * (that of the Lorentzian part). Both parts fall to half their height at {@code t =
   * +-1}, and the area under the profile is {@code intensity}.
   *
   * <p>Accuracy: the scalar path computes {@code t} and {@code t*t} in single precision
   * and the two heights {@code dgx} and {@code dcx} once per call, rounded to float; from
   * these it computes each value in double precision and rounds it once (it gives
   * exactly 0 where {@code t*t > 1e30}, the Lorentzian part alone where {@code t*t >
   * 30}), as the raw {@link JNIAltivec#spseudovoigt} does. That is not the formula
   * evaluated wholly in double: the float {@code t*t} moves a value by several ULP. The
   * vector path computes in single precision with the reciprocal of {@code hwhm},
   * within a few ULP of the scalar path near the centre.
   *
   * @param x the abscissae, in any unit
   * @param intensity the area under the peak, in the units of the values times those of
   *     {@code x}
   * @param eta the Lorentzian fraction, from 0 (Gaussian) to 1 (Lorentzian)
   * @param hwhm the half width at half maximum, in the units of {@code x}; positive and
   *     finite
   * @param position the centre of the peak, in the units of {@code x}
   * @return a new array of {@code x.length} profile values
   * @throws NullPointerException if {@code x} is null
   * @throws IllegalArgumentException if {@code eta} is not within [0, 1] or {@code hwhm}
   *     is not positive and finite; the message names the argument
   */
  public static float[] pseudoVoigt(float[] x, float intensity, float eta, float hwhm,
      float position) {
    return path().pseudoVoigt(x, intensity, eta, hwhm, position);
  }

  /**
   * One pseudo-Voigt peak at the abscissae {@code x[offset] .. x[offset + length - 1]},
   * as {@link #pseudoVoigt(float[], float, float, float, float)}; element {@code i} of
   * the result belongs to {@code x[offset + i]}. On the vector path the whole groups of
   * four are counted from {@code offset}.
   *
   * @param x the abscissae, in any unit
   * @param offset index in {@code x} of the first abscissa
   * @param length number of abscissae
   * @param intensity the area under the peak
   * @param eta the Lorentzian fraction, from 0 (Gaussian) to 1 (Lorentzian)
   * @param hwhm the half width at half maximum, in the units of {@code x}; positive and
   *     finite
   * @param position the centre of the peak, in the units of {@code x}
   * @return a new array of {@code length} profile values
   * @throws NullPointerException if {@code x} is null
   * @throws IndexOutOfBoundsException if the window leaves {@code x}
   * @throws IllegalArgumentException if {@code eta} is not within [0, 1] or {@code hwhm}
   *     is not positive and finite; the message names the argument
   */
  public static float[] pseudoVoigt(float[] x, int offset, int length, float intensity,
      float eta, float hwhm, float position) {
    return path().pseudoVoigt(x, offset, length, intensity, eta, hwhm, position);
  }

  /**
   * Adds pseudo-Voigt peaks to a pattern: peak {@code p}, with the parameters {@code
   * intensity[p]}, {@code eta[p]}, {@code hwhm[p]} and {@code position[p]} of {@link
   * #pseudoVoigt(float[], float, float, float, float)}, is added to {@code f[i]} at the
   * abscissae {@code x[i]} of its range {@code fromIndex[p] <= i < toIndex[p]}. Peaks are
   * added in increasing {@code p}; ranges may overlap.
   *
   * <p>On the vector path each range is widened to whole groups of four elements
   * counted from index 0 (up to three elements before and after it receive the peak as
   * well, at their own abscissae), and the peak's values are computed in single
   * precision; on the scalar path exactly the range receives the peak, nothing where
   * {@code t*t > 1e30}, and the Gaussian factor is computed in double.
   *
   * @param x the abscissae of the pattern, in any unit
   * @param f the values of the pattern, as long as {@code x}; the peaks are added to it
   * @param fromIndex per peak: the first index of its range
   * @param toIndex per peak: the end of its range (exclusive)
   * @param intensity per peak: the area
   * @param eta per peak: the Lorentzian fraction, from 0 to 1
   * @param hwhm per peak: the half width at half maximum, in the units of {@code x};
   *     positive and finite
   * @param position per peak: the centre, in the units of {@code x}
   * @throws NullPointerException if an argument is null
   * @throws IllegalArgumentException if {@code f} is {@code x} or differs from it in
   *     length, a per-peak array differs in length from {@code fromIndex}, a range is
   *     reversed or leaves {@code [0, x.length]}, or an {@code eta} or {@code hwhm} is
   *     out of range; the message names the argument and the peak
   */
  public static void addPseudoVoigts(float[] x, float[] f, int[] fromIndex, int[] toIndex,
      float[] intensity, float[] eta, float[] hwhm, float[] position) {
    path().addPseudoVoigts(x, f, fromIndex, toIndex, intensity, eta, hwhm, position);
  }

  // ---------------------------------------------------------------------- texture

  /**
   * Turns measurement angles into pole-figure angles, in place: for every point {@code
   * j}, the goniometer angles {@code omega[j]}, {@code chi[j]}, {@code phi[j]} and
   * {@code eta[j]}, the peak position {@code twoTheta} and the three sample angles
   * become the polar angle (0 to 90 degrees), stored into {@code omega[j]}, and the
   * azimuth (0 to 360 degrees), stored into {@code chi[j]}. {@code phi}, {@code eta} and
   * {@code sampleAngles} do not change.
   *
   * <p>Accuracy: the scalar path takes every sine, cosine, arc cosine and arc tangent in
   * double precision and rounds each to single; the vector path takes the per-point
   * sines, cosines and the arc cosine in single precision (each within 1 ULP), so its
   * angles differ from the scalar path's by a few thousandths of a degree at most.
   *
   * @param omega per point: omega in radians; receives the polar angle in degrees
   * @param chi per point: chi in radians, as many as {@code omega}; receives the azimuth
   *     in degrees
   * @param phi per point: phi in radians, as many as {@code omega}
   * @param eta per point: eta in radians, as many as {@code omega}
   * @param sampleAngles three angles in degrees: sample omega, sample chi, and an offset
   *     added to every omega
   * @param twoTheta the peak position 2&theta;, in degrees
   * @throws NullPointerException if an array is null
   * @throws IllegalArgumentException if {@code chi}, {@code phi} or {@code eta} differs
   *     from {@code omega} in length, {@code chi} is {@code omega}, or {@code
   *     sampleAngles} does not hold three angles; the message names the argument
   */
  public static void textureAngles(float[] omega, float[] chi, float[] phi, float[] eta,
      float[] sampleAngles, float twoTheta) {
    path().textureAngles(omega, chi, phi, eta, sampleAngles, twoTheta);
  }
}
