package vantrel.engine;

import static vantrel.engine.Lanes.abs;
import static vantrel.engine.Lanes.flipSign;
import static vantrel.engine.Lanes.mask;
import static vantrel.engine.Lanes.select;
import static vantrel.engine.Lanes.signBit;
import static vantrel.engine.Lanes.where;

/**
 * The arc sine, one lane at a time, step for step as the native lanes compute it: the Java
 * twin of native/JNIAltivec/vector/wide/asin_core.h (with asinf.cpp), from the pieces of
 * {@link AcosCore}: asin |x| = r + tail or pi/2 - 2 (r + tail), with the sign of x applied
 * last. A change to one side is a change to the other; the Java engine's equality test fails
 * until both agree.
 */
public final class AsinCore {
  private AsinCore() {}

  /**
   * asin(x) as the vector path computes each lane.
   *
   * @param x the argument
   * @return asin(x), the native lanes' bits
   */
  public static float asin(float x) {
    final float a = abs(x);
    final int big = mask(a > 0.5f);
    final float r = AcosCore.multiplePlus(a, a, big, where(big, AtanCore.PIO2_HI),
        select(big, -2.0f, 1.0f), where(big, AtanCore.PIO2_LO));
    return flipSign(r, signBit(x));
  }

  /**
   * asin(x) as {@link #asin(float)}, over arrays: out[o + i] = asin(x[xo + i]) for i below
   * n; out may be exactly x. (Blocks as in {@link AcosCore}.)
   *
   * @param x the arguments
   * @param xo the first argument's index
   * @param out the results
   * @param o the first result's index
   * @param n the number of elements
   */
  public static void asin(float[] x, int xo, float[] out, int o, int n) {
    final AcosCore.Block k = new AcosCore.Block(Math.min(n, AcosCore.BLOCK));
    for (int i = 0; i < n; i += AcosCore.BLOCK) {
      final int m = Math.min(AcosCore.BLOCK, n - i);
      for (int j = 0; j < m; j++) {
        final float a = abs(x[xo + i + j]);
        final int big = mask(a > 0.5f);
        k.t[j] = a;
        k.a[j] = a;
        k.big[j] = big;
        k.hi[j] = where(big, AtanCore.PIO2_HI);
        k.b[j] = select(big, -2.0f, 1.0f);
        k.lo[j] = where(big, AtanCore.PIO2_LO);
      }
      AcosCore.multiplePlus(k, m);
      for (int j = 0; j < m; j++) out[o + i + j] = flipSign(k.hi[j], signBit(x[xo + i + j]));
    }
  }
}
