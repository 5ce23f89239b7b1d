package vantrel;

import java.util.Random;

/**
 * Counts, per element-wise kernel, the elements where the Java engine's scalar path
 * ({@link StrictMath} widened to double, rounded once) and the native library's (the C
 * library's double function, rounded once) give different floats (NaN payloads aside).
 * Unary kernels: every 4099th float. Binary kernels: 2^20 pairs of random bit patterns,
 * and 2^20 pairs of ordinary operands (x in [2^-8, 2^8] of either sign, y in [-24, 24]).
 * The counts go into docs/kernels.md.
 *
 * <p>Run from the build tree: {@code java -Dvantrel.jnialtivec.library=<libJNIAltivec.so>
 * -cp JNIAltivecTests.jar:JNIAltivec-classes.jar vantrel.ScalarPathDifferences}.
 */
final class ScalarPathDifferences {
  private ScalarPathDifferences() {}

  static final String[] UNARY = {"sqrt", "rsqrt", "exp", "expm1", "log", "log1p", "logb", "abs",
    "sin", "cos", "tan", "asin", "acos", "atan", "sinh", "cosh", "tanh", "asinh", "acosh", "atanh"};
  static final String[] BINARY = {"div", "copySign", "nextAfter", "atan2", "fmod", "remainder",
    "pow"};

  static int differing(float[] a, float[] b) {
    int count = 0;
    for (int i = 0; i < a.length; i++) {
      final boolean same = Float.floatToRawIntBits(a[i]) == Float.floatToRawIntBits(b[i])
          || (Float.isNaN(a[i]) && Float.isNaN(b[i]));
      if (!same) count++;
    }
    return count;
  }

  public static void main(String[] args) {
    if (UNARY.length != FloatMathNatives.UNARY_KERNELS || BINARY.length != FloatMathNatives.BINARY_KERNELS) {
      throw new IllegalStateException("the kernel lists changed");
    }
    final int count = (int) ((1L << 32) / 4099) + 1;
    final float[] x = new float[count];
    for (int i = 0; i < count; i++) x[i] = Float.intBitsToFloat((int) (i * 4099L));
    final float[] nat = new float[count];
    final float[] java = new float[count];
    System.out.printf("unary, %d floats (every 4099th)%n", count);
    for (int op = 0; op < UNARY.length; op++) {
      FloatMathNatives.sunary(op, x, 0, nat, 0, count);
      JavaElementwise.unary(false, op, x, 0, java, 0, count);
      System.out.printf("| %s | %d |%n", UNARY[op], differing(nat, java));
    }
    final int pairs = 1 << 20;
    final Random random = new Random(4099);
    final float[] rx = new float[pairs];
    final float[] ry = new float[pairs];
    final float[] ox = new float[pairs];
    final float[] oy = new float[pairs];
    for (int i = 0; i < pairs; i++) {
      rx[i] = Float.intBitsToFloat(random.nextInt());
      ry[i] = Float.intBitsToFloat(random.nextInt());
      ox[i] = (float) ((random.nextBoolean() ? 1 : -1) * Math.scalb(1.0, -8) * Math.pow(2, 16 * random.nextDouble()));
      oy[i] = (float) (48 * random.nextDouble() - 24);
    }
    final float[] bn = new float[pairs];
    final float[] bj = new float[pairs];
    System.out.printf("binary, %d pairs each: random bits, ordinary operands%n", pairs);
    for (int op = 0; op < BINARY.length; op++) {
      FloatMathNatives.sbinary(op, rx, 0, ry, 0, bn, 0, pairs);
      JavaElementwise.binary(false, op, rx, 0, ry, 0, bj, 0, pairs);
      final int randomBits = differing(bn, bj);
      FloatMathNatives.sbinary(op, ox, 0, oy, 0, bn, 0, pairs);
      JavaElementwise.binary(false, op, ox, 0, oy, 0, bj, 0, pairs);
      System.out.printf("| %s | %d | %d |%n", BINARY[op], randomBits, differing(bn, bj));
    }
  }
}
