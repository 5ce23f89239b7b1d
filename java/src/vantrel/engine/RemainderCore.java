package vantrel.engine;

import static vantrel.engine.Lanes.SIGN;
import static vantrel.engine.Lanes.abs;
import static vantrel.engine.Lanes.bits;
import static vantrel.engine.Lanes.fromBits;

/**
 * The remainders fmod and remainder, one lane at a time, step for step as the native lanes
 * compute them: the Java twin of native/JNIAltivec/vector/wide/remainder_core.h (the
 * truncated remainder in double, exact) and of fmod_lanes and remainder_lanes in exact.cpp.
 * A change to one side is a change to the other; the Java engine's equality test fails
 * until both agree.
 */
public final class RemainderCore {
  private RemainderCore() {}

  /**
   * x mod y (quotient truncated) for x, y not negative, holding floats widened to double,
   * exact; x unchanged where x is below y, y = 0, or x is infinite or NaN. Each step takes
   * off a quotient below 2^28 of y scaled by a power of two.
   */
  static double truncated(double x, double y) {
    while (x >= y && y > 0 && x < Double.POSITIVE_INFINITY) {
      long k = (Double.doubleToRawLongBits(x) >> 52) - (Double.doubleToRawLongBits(y) >> 52) - 27;
      k = k > 0 ? k : 0;
      final double scaled = y * Double.longBitsToDouble((k + 1023) << 52);
      final double q = (int) (x / scaled);
      double r = x - q * scaled;
      r = r < 0 ? r + scaled : r;
      x = r;
    }
    return x;
  }

  /** NaN where a is infinite or b is zero; a NaN operand passed on. */
  private static float undefined(float a, float b, float r) {
    r = b == 0.0f || abs(a) == Float.POSITIVE_INFINITY ? Float.NaN : r;
    return a != a || b != b ? a + b : r;
  }

  /**
   * The remainder of a / b with the quotient truncated toward zero: the sign of a, exact.
   *
   * @param a the dividend
   * @param b the divisor
   * @return fmod(a, b)
   */
  public static float fmod(float a, float b) {
    final float r = (float) truncated(abs(a), abs(b));
    return undefined(a, b, Exact.copySign(r, a));
  }

  /**
   * The remainder of a / b with the quotient rounded to nearest, ties to even: exact, a zero
   * result with the sign of a.
   *
   * @param a the dividend
   * @param b the divisor
   * @return remainder(a, b)
   */
  public static float remainder(float a, float b) {
    final double x = abs(a);
    final double y = abs(b);
    double r = truncated(x, y + y);
    final boolean odd = r >= y;
    r = odd ? r - y : r;
    final double twice = r + r;
    final float magnitude = (float) (twice > y || (twice == y && odd) ? r - y : r);
    return undefined(a, b, fromBits(bits(magnitude) ^ (bits(a) & SIGN)));
  }
}
