package vantrel.engine;

/**
 * The lane primitives of the vector functions whose rule is the lane instruction's own
 * rather than plain IEEE arithmetic, one float or double lane at a time: the Java twin of
 * native/JNIAltivec/vector/wide/simd.h. Every other primitive there (+ - * /, sqrt, fused
 * multiply-add, conversions, bit views) is one exactly rounded Java operation.
 *
 * <p>x86's minimum and maximum are not IEEE's: {@code min(a, b)} is {@code a < b ? a : b},
 * so the second operand comes back where either is NaN and where both are zeros. Every
 * target of the native library gives that rule, and so do these.
 */
final class Lanes {
  private Lanes() {}

  /** The sign bit of a float lane. */
  static final int SIGN = 0x80000000;
  /** The sign bit of a double lane. */
  static final long SIGN64 = 0x8000000000000000L;

  /** The lane minimum: {@code a < b ? a : b}, so {@code b} where either is NaN. */
  static float min(float a, float b) {
    return a < b ? a : b;
  }

  /** The lane maximum: {@code a > b ? a : b}, so {@code b} where either is NaN. */
  static float max(float a, float b) {
    return a > b ? a : b;
  }

  /** The lane minimum of doubles: {@code a < b ? a : b}. */
  static double min(double a, double b) {
    return a < b ? a : b;
  }

  /** The lane maximum of doubles: {@code a > b ? a : b}. */
  static double max(double a, double b) {
    return a > b ? a : b;
  }

  /**
   * 1 where t > c, 0 where t <= c, for t not negative (NaN for NaN) and c at least 2^-100:
   * a comparison as a factor, in float arithmetic alone (any step above c is at least
   * 2^-123, times 2^125 at least 1), which the JIT compiler can put into vector
   * instructions where it cannot a conditional.
   */
  static float above(float t, float c) {
    return Math.min(1.0f, (Math.max(t, c) - c) * 0x1p125f);
  }

  /** All ones where c holds, else zero: a lane mask. */
  static int mask(boolean c) {
    return c ? -1 : 0;
  }

  /**
   * mask ? a : b bit by bit, for a mask of all ones or zeros: a blend, where a conditional
   * on data that follows no pattern would cost the JIT's branch a misprediction per element.
   */
  static float select(int mask, float a, float b) {
    return fromBits((bits(a) & mask) | (bits(b) & ~mask));
  }

  /** x where mask is set, +0 elsewhere. */
  static float where(int mask, float x) {
    return fromBits(bits(x) & mask);
  }

  /** |x|: the sign bit cleared, NaN payloads kept. */
  static float abs(float x) {
    return Float.intBitsToFloat(Float.floatToRawIntBits(x) & ~SIGN);
  }

  /** y (sign bit clear) with the sign bit of x or-ed in. */
  static float withSignOf(float y, float x) {
    return Float.intBitsToFloat(Float.floatToRawIntBits(y) | (Float.floatToRawIntBits(x) & SIGN));
  }

  /** The sign bit of x, every other bit clear. */
  static int signBit(float x) {
    return Float.floatToRawIntBits(x) & SIGN;
  }

  /** x with its sign flipped where flip has the sign bit set. */
  static float flipSign(float x, int flip) {
    return Float.intBitsToFloat(Float.floatToRawIntBits(x) ^ flip);
  }

  /** The nearest integer, ties to even, of a float; NaN stays NaN. */
  static float roundEven(float x) {
    return (float) Math.rint(x);
  }

  static int bits(float x) {
    return Float.floatToRawIntBits(x);
  }

  static float fromBits(int b) {
    return Float.intBitsToFloat(b);
  }

  static long bits(double x) {
    return Double.doubleToRawLongBits(x);
  }

  static double fromBits(long b) {
    return Double.longBitsToDouble(b);
  }
}
