package vantrel.engine;

import static vantrel.engine.Lanes.abs;
import static vantrel.engine.Lanes.bits;
import static vantrel.engine.Lanes.fromBits;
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

  /**
   * Whether {@link #finish} gives r back for these operands: x positive, finite and not 1,
   * y neither 0 nor NaN (no special case applies, and the sign of x is clear). One test,
   * whose branch a block of ordinary operands predicts, in place of finish's selections.
   */
  private static boolean unchanged(float x, float y) {
    return x > 0.0f && x < INF && x != 1.0f && y != 0.0f && y == y;
  }

  /** The lane's result from r = |x|^y rounded to float: sign and special cases. */
  private static float finish(float x, float y, float r) {
    final float a = abs(x);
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

  /**
   * pow(x, y) as the vector path computes each lane: out[o + i] = pow(x[xo + i], y[yo + i])
   * for i below n; out may be exactly x or y. (Blocks as in {@link ExpCore#expm1}.)
   *
   * @param x the bases
   * @param xo the first base's index
   * @param y the exponents
   * @param yo the first exponent's index
   * @param out the results
   * @param o the first result's index
   * @param n the number of elements
   */
  public static void pow(float[] x, int xo, float[] y, int yo, float[] out, int o, int n) {
    final double[] a = new double[Math.min(n, ExpCore.BLOCK)];
    final double[] b = new double[a.length];
    final double[] ms = new double[a.length];
    final double[] ks = new double[a.length];
    final double[] tks = new double[a.length];
    for (int i = 0; i < n; i += ExpCore.BLOCK) {
      final int m = Math.min(ExpCore.BLOCK, n - i);
      for (int j = 0; j < m; j++) {
        a[j] = abs(x[xo + i + j]);
        b[j] = y[yo + i + j];
      }
      // |x|^y = e^(y log|x|) in steps: the logarithm's split of a from the bits, the
      // series and the exponential's reduction in double arithmetic alone (loops the JIT
      // compiler can put into vector instructions), 2^n from the bits, the polynomial.
      Log1pCore.split(a, ms, ks, tks, m);
      // (Two loops: in one, the logarithm and the reduction are too long a body for the
      // JIT compiler to put into vector instructions.)
      for (int j = 0; j < m; j++) ks[j] = b[j] * Log1pCore.logOfSplit(ms[j], ks[j], tks[j], 0.0);
      for (int j = 0; j < m; j++) {
        // Math's min and max give the lanes' rule here: constant first, neither zero.
        final double t = Math.min(90.0, Math.max(-110.0, ks[j]));
        final double shifted = ExpCore.shifted(t);
        ms[j] = shifted;
        ks[j] = ExpCore.rest(shifted, t);
      }
      for (int j = 0; j < m; j++) tks[j] = ExpCore.pow2(ms[j], 1.0);
      for (int j = 0; j < m; j++) a[j] = Math.fma(tks[j], ExpCore.expm1Reduced(ks[j]), tks[j]);
      for (int j = 0; j < m; j++) {
        final float xj = x[xo + i + j];
        final float yj = y[yo + i + j];
        final float r = (float) a[j];
        out[o + i + j] = unchanged(xj, yj) ? r : finish(xj, yj, r);
      }
    }
  }
}
