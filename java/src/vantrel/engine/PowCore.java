package vantrel.engine;

import static vantrel.engine.Lanes.abs;
import static vantrel.engine.Lanes.bits;
import static vantrel.engine.Lanes.fromBits;
import static vantrel.engine.Lanes.max;
import static vantrel.engine.Lanes.min;
import static vantrel.engine.Lanes.roundEven;

/**
 * pow(x, y), one lane at a time, step for step as the native lanes compute it: the Java
 * twin of native/JNIAltivec/vector/wide/pow_core.h (with powf.cpp). |x|^y = e^(y log|x|) in
 * double from {@link Log1pCore}'s logarithm and {@link ExpCore}'s reduction, rounded to float
 * once; the sign and the special cases from the float operands, as C's pow gives them. A
 * change to one side is a change to the other; the Java engine's equality test fails until
 * both agree.
 */
public final class PowCore {
  private PowCore() {}

  private static final float INF = Float.POSITIVE_INFINITY;

  /** |x|^y for a positive normal double a = |x|. */
  private static double powOfAbs(double a, double y) {
    double t = y * Log1pCore.logOfSum(a, 0.0);
    t = min(90.0, max(-110.0, t));
    final double shifted = ExpCore.shifted(t);
    final double twoN = ExpCore.pow2(shifted, 1.0);
    return Math.fma(twoN, ExpCore.expm1Reduced(ExpCore.rest(shifted, t)), twoN);
  }

  /**
   * pow(x, y) as the vector path computes each lane.
   *
   * @param x the base
   * @param y the exponent
   * @return x to the power y, the native lanes' bits
   */
  public static float pow(float x, float y) {
    final float a = abs(x);
    float r = (float) powOfAbs(a, y);
    if (a == 0.0f || a == INF) {
      r = (a == INF) == (y > 0.0f) ? INF : 0.0f;
    }
    final float half = y * 0.5f;
    final boolean integer = roundEven(y) == y;
    final boolean odd = integer && roundEven(half) != half;
    if (odd) {
      r = fromBits(bits(r) ^ (bits(x) & Lanes.SIGN));
    }
    if (x < 0.0f && x > -INF && !integer) {
      r = Float.NaN;
    }
    if (x != x || y != y) {
      r = x + y;
    }
    if (a == 1.0f && abs(y) == INF) {
      r = 1.0f;
    }
    return x == 1.0f || y == 0.0f ? 1.0f : r;
  }
}
