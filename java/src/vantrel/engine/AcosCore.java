package vantrel.engine;

import static vantrel.engine.Lanes.abs;
import static vantrel.engine.Lanes.bits;
import static vantrel.engine.Lanes.fromBits;
import static vantrel.engine.Lanes.mask;
import static vantrel.engine.Lanes.select;
import static vantrel.engine.Lanes.signBit;
import static vantrel.engine.Lanes.where;

/**
 * The arc cosine, one lane at a time, step for step as the native lanes compute it: the
 * Java twin of native/JNIAltivec/vector/wide/acos_core.h (with acosf.cpp), and the pieces
 * asin shares with it ({@link AsinCore}). Every lane needs asin(r) for one r in [-1/2, 1/2]:
 * r itself, or sqrt((1 - |x|) / 2) with its rounding error put back into the tail; the
 * result is A + B (r + tail), only the last addition rounding in a way that matters. A
 * change to one side is a change to the other; the Java engine's equality test fails until
 * both agree.
 */
public final class AcosCore {
  private AcosCore() {}

  /** (asin(r) - r) / r^3 as a polynomial in z = r^2. */
  private static float asinPoly(float z) {
    float p = 4.215839878e-02f;
    p = Math.fma(p, z, 2.418474108e-02f);
    p = Math.fma(p, z, 4.546915367e-02f);
    p = Math.fma(p, z, 7.495309412e-02f);
    p = Math.fma(p, z, 1.666675210e-01f);
    return p;
  }

  /**
   * hi + b (r + tail) + lo for asin(r) = r + tail, with r = t where |x| = a is at most 1/2
   * and r = sqrt((1 - a) / 2) where the mask big is set (the lanes' selections, as masks).
   */
  static float multiplePlus(float t, float a, int big, float hi, float b, float lo) {
    final float z = select(big, Math.fma(-0.5f, a, 0.5f), t * t);
    final float s = (float) Math.sqrt(z);
    final float r = select(big, s, t);
    final float ds = where(big, Math.fma(-s, s, z) * AtanCore.roughHalfReciprocal(s));
    final float tail = Math.fma(r * z, asinPoly(z), ds);
    final float s1 = Math.fma(b, r, hi);
    final float err = Math.fma(b, r, hi - s1);
    return s1 + (err + Math.fma(b, tail, lo));
  }

  /** Lanes per block of the array forms. */
  static final int BLOCK = 256;

  /** The working arrays of one block of {@link #multiplePlus(Block, int)}. */
  static final class Block {
    final float[] t;
    final float[] a;
    final int[] big;
    final float[] hi;
    final float[] b;
    final float[] lo;
    final float[] z;
    final float[] s;
    final float[] f;
    final float[] p;

    Block(int size) {
      t = new float[size];
      a = new float[size];
      big = new int[size];
      hi = new float[size];
      b = new float[size];
      lo = new float[size];
      z = new float[size];
      s = new float[size];
      f = new float[size];
      p = new float[size];
    }
  }

  /**
   * {@link #multiplePlus(float, float, int, float, float, float)} for the first m elements
   * of a block whose t, a, big, hi, b and lo are set; the results go to hi. The steps run
   * over the block in turn, those in float arithmetic alone (the square root, the
   * polynomial, the last sums) apart from those on bits, so that the JIT compiler can put
   * them into vector instructions: the same operations per element.
   */
  static void multiplePlus(Block k, int m) {
    // z = big ? (1 - a) / 2 : t^2, as the smaller of the two: with |t| = a, t^2 is at most
    // 1/4 where a is, and (1 - a) / 2 below 1/4 where a is above 1/2 (at 1/2 both are 1/4;
    // a NaN gives t^2's NaN, Math.min's first). A minimum, unlike a selection by the mask,
    // the JIT compiler can put into vector instructions.
    for (int j = 0; j < m; j++) {
      k.z[j] = Math.min(k.t[j] * k.t[j], Math.fma(-0.5f, k.a[j], 0.5f));
    }
    for (int j = 0; j < m; j++) {
      final float z = k.z[j];
      final float s = (float) Math.sqrt(z);
      k.s[j] = s;
      k.f[j] = Math.fma(-s, s, z);
      k.p[j] = asinPoly(z);
    }
    for (int j = 0; j < m; j++) {
      final int big = k.big[j];
      final float s = k.s[j];
      k.f[j] = where(big, k.f[j] * AtanCore.roughHalfReciprocal(s));
      k.s[j] = select(big, s, k.t[j]);
    }
    for (int j = 0; j < m; j++) {
      final float r = k.s[j];
      final float b = k.b[j];
      final float hi = k.hi[j];
      final float tail = Math.fma(r * k.z[j], k.p[j], k.f[j]);
      final float s1 = Math.fma(b, r, hi);
      final float err = Math.fma(b, r, hi - s1);
      k.hi[j] = s1 + (err + Math.fma(b, tail, k.lo[j]));
    }
  }

  /**
   * acos(x) as {@link #acos(float)}, over arrays: out[o + i] = acos(x[xo + i]) for i below
   * n; out may be exactly x. (Blocks as in {@link #multiplePlus(Block, int)}.)
   *
   * @param x the arguments
   * @param xo the first argument's index
   * @param out the results
   * @param o the first result's index
   * @param n the number of elements
   */
  public static void acos(float[] x, int xo, float[] out, int o, int n) {
    final Block k = new Block(Math.min(n, BLOCK));
    for (int i = 0; i < n; i += BLOCK) {
      final int m = Math.min(BLOCK, n - i);
      for (int j = 0; j < m; j++) {
        final float xj = x[xo + i + j];
        final float a = abs(xj);
        final int big = mask(a > 0.5f);
        final float b = select(big, fromBits(bits(2.0f) | signBit(xj)), -1.0f);
        final float hi = Math.fma(-b, where(big, 0.5f * AtanCore.PIO2_HI), AtanCore.PIO2_HI);
        k.t[j] = xj;
        k.a[j] = a;
        k.big[j] = big;
        k.b[j] = b;
        k.hi[j] = hi;
        k.lo[j] = hi * (AtanCore.PI_LO / AtanCore.PI_HI);
      }
      multiplePlus(k, m);
      System.arraycopy(k.hi, 0, out, o + i, m);
    }
  }

  /**
   * acos(x) as the vector path computes each lane.
   *
   * @param x the argument
   * @return acos(x), the native lanes' bits
   */
  public static float acos(float x) {
    final float a = abs(x);
    final int big = mask(a > 0.5f);
    final float b = select(big, fromBits(bits(2.0f) | signBit(x)), -1.0f);
    final float hi = Math.fma(-b, where(big, 0.5f * AtanCore.PIO2_HI), AtanCore.PIO2_HI);
    final float lo = hi * (AtanCore.PI_LO / AtanCore.PI_HI);
    return multiplePlus(x, a, big, hi, b, lo);
  }
}
