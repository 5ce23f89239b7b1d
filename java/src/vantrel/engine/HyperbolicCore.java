package vantrel.engine;

import static vantrel.engine.Lanes.abs;
import static vantrel.engine.Lanes.min;
import static vantrel.engine.Lanes.withSignOf;

/**
 * sinh and cosh, one lane at a time, step for step as the native lanes compute them: the
 * Java twin of native/JNIAltivec/vector/wide/hyperbolic_core.h (with sinhf.cpp and
 * coshf.cpp). With |x| = n ln2 + r, sinh and cosh are sums of sinh(n ln2), cosh(n ln2) and
 * the polynomials for sinh r and cosh r, in double, rounded to float once. A change to one
 * side is a change to the other; the Java engine's equality test fails until both agree.
 */
public final class HyperbolicCore {
  private HyperbolicCore() {}

  /** sinh a or cosh a for a not negative, or NaN. */
  private static double ofAbs(double a, boolean sinh) {
    a = min(90.0, a);
    final double t = ExpCore.shifted(a);
    final double r = ExpCore.rest(t, a);
    final double u = r * r;
    double ch = 0x1.6daaa43a41de4p-10;
    ch = Math.fma(ch, u, 0x1.55546c1e1b559p-5);
    ch = Math.fma(ch, u, 0x1.000000482890cp-1);
    ch = Math.fma(ch, u, 1.0);
    double sh = 0x1.a180e48af5f6ap-13;
    sh = Math.fma(sh, u, 0x1.1110a9763de82p-7);
    sh = Math.fma(sh, u, 0x1.555555756358ep-3);
    sh = Math.fma(sh, u, 1.0);
    final double halfUp = ExpCore.pow2(t, 0.5);
    final double halfDown = ExpCore.pow2Neg(t, 0.5);
    final double s = halfUp - halfDown;
    final double c = halfUp + halfDown;
    final double rSh = r * sh;
    return sinh ? Math.fma(c, rSh, s * ch) : Math.fma(s, rSh, c * ch);
  }

  /**
   * sinh(x) as the vector path computes each lane.
   *
   * @param x the argument
   * @return sinh(x), the native lanes' bits
   */
  public static float sinh(float x) {
    return withSignOf((float) ofAbs(abs(x), true), x);
  }

  /**
   * cosh(x) as the vector path computes each lane.
   *
   * @param x the argument
   * @return cosh(x), the native lanes' bits
   */
  public static float cosh(float x) {
    return (float) ofAbs(abs(x), false);
  }
}
