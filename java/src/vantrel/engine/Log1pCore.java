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

  /** 2 atanh(s) for |s| up to 0.1716. */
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

  /**
   * The first steps of log(v + e), for v a positive normal double and |e| at most 2^-52 v
   * (e may be 0), over a block: those on bits, v = 2^k m with m in [sqrt(1/2), sqrt(2)),
   * into m, k and 2^-k, for the first count elements of v. {@link #logOfSplit} does the rest.
   */
  static void split(double[] v, double[] m, double[] k, double[] twoToMinusK, int count) {
    for (int j = 0; j < count; j++) {
      final long i = bits(v[j]) - SQRT_HALF_BITS + BIAS;
      final long biasedK = i >>> 52;
      m[j] = fromBits((i & FRACTION) + SQRT_HALF_BITS);
      k[j] = fromBits(bits(SHIFTER) + biasedK) - (0x1.8p52 + 1023);
      twoToMinusK[j] = fromBits((2046 - biasedK) << 52);
    }
  }

  /** The rest of log(v + e), in double arithmetic alone, from the {@link #split} of v. */
  static double logOfSplit(double m, double k, double twoToMinusK, double e) {
    final double f = Math.fma(e, twoToMinusK, m - 1.0);
    final double s = f / (f + 2.0);
    return Math.fma(k, 0x1.62e42fefa39efp-1, twiceAtanh(s));
  }

  /**
   * The working arrays of a block of the inverse hyperbolic functions: each computes the
   * sum v + e whose logarithm it needs, in double arithmetic alone (a loop the JIT compiler
   * can put into vector instructions), and {@link #logs} takes it from there.
   */
  private static final class Block {
    final double[] v;
    final double[] e;
    final double[] m;
    final double[] k;
    final double[] twoToMinusK;

    Block(int size) {
      v = new double[size];
      e = new double[size];
      m = new double[size];
      k = new double[size];
      twoToMinusK = new double[size];
    }

    /** v = 1 + w and e its rounding error, so that v + e = 1 + w: log1p(w) as log(v + e). */
    void onePlus(int j, double w) {
      final double p = 1.0 + w;
      v[j] = p;
      e[j] = (1.0 - p) + w;
    }

    /** log(v + e) for the first count elements, into v. */
    void logs(int count) {
      split(v, m, k, twoToMinusK, count);
      for (int j = 0; j < count; j++) v[j] = logOfSplit(m[j], k[j], twoToMinusK[j], e[j]);
    }
  }

  /**
   * asinh(x) as the vector path computes each lane: log1p(a + a^2 / (1 + sqrt(1 + a^2)))
   * for a = |x| in double, rounded once, with the sign of x. out[o + i] = asinh(x[xo + i])
   * for i below n; out may be exactly x. (Blocks as in {@link ExpCore#expm1}.)
   *
   * @param x the arguments
   * @param xo the first argument's index
   * @param out the results
   * @param o the first result's index
   * @param n the number of elements
   */
  public static void asinh(float[] x, int xo, float[] out, int o, int n) {
    final Block b = new Block(Math.min(n, ExpCore.BLOCK));
    final double[] d = b.v;
    for (int i = 0; i < n; i += ExpCore.BLOCK) {
      final int m = Math.min(ExpCore.BLOCK, n - i);
      for (int j = 0; j < m; j++) d[j] = abs(x[xo + i + j]);
      for (int j = 0; j < m; j++) {
        final double a = d[j];
        final double a2 = a * a;
        final double h = Math.sqrt(1.0 + a2);
        b.onePlus(j, a + a2 / (1.0 + h));
      }
      b.logs(m);
      for (int j = 0; j < m; j++) {
        final float xj = x[xo + i + j];
        out[o + i + j] = withSignOf(abs(xj) == INF ? INF : (float) d[j], xj);
      }
    }
  }

  /**
   * acosh(x) as the vector path computes each lane: log(x + sqrt(x^2 - 1)) with the sum and
   * its rounding error, in double, rounded once. out[o + i] = acosh(x[xo + i]) for i below n;
   * out may be exactly x.
   *
   * @param x the arguments
   * @param xo the first argument's index
   * @param out the results
   * @param o the first result's index
   * @param n the number of elements
   */
  public static void acosh(float[] x, int xo, float[] out, int o, int n) {
    final Block b = new Block(Math.min(n, ExpCore.BLOCK));
    final double[] d = b.v;
    final double[] e = b.e;
    for (int i = 0; i < n; i += ExpCore.BLOCK) {
      final int m = Math.min(ExpCore.BLOCK, n - i);
      for (int j = 0; j < m; j++) d[j] = x[xo + i + j];
      for (int j = 0; j < m; j++) {
        final double xj = d[j];
        final double h = Math.sqrt(Math.fma(xj, xj, -1.0));
        final double v = xj + h;
        d[j] = v;
        e[j] = (xj - v) + h;
      }
      b.logs(m);
      for (int j = 0; j < m; j++) {
        final float xj = x[xo + i + j];
        final float r = xj == INF ? INF : (float) d[j];
        out[o + i + j] = xj < 1.0f ? Float.NaN : r;
      }
    }
  }

  /**
   * atanh(x) as the vector path computes each lane: log1p(2a / (1 - a)) / 2 for a = |x| in
   * double, rounded once, with the sign of x. out[o + i] = atanh(x[xo + i]) for i below n;
   * out may be exactly x.
   *
   * @param x the arguments
   * @param xo the first argument's index
   * @param out the results
   * @param o the first result's index
   * @param n the number of elements
   */
  public static void atanh(float[] x, int xo, float[] out, int o, int n) {
    final Block b = new Block(Math.min(n, ExpCore.BLOCK));
    final double[] d = b.v;
    for (int i = 0; i < n; i += ExpCore.BLOCK) {
      final int m = Math.min(ExpCore.BLOCK, n - i);
      for (int j = 0; j < m; j++) d[j] = abs(x[xo + i + j]);
      for (int j = 0; j < m; j++) {
        final double a = d[j];
        b.onePlus(j, (a + a) / (1.0 - a));
      }
      b.logs(m);
      for (int j = 0; j < m; j++) {
        final float xj = x[xo + i + j];
        final float a = abs(xj);
        float r = a == 1.0f ? INF : (float) (0.5 * d[j]);
        r = a > 1.0f ? Float.NaN : r;
        out[o + i + j] = withSignOf(r, xj);
      }
    }
  }
}
