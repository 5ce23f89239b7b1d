package vantrel.engine;

import static vantrel.engine.Lanes.SIGN;
import static vantrel.engine.Lanes.bits;
import static vantrel.engine.Lanes.fromBits;

/**
 * Sine and cosine, one lane at a time, step for step as the native lanes compute them: the
 * Java twin of native/JNIAltivec/vector/wide/sincos_core.h (with sinf.cpp and cosf.cpp).
 * |x| = y + j pi/2 with y carried as a float pair hi + lo (near: three-part pi/2 in float;
 * far, at or above 2^18: {@link TrigCore#piPhase}), float polynomials for sin y and cos y,
 * picked and signed by j mod 4. A change to one side is a change to the other; the Java
 * engine's equality test fails until both agree.
 */
public final class SincosCore {
  private SincosCore() {}

  private static final float QUARTER_P2 = -0x1.777a5cp-25f;
  private static final float QUARTER_P3 = -0x1.ee59dap-50f;
  private static final double QUARTER_UNIT = 0x1.921fb54442d18p-64;
  private static final float SIN0 = -0x1.555544p-3f;
  private static final float SIN1 = 0x1.1106aap-7f;
  private static final float SIN2 = -0x1.990d74p-13f;
  private static final float COS0 = 0x1.55554ep-5f;
  private static final float COS1 = -0x1.6c0df0p-10f;
  private static final float COS2 = 0x1.9a497ep-16f;

  /** sin(x) or cos(x) of one lane. */
  private static float sinOrCos(float x, boolean sine) {
    final float ax = fromBits(bits(x) & ~SIGN);
    final float hi;
    final float lo;
    final float quadrant;
    if (bits(ax) >= TrigCore.FAR_BOUND_BITS) {
      final double v = ax;
      final long phase = TrigCore.piPhase(v);
      final long j = (phase + (1L << 61)) >>> 62;
      final long rest = phase << 2;
      final double y = TrigCore.int64ToDouble(rest) * QUARTER_UNIT + (v - v);
      hi = (float) y;
      lo = (float) (y - (double) hi);
      final double q = Double.longBitsToDouble(j | 0x4338000000000000L)
          - (0x1.8p52 - (double) TrigCore.SHIFTER_F);
      quadrant = (float) q;
    } else {
      final float shifted = Math.fma(ax, TrigCore.TWO_OVER_PI_F, TrigCore.SHIFTER_F);
      final float j = shifted - TrigCore.SHIFTER_F;
      final float r = Math.fma(-j, TrigCore.HALF_PI_F, ax);
      final float p = j * QUARTER_P2;
      hi = r - p;
      lo = Math.fma(-j, QUARTER_P3, Math.fma(-j, QUARTER_P2, r - hi));
      quadrant = shifted;
    }
    final float s = hi * hi;
    final int quadrantBits = bits(quadrant);
    final boolean odd = (quadrantBits << 31) < 0;
    if (sine != odd) {
      final float p = Math.fma(Math.fma(SIN2, s, SIN1), s, SIN0);
      final float sinY = hi + Math.fma(hi * s, p, lo);
      return sine ? signed(sinY, ((quadrantBits << 30) ^ bits(x)) & SIGN)
          : signed(sinY, ((quadrantBits + 1) << 30) & SIGN);
    }
    final float q = Math.fma(Math.fma(COS2, s, COS1), s, COS0);
    final float cosY = 1.0f + Math.fma(hi * -0.5f, hi, Math.fma(s * s, q, -(hi * lo)));
    return sine ? signed(cosY, ((quadrantBits << 30) ^ bits(x)) & SIGN)
        : signed(cosY, ((quadrantBits + 1) << 30) & SIGN);
  }

  private static float signed(float v, int sign) {
    return fromBits(bits(v) ^ sign);
  }

  /**
   * sin(x) as the vector path computes each lane.
   *
   * @param x the argument
   * @return sin(x), the native lanes' bits
   */
  public static float sin(float x) {
    return sinOrCos(x, true);
  }

  /**
   * cos(x) as the vector path computes each lane.
   *
   * @param x the argument
   * @return cos(x), the native lanes' bits
   */
  public static float cos(float x) {
    return sinOrCos(x, false);
  }
}
