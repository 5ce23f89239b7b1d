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
}
