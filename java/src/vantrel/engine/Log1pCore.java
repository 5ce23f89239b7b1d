package vantrel.engine;

import static vantrel.engine.Lanes.abs;
import static vantrel.engine.Lanes.bits;
import static vantrel.engine.Lanes.fromBits;
import static vantrel.engine.Lanes.withSignOf;

/**
 * The natural logarithm in double lanes and the inverse hyperbolic functions built on it,
 * one lane at a time, step for step as the native lanes compute them: the Java twin of
 * native/JNIAltivec/vector/wide/log1p_core.h and of asinhf.cpp, acoshf.cpp and atanhf.cpp
 * beside it (pow's use of it is in {@link PowCore}). v = 2^k m, log m = 2 atanh(s) as a
 * series in s^2, every function evaluated in double and rounded to float once. A change to
 * one side is a change to the other; the Java engine's equality test fails until both
 * agree.
 */
public final class Log1pCore {
  private Log1pCore() {}

  private static final long SQRT_HALF_BITS = 0x3fe6a09e667f3bccL;
  private static final long BIAS = 1023L << 52;
  private static final long FRACTION = (1L << 52) - 1;
  private static final double SHIFTER = 0x1.8p52;
  private static final float INF = Float.POSITIVE_INFINITY;

  /** 2 atanh(s) for |s| <= 0.1716. */
  private static double twiceAtanh(double s) {
    final double z = s * s;
    double p = 2.0 / 13;
    p = Math.fma(p, z, 2.0 / 11);
    p = Math.fma(p, z, 2.0 / 9);
    p = Math.fma(p, z, 2.0 / 7);
    p = Math.fma(p, z, 2.0 / 5);
    p = Math.fma(p, z, 2.0 / 3);
    return Math.fma(s * z, p, s + s);
  }

  /** log(v + e) for v a positive normal double and |e| <= 2^-52 v (e may be 0). */
  static double logOfSum(double v, double e) {
    final long i = bits(v) - SQRT_HALF_BITS + BIAS;
    final long biasedK = i >>> 52;
    final double m = fromBits((i & FRACTION) + SQRT_HALF_BITS);
    final double k = fromBits(bits(SHIFTER) + biasedK) - (0x1.8p52 + 1023);
    final double twoToMinusK = fromBits((2046 - biasedK) << 52);
    final double f = Math.fma(e, twoToMinusK, m - 1.0);
    final double s = f / (f + 2.0);
    return Math.fma(k, 0x1.62e42fefa39efp-1, twiceAtanh(s));
  }

  /** log(1 + w) for w > -1. */
  static double log1p(double w) {
    final double p = 1.0 + w;
    final double e = (1.0 - p) + w;
    return logOfSum(p, e);
  }

  /**
   * asinh(x) as the vector path computes each lane: log1p(a + a^2 / (1 + sqrt(1 + a^2)))
   * for a = |x|, with the sign of x.
   *
   * @param x the argument
   * @return asinh(x), the native lanes' bits
   */
  public static float asinh(float x) {
    final float a = abs(x);
    final double d = a;
    final double a2 = d * d;
    final double h = Math.sqrt(1.0 + a2);
    float r = (float) log1p(d + a2 / (1.0 + h));
    r = a == INF ? INF : r;
    return withSignOf(r, x);
  }

  /**
   * acosh(x) as the vector path computes each lane: log(x + sqrt(x^2 - 1)) with the sum
   * and its rounding error.
   *
   * @param x the argument
   * @return acosh(x), the native lanes' bits
   */
  public static float acosh(float x) {
    final double d = x;
    final double h = Math.sqrt(Math.fma(d, d, -1.0));
    final double v = d + h;
    float r = (float) logOfSum(v, (d - v) + h);
    r = x == INF ? INF : r;
    return x < 1.0f ? Float.NaN : r;
  }

  /**
   * atanh(x) as the vector path computes each lane: log1p(2a / (1 - a)) / 2 for a = |x|,
   * with the sign of x.
   *
   * @param x the argument
   * @return atanh(x), the native lanes' bits
   */
  public static float atanh(float x) {
    final float a = abs(x);
    final double d = a;
    float r = (float) (0.5 * log1p((d + d) / (1.0 - d)));
    r = a == 1.0f ? INF : r;
    r = a > 1.0f ? Float.NaN : r;
    return withSignOf(r, x);
  }
}
