package vantrel.engine;

/**
 * The per-element computations of the element-wise kernels: the scalar path, and the last
 * n mod 4 elements of the vector path. The Java twin of the element column of the rows in
 * native/JNIAltivec/kernels/unary.cpp and kernels/binary.cpp, which widen to double, call
 * the C library's double function and round to float once; here {@link StrictMath} takes
 * the C library's place. Where the two double results round to different floats the
 * engines differ (docs/kernels.md counts those elements); the exact rows (square root,
 * reciprocal square root through double, absolute value, division, sign transfer, next
 * float, binary exponent, the remainders) give the same bits.
 *
 * <p>The JDK lacks three of the C functions: asinh, acosh and atanh are written here from
 * {@code StrictMath.log1p} and exact double operations. pow follows C where Java's rules
 * differ: {@code pow(1, y)} is 1 for every y and {@code pow(-1, +-inf)} is 1.
 */
public final class ScalarElements {
  private ScalarElements() {}

  /**
   * 1 / sqrt(x) in double, rounded to float once.
   *
   * @param x the argument
   * @return the reciprocal square root
   */
  public static float rsqrt(float x) {
    return (float) (1.0 / Math.sqrt(x));
  }

  /**
   * The binary exponent of x, as C's logb of the widened float: exact.
   *
   * @param x the argument
   * @return logb(x)
   */
  public static float logb(float x) {
    if (x != x) {
      return x + x;
    }
    if (x == 0.0f) {
      return Float.NEGATIVE_INFINITY;
    }
    if (Float.isInfinite(x)) {
      return Float.POSITIVE_INFINITY;
    }
    return Math.getExponent((double) x);
  }

  /**
   * asinh(x) in double: log1p(a + a^2 / (1 + sqrt(1 + a^2))) for a = |x|, with the sign of
   * x, rounded to float once.
   *
   * @param x the argument
   * @return asinh(x)
   */
  public static float asinh(float x) {
    final double a = Math.abs((double) x);
    if (a == Double.POSITIVE_INFINITY) {
      return x;
    }
    final double a2 = a * a;
    return (float) Math.copySign(StrictMath.log1p(a + a2 / (1.0 + Math.sqrt(1.0 + a2))), x);
  }

  /**
   * acosh(x) in double: log1p(t + sqrt(t (t + 2))) for t = x - 1 (exact), rounded to float
   * once; NaN below 1.
   *
   * @param x the argument
   * @return acosh(x)
   */
  public static float acosh(float x) {
    if (!(x >= 1.0f)) {
      return x != x ? x + x : Float.NaN;
    }
    if (x == Float.POSITIVE_INFINITY) {
      return x;
    }
    final double t = (double) x - 1.0;
    return (float) StrictMath.log1p(t + Math.sqrt(t * (t + 2.0)));
  }

  /**
   * atanh(x) in double: log1p(2a / (1 - a)) / 2 for a = |x|, with the sign of x, rounded
   * to float once; +-inf at +-1, NaN beyond.
   *
   * @param x the argument
   * @return atanh(x)
   */
  public static float atanh(float x) {
    final double a = Math.abs((double) x);
    if (!(a <= 1.0)) {
      return x != x ? x + x : Float.NaN;
    }
    return (float) Math.copySign(0.5 * StrictMath.log1p((a + a) / (1.0 - a)), x);
  }

  /**
   * pow(x, y) in double by {@code StrictMath.pow}, rounded to float once, with C's results
   * where Java's differ: 1 for a base of 1 (whatever y) and for -1 to an infinite power.
   *
   * @param x the base
   * @param y the exponent
   * @return x to the power y
   */
  public static float pow(float x, float y) {
    if (x == 1.0f || (x == -1.0f && Float.isInfinite(y))) {
      return 1.0f;
    }
    return (float) StrictMath.pow(x, y);
  }

  /**
   * fmod(x, y) of the widened floats: Java's remainder operator, exact.
   *
   * @param x the dividend
   * @param y the divisor
   * @return fmod(x, y)
   */
  public static float fmod(float x, float y) {
    return (float) ((double) x % (double) y);
  }
}
