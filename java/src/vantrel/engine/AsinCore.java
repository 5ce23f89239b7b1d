package vantrel.engine;

import static vantrel.engine.Lanes.abs;
import static vantrel.engine.Lanes.flipSign;
import static vantrel.engine.Lanes.signBit;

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
    final boolean big = a > 0.5f;
    final float r = AcosCore.multiplePlus(a, a, big, big ? AtanCore.PIO2_HI : 0.0f,
        big ? -2.0f : 1.0f, big ? AtanCore.PIO2_LO : 0.0f);
    return flipSign(r, signBit(x));
  }
}
