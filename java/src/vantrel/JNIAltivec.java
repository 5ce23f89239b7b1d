package vantrel;

/**
 * Native float-array arithmetic: element-wise math, pseudo-Voigt line profiles and
 * the texture angle transform.
 *
 * <p>Every operation comes as a pair with identical arguments: a vector path
 * ({@code v...}) that computes whole quads of four elements on the machine's vector
 * unit and a scalar path ({@code s...}) that computes one element at a time in double
 * precision with the standard math library. On x86-64 CPUs with AVX-512 the vector
 * paths compute sixteen elements at a time, with AVX2 and FMA eight, elsewhere four
 * ({@link NativeLoader#vectorTarget()}, {@link NativeLoader#vectorLanes()}); a value gets
 * the same bits wherever it stands and on every supported CPU (x86-64 with or without
 * AVX2 or AVX-512, aarch64), NaN payloads aside. Ask {@link #IsAltiVecAvailable()} before choosing a
 * vector path; the library itself never chooses.
 *
 * <h2>Element-wise methods</h2>
 * The element count {@code n} is the smallest length among the required input
 * arrays. On the vector path the whole quads (elements {@code 0 .. 4*(n/4)-1}) go
 * through the vector operation and the last {@code n mod 4} elements through the
 * per-element computation of the scalar path, so an element's value may depend on
 * whether it lies in a whole quad. Results are delivered into the output array only
 * when it is non-null and at least {@code n} long (the output reuse rule);
 * otherwise the call delivers nothing and no array changes. Elements of the output
 * from index {@code n} on keep their values. An output may be the same array as an
 * input. A null required array ends the call at once with no effect.
 *
 * <h2>Accuracy</h2>
 * Each method states the worst error measured on each path in ULP (units in the last
 * place of the float result), against the C library: for the unary functions over
 * every one of the 2<sup>32</sup> floats, for the others over millions of sampled
 * inputs and every pair of special values. Every transcendental vector lane is within
 * 1 ULP; exact operations are exact; the scalar paths round the double result once
 * (0.5 ULP).
 *
 * <h2>Bad input</h2>
 * No method throws, crashes or touches memory outside its arguments: bad input gets
 * the outcome given on each method, a status code, a null result or no effect.
 * NaN, infinities and arguments outside a function's domain give the function's IEEE
 * result on both paths, in lanes and tail alike.
 *
 * <h2>Threads and the garbage collector</h2>
 * The class holds no state: any number of threads may call any methods at once, on
 * distinct arrays or on arrays that are only read. A call that writes an array must not
 * overlap another call that reads or writes it. A call holds critical access to its
 * arrays (which keeps the collector waiting) for at most one slice of about a
 * millisecond of work: a longer call releases its arrays and takes them again slice by
 * slice, with results identical to those of one pass. No call makes native copies of
 * whole arrays; the extra native memory of a call is a few fixed blocks on its stack.
 * On a JVM that copies arrays for critical access, a later slice may find no storage:
 * the call then returns its failure value, and the slices before it have been
 * delivered.
 *
 * <h2>Loading</h2>
 * The class loads the native library when it is initialised, through
 * {@link NativeLoader}: from the file named by the system property
 * {@value #LIBRARY_PROPERTY} when that is set; otherwise from the copy the jar
 * carries for the running platform, extracted into a private folder of the temporary
 * directory (the system property {@value NativeLoader#TMPDIR_PROPERTY} chooses
 * another); otherwise through {@link System#loadLibrary(String)} with the name
 * {@value #LIBRARY_NAME} ({@value NativeLoader#USE_SYSTEM_LIBRARY_PROPERTY} puts this
 * one first). When no library of this
 * version can be loaded, the initialisation throws an {@link UnsatisfiedLinkError}
 * that names the cause and the properties to set, and later uses throw a {@link
 * NoClassDefFoundError} caused by the same reason. {@link NativeLoader#isAvailable()}
 * asks first, without throwing.
 */
public final class JNIAltivec {

  /** System property naming the native library file to load. */
  public static final String LIBRARY_PROPERTY = "vantrel.jnialtivec.library";

  /** Name of the native library for {@link System#loadLibrary(String)}. */
  public static final String LIBRARY_NAME = "JNIAltivec";

  static {
    NativeLoader.load();
  }

  private JNIAltivec() {}

  // ---------------------------------------------------------------- vector unit

  /**
   * Whether this machine can run the vector paths ({@code v} methods): true on x86-64
   * (SSE2) and aarch64 (Advanced SIMD). Asked anew on every call; a failed query
   * answers false.
   *
   * @return true when the vector paths can run here
   */
  public static native boolean IsAltiVecAvailable();

  // ------------------------------------------------------------------- division

  /**
   * Divides element by element, vector path: {@code fvC[i] = fvA[i] / fvB[i]} for
   * {@code i < n = min(fvA.length, fvB.length)}.
   *
   * <p>Accuracy: one IEEE single-precision division per element, correctly rounded
   * (0.5 ULP), the same bits as {@link #sdivf}.
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect; a null {@code fvC},
   * or one shorter than {@code n}, gets nothing (no array changes); longer arrays keep
   * their elements from {@code n} on. {@code x / +-0} is an infinity with the sign of
   * the product; {@code 0 / 0}, {@code inf / inf} and NaN operands give NaN.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param fvC receives the quotients; may be {@code fvA} or {@code fvB}
   */
  public static native void vdivf(float[] fvA, float[] fvB, float[] fvC);

  /**
   * Divides element by element, scalar path: {@code fvC[i] = fvA[i] / fvB[i]} for
   * {@code i < n = min(fvA.length, fvB.length)}, one IEEE single-precision division per
   * element.
   *
   * <p>Accuracy: correctly rounded (0.5 ULP).
   *
   * <p>Bad input: as {@link #vdivf}.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param fvC receives the quotients; may be {@code fvA} or {@code fvB}
   */
  public static native void sdivf(float[] fvA, float[] fvB, float[] fvC);

  /**
   * Divides the whole quads of {@code fvA} by those of {@code fvB} into {@code fvC}
   * (vector path, no scalar tail): elements {@code 0 .. 4*(n/4)-1} with {@code n =
   * fvA.length}; the last {@code n mod 4} elements of {@code fvC} keep their values.
   *
   * <p>Accuracy: correctly rounded (0.5 ULP), the bits of {@link #vdivf}.
   *
   * <p>Bad input: a null array, or {@code fvB} or {@code fvC} shorter than {@code fvA},
   * has no effect; fewer than four elements change nothing. Special values as
   * {@link #vdivf}.
   *
   * @param fvA dividends
   * @param fvB divisors, at least as long as {@code fvA}
   * @param fvC receives the quotients, at least as long as {@code fvA}
   */
  public static native void vdivfA(float[] fvA, float[] fvB, float[] fvC);

  /**
   * Divides three arrays of one length that is a multiple of four (vector path).
   *
   * <p>Accuracy: correctly rounded (0.5 ULP), the bits of {@link #vdivf}.
   *
   * <p>Bad input gets a status and changes nothing: see the return value. Three empty
   * arrays return 0.
   *
   * @param fvA dividends
   * @param fvB divisors, exactly as long as {@code fvA}
   * @param fvC receives the quotients, exactly as long as {@code fvA}
   * @return 0 when done; 1 when an array is null; 2 when the length of {@code fvA}
   *     is not a multiple of four or {@code fvB} or {@code fvC} is not exactly as
   *     long; 3 when the JVM could not provide an array's storage (out of memory).
   *     Nothing changes on 1 or 2; on 3 nothing changes unless the call was longer
   *     than one slice, whose earlier slices were then delivered
   */
  public static native int vdivf2(float[] fvA, float[] fvB, float[] fvC);

  /**
   * Divides the whole quads of {@code fvA} by those of {@code fvB} into {@code fvC}
   * through copies of fixed blocks of the arrays (vector path, no scalar tail, no
   * critical access); the last {@code n mod 4} elements of {@code fvC} keep their
   * values.
   *
   * <p>Accuracy: correctly rounded (0.5 ULP), the bits of {@link #vdivf}.
   *
   * <p>Bad input gets a status and changes nothing: see the return value. Longer
   * {@code fvB} and {@code fvC} return 0 and keep their extra elements.
   *
   * @param fvA dividends
   * @param fvB divisors, at least as long as {@code fvA}
   * @param fvC receives the quotients, at least as long as {@code fvA}
   * @return 0 when done; 1 when an array is null; 2 when {@code fvB} or {@code fvC}
   *     is shorter than {@code fvA}. Nothing changes unless the result is 0
   */
  public static native int vdivfF(float[] fvA, float[] fvB, float[] fvC);

  // ------------------------------------------------------------- unary kernels


  /**
   * Square root, vector path: {@code fvB[i] = sqrt(fvA[i])} for {@code i < n = fvA.length}.
   *
   * <p>Accuracy: correctly rounded (0.5 ULP) on both paths.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; a negative argument gives NaN; {@code sqrt(-0) = -0},
   * {@code sqrt(+inf) = +inf}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vsqrtf(float[] fvA, float[] fvB);

  /**
   * Square root, scalar path: {@code fvB[i] = sqrt(fvA[i])} for {@code i < n = fvA.length},
   * each element widened to double, computed by the C library and rounded to float once.
   *
   * <p>Accuracy: correctly rounded (0.5 ULP) on both paths.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; a negative argument gives NaN; {@code sqrt(-0) = -0},
   * {@code sqrt(+inf) = +inf}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void ssqrtf(float[] fvA, float[] fvB);

  /**
   * Reciprocal square root {@code 1 / sqrt(x)}, vector path: {@code fvB[i] = rsqrt(fvA[i])}
   * for {@code i < n = fvA.length}.
   *
   * <p>Accuracy: correctly rounded (0.5 ULP) on both paths.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; a negative argument gives NaN;
   * {@code rsqrt(+-0) = +-inf}, {@code rsqrt(+inf) = +0}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vrsqrtf(float[] fvA, float[] fvB);

  /**
   * Reciprocal square root {@code 1 / sqrt(x)}, scalar path: {@code fvB[i] = rsqrt(fvA[i])}
   * for {@code i < n = fvA.length}, each element widened to double, computed by the C
   * library and rounded to float once.
   *
   * <p>Accuracy: correctly rounded (0.5 ULP) on both paths.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; a negative argument gives NaN;
   * {@code rsqrt(+-0) = +-inf}, {@code rsqrt(+inf) = +0}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void srsqrtf(float[] fvA, float[] fvB);

  /**
   * Exponential {@code e^x}, vector path: {@code fvB[i] = exp(fvA[i])} for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.894 ULP,
   * the same bits on every vector unit; the last {@code n mod 4}
   * elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; overflow above about 88.72 gives +inf, underflow
   * subnormals or +0; {@code exp(-inf) = +0}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vexpf(float[] fvA, float[] fvB);

  /**
   * Exponential {@code e^x}, scalar path: {@code fvB[i] = exp(fvA[i])} for
   * {@code i < n = fvA.length}, each element widened to double, computed by the C library
   * and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; overflow above about 88.72 gives +inf, underflow
   * subnormals or +0; {@code exp(-inf) = +0}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void sexpf(float[] fvA, float[] fvB);

  /**
   * Exponential minus one {@code e^x - 1}, accurate near 0, vector path:
   * {@code fvB[i] = expm1(fvA[i])} for {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.504 ULP,
   * the same bits on every vector unit; the last {@code n mod 4} elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; overflow gives +inf; {@code expm1(-inf) = -1};
   * {@code expm1(-0) = -0}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vexpm1f(float[] fvA, float[] fvB);

  /**
   * Exponential minus one {@code e^x - 1}, accurate near 0, scalar path:
   * {@code fvB[i] = expm1(fvA[i])} for {@code i < n = fvA.length}, each element widened to
   * double, computed by the C library and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; overflow gives +inf; {@code expm1(-inf) = -1};
   * {@code expm1(-0) = -0}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void sexpm1f(float[] fvA, float[] fvB);

  /**
   * Natural logarithm, vector path: {@code fvB[i] = log(fvA[i])} for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.911 ULP,
   * the same bits on every vector unit; the last {@code n mod 4}
   * elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; a negative argument gives NaN;
   * {@code log(+-0) = -inf}, {@code log(+inf) = +inf}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vlogf(float[] fvA, float[] fvB);

  /**
   * Natural logarithm, scalar path: {@code fvB[i] = log(fvA[i])} for
   * {@code i < n = fvA.length}, each element widened to double, computed by the C library
   * and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; a negative argument gives NaN;
   * {@code log(+-0) = -inf}, {@code log(+inf) = +inf}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void slogf(float[] fvA, float[] fvB);

  /**
   * Logarithm of one plus the argument {@code ln(1 + x)}, accurate near 0, vector path:
   * {@code fvB[i] = log1p(fvA[i])} for {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.500 ULP,
   * the same bits on every vector unit; the last {@code n mod 4} elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; below -1 NaN; {@code log1p(-1) = -inf};
   * {@code log1p(+inf) = +inf}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vlog1pf(float[] fvA, float[] fvB);

  /**
   * Logarithm of one plus the argument {@code ln(1 + x)}, accurate near 0, scalar path:
   * {@code fvB[i] = log1p(fvA[i])} for {@code i < n = fvA.length}, each element widened to
   * double, computed by the C library and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; below -1 NaN; {@code log1p(-1) = -inf};
   * {@code log1p(+inf) = +inf}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void slog1pf(float[] fvA, float[] fvB);

  /**
   * Unbiased binary exponent as a float ({@code logb}; subnormals by their true exponent),
   * vector path: {@code fvB[i] = logb(fvA[i])} for {@code i < n = fvA.length}.
   *
   * <p>Accuracy: exact (0 ULP) on both paths.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; {@code logb(+-0) = -inf}, {@code logb(+-inf) = +inf}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vlogbf(float[] fvA, float[] fvB);

  /**
   * Unbiased binary exponent as a float ({@code logb}; subnormals by their true exponent),
   * scalar path: {@code fvB[i] = logb(fvA[i])} for {@code i < n = fvA.length}, each element
   * widened to double, computed by the C library and rounded to float once.
   *
   * <p>Accuracy: exact (0 ULP) on both paths.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; {@code logb(+-0) = -inf}, {@code logb(+-inf) = +inf}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void slogbf(float[] fvA, float[] fvB);

  /**
   * Absolute value (the sign bit cleared), vector path: {@code fvB[i] = abs(fvA[i])} for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy: exact on both paths.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; a NaN keeps its payload with the sign bit cleared.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vfabf(float[] fvA, float[] fvB);

  /**
   * Absolute value (the sign bit cleared), scalar path: {@code fvB[i] = |fvA[i]|} for
   * {@code i < n = fvA.length}, in single precision.
   *
   * <p>Accuracy: exact on both paths.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; a NaN keeps its payload with the sign bit cleared.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void sfabf(float[] fvA, float[] fvB);

  /**
   * Sine (radians), vector path: {@code fvB[i] = sin(fvA[i])} for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.880 ULP,
   * the same bits on every vector unit; the last {@code n mod 4}
   * elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; {@code sin(+-inf)} is NaN; the sign of a zero is
   * kept.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vsinf(float[] fvA, float[] fvB);

  /**
   * Sine (radians), scalar path: {@code fvB[i] = sin(fvA[i])} for
   * {@code i < n = fvA.length}, each element widened to double, computed by the C library
   * and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; {@code sin(+-inf)} is NaN; the sign of a zero is
   * kept.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void ssinf(float[] fvA, float[] fvB);

  /**
   * Cosine (radians), vector path: {@code fvB[i] = cos(fvA[i])} for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.883 ULP,
   * the same bits on every vector unit; the last
   * {@code n mod 4} elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; {@code cos(+-inf)} is NaN.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vcosf(float[] fvA, float[] fvB);

  /**
   * Cosine (radians), scalar path: {@code fvB[i] = cos(fvA[i])} for
   * {@code i < n = fvA.length}, each element widened to double, computed by the C library
   * and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; {@code cos(+-inf)} is NaN.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void scosf(float[] fvA, float[] fvB);

  /**
   * Tangent (radians), vector path: {@code fvB[i] = tan(fvA[i])} for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.500 ULP,
   * the same bits on every vector unit; the last {@code n mod 4}
   * elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; {@code tan(+-inf)} is NaN; the sign of a zero is
   * kept.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vtanf(float[] fvA, float[] fvB);

  /**
   * Tangent (radians), scalar path: {@code fvB[i] = tan(fvA[i])} for
   * {@code i < n = fvA.length}, each element widened to double, computed by the C library
   * and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; {@code tan(+-inf)} is NaN; the sign of a zero is
   * kept.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void stanf(float[] fvA, float[] fvB);

  /**
   * Arc sine (radians), vector path: {@code fvB[i] = asin(fvA[i])} for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.715 ULP,
   * the same bits on every vector unit; the last {@code n mod 4} elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; beyond +-1 NaN.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vasinf(float[] fvA, float[] fvB);

  /**
   * Arc sine (radians), scalar path: {@code fvB[i] = asin(fvA[i])} for
   * {@code i < n = fvA.length}, each element widened to double, computed by the C library
   * and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; beyond +-1 NaN.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void sasinf(float[] fvA, float[] fvB);

  /**
   * Arc cosine (radians), vector path: {@code fvB[i] = acos(fvA[i])} for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.680 ULP,
   * the same bits on every vector unit; the last {@code n mod 4}
   * elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; beyond +-1 NaN.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vacosf(float[] fvA, float[] fvB);

  /**
   * Arc cosine (radians), scalar path: {@code fvB[i] = acos(fvA[i])} for
   * {@code i < n = fvA.length}, each element widened to double, computed by the C library
   * and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; beyond +-1 NaN.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void sacosf(float[] fvA, float[] fvB);

  /**
   * Arc tangent (radians), vector path: {@code fvB[i] = atan(fvA[i])} for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.746 ULP,
   * the same bits on every vector unit; the last {@code n mod 4}
   * elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; {@code atan(+-inf) = +-pi/2}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vatanf(float[] fvA, float[] fvB);

  /**
   * Arc tangent (radians), scalar path: {@code fvB[i] = atan(fvA[i])} for
   * {@code i < n = fvA.length}, each element widened to double, computed by the C library
   * and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; {@code atan(+-inf) = +-pi/2}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void satanf(float[] fvA, float[] fvB);

  /**
   * Hyperbolic sine, vector path: {@code fvB[i] = sinh(fvA[i])} for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.502 ULP,
   * the same bits on every vector unit; the last {@code n mod 4}
   * elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; overflow beyond about +-89.4 gives +-inf.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vsinhf(float[] fvA, float[] fvB);

  /**
   * Hyperbolic sine, scalar path: {@code fvB[i] = sinh(fvA[i])} for
   * {@code i < n = fvA.length}, each element widened to double, computed by the C library
   * and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; overflow beyond about +-89.4 gives +-inf.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void ssinhf(float[] fvA, float[] fvB);

  /**
   * Hyperbolic cosine, vector path: {@code fvB[i] = cosh(fvA[i])} for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.501 ULP,
   * the same bits on every vector unit; the last {@code n mod 4} elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; overflow beyond about +-89.4 gives +inf.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vcoshf(float[] fvA, float[] fvB);

  /**
   * Hyperbolic cosine, scalar path: {@code fvB[i] = cosh(fvA[i])} for
   * {@code i < n = fvA.length}, each element widened to double, computed by the C library
   * and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; overflow beyond about +-89.4 gives +inf.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void scoshf(float[] fvA, float[] fvB);

  /**
   * Hyperbolic tangent, vector path: {@code fvB[i] = tanh(fvA[i])} for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.503 ULP,
   * the same bits on every vector unit; the last {@code n mod 4}
   * elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; {@code tanh(+-inf) = +-1}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vtanhf(float[] fvA, float[] fvB);

  /**
   * Hyperbolic tangent, scalar path: {@code fvB[i] = tanh(fvA[i])} for
   * {@code i < n = fvA.length}, each element widened to double, computed by the C library
   * and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; {@code tanh(+-inf) = +-1}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void stanhf(float[] fvA, float[] fvB);

  /**
   * Inverse hyperbolic sine, vector path: {@code fvB[i] = asinh(fvA[i])} for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.500 ULP,
   * the same bits on every vector unit; the last {@code n mod 4} elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; {@code asinh(+-inf) = +-inf}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vasinhf(float[] fvA, float[] fvB);

  /**
   * Inverse hyperbolic sine, scalar path: {@code fvB[i] = asinh(fvA[i])} for
   * {@code i < n = fvA.length}, each element widened to double, computed by the C library
   * and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; {@code asinh(+-inf) = +-inf}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void sasinhf(float[] fvA, float[] fvB);

  /**
   * Inverse hyperbolic cosine, vector path: {@code fvB[i] = acosh(fvA[i])} for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.500 ULP,
   * the same bits on every vector unit; the last {@code n mod 4} elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; below 1 NaN; {@code acosh(+inf) = +inf}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vacoshf(float[] fvA, float[] fvB);

  /**
   * Inverse hyperbolic cosine, scalar path: {@code fvB[i] = acosh(fvA[i])} for
   * {@code i < n = fvA.length}, each element widened to double, computed by the C library
   * and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; below 1 NaN; {@code acosh(+inf) = +inf}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void sacoshf(float[] fvA, float[] fvB);

  /**
   * Inverse hyperbolic tangent, vector path: {@code fvB[i] = atanh(fvA[i])} for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured over every float 0.500 ULP,
   * the same bits on every vector unit; the last {@code n mod 4} elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; beyond +-1 NaN; {@code atanh(+-1) = +-inf}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void vatanhf(float[] fvA, float[] fvB);

  /**
   * Inverse hyperbolic tangent, scalar path: {@code fvB[i] = atanh(fvA[i])} for
   * {@code i < n = fvA.length}, each element widened to double, computed by the C library
   * and rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result, 0.5 ULP over every float.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter than
   * {@code fvA}, gets nothing (no array changes); a longer {@code fvB} keeps its elements
   * from {@code n} on. NaN gives NaN; beyond +-1 NaN; {@code atanh(+-1) = +-inf}.
   *
   * @param fvA arguments
   * @param fvB receives the results; may be {@code fvA}
   */
  public static native void satanhf(float[] fvA, float[] fvB);

  // ------------------------------------------------------------ binary kernels


  /**
   * Magnitude of A with the sign of B, vector path:
   * {@code fvC[i] = copysign(fvA[i], fvB[i])} for
   * {@code i < n = min(fvA.length, fvB.length)}.
   *
   * <p>Accuracy: exact on both paths.
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect; a null {@code fvC}, or one
   * shorter than {@code n}, gets nothing (no array changes); longer arrays keep their
   * elements from {@code n} on. the sign bit of B is used even when B is a zero or a NaN; a
   * NaN A gives NaN.
   *
   * @param fvA magnitudes
   * @param fvB signs
   * @param fvC receives the results; may be {@code fvA} or {@code fvB}
   */
  public static native void vcopysignf(float[] fvA, float[] fvB, float[] fvC);

  /**
   * Magnitude of A with the sign of B, scalar path:
   * {@code fvC[i] = copysign(fvA[i], fvB[i])} for
   * {@code i < n = min(fvA.length, fvB.length)}.
   *
   * <p>Accuracy: exact on both paths.
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect; a null {@code fvC}, or one
   * shorter than {@code n}, gets nothing (no array changes); longer arrays keep their
   * elements from {@code n} on. the sign bit of B is used even when B is a zero or a NaN; a
   * NaN A gives NaN.
   *
   * @param fvA magnitudes
   * @param fvB signs
   * @param fvC receives the results; may be {@code fvA} or {@code fvB}
   */
  public static native void scopysignf(float[] fvA, float[] fvB, float[] fvC);

  /**
   * The float next to A in the direction of B, vector path:
   * {@code fvC[i] = nextafter(fvA[i], fvB[i])} for
   * {@code i < n = min(fvA.length, fvB.length)}.
   *
   * <p>Accuracy: exact on both paths (single precision).
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect; a null {@code fvC}, or one
   * shorter than {@code n}, gets nothing (no array changes); longer arrays keep their
   * elements from {@code n} on. a NaN operand gives NaN; A equal to B gives B.
   *
   * @param fvA starts
   * @param fvB directions
   * @param fvC receives the results; may be {@code fvA} or {@code fvB}
   */
  public static native void vnextafterf(float[] fvA, float[] fvB, float[] fvC);

  /**
   * The float next to A in the direction of B, scalar path:
   * {@code fvC[i] = nextafter(fvA[i], fvB[i])} for
   * {@code i < n = min(fvA.length, fvB.length)}.
   *
   * <p>Accuracy: exact on both paths (single precision).
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect; a null {@code fvC}, or one
   * shorter than {@code n}, gets nothing (no array changes); longer arrays keep their
   * elements from {@code n} on. a NaN operand gives NaN; A equal to B gives B.
   *
   * @param fvA starts
   * @param fvB directions
   * @param fvC receives the results; may be {@code fvA} or {@code fvB}
   */
  public static native void snextafterf(float[] fvA, float[] fvB, float[] fvC);

  /**
   * {@code atan2(A, B)} in radians, A the ordinate and B the abscissa, vector path:
   * {@code fvC[i] = atan2(fvA[i], fvB[i])} for {@code i < n = min(fvA.length, fvB.length)}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured 0.743 ULP (5.4e9 pairs),
   * the same bits on every vector unit; the last {@code n mod 4}
   * elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect; a null {@code fvC}, or one
   * shorter than {@code n}, gets nothing (no array changes); longer arrays keep their
   * elements from {@code n} on. the signs of zeros and infinities choose the quadrant as in
   * the C library; a NaN operand gives NaN.
   *
   * @param fvA ordinates
   * @param fvB abscissae
   * @param fvC receives the results; may be {@code fvA} or {@code fvB}
   */
  public static native void vatan2f(float[] fvA, float[] fvB, float[] fvC);

  /**
   * {@code atan2(A, B)} in radians, A the ordinate and B the abscissa, scalar path:
   * {@code fvC[i] = atan2(fvA[i], fvB[i])} for {@code i < n = min(fvA.length, fvB.length)}.
   * Each element in double precision by the C library, rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result (0.5 ULP measured).
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect; a null {@code fvC}, or one
   * shorter than {@code n}, gets nothing (no array changes); longer arrays keep their
   * elements from {@code n} on. the signs of zeros and infinities choose the quadrant as in
   * the C library; a NaN operand gives NaN.
   *
   * @param fvA ordinates
   * @param fvB abscissae
   * @param fvC receives the results; may be {@code fvA} or {@code fvB}
   */
  public static native void satan2f(float[] fvA, float[] fvB, float[] fvC);

  /**
   * Remainder of A / B with the quotient truncated ({@code fmod}), vector path:
   * {@code fvC[i] = fmod(fvA[i], fvB[i])} for {@code i < n = min(fvA.length, fvB.length)}.
   *
   * <p>Accuracy: exact on both paths.
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect; a null {@code fvC}, or one
   * shorter than {@code n}, gets nothing (no array changes); longer arrays keep their
   * elements from {@code n} on. {@code B = 0} or {@code A = +-inf} gives NaN; a NaN operand
   * gives NaN.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param fvC receives the results; may be {@code fvA} or {@code fvB}
   */
  public static native void vfmodf(float[] fvA, float[] fvB, float[] fvC);

  /**
   * Remainder of A / B with the quotient truncated ({@code fmod}), scalar path:
   * {@code fvC[i] = fmod(fvA[i], fvB[i])} for {@code i < n = min(fvA.length, fvB.length)}.
   *
   * <p>Accuracy: exact on both paths.
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect; a null {@code fvC}, or one
   * shorter than {@code n}, gets nothing (no array changes); longer arrays keep their
   * elements from {@code n} on. {@code B = 0} or {@code A = +-inf} gives NaN; a NaN operand
   * gives NaN.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param fvC receives the results; may be {@code fvA} or {@code fvB}
   */
  public static native void sfmodf(float[] fvA, float[] fvB, float[] fvC);

  /**
   * Remainder of A / B with the quotient rounded to nearest, ties to even (IEEE remainder),
   * vector path: {@code fvC[i] = remainder(fvA[i], fvB[i])} for
   * {@code i < n = min(fvA.length, fvB.length)}.
   *
   * <p>Accuracy: exact on both paths.
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect; a null {@code fvC}, or one
   * shorter than {@code n}, gets nothing (no array changes); longer arrays keep their
   * elements from {@code n} on. {@code B = 0} or {@code A = +-inf} gives NaN; a NaN operand
   * gives NaN.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param fvC receives the results; may be {@code fvA} or {@code fvB}
   */
  public static native void vremainderf(float[] fvA, float[] fvB, float[] fvC);

  /**
   * Remainder of A / B with the quotient rounded to nearest, ties to even (IEEE remainder),
   * scalar path: {@code fvC[i] = remainder(fvA[i], fvB[i])} for
   * {@code i < n = min(fvA.length, fvB.length)}.
   *
   * <p>Accuracy: exact on both paths.
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect; a null {@code fvC}, or one
   * shorter than {@code n}, gets nothing (no array changes); longer arrays keep their
   * elements from {@code n} on. {@code B = 0} or {@code A = +-inf} gives NaN; a NaN operand
   * gives NaN.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param fvC receives the results; may be {@code fvA} or {@code fvB}
   */
  public static native void sremainderf(float[] fvA, float[] fvB, float[] fvC);

  /**
   * A raised to the power B, vector path: {@code fvC[i] = pow(fvA[i], fvB[i])} for
   * {@code i < n = min(fvA.length, fvB.length)}.
   *
   * <p>Accuracy of the whole quads: within 1 ULP, worst measured 0.502 ULP (5.3e9 sampled
   * pairs), the same bits on every vector unit; the last {@code n mod 4} elements as the scalar path.
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect; a null {@code fvC}, or one
   * shorter than {@code n}, gets nothing (no array changes); longer arrays keep their
   * elements from {@code n} on. {@code pow(x, 0) = 1} and {@code pow(1, y) = 1}, even for
   * NaN; a negative base with a non-integral exponent gives NaN; overflow +-inf.
   *
   * @param fvA bases
   * @param fvB exponents
   * @param fvC receives the results; may be {@code fvA} or {@code fvB}
   */
  public static native void vpowf(float[] fvA, float[] fvB, float[] fvC);

  /**
   * A raised to the power B, scalar path: {@code fvC[i] = pow(fvA[i], fvB[i])} for
   * {@code i < n = min(fvA.length, fvB.length)}. Each element in double precision by the C
   * library, rounded to float once.
   *
   * <p>Accuracy: correctly rounded from the double result (0.5 ULP measured).
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect; a null {@code fvC}, or one
   * shorter than {@code n}, gets nothing (no array changes); longer arrays keep their
   * elements from {@code n} on. {@code pow(x, 0) = 1} and {@code pow(1, y) = 1}, even for
   * NaN; a negative base with a non-integral exponent gives NaN; overflow +-inf.
   *
   * @param fvA bases
   * @param fvB exponents
   * @param fvC receives the results; may be {@code fvA} or {@code fvB}
   */
  public static native void spowf(float[] fvA, float[] fvB, float[] fvC);

  // ------------------------------------------------------ integer-operand kernels

  /**
   * Scales by powers of two, vector path: {@code fvC[i] = fvA[i] * 2^fvB[i]} for
   * {@code i < n = min(fvA.length, fvB.length)}.
   *
   * <p>Accuracy: correctly rounded (0.5 ULP; subnormal ties to even), the bits of
   * {@link #sscalbf} in every element.
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect; a null {@code fvC},
   * or one shorter than {@code n}, gets nothing (no array changes). Any exponent, {@code
   * Integer.MIN_VALUE} to {@code MAX_VALUE}, is used as it is: overflow gives +-inf,
   * underflow 0. NaN stays NaN; {@code fvB} never changes.
   *
   * @param fvA values
   * @param fvB exponents
   * @param fvC receives the results; may be {@code fvA}
   */
  public static native void vscalbf(float[] fvA, int[] fvB, float[] fvC);

  /**
   * Scales by powers of two, scalar path: {@code fvC[i] = scalbn((double) fvA[i],
   * fvB[i])} rounded to float, for {@code i < n = min(fvA.length, fvB.length)}.
   *
   * <p>Accuracy: correctly rounded (0.5 ULP).
   *
   * <p>Bad input: as {@link #vscalbf}.
   *
   * @param fvA values
   * @param fvB exponents
   * @param fvC receives the results; may be {@code fvA}
   */
  public static native void sscalbf(float[] fvA, int[] fvB, float[] fvC);

  /**
   * Integer powers, vector path: {@code fvC[i] = fvA[i]} raised to the integer {@code
   * fvB[i]}, for {@code i < n = min(fvA.length, fvB.length)}.
   *
   * <p>Accuracy: the bits of {@link #sipowf} in every element (the double power rounded
   * once; lanes near a rounding boundary are recomputed the scalar way).
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect; a null {@code fvC},
   * or one shorter than {@code n}, gets nothing (no array changes). Any exponent is used
   * as it is: overflow gives +-inf, underflow 0; {@code ipow(x, 0) = 1} for every x, NaN
   * and 0 included; otherwise NaN stays NaN. {@code fvB} never changes.
   *
   * @param fvA bases
   * @param fvB exponents
   * @param fvC receives the results; may be {@code fvA}
   */
  public static native void vipowf(float[] fvA, int[] fvB, float[] fvC);

  /**
   * Integer powers, scalar path: {@code fvC[i] = pow((double) fvA[i], (double) fvB[i])}
   * rounded to float, for {@code i < n = min(fvA.length, fvB.length)}.
   *
   * <p>Accuracy: correctly rounded from the double power (0.5 ULP).
   *
   * <p>Bad input: as {@link #vipowf}.
   *
   * @param fvA bases
   * @param fvB exponents
   * @param fvC receives the results; may be {@code fvA}
   */
  public static native void sipowf(float[] fvA, int[] fvB, float[] fvC);

  /**
   * Remainder with quotient, vector path: {@code fvC[i]} gets the round-to-nearest
   * remainder of {@code fvA[i] / fvB[i]} and {@code ivn[i]} the sign and at least the
   * three low bits of the integral quotient, for {@code i < n}, the smallest of the
   * lengths of {@code fvA}, {@code fvB} and {@code ivn}.
   *
   * <p>Accuracy: the remainder is exact (0 ULP); the quotient's three low bits and sign
   * are those of the C library's {@code remquo}, the bits of {@link #sremquof}.
   *
   * <p>Bad input: a null {@code fvA}, {@code fvB} or {@code ivn} has no effect. A null
   * {@code fvC}, or one shorter than {@code n}: the remainders are not delivered, but
   * {@code ivn} still receives the quotients. A divisor 0 or a dividend +-inf gives a NaN
   * remainder; NaN operands give NaN.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param ivn receives the quotients
   * @param fvC receives the remainders
   */
  public static native void vremquof(float[] fvA, float[] fvB, int[] ivn, float[] fvC);

  /**
   * Remainder with quotient, scalar path: {@code remquo((double) fvA[i], (double)
   * fvB[i], &ivn[i])}, the remainder rounded to float, for {@code i < n} as {@link
   * #vremquof}.
   *
   * <p>Accuracy: the remainder is exact (0 ULP).
   *
   * <p>Bad input: as {@link #vremquof}.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param ivn receives the quotients
   * @param fvC receives the remainders
   */
  public static native void sremquof(float[] fvA, float[] fvB, int[] ivn, float[] fvC);

  /**
   * Class code of each element, vector path: one distinct code for each of NaN,
   * infinite, zero, subnormal and normal ({@link #CLASS_NAN} .. {@link #CLASS_NORMAL}),
   * for {@code i < n = fvA.length}.
   *
   * <p>Accuracy: exact; the codes of {@link #sclassifyf}.
   *
   * <p>Bad input: a null {@code fvA} has no effect; a null {@code fvB}, or one shorter
   * than {@code n}, gets nothing (no array changes). Every float has its class; zeros
   * of either sign are {@link #CLASS_ZERO}.
   *
   * @param fvA values
   * @param fvB receives the codes
   */
  public static native void vclassifyf(float[] fvA, int[] fvB);

  /**
   * Class code of each element, scalar path: {@code fpclassify} mapped to the codes
   * {@link #CLASS_NAN} .. {@link #CLASS_NORMAL}, for {@code i < n = fvA.length}.
   *
   * <p>Accuracy: exact.
   *
   * <p>Bad input: as {@link #vclassifyf}.
   *
   * @param fvA values
   * @param fvB receives the codes
   */
  public static native void sclassifyf(float[] fvA, int[] fvB);

  /**
   * Sign bit of each element, vector path: {@code fvB[i]} is 1 exactly when the sign
   * bit of {@code fvA[i]} is set ({@code -0.0} and negative NaNs included), else 0, for
   * {@code i < n = fvA.length}.
   *
   * <p>Accuracy: exact; the flags of {@link #ssignbitf}.
   *
   * <p>Bad input: as {@link #vclassifyf}.
   *
   * @param fvA values
   * @param fvB receives the flags
   */
  public static native void vsignbitf(float[] fvA, int[] fvB);

  /**
   * Sign bit of each element, scalar path; as {@link #vsignbitf}.
   *
   * <p>Accuracy: exact.
   *
   * <p>Bad input: as {@link #vclassifyf}.
   *
   * @param fvA values
   * @param fvB receives the flags
   */
  public static native void ssignbitf(float[] fvA, int[] fvB);

  /**
   * Table lookup, vector path. The table is read as 32-bit words, word {@code 2m}
   * the upper and word {@code 2m+1} the lower half of {@code fvB[m]} on every byte
   * order; element {@code k < n = min(fvA.length, fvB.length)} of {@code fvC} gets word
   * {@code 4*(k/4) + fvA[k]}.
   *
   * <p>Accuracy: exact; the words of {@link #stablelookup}.
   *
   * <p>Bad input: a null {@code fvA} or {@code fvB} has no effect. A null {@code fvC},
   * one shorter than {@code n}, or any selected word outside the table (a negative or
   * too large index, {@code Integer.MIN_VALUE} and {@code MAX_VALUE} included): nothing
   * is read from the table and nothing delivered.
   *
   * @param fvA word indices, counted from the first word of each element's quad
   * @param fvB the table
   * @param fvC receives the words; may be {@code fvA}
   */
  public static native void vtablelookup(int[] fvA, long[] fvB, int[] fvC);

  /**
   * Table lookup, scalar path; as {@link #vtablelookup}.
   *
   * <p>Accuracy: exact.
   *
   * <p>Bad input: as {@link #vtablelookup}.
   *
   * @param fvA word indices, counted from the first word of each element's quad
   * @param fvB the table
   * @param fvC receives the words; may be {@code fvA}
   */
  public static native void stablelookup(int[] fvA, long[] fvB, int[] fvC);

  /** Class code of a NaN. */
  public static final int CLASS_NAN = 1;
  /** Class code of an infinity. */
  public static final int CLASS_INFINITE = 2;
  /** Class code of a zero of either sign. */
  public static final int CLASS_ZERO = 3;
  /** Class code of a subnormal value. */
  public static final int CLASS_SUBNORMAL = 4;
  /** Class code of a normal value. */
  public static final int CLASS_NORMAL = 5;

  // ------------------------------------------------------------------- profiles

  /**
   * One pseudo-Voigt peak over {@code x[minindex .. maxindex-1]}, vector path:
   * {@code value(x) = dgx * 2^(-t^2) + dcx / (1 + t^2)} with {@code t = (position -
   * x) / hwhm}, {@code dgx = intensity (1 - eta) sqrt(ln 2 / pi) / hwhm} and {@code
   * dcx = intensity eta / (pi hwhm)}. Whole quads from {@code minindex} in single
   * precision, the last {@code size mod 4} elements as {@link #spseudovoigt}.
   *
   * <p>Accuracy: the textbook profile within a few float roundings (single-precision
   * arithmetic, an exponential within 1 ULP); the area under the curve is {@code
   * intensity} within 6&middot;10<sup>-8</sup> relative (measured).
   *
   * <p>Bad input: a null {@code x}, {@code minindex < 0}, {@code maxindex} beyond {@code
   * x}, or {@code maxindex < minindex} returns null and allocates nothing; {@code
   * minindex == maxindex} returns an empty array. An infinite abscissa gives 0, a NaN
   * abscissa NaN; NaN or infinite peak parameters pass through the arithmetic. A failed
   * allocation returns null.
   *
   * @param x abscissae
   * @param minindex first index (inclusive)
   * @param maxindex end of the range (exclusive)
   * @param intensity area under the profile
   * @param eta Lorentzian fraction
   * @param hwhm half width at half maximum
   * @param position centre of the peak
   * @return a new array of {@code maxindex - minindex} profile values, or null on bad
   *     input
   */
  public static native float[] vpseudovoigt(
      float[] x, int minindex, int maxindex, float intensity, float eta, float hwhm, float position);

  /**
   * One pseudo-Voigt peak, scalar path: the profile of {@link #vpseudovoigt}, each
   * element's Gaussian and Lorentzian parts in double precision, rounded to float once;
   * where {@code t^2 > 30} the Gaussian part (below 2<sup>-30</sup> of its height) is
   * left out, and where {@code t^2 > 1e30} the value is +0.
   *
   * <p>Accuracy: from the float {@code t^2} and the heights rounded to float once per
   * call, each value is computed in double and rounded once (0.5 ULP of that value).
   *
   * <p>Bad input: as {@link #vpseudovoigt}.
   *
   * @param x abscissae
   * @param minindex first index (inclusive)
   * @param maxindex end of the range (exclusive)
   * @param intensity area under the profile
   * @param eta Lorentzian fraction
   * @param hwhm half width at half maximum
   * @param position centre of the peak
   * @return a new array of {@code maxindex - minindex} profile values, or null on bad
   *     input
   */
  public static native float[] spseudovoigt(
      float[] x, int minindex, int maxindex, float intensity, float eta, float hwhm, float position);

  /**
   * Adds many pseudo-Voigt peaks to a pattern, vector path. Peak {@code p} is added
   * to {@code f} over its range {@code [minindex[p], maxindex[p])} widened to whole
   * quads (clipped at the end of the shorter of {@code x} and {@code f}), in single
   * precision. Reads {@code x} and the six per-peak arrays; reads and writes {@code f}.
   *
   * <p>Accuracy: each peak's contribution as {@link #vpseudovoigt}, summed in float.
   *
   * <p>Bad input: see the return value; the ranges are all checked before anything
   * changes. An empty or reversed range is no error and changes nothing. An abscissa
   * with {@code t^2 > 1e30} (an infinite one) gets no contribution.
   *
   * @param x abscissae
   * @param f pattern values, added to
   * @param minindex per peak: first index (inclusive)
   * @param maxindex per peak: end of the range (exclusive)
   * @param intensity per peak: area
   * @param eta per peak: Lorentzian fraction
   * @param hwhm per peak: half width at half maximum
   * @param position per peak: centre
   * @return 0 when the peaks were applied; 1, with {@code f} unchanged, when an array
   *     is null, a per-peak array is shorter than {@code minindex}, or a range starts
   *     below 0 or ends beyond {@code x} or {@code f}. Also 1 when the JVM could not
   *     provide the storage of {@code x} or {@code f}: a call of more than one slice of work may
   *     then have added the peaks before the current one, and that one over the
   *     start of its range
   */
  public static native int vpseudovoigts(
      float[] x, float[] f, int[] minindex, int[] maxindex,
      float[] intensity, float[] eta, float[] hwhm, float[] position);

  /**
   * Adds many pseudo-Voigt peaks to a pattern, scalar path: each peak is added over
   * exactly its range; the Gaussian factor in double rounded to float, the sums in
   * float; far from its centre ({@code t^2} above 1e30, an infinite abscissa for
   * instance) a peak adds nothing.
   *
   * <p>Accuracy: each element of the pattern within a few float roundings of the
   * double-precision sum.
   *
   * <p>Bad input: as {@link #vpseudovoigts}.
   *
   * @param x abscissae
   * @param f pattern values, added to
   * @param minindex per peak: first index (inclusive)
   * @param maxindex per peak: end of the range (exclusive)
   * @param intensity per peak: area
   * @param eta per peak: Lorentzian fraction
   * @param hwhm per peak: half width at half maximum
   * @param position per peak: centre
   * @return 0 when the peaks were applied; 1 as for {@link #vpseudovoigts}
   */
  public static native int spseudovoigts(
      float[] x, float[] f, int[] minindex, int[] maxindex,
      float[] intensity, float[] eta, float[] hwhm, float[] position);

  // ------------------------------------------------------------ texture angles

  /**
   * Measurement angles to pole-figure angles, scalar path, in place: for each point
   * {@code j < omega.length}, {@code omega[j]} becomes the polar angle (0 to 90
   * degrees) and {@code chi[j]} the azimuth (0 to 360 degrees). Reads {@code phi},
   * {@code eta} and {@code sampleAngles}, which stay unchanged.
   *
   * <p>Accuracy: against the double-precision product of the elementary rotations, the
   * cosine of the polar angle and the azimuth error times the sine of the polar angle are
   * within 7e-7 (measured on 40 000 random points). Near the pole the polar angle itself
   * is ill-conditioned: up to about 0.03 degrees there.
   *
   * <p>Bad input: see the return value. A NaN or infinite angle gives a NaN polar angle
   * and azimuth at its own point only; longer {@code chi}, {@code phi}, {@code eta},
   * {@code sampleAngles} are not touched beyond {@code omega.length}; an empty {@code
   * omega} returns 0 and writes nothing.
   *
   * @param omega per point: omega in radians; receives the polar angle in degrees
   * @param chi per point: chi in radians; receives the azimuth in degrees
   * @param phi per point: phi in radians
   * @param eta per point: eta in radians
   * @param sampleAngles sample omega, sample chi, and an offset added to every omega,
   *     in degrees
   * @param position peak position 2-theta in degrees
   * @return 0 when done; 1, with nothing changed, when an array is null, {@code chi},
   *     {@code phi} or {@code eta} is shorter than {@code omega}, or {@code
   *     sampleAngles} has fewer than 3 elements. Also 1 when the JVM could not provide
   *     an array's storage: nothing changed, unless the call was longer than one slice,
   *     whose earlier slices were then transformed
   */
  public static native int sComputeTextureAngles(
      float[] omega, float[] chi, float[] phi, float[] eta, float[] sampleAngles, float position);

  /**
   * Measurement angles to pole-figure angles, vector path; as {@link
   * #sComputeTextureAngles}, whole quads of four points in single precision (sixteen
   * points at a time with AVX-512, eight with AVX2 and FMA, with the bits of the quads),
   * the last {@code n mod 4} points as the scalar path. With AVX2 and FMA (or AVX-512) a
   * point's result depends only on
   * its own angles; on four lanes a huge or non-finite angle may move the other points of
   * its quad by an ULP, never more.
   *
   * <p>Accuracy: as {@link #sComputeTextureAngles} (within 7e-7 in the cosine of the
   * polar angle and the horizontal position, measured).
   *
   * <p>Bad input: as {@link #sComputeTextureAngles}.
   *
   * @param omega per point: omega in radians; receives the polar angle in degrees
   * @param chi per point: chi in radians; receives the azimuth in degrees
   * @param phi per point: phi in radians
   * @param eta per point: eta in radians
   * @param sampleAngles sample omega, sample chi, omega offset, in degrees
   * @param position peak position 2-theta in degrees
   * @return 0 when done; 1 as for {@link #sComputeTextureAngles}
   */
  public static native int vComputeTextureAngles(
      float[] omega, float[] chi, float[] phi, float[] eta, float[] sampleAngles, float position);
}
