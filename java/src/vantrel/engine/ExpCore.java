package vantrel.engine;

import static vantrel.engine.Lanes.abs;
import static vantrel.engine.Lanes.bits;
import static vantrel.engine.Lanes.fromBits;
import static vantrel.engine.Lanes.max;
import static vantrel.engine.Lanes.min;
import static vantrel.engine.Lanes.withSignOf;

/**
 * The exponential family, one lane at a time, step for step as the native lanes compute
 * it: the Java twin of native/JNIAltivec/vector/wide/exp_core.h (the reduction a = n ln2 + r
 * in double, 2^n from the bits of n, the e^s - 1 polynomial) and of the functions built on
 * it there: e^x in float (exp_lanes.h, expf.cpp), expm1 (expm1f.cpp) and tanh (tanhf.cpp).
 * A change to one side is a change to the other; the Java engine's equality test fails
 * until both agree.
 */
public final class ExpCore {
  private ExpCore() {}

  /** Adding 1.5 * 2^52 rounds a / ln2 to an integer and leaves it in the low bits. */
  static final double SHIFTER = 0x1.8p52;

  /** The reduction's t = a / ln2 + 1.5 * 2^52, rounded once: n stands in its low bits. */
  static double shifted(double a) {
    return Math.fma(a, 0x1.71547652b82fep0, SHIFTER);
  }

  /** r = a - n ln2 for the t of {@link #shifted}. */
  static double rest(double t, double a) {
    return Math.fma(t - SHIFTER, -0x1.62e42fefa39efp-1, a);
  }

  /** scale * 2^n for the n of t, scale a power of two; the result must be a normal double. */
  static double pow2(double t, double scale) {
    return fromBits(bits(scale) + (bits(t) << 52));
  }

  /** scale * 2^-n for the n of t. */
  static double pow2Neg(double t, double scale) {
    return fromBits(bits(scale) - (bits(t) << 52));
  }

  /** e^s - 1 for |s| up to ln2 / 2, as s + s^2 P(s). */
  static double expm1Reduced(double s) {
    double p = 0x1.a032ca71ede1fp-13;
    p = Math.fma(p, s, 0x1.6d7296a23f2bdp-10);
    p = Math.fma(p, s, 0x1.111189d57e5a7p-7);
    p = Math.fma(p, s, 0x1.5554b098a4c0fp-5);
    p = Math.fma(p, s, 0x1.555554ef02c1fp-3);
    p = Math.fma(p, s, 0x1.0000002623982p-1);
    return Math.fma(s * s, p, s);
  }

  /** e^x in float: t = x / ln2 + 1.5 * 2^23 for x clamped to [-104, 89]; n in its low bits. */
  private static float expShifted(float xc) {
    return Math.fma(xc, 0x1.715476p0f, 0x1.8p23f);
  }

  /** r = x - n ln2 in two steps, ln2 = hi + lo: x - n hi is exact. */
  private static float expRest(float t, float xc) {
    final float k = t - 0x1.8p23f;
    return Math.fma(k, 0x1.05c61p-29f, Math.fma(k, -0x1.62e43p-1f, xc));
  }

  /** 2 e^r, Horner: twice the minimax fit of e^r on |r| up to ln2 / 2. */
  private static float expPoly(float r) {
    float p = 0x1.6a2434p-9f;
    p = Math.fma(p, r, 0x1.1239e2p-6f);
    p = Math.fma(p, r, 0x1.5558f2p-4f);
    p = Math.fma(p, r, 0x1.555492p-2f);
    p = Math.fma(p, r, 0x1.fffffcp-1f);
    p = Math.fma(p, r, 2.0f);
    return Math.fma(p, r, 2.0f);
  }

  /** (2 e^r) 2^(n1 - 1) 2^(n - n1), n1 = max(n, -125): only one product can round. */
  private static float expScaled(float t, float p) {
    final int nBits = bits(t) << 23;
    final int n1Bits = Math.max(nBits, -125 << 23);
    final float s1 = fromBits(n1Bits + (126 << 23));
    final float s2 = fromBits(nBits - n1Bits + (127 << 23));
    return p * s1 * s2;
  }

  /**
   * e^x as the vector path computes each lane: in float with fused multiply-adds, 2^n
   * applied as two scalings so that only one product can round.
   *
   * @param x the argument
   * @return e^x, the native lanes' bits
   */
  public static float exp(float x) {
    final float xc = min(89.0f, max(-104.0f, x));
    final float t = expShifted(xc);
    return expScaled(t, expPoly(expRest(t, xc)));
  }

  /**
   * e^x as {@link #exp(float)}, over arrays: out[o + i] = e^x[xo + i] for i below n; out may
   * be exactly x. A block is copied and reduced, then its polynomial evaluated, then scaled:
   * the same operations per element, the float arithmetic in loops over arrays indexed
   * alike, which the JIT compiler can put into vector instructions.
   *
   * @param x the arguments
   * @param xo the first argument's index
   * @param out the results
   * @param o the first result's index
   * @param n the number of elements
   */
  public static void exp(float[] x, int xo, float[] out, int o, int n) {
    if (n < FEW) {
      for (int i = 0; i < n; i++) out[o + i] = exp(x[xo + i]);
      return;
    }
    final float[] ts = new float[Math.min(n, BLOCK)];
    final float[] rs = new float[ts.length];
    for (int i = 0; i < n; i += BLOCK) {
      final int m = Math.min(BLOCK, n - i);
      System.arraycopy(x, xo + i, rs, 0, m);
      for (int j = 0; j < m; j++) {
        // Math's min and max give the lanes' rule here: constant first, neither zero; a
        // NaN comes back as it is.
        final float xc = Math.min(89.0f, Math.max(-104.0f, rs[j]));
        ts[j] = expShifted(xc);
        rs[j] = expRest(ts[j], xc);
      }
      for (int j = 0; j < m; j++) rs[j] = expPoly(rs[j]);
      for (int j = 0; j < m; j++) out[o + i + j] = expScaled(ts[j], rs[j]);
    }
  }

  /** The double operands of the functions evaluated in double go through blocks this long. */
  static final int BLOCK = 256;

  /**
   * Calls of e^x shorter than this go one element at a time: for a few elements the loops of
   * {@link #exp(float[], int, float[], int, int)} cost more than they save.
   */
  private static final int FEW = 64;

  /** e^d - 1 for d clamped to [-40, 89]. */
  private static double expm1Clamped(double d) {
    final double t = shifted(d);
    final double twoN = pow2(t, 1.0);
    return Math.fma(twoN, expm1Reduced(rest(t, d)), twoN - 1.0);
  }

  /**
   * e^x - 1 as the vector path computes each lane: in double, rounded to float once, with
   * the sign of x. out[o + i] = expm1(x[xo + i]) for i below n; out may be exactly x.
   *
   * <p>The array forms of the functions evaluated in double widen a block of operands, then
   * evaluate it, then round it: the same operations per element as one element at a time,
   * which the JIT compiler of JDK 17 runs three times slower (each conversion waits for the
   * element before).
   *
   * @param x the arguments
   * @param xo the first argument's index
   * @param out the results
   * @param o the first result's index
   * @param n the number of elements
   */
  public static void expm1(float[] x, int xo, float[] out, int o, int n) {
    final double[] d = new double[Math.min(n, BLOCK)];
    for (int i = 0; i < n; i += BLOCK) {
      final int m = Math.min(BLOCK, n - i);
      for (int j = 0; j < m; j++) d[j] = min(89.0f, max(-40.0f, x[xo + i + j]));
      for (int j = 0; j < m; j++) d[j] = expm1Clamped(d[j]);
      for (int j = 0; j < m; j++) out[o + i + j] = withSignOf(abs((float) d[j]), x[xo + i + j]);
    }
  }

  /** tanh a for a not negative, or NaN, in double. */
  private static double tanhOfAbs(double a) {
    a = min(10.0, a);
    final double twice = a + a;
    final double t = shifted(twice);
    final double twoN = pow2(t, 1.0);
    final double m = Math.fma(twoN, expm1Reduced(rest(t, twice)), twoN - 1.0);
    return m / (m + 2.0);
  }

  /**
   * tanh(x) as the vector path computes each lane: m / (m + 2) with m = e^(2|x|) - 1 in
   * double, rounded to float once, with the sign of x. out[o + i] = tanh(x[xo + i]) for i
   * below n; out may be exactly x.
   *
   * @param x the arguments
   * @param xo the first argument's index
   * @param out the results
   * @param o the first result's index
   * @param n the number of elements
   */
  public static void tanh(float[] x, int xo, float[] out, int o, int n) {
    final double[] d = new double[Math.min(n, BLOCK)];
    for (int i = 0; i < n; i += BLOCK) {
      final int m = Math.min(BLOCK, n - i);
      for (int j = 0; j < m; j++) d[j] = abs(x[xo + i + j]);
      for (int j = 0; j < m; j++) d[j] = tanhOfAbs(d[j]);
      for (int j = 0; j < m; j++) out[o + i + j] = withSignOf((float) d[j], x[xo + i + j]);
    }
  }
}
