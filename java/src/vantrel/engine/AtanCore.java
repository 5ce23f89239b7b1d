package vantrel.engine;

import static vantrel.engine.Lanes.abs;
import static vantrel.engine.Lanes.above;
import static vantrel.engine.Lanes.bits;
import static vantrel.engine.Lanes.flipSign;
import static vantrel.engine.Lanes.fromBits;
import static vantrel.engine.Lanes.mask;
import static vantrel.engine.Lanes.max;
import static vantrel.engine.Lanes.min;
import static vantrel.engine.Lanes.select;
import static vantrel.engine.Lanes.signBit;
import static vantrel.engine.Lanes.where;

/**
 * The arc tangents, one lane at a time, step for step as the native lanes compute them:
 * the Java twin of native/JNIAltivec/vector/wide/atan_core.h (with atanf.cpp and
 * atan2f.cpp). atan(n / (d + de)) with |n / d| at most 1/2 as the rounded quotient and a tail,
 * added to a multiple of pi/4 and rounded once. The pieces shared with acos and asin are
 * here too ({@link AcosCore}). A change to one side is a change to the other; the Java
 * engine's equality test fails until both agree.
 */
public final class AtanCore {
  private AtanCore() {}

  static final float PI_HI = 3.141592741e+00f;
  static final float PI_LO = -8.742277657e-08f;
  static final float PIO2_HI = 1.570796371e+00f;
  static final float PIO2_LO = -4.371138829e-08f;
  static final float PIO4_HI = 7.853981853e-01f;
  static final float PIO4_LO = -2.185569414e-08f;
  static final float THREE_PIO4_HI = 2.356194496e+00f;
  static final float THREE_PIO4_LO = -5.962440319e-09f;

  /** The multiples of pi/4 of atan2 by region and the sign of x, as floats and remainders. */
  private static final float[] MULTIPLE_HI = {
    0.0f, PIO4_HI, PIO2_HI, 0.0f, PI_HI, THREE_PIO4_HI, PIO2_HI, 0.0f
  };
  private static final float[] MULTIPLE_LO = {
    0.0f, PIO4_LO, PIO2_LO, 0.0f, PI_LO, THREE_PIO4_LO, PIO2_LO, 0.0f
  };

  /** A reciprocal of w within 12.1%, from its bits. */
  static float roughReciprocal(float w) {
    return fromBits(0x7ef311c3 - bits(w));
  }

  /** The same for 1 / (2 w). */
  static float roughHalfReciprocal(float w) {
    return fromBits(0x7e7311c3 - bits(w));
  }

  /** (atan(r) - r) / r^3 as a polynomial in z = r^2. */
  private static float atanPoly(float z) {
    float p = -5.125165731e-02f;
    p = Math.fma(p, z, 1.015582830e-01f);
    p = Math.fma(p, z, -1.417421252e-01f);
    p = Math.fma(p, z, 1.999416798e-01f);
    p = Math.fma(p, z, -3.333323300e-01f);
    return p;
  }

  /** The tail of atan(n / (d + de)) beyond the rounded quotient r. */
  private static float atanTail(float r, float n, float d, float de, float z) {
    final float e = Math.fma(-r, de, Math.fma(-r, d, n));
    final float w = Math.fma(n, r, d);
    return Math.fma(r * z, atanPoly(z), e * roughReciprocal(w));
  }

  /** hi + head + small rounded once, hi zero or at least as large as |head|. */
  static float addToMultiple(float hi, float head, float small) {
    final float s = hi + head;
    final float err = (hi - s) + head;
    return s + (err + small);
  }

  /**
   * atan(x) as the vector path computes each lane.
   *
   * @param x the argument
   * @return atan(x), the native lanes' bits
   */
  public static float atan(float x) {
    final float t = abs(x);
    final boolean notlo = t >= 0.5f;
    final boolean hi = t > 2.0f;
    final float a = notlo ? min(0x1p64f, t) : 0.0f;
    final float b = hi ? 0.0f : 1.0f;
    final float n = (hi ? 0.0f : t) - (notlo ? 1.0f : 0.0f);
    final float d = a + b;
    final float de = (b - d) + a;
    final float q = n / d;
    final float mhi = (notlo ? PIO4_HI : 0.0f) + (hi ? PIO4_HI : 0.0f);
    final float mlo = (notlo ? PIO4_LO : 0.0f) + (hi ? PIO4_LO : 0.0f);
    return flipSign(addToMultiple(mhi, q, mlo + atanTail(q, n, d, de, q * q)), signBit(x));
  }

  /** Lanes per block of the array forms. */
  private static final int BLOCK = 256;

  /**
   * Calls shorter than this go one element at a time: for a few elements the steps' loops
   * of {@link #atan(float[], int, float[], int, int)} cost more than they save.
   */
  private static final int FEW = 64;

  /**
   * atan(x) as {@link #atan(float)}, over arrays: out[o + i] = atan(x[xo + i]) for i below
   * n; out may be exactly x. A block goes through the steps in turn, each in a loop over
   * arrays indexed alike (the block's arguments are copied first), so that the JIT compiler
   * can put the float arithmetic into vector instructions: the selections by magnitude as
   * factors 0 and 1 ({@link Lanes#above}), then the quotient with its polynomial and its
   * tail's pieces, the rough reciprocal from the bits, the sum, and the sign from the bits.
   * The same values per element: every step but the selections is the same operation, and
   * a factor times a float, or 1 minus a factor, is exact. A NaN argument's payload goes
   * through every step in both forms, and the result takes the argument's sign bit.
   *
   * @param x the arguments
   * @param xo the first argument's index
   * @param out the results
   * @param o the first result's index
   * @param n the number of elements
   */
  public static void atan(float[] x, int xo, float[] out, int o, int n) {
    if (n < FEW) {
      for (int i = 0; i < n; i++) out[o + i] = atan(x[xo + i]);
      return;
    }
    final int size = Math.min(n, BLOCK);
    final float[] xs = new float[size];
    final float[] as = new float[size];
    final float[] bs = new float[size];
    final float[] ns = new float[size];
    final float[] ks = new float[size];
    final float[] qs = new float[size];
    final float[] qzs = new float[size];
    final float[] ps = new float[size];
    final float[] es = new float[size];
    final float[] ws = new float[size];
    for (int i = 0; i < n; i += BLOCK) {
      final int m = Math.min(BLOCK, n - i);
      System.arraycopy(x, xo + i, xs, 0, m);
      for (int j = 0; j < m; j++) {
        // notlo (|x| >= 1/2) and hi (|x| > 2) as 0 or 1; a = notlo ? min(2^64, t) : 0,
        // b = hi ? 0 : 1, n = (hi ? 0 : t) - notlo, the multiple of pi/4 notlo + hi.
        final float t = Math.abs(xs[j]);
        final float notlo = above(t, 0x1.fffffep-2f);
        final float hi = above(t, 2.0f);
        final float tc = Math.min(0x1p64f, t);
        final float b = 1.0f - hi;
        as[j] = notlo * tc;
        bs[j] = b;
        ns[j] = Math.fma(b, tc, -notlo);
        ks[j] = notlo + hi;
      }
      for (int j = 0; j < m; j++) {
        final float a = as[j];
        final float b = bs[j];
        final float nj = ns[j];
        final float d = a + b;
        final float de = (b - d) + a;
        final float q = nj / d;
        qs[j] = q;
        qzs[j] = q * (q * q);
        es[j] = Math.fma(-q, de, Math.fma(-q, d, nj));
        ws[j] = Math.fma(nj, q, d);
      }
      for (int j = 0; j < m; j++) ps[j] = atanPoly(qs[j] * qs[j]);
      for (int j = 0; j < m; j++) ws[j] = roughReciprocal(ws[j]);
      for (int j = 0; j < m; j++) {
        final float tail = Math.fma(qzs[j], ps[j], es[j] * ws[j]);
        final float k = ks[j];
        qs[j] = addToMultiple(k * PIO4_HI, qs[j], k * PIO4_LO + tail);
      }
      // The sum is not negative, or a NaN of either sign: its magnitude takes the sign of x.
      for (int j = 0; j < m; j++) out[o + i + j] = Math.copySign(qs[j], xs[j]);
    }
  }

  /**
   * atan2(y, x) as {@link #atan2(float, float)}, over arrays: out[o + i] = atan2(y[yo + i],
   * x[xo + i]) for i below n; out may be exactly y or x. (Blocks in steps as in {@link
   * #atan(float[], int, float[], int, int)}.)
   *
   * @param y the ordinates
   * @param yo the first ordinate's index
   * @param x the abscissas
   * @param xo the first abscissa's index
   * @param out the results
   * @param o the first result's index
   * @param n the number of elements
   */
  public static void atan2(float[] y, int yo, float[] x, int xo, float[] out, int o, int n) {
    final int size = Math.min(n, BLOCK);
    final float[] ns = new float[size];
    final float[] ds = new float[size];
    final float[] des = new float[size];
    final float[] qs = new float[size];
    final float[] qzs = new float[size];
    final float[] ps = new float[size];
    final float[] es = new float[size];
    final float[] ws = new float[size];
    final int[] regions = new int[size];
    for (int i = 0; i < n; i += BLOCK) {
      final int m = Math.min(BLOCK, n - i);
      for (int j = 0; j < m; j++) {
        final float ax = abs(x[xo + i + j]);
        final float ay = abs(y[yo + i + j]);
        final float larger = max(0x1p-103f, select(mask(ay > ax), ay, ax));
        final float scale = fromBits(0x8b000000 - (bits(larger) & 0x7f800000));
        final float a = Math.fma(ax, scale, 0x1p-149f);
        final float b = ay * scale;
        final int notlo = ~mask(b + b < a);
        final int hi = mask(b > a + a);
        final float add = where(notlo & ~hi, select(mask(a < b), a, b));
        final float larger2 = select(mask(b > a), b, a);
        final float d = larger2 + add;
        ds[j] = d;
        des[j] = (larger2 - d) + add;
        ns[j] = where(~hi, b) - where(notlo, a);
        regions[j] = -notlo - hi;
      }
      for (int j = 0; j < m; j++) qs[j] = ns[j] / ds[j];
      for (int j = 0; j < m; j++) qs[j] = where(~mask(ds[j] == Float.POSITIVE_INFINITY), qs[j]);
      for (int j = 0; j < m; j++) {
        final float q = qs[j];
        final float nj = ns[j];
        final float d = ds[j];
        final float z = q * q;
        qzs[j] = q * z;
        ps[j] = atanPoly(z);
        es[j] = Math.fma(-q, des[j], Math.fma(-q, d, nj));
        ws[j] = Math.fma(nj, q, d);
      }
      for (int j = 0; j < m; j++) ws[j] = roughReciprocal(ws[j]);
      for (int j = 0; j < m; j++) ps[j] = Math.fma(qzs[j], ps[j], es[j] * ws[j]);
      for (int j = 0; j < m; j++) {
        final float q = qs[j];
        final float tail = ps[j];
        final int xsign = signBit(x[xo + i + j]);
        final int index = ((xsign >>> 29) + regions[j]) & 7;
        final float r = addToMultiple(MULTIPLE_HI[index], flipSign(q, xsign),
            MULTIPLE_LO[index] + flipSign(where(~mask(q * q == 0.0f), tail), xsign));
        out[o + i + j] = flipSign(r, signBit(y[yo + i + j]));
      }
    }
  }

  /**
   * atan2(y, x) as the vector path computes each lane.
   *
   * @param y the ordinate
   * @param x the abscissa
   * @return the angle of (x, y), the native lanes' bits
   */
  public static float atan2(float y, float x) {
    final float ax = abs(x);
    final float ay = abs(y);
    final float larger = max(0x1p-103f, select(mask(ay > ax), ay, ax));
    final float scale = fromBits(0x8b000000 - (bits(larger) & 0x7f800000));
    final float a = Math.fma(ax, scale, 0x1p-149f);
    final float b = ay * scale;
    final int notlo = ~mask(b + b < a);
    final int hi = mask(b > a + a);
    final float add = where(notlo & ~hi, select(mask(a < b), a, b));
    final float larger2 = select(mask(b > a), b, a);
    final float d = larger2 + add;
    final float de = (larger2 - d) + add;
    final float n = where(~hi, b) - where(notlo, a);
    final float q = where(~mask(d == Float.POSITIVE_INFINITY), n / d);
    final float z = q * q;
    final float tail = atanTail(q, n, d, de, z);
    final int xsign = signBit(x);
    final int index = ((xsign >>> 29) - notlo - hi) & 7;
    final float r = addToMultiple(MULTIPLE_HI[index], flipSign(q, xsign),
        MULTIPLE_LO[index] + flipSign(where(~mask(z == 0.0f), tail), xsign));
    return flipSign(r, signBit(y));
  }

}
