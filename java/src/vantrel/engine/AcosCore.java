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
