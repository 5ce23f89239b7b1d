package vantrel;

/**
 * Native float-array arithmetic: element-wise math, pseudo-Voigt line profiles and
 * the texture angle transform.
 *
 * <p>Every operation comes as a pair with identical arguments: a vector path
 * ({@code v...}) that computes four elements at a time on the machine's vector unit
 * and a scalar path ({@code s...}) that computes one element at a time in double
 * precision with the standard math library. Ask {@link #IsAltiVecAvailable()} before
 * choosing a vector path; the library itself never chooses.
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
 * input. A null required array ends the call at once with no effect. No method
 * throws: bad input gets the failure value documented on the method.
 *
 * <h2>Threads and the garbage collector</h2>
 * Any number of threads may call the methods at once. A call holds critical access
 * to its arrays (which keeps the collector waiting) for at most one slice of about a
 * millisecond of work: a longer call releases its arrays and takes them again slice
 * by slice, with results identical to those of one pass. No call makes native copies
 * of whole arrays; the extra native memory of a call is a few fixed blocks on its
 * stack. On a JVM that copies arrays for critical access, a later slice may find no
 * storage: the call then returns its failure value, and the slices before it have
 * been delivered (see docs/reliability.md, "In a JVM with many threads").
 *
 * <p>The class loads the native library when it is initialised, through
 * {@link NativeLoader}: from the file named by the system property
 * {@value #LIBRARY_PROPERTY} when that is set; otherwise through
 * {@link System#loadLibrary(String)} with the name {@value #LIBRARY_NAME}; otherwise
 * from the copy the jar carries for the running platform, extracted into a private
 * folder of the temporary directory (the system property
 * {@value NativeLoader#TMPDIR_PROPERTY} chooses another). When no library of this
 * version can be loaded, the initialisation throws an {@link UnsatisfiedLinkError}
 * that names the platform and the properties to set.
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
   * Whether this machine can run the vector paths ({@code v} methods). Asked anew
   * on every call; a failed query answers false.
   *
   * @return true when the vector paths can run here
   */
  public static native boolean IsAltiVecAvailable();

  // ------------------------------------------------------------------- division

  /**
   * Divides element by element, vector path: {@code fvC[i] = fvA[i] / fvB[i]} for
   * {@code i < n = min(fvA.length, fvB.length)}, exact IEEE single precision.
   * Reads {@code fvA}, {@code fvB}; writes {@code fvC}. Null {@code fvA} or
   * {@code fvB}: no effect. Null or short {@code fvC}: nothing delivered.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param fvC receives the quotients
   */
  public static native void vdivf(float[] fvA, float[] fvB, float[] fvC);

  /**
   * Divides element by element, scalar path; as {@link #vdivf}.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param fvC receives the quotients
   */
  public static native void sdivf(float[] fvA, float[] fvB, float[] fvC);

  /**
   * Divides the whole quads of {@code fvA} by those of {@code fvB} into {@code fvC}
   * (vector path, no scalar tail): elements {@code 0 .. 4*(n/4)-1} with {@code n =
   * fvA.length}; the last {@code n mod 4} elements of {@code fvC} keep their values.
   * A null array, or {@code fvB} or {@code fvC} shorter than {@code fvA}: no effect.
   *
   * @param fvA dividends
   * @param fvB divisors, at least as long as {@code fvA}
   * @param fvC receives the quotients, at least as long as {@code fvA}
   */
  public static native void vdivfA(float[] fvA, float[] fvB, float[] fvC);

  /**
   * Divides three arrays of one length that is a multiple of four (vector path).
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
   * @param fvA dividends
   * @param fvB divisors, at least as long as {@code fvA}
   * @param fvC receives the quotients, at least as long as {@code fvA}
   * @return 0 when done; 1 when an array is null; 2 when {@code fvB} or {@code fvC}
   *     is shorter than {@code fvA}. Nothing changes unless the result is 0
   */
  public static native int vdivfF(float[] fvA, float[] fvB, float[] fvC);

  // ------------------------------------------------------------- unary kernels
  // Each reads fvA and writes fvB[i] = f(fvA[i]) for i < n = fvA.length. A null
  // fvA: no effect. A null fvB, or one shorter than n: nothing delivered. Arguments
  // outside a function's domain give the function's IEEE result (NaN, infinities).

  /**
   * Square root, vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vsqrtf(float[] fvA, float[] fvB);
  /**
   * Square root, scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void ssqrtf(float[] fvA, float[] fvB);
  /**
   * Reciprocal square root 1/sqrt(x), vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vrsqrtf(float[] fvA, float[] fvB);
  /**
   * Reciprocal square root 1/sqrt(x), scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void srsqrtf(float[] fvA, float[] fvB);
  /**
   * Exponential e^x, vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vexpf(float[] fvA, float[] fvB);
  /**
   * Exponential e^x, scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void sexpf(float[] fvA, float[] fvB);
  /**
   * Exponential minus one e^x - 1, vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vexpm1f(float[] fvA, float[] fvB);
  /**
   * Exponential minus one e^x - 1, scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void sexpm1f(float[] fvA, float[] fvB);
  /**
   * Natural logarithm, vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vlogf(float[] fvA, float[] fvB);
  /**
   * Natural logarithm, scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void slogf(float[] fvA, float[] fvB);
  /**
   * Logarithm of one plus the argument, vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vlog1pf(float[] fvA, float[] fvB);
  /**
   * Logarithm of one plus the argument, scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void slog1pf(float[] fvA, float[] fvB);
  /**
   * Unbiased binary exponent as a float (logb), vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vlogbf(float[] fvA, float[] fvB);
  /**
   * Unbiased binary exponent as a float (logb), scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void slogbf(float[] fvA, float[] fvB);
  /**
   * Absolute value (sign bit cleared), vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vfabf(float[] fvA, float[] fvB);
  /**
   * Absolute value (sign bit cleared), scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void sfabf(float[] fvA, float[] fvB);
  /**
   * Sine (radians), vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vsinf(float[] fvA, float[] fvB);
  /**
   * Sine (radians), scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void ssinf(float[] fvA, float[] fvB);
  /**
   * Cosine (radians), vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vcosf(float[] fvA, float[] fvB);
  /**
   * Cosine (radians), scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void scosf(float[] fvA, float[] fvB);
  /**
   * Tangent (radians), vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vtanf(float[] fvA, float[] fvB);
  /**
   * Tangent (radians), scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void stanf(float[] fvA, float[] fvB);
  /**
   * Arc sine (radians), vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vasinf(float[] fvA, float[] fvB);
  /**
   * Arc sine (radians), scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void sasinf(float[] fvA, float[] fvB);
  /**
   * Arc cosine (radians), vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vacosf(float[] fvA, float[] fvB);
  /**
   * Arc cosine (radians), scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void sacosf(float[] fvA, float[] fvB);
  /**
   * Arc tangent (radians), vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vatanf(float[] fvA, float[] fvB);
  /**
   * Arc tangent (radians), scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void satanf(float[] fvA, float[] fvB);
  /**
   * Hyperbolic sine, vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vsinhf(float[] fvA, float[] fvB);
  /**
   * Hyperbolic sine, scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void ssinhf(float[] fvA, float[] fvB);
  /**
   * Hyperbolic cosine, vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vcoshf(float[] fvA, float[] fvB);
  /**
   * Hyperbolic cosine, scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void scoshf(float[] fvA, float[] fvB);
  /**
   * Hyperbolic tangent, vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vtanhf(float[] fvA, float[] fvB);
  /**
   * Hyperbolic tangent, scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void stanhf(float[] fvA, float[] fvB);
  /**
   * Inverse hyperbolic sine, vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vasinhf(float[] fvA, float[] fvB);
  /**
   * Inverse hyperbolic sine, scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void sasinhf(float[] fvA, float[] fvB);
  /**
   * Inverse hyperbolic cosine, vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vacoshf(float[] fvA, float[] fvB);
  /**
   * Inverse hyperbolic cosine, scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void sacoshf(float[] fvA, float[] fvB);
  /**
   * Inverse hyperbolic tangent, vector path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void vatanhf(float[] fvA, float[] fvB);
  /**
   * Inverse hyperbolic tangent, scalar path.
   *
   * @param fvA arguments
   * @param fvB results
   */
  public static native void satanhf(float[] fvA, float[] fvB);

  // ------------------------------------------------------------ binary kernels
  // Each reads fvA (A) and fvB (B) and writes fvC[i] = f(A[i], B[i]) for
  // i < n = min(fvA.length, fvB.length). A null fvA or fvB: no effect. A null fvC,
  // or one shorter than n: nothing delivered.

  /**
   * Magnitude of A with the sign of B, vector path.
   *
   * @param fvA magnitudes
   * @param fvB signs
   * @param fvC results
   */
  public static native void vcopysignf(float[] fvA, float[] fvB, float[] fvC);
  /**
   * Magnitude of A with the sign of B, scalar path.
   *
   * @param fvA magnitudes
   * @param fvB signs
   * @param fvC results
   */
  public static native void scopysignf(float[] fvA, float[] fvB, float[] fvC);
  /**
   * The float next to A in the direction of B, vector path.
   *
   * @param fvA starts
   * @param fvB directions
   * @param fvC results
   */
  public static native void vnextafterf(float[] fvA, float[] fvB, float[] fvC);
  /**
   * The float next to A in the direction of B, scalar path.
   *
   * @param fvA starts
   * @param fvB directions
   * @param fvC results
   */
  public static native void snextafterf(float[] fvA, float[] fvB, float[] fvC);
  /**
   * atan2(A, B) in radians, A the ordinate, vector path.
   *
   * @param fvA ordinates
   * @param fvB abscissae
   * @param fvC results
   */
  public static native void vatan2f(float[] fvA, float[] fvB, float[] fvC);
  /**
   * atan2(A, B) in radians, A the ordinate, scalar path.
   *
   * @param fvA ordinates
   * @param fvB abscissae
   * @param fvC results
   */
  public static native void satan2f(float[] fvA, float[] fvB, float[] fvC);
  /**
   * Remainder of A / B with truncated quotient (fmod), vector path.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param fvC results
   */
  public static native void vfmodf(float[] fvA, float[] fvB, float[] fvC);
  /**
   * Remainder of A / B with truncated quotient (fmod), scalar path.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param fvC results
   */
  public static native void sfmodf(float[] fvA, float[] fvB, float[] fvC);
  /**
   * Remainder of A / B with rounded quotient (IEEE remainder), vector path.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param fvC results
   */
  public static native void vremainderf(float[] fvA, float[] fvB, float[] fvC);
  /**
   * Remainder of A / B with rounded quotient (IEEE remainder), scalar path.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param fvC results
   */
  public static native void sremainderf(float[] fvA, float[] fvB, float[] fvC);
  /**
   * A raised to the power B, vector path.
   *
   * @param fvA bases
   * @param fvB exponents
   * @param fvC results
   */
  public static native void vpowf(float[] fvA, float[] fvB, float[] fvC);
  /**
   * A raised to the power B, scalar path.
   *
   * @param fvA bases
   * @param fvB exponents
   * @param fvC results
   */
  public static native void spowf(float[] fvA, float[] fvB, float[] fvC);

  // ------------------------------------------------------ integer-operand kernels

  /**
   * {@code fvC[i] = fvA[i] * 2^fvB[i]}, vector path, {@code n = min(fvA.length,
   * fvB.length)}. Reads {@code fvA}, {@code fvB}; writes {@code fvC}. Null
   * {@code fvA} or {@code fvB}: no effect; null or short {@code fvC}: nothing delivered.
   *
   * @param fvA values
   * @param fvB exponents
   * @param fvC results
   */
  public static native void vscalbf(float[] fvA, int[] fvB, float[] fvC);
  /**
   * As {@link #vscalbf}, scalar path.
   *
   * @param fvA values
   * @param fvB exponents
   * @param fvC results
   */
  public static native void sscalbf(float[] fvA, int[] fvB, float[] fvC);
  /**
   * {@code fvC[i] = fvA[i]} raised to the integer {@code fvB[i]}, vector path; null
   * and length rules as {@link #vscalbf}.
   *
   * @param fvA bases
   * @param fvB exponents
   * @param fvC results
   */
  public static native void vipowf(float[] fvA, int[] fvB, float[] fvC);
  /**
   * As {@link #vipowf}, scalar path.
   *
   * @param fvA bases
   * @param fvB exponents
   * @param fvC results
   */
  public static native void sipowf(float[] fvA, int[] fvB, float[] fvC);
  /**
   * Remainder with quotient, vector path: {@code fvC[i]} gets the round-to-nearest
   * remainder of {@code fvA[i] / fvB[i]} and {@code ivn[i]} the sign and at least the
   * three low bits of the integral quotient, for {@code i < n}, the smallest of the
   * lengths of {@code fvA}, {@code fvB} and {@code ivn}. Null {@code fvA}, {@code fvB}
   * or {@code ivn}: no effect. Null or short {@code fvC}: the remainders are not
   * delivered; {@code ivn} still receives the quotients.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param ivn receives the quotients
   * @param fvC receives the remainders
   */
  public static native void vremquof(float[] fvA, float[] fvB, int[] ivn, float[] fvC);
  /**
   * As {@link #vremquof}, scalar path.
   *
   * @param fvA dividends
   * @param fvB divisors
   * @param ivn quotients
   * @param fvC remainders
   */
  public static native void sremquof(float[] fvA, float[] fvB, int[] ivn, float[] fvC);
  /**
   * Class code of each element, vector path: one distinct code for each of NaN,
   * infinite, zero, subnormal and normal ({@link #CLASS_NAN} .. {@link #CLASS_NORMAL}),
   * {@code n = fvA.length}. Null {@code fvA}: no effect; null or short {@code fvB}:
   * nothing delivered.
   *
   * @param fvA values
   * @param fvB receives the codes
   */
  public static native void vclassifyf(float[] fvA, int[] fvB);
  /**
   * As {@link #vclassifyf}, scalar path.
   *
   * @param fvA values
   * @param fvB codes
   */
  public static native void sclassifyf(float[] fvA, int[] fvB);
  /**
   * Sign bit of each element, vector path: non-zero exactly when the sign bit is set
   * ({@code -0.0} included); null and length rules as {@link #vclassifyf}.
   *
   * @param fvA values
   * @param fvB receives the flags
   */
  public static native void vsignbitf(float[] fvA, int[] fvB);
  /**
   * As {@link #vsignbitf}, scalar path.
   *
   * @param fvA values
   * @param fvB flags
   */
  public static native void ssignbitf(float[] fvA, int[] fvB);
  /**
   * Table lookup, vector path. The table is read as 32-bit words, word {@code 2m}
   * the upper and word {@code 2m+1} the lower half of {@code fvB[m]}; element
   * {@code k < n = min(fvA.length, fvB.length)} of {@code fvC} gets word
   * {@code 4*(k/4) + fvA[k]}. Null {@code fvA} or {@code fvB}: no effect. Null or
   * short {@code fvC}, or any selected word outside the table: nothing delivered.
   *
   * @param fvA word indices
   * @param fvB the table
   * @param fvC receives the words
   */
  public static native void vtablelookup(int[] fvA, long[] fvB, int[] fvC);
  /**
   * As {@link #vtablelookup}, scalar path.
   *
   * @param fvA indices
   * @param fvB table
   * @param fvC results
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
   * dcx = intensity eta / (pi hwhm)}. Reads {@code x}.
   *
   * @param x abscissae
   * @param minindex first index (inclusive)
   * @param maxindex end of the range (exclusive)
   * @param intensity area under the profile
   * @param eta Lorentzian fraction
   * @param hwhm half width at half maximum
   * @param position centre of the peak
   * @return a new array of {@code maxindex - minindex} profile values; null when
   *     {@code x} is null, the range leaves {@code x} or runs backwards, or memory
   *     runs out
   */
  public static native float[] vpseudovoigt(
      float[] x, int minindex, int maxindex, float intensity, float eta, float hwhm, float position);
  /**
   * As {@link #vpseudovoigt}, scalar path (double precision, with cut-offs far from
   * the centre).
   *
   * @param x abscissae
   * @param minindex first index (inclusive)
   * @param maxindex end of the range (exclusive)
   * @param intensity area under the profile
   * @param eta Lorentzian fraction
   * @param hwhm half width at half maximum
   * @param position centre of the peak
   * @return a new array of profile values, or null as for {@link #vpseudovoigt}
   */
  public static native float[] spseudovoigt(
      float[] x, int minindex, int maxindex, float intensity, float eta, float hwhm, float position);

  /**
   * Adds many pseudo-Voigt peaks to a pattern, vector path. Peak {@code p} is added
   * to {@code f} over its range {@code [minindex[p], maxindex[p])} widened to whole
   * quads (clipped at the end of the shorter of {@code x} and {@code f}). Reads
   * {@code x} and the six per-peak arrays; reads and writes {@code f}.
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
   *     below 0 or ends beyond {@code x} or {@code f}. An empty or reversed range is
   *     no error and changes nothing. Also 1 when the JVM could not provide the
   *     storage of {@code x} or {@code f}: a call of more than one slice of work may
   *     then have added the peaks before the current one, and that one over the
   *     start of its range
   */
  public static native int vpseudovoigts(
      float[] x, float[] f, int[] minindex, int[] maxindex,
      float[] intensity, float[] eta, float[] hwhm, float[] position);
  /**
   * As {@link #vpseudovoigts}, scalar path: each peak is added over exactly its range;
   * far from its centre (t^2 above 1e30, an infinite abscissa for instance) a peak adds
   * nothing.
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
   * As {@link #sComputeTextureAngles}, vector path.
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
