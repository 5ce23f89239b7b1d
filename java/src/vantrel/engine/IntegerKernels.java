package vantrel.engine;

import vantrel.JNIAltivec;

/**
 * The kernels with integer operands or results, in Java: scaling by powers of two,
 * integer powers, remainder with quotient, classification, sign bit and table lookup.
 * The Java twin of the native integer family: the lanes of
 * {@code native/JNIAltivec/vector/wide/integer.cpp} (the vector path) and the
 * per-element computations of {@code native/JNIAltivec/kernels/integer.cpp} (the scalar
 * path and the vector path's tail). A change to one is a change to both: the Java
 * engine's equality test compares the two bit for bit.
 *
 * <p>Every lane of the native vector path has the value of the per-element computation,
 * wherever it stands in the array, so each method here computes element by element; the
 * vector path differs from the scalar path only where a lane takes steps of its own (the
 * integer power's multiplication chain). Where the native code calls the C library
 * ({@code pow}), this class calls {@link StrictMath}: the two agree except where their
 * doubles round to different floats.
 *
 * <p>The methods take the checked windows of {@code vantrel.FloatMathNatives}' entry points
 * (arrays, offsets, a length); outputs are apart from the inputs or exactly them, and
 * every element is read before its result is stored.
 */
public final class IntegerKernels {
  private IntegerKernels() {}

  // The class codes are the raw layer's constants (compile-time constants: reading them
  // loads no class, so no native library).
  private static final int CLASS_NAN = JNIAltivec.CLASS_NAN;
  private static final int CLASS_INFINITE = JNIAltivec.CLASS_INFINITE;
  private static final int CLASS_ZERO = JNIAltivec.CLASS_ZERO;
  private static final int CLASS_SUBNORMAL = JNIAltivec.CLASS_SUBNORMAL;
  private static final int CLASS_NORMAL = JNIAltivec.CLASS_NORMAL;

  private static final int MAGNITUDE = 0x7fffffff;

  // ------------------------------------------------------------------ scaling

  /**
   * {@code a * 2^n} rounded once to float, on either path: {@code scalb_lanes} of the
   * lanes and {@code scale} of the per-element computation give the same value. With
   * {@code n} clamped to &plusmn;320 the double product is exact (every finite nonzero
   * float lies in [2^-149, 2^128)), and past &plusmn;320 the result overflows or rounds
   * to zero with or without the clamp.
   *
   * @param a the value
   * @param n the power of two
   * @return the correctly rounded float of {@code a * 2^n}
   */
  public static float scalb(float a, int n) {
    int k = Math.min(Math.max(n, -320), 320);
    return (float) ((double) a * POW2[k + 320]);
  }

  /**
   * 2^k for k = -320 .. 320 at index k + 320, each built from its bits: a load per element
   * where building the double from the bits there moves it between the integer and the
   * floating-point registers.
   */
  private static final double[] POW2 = new double[641];

  static {
    for (int k = -320; k <= 320; k++) {
      POW2[k + 320] = Double.longBitsToDouble((k + 1023L) << 52);
    }
  }

  // ------------------------------------------------------------------ integer power

  /** Largest |n| the multiplication chain handles. */
  private static final long CHAIN_LIMIT = 64;

  /**
   * {@code a} raised to {@code n} on the vector path, as {@code ipow_lanes} computes it:
   * for |n| &lt;= 64 binary powering in double ({@code x^|n|}, then its reciprocal for a
   * negative n), rounded to float unless the double lies within 256 ulps of a rounding
   * boundary of float; such lanes, and those with a larger |n|, take the library's pow
   * ({@link StrictMath#pow} here, the C library's natively).
   *
   * @param a the base
   * @param n the exponent
   * @return the float of {@code pow((double) a, (double) n)}
   */
  public static float ipowVector(float a, int n) {
    long magnitude = Math.abs((long) n);
    if (magnitude <= CHAIN_LIMIT) {
      double x = a;
      double power = 1.0;
      int bits = 64 - Long.numberOfLeadingZeros(magnitude);
      for (int bit = 0; bit < bits; bit++) {
        if (bit > 0) {
          x = x * x;
        }
        if (((magnitude >>> bit) & 1) != 0) {
          power = power * x;
        }
      }
      double r = n < 0 ? 1.0 / power : power;
      long b = Double.doubleToRawLongBits(r);
      long size = b & 0x7fffffffffffffffL;
      boolean finite = size >= 256 && size < 0x7ff0000000000000L;
      boolean unsure = finite && Float.floatToRawIntBits((float) Double.longBitsToDouble(b - 256))
          != Float.floatToRawIntBits((float) Double.longBitsToDouble(b + 256));
      if (!unsure) {
        return (float) r;
      }
    }
    return ipowScalar(a, n);
  }

  /**
   * {@code a} raised to {@code n} on the scalar path: both converted exactly to double,
   * the library's pow, rounded once.
   *
   * @param a the base
   * @param n the exponent
   * @return the float of {@code StrictMath.pow(a, n)}
   */
  public static float ipowScalar(float a, int n) {
    return (float) StrictMath.pow(a, n);
  }

  /**
   * {@code out[outOffset + i] = x[xOffset + i] * 2^n[nOffset + i]} ({@code ipow} false) or
   * {@code x^n} ({@code ipow} true) for {@code i < length}.
   *
   * @param ipow the integer power instead of the scaling
   * @param vector the vector path
   * @param x the values
   * @param xOffset first value
   * @param n the exponents
   * @param nOffset first exponent
   * @param out the results
   * @param outOffset first result
   * @param length number of elements
   */
  public static void scaled(boolean ipow, boolean vector, float[] x, int xOffset, int[] n,
      int nOffset, float[] out, int outOffset, int length) {
    if (!ipow) {
      if (xOffset == nOffset && nOffset == outOffset) {
        // Operands indexed alike: the compiler's loop then needs fewer index computations.
        for (int i = xOffset; i < xOffset + length; i++) {
          out[i] = scalb(x[i], n[i]);
        }
        return;
      }
      for (int i = 0; i < length; i++) {
        out[outOffset + i] = scalb(x[xOffset + i], n[nOffset + i]);
      }
      return;
    }
    int lanes = vector ? length & ~3 : 0;
    for (int i = 0; i < lanes; i++) {
      out[outOffset + i] = ipowVector(x[xOffset + i], n[nOffset + i]);
    }
    for (int i = lanes; i < length; i++) {
      out[outOffset + i] = ipowScalar(x[xOffset + i], n[nOffset + i]);
    }
  }

  // ------------------------------------------------------------- remainder with quotient

  /**
   * The round-to-nearest remainder of {@code a / b} and, in {@code quotients[at]}, the
   * quotient word: the sign of {@code a / b} on the integral quotient rounded to nearest,
   * reduced to 0 .. 8 by the steps of {@code remquo_lanes} and
   * {@code remainder_with_quotient} (the same double operations on both paths, every one
   * exact). The truncated remainder of |a| by 8|b| is Java's {@code %} on doubles, exact
   * as the lanes' {@code remainder_truncated} is. Where remquo is undefined ({@code b}
   * zero or NaN, {@code a} infinite or NaN) the remainder is NaN and the word 0.
   *
   * @param a the dividend
   * @param b the divisor
   * @param quotients receives the quotient word
   * @param at index in {@code quotients}
   * @return the remainder
   */
  public static float remquo(float a, float b, int[] quotients, int at) {
    int ai = Float.floatToRawIntBits(a);
    int bi = Float.floatToRawIntBits(b);
    float absA = Float.intBitsToFloat(ai & MAGNITUDE);
    float absB = Float.intBitsToFloat(bi & MAGNITUDE);
    if (b == 0.0f || b != b || !(absA < Float.POSITIVE_INFINITY)) {
      quotients[at] = 0;
      return (a * b) / (a * b);
    }
    double y = absB;
    double r = (double) absA % (8.0 * y);
    int count = 0;
    if (r >= 4.0 * y) {
      r -= 4.0 * y;
      count += 4;
    }
    if (r >= 2.0 * y) {
      r -= 2.0 * y;
      count += 2;
    }
    if (r > 0.5 * y) {
      r -= y;
      count++;
      if (r >= 0.5 * y) {
        r -= y;
        count++;
      }
    }
    quotients[at] = (ai ^ bi) < 0 ? -count : count;
    return Float.intBitsToFloat(Float.floatToRawIntBits((float) r) ^ (ai & ~MAGNITUDE));
  }

  /**
   * Remainders and quotient words of {@code length} pairs; {@code out} may be null (the
   * remainders are computed and dropped).
   *
   * @param x the dividends
   * @param xOffset first dividend
   * @param y the divisors
   * @param yOffset first divisor
   * @param out the remainders, or null
   * @param outOffset first remainder
   * @param quotients the quotient words
   * @param quotientsOffset first quotient word
   * @param length number of elements
   */
  public static void remquo(float[] x, int xOffset, float[] y, int yOffset, float[] out,
      int outOffset, int[] quotients, int quotientsOffset, int length) {
    for (int i = 0; i < length; i++) {
      float r = remquo(x[xOffset + i], y[yOffset + i], quotients, quotientsOffset + i);
      if (out != null) {
        out[outOffset + i] = r;
      }
    }
  }

  // ------------------------------------------------------------ classification, sign bit

  /**
   * The class code of a float from its bits, as {@code classify_lanes} and
   * {@code classify} give it.
   *
   * @param a the value
   * @return one of {@link JNIAltivec#CLASS_NAN} .. {@link JNIAltivec#CLASS_NORMAL}
   */
  public static int classify(float a) {
    int magnitude = Float.floatToRawIntBits(a) & MAGNITUDE;
    if (magnitude > 0x7f800000) {
      return CLASS_NAN;
    }
    if (magnitude == 0x7f800000) {
      return CLASS_INFINITE;
    }
    if (magnitude == 0) {
      return CLASS_ZERO;
    }
    return magnitude < 0x00800000 ? CLASS_SUBNORMAL : CLASS_NORMAL;
  }

  /**
   * Class codes ({@code signbit} false) or sign bits ({@code signbit} true: 1 where the
   * sign bit is set, -0.0 and negative NaNs included) of {@code length} floats.
   *
   * @param signbit the sign bit instead of the class
   * @param x the values
   * @param xOffset first value
   * @param out the words
   * @param outOffset first word
   * @param length number of elements
   */
  public static void toInt(boolean signbit, float[] x, int xOffset, int[] out, int outOffset,
      int length) {
    for (int i = 0; i < length; i++) {
      float a = x[xOffset + i];
      out[outOffset + i] = signbit ? Float.floatToRawIntBits(a) >>> 31 : classify(a);
    }
  }

  // ------------------------------------------------------------------- table lookup

  /**
   * The word index that element {@code k} of a call selects: the base word of its quad,
   * {@code 4 * floor(k / 4)}, plus its index, counted in 32-bit words of the table (word
   * 2m the upper and 2m + 1 the lower half of long m).
   *
   * @param k the element's place in the call
   * @param index its index
   * @return the word it selects
   */
  public static long selectedWord(int k, int index) {
    return (long) (k & ~3) + index;
  }

  /**
   * Word {@code w} of a table of longs seen as 32-bit words.
   *
   * @param table the table
   * @param tableOffset its first long
   * @param w the word, inside the table
   * @return the word
   */
  public static int word(long[] table, int tableOffset, long w) {
    long v = table[tableOffset + (int) (w >>> 1)];
    return (int) (v >>> ((~w & 1) << 5));
  }

  /**
   * Whether every word that {@code length} indices select lies in a table of
   * {@code tableLongs} longs, the first index being element {@code first} of the call.
   *
   * @param indices the indices
   * @param indicesOffset first index
   * @param first the place in the call of the first index
   * @param length number of indices
   * @param tableLongs the table's length in longs
   * @return true when every selected word is in the table
   */
  public static boolean inTable(int[] indices, int indicesOffset, int first, int length,
      long tableLongs) {
    long words = 2 * tableLongs;
    // The sign bit of w or of words - 1 - w is set where w lies outside [0, words): or-ed
    // over every index, with no branch per element.
    long outside = 0;
    for (int k = 0; k < length; k++) {
      long w = selectedWord(first + k, indices[indicesOffset + k]);
      outside |= w | (words - 1 - w);
    }
    return outside >= 0;
  }

  /**
   * {@code out[outOffset + k]} = the word that index {@code k} selects in a table of
   * {@code length} longs, on both paths (the lanes gather the words the per-element
   * computation reads). Every index is checked before anything is stored.
   *
   * @param indices the indices
   * @param indicesOffset first index
   * @param table the table
   * @param tableOffset its first long
   * @param out the words
   * @param outOffset first word
   * @param length number of elements, and of longs in the table
   * @return false, with nothing stored, when an index selects a word outside the table
   */
  public static boolean tableLookup(int[] indices, int indicesOffset, long[] table,
      int tableOffset, int[] out, int outOffset, int length) {
    if (!inTable(indices, indicesOffset, 0, length, length)) {
      return false;
    }
    // Every selected word is below 2^32 - 2, so its 32 bits read as unsigned are the word;
    // the half by a shift of 32 (even word) or 0 (odd), with no branch on the index. Whole
    // arrays take a loop of their own: an offset added to each table index costs a third.
    if (indicesOffset == 0 && tableOffset == 0 && outOffset == 0) {
      for (int k = 0; k < length; k++) {
        int w = (k & ~3) + indices[k];
        long v = table[w >>> 1];
        out[k] = (int) (v >>> ((~w & 1) << 5));
      }
      return true;
    }
    for (int k = 0; k < length; k++) {
      int w = (k & ~3) + indices[indicesOffset + k];
      long v = table[tableOffset + (w >>> 1)];
      out[outOffset + k] = (int) (v >>> ((~w & 1) << 5));
    }
    return true;
  }
}
