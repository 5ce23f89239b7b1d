package vantrel.engine;

import static vantrel.engine.Lanes.SIGN;
import static vantrel.engine.Lanes.bits;
import static vantrel.engine.Lanes.fromBits;

/**
 * The exact operations, one lane at a time, step for step as the native lanes compute
 * them: the Java twin of native/JNIAltivec/vector/wide/exact.cpp (the remainders are in
 * {@link RemainderCore}). Square root, division, absolute value, sign transfer, next float,
 * binary exponent, and the correctly rounded reciprocal square root. A change to one side is
 * a change to the other; the Java engine's equality test fails until both agree.
 */
public final class Exact {
  private Exact() {}

  private static final int MAGNITUDE = 0x7fffffff;
  private static final float INF = Float.POSITIVE_INFINITY;

  /**
   * The square root, correctly rounded.
   *
   * @param x the argument
   * @return sqrt(x)
   */
  public static float sqrt(float x) {
    return (float) Math.sqrt(x);
  }

  /**
   * |x|: the sign cleared; Java's own absolute value, whose results differ from the lanes'
   * only in the sign of a NaN (the JDK's loop of it runs at the vector unit's width).
   *
   * @param x the argument
   * @return |x|
   */
  public static float abs(float x) {
    return Math.abs(x);
  }

  /**
   * The magnitude of a with the sign bit of b (signed zeros and NaNs included): Java's own
   * copySign, the same bit operation.
   *
   * @param a the magnitude
   * @param b the sign
   * @return |a| with the sign of b
   */
  public static float copySign(float a, float b) {
    return Math.copySign(a, b);
  }

  /**
   * The float adjacent to a in the direction of b; b when a == b; NaN when either is NaN;
   * from a zero, the smallest subnormal with the sign of b.
   *
   * @param a the start
   * @param b the direction
   * @return the neighbour of a toward b
   */
  public static float nextAfter(float a, float b) {
    final boolean grows = (a < b) == (a > 0.0f);
    final int stepped = bits(a) + (grows ? 1 : -1);
    final int fromZero = (bits(b) & SIGN) | 1;
    int r = a == 0.0f ? fromZero : stepped;
    r = a == b ? bits(b) : r;
    return a != a || b != b ? a + b : fromBits(r);
  }

  /**
   * The unbiased binary exponent of x as a float: floor(log2 |x|) for finite non-zero x
   * (subnormals included), -inf for zeros, +inf for infinities, NaN for NaN.
   *
   * @param x the argument
   * @return logb(x)
   */
  public static float logb(float x) {
    final int magnitude = bits(x) & MAGNITUDE;
    final int normalExponent = (magnitude >>> 23) - 127;
    final float m = (float) magnitude;
    final int subnormalExponent = (bits(m) >>> 23) - (127 + 149);
    final int exponent = magnitude < 0x00800000 ? subnormalExponent : normalExponent;
    float r = (float) exponent;
    r = magnitude == 0 ? -INF : r;
    r = magnitude == 0x7f800000 ? INF : r;
    return x != x ? x + x : r;
  }

  /**
   * 1 / sqrt(x), correctly rounded to float: the float quotient 1 / sqrt(x), made the
   * correctly rounded float where a float bracket decides it and corrected in double where
   * it does not.
   *
   * @param x the argument
   * @return the reciprocal square root of x
   */
  public static float rsqrt(float x) {
    final float y0 = 1.0f / sqrt(x);
    final float p = x * y0;
    final float pl = Math.fma(x, y0, -p);
    final float e = Math.fma(-pl, y0, Math.fma(-p, y0, 1.0f));
    final float halfY0 = fromBits(bits(y0) - 0x00800000);
    final float above = Math.fma(halfY0, e + 0x1p-42f, y0);
    final float below = Math.fma(halfY0, e - 0x1p-42f, y0);
    if (above == below) {
      return above;
    }
    if (!(x > 0.0f && x < INF)) {
      return y0;
    }
    final double d = x;
    final double y = y0;
    final double ed = Math.fma(-(d * y), y, 1.0);
    return (float) Math.fma(y, ed * Math.fma(ed, 0.375, 0.5), y);
  }
}
