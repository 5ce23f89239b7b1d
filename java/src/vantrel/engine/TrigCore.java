package vantrel.engine;

import static vantrel.engine.Lanes.SIGN64;
import static vantrel.engine.Lanes.bits;
import static vantrel.engine.Lanes.fromBits;

/**
 * The argument reduction of the trigonometric functions and the tangent, one lane at a
 * time, step for step as the native lanes compute them: the Java twin of
 * native/JNIAltivec/vector/wide/trig_core.h (with tanf.cpp). Below 2^18 the near
 * reduction (k = round(x 2/pi) in float, the rest in double); at or above it, and for
 * infinities and NaN, x/pi mod 2 from the bits of 1/pi (pi_phase). Each native lane takes
 * the one reduction its own magnitude chooses, whatever its neighbours need, so the choice
 * per element here is the same function. The sine and cosine are in {@link SincosCore}. A
 * change to one side is a change to the other; the Java engine's equality test fails until
 * both agree.
 */
public final class TrigCore {
  private TrigCore() {}

  static final float TWO_OVER_PI_F = 0x1.45f306p-1f;
  static final float HALF_PI_F = 0x1.921fb6p+0f;
  static final double HALF_PI_TAIL = -0x1.777a5cf72cecep-25;
  static final float SHIFTER_F = 0x1.8p23f;
  static final int FAR_BOUND_BITS = 0x48800000;

  /** floor(2^(8i + 24) / pi) mod 2^32: 32 bits of 1/pi, consecutive windows 24 bits apart. */
  private static final long[] INV_PI_WINDOWS = {
    0x00517cc1L, 0x517cc1b7L, 0x7cc1b727L, 0xc1b72722L, 0xb727220aL, 0x27220a94L, 0x220a94feL,
    0x0a94fe13L, 0x94fe13abL, 0xfe13abe8L, 0x13abe8faL, 0xabe8fa9aL, 0xe8fa9a6eL, 0xfa9a6ee0L,
    0x9a6ee06dL, 0x6ee06db1L, 0xe06db14aL, 0x6db14accL, 0xb14acc9eL, 0x4acc9e21L, 0xcc9e21c8L,
    0x9e21c820L,
  };

  /** x/pi mod 2 in 1.63 fixed point, for finite |x| of at least 2^16 (else a meaningless value). */
  static long piPhase(double x) {
    final long b = bits(x);
    final long e = Math.min(Math.max(((b >>> 52) & 0x7ff) - 1039, 0L), 111L);
    final int window = (int) (e >> 3);
    final long shift = e & 7;
    final long m = (((b >>> 29) & 0x7fffffL) | 0x800000L) << shift;
    final long w1 = INV_PI_WINDOWS[window];
    final long w2 = INV_PI_WINDOWS[window + 4];
    final long w3 = INV_PI_WINDOWS[window + 8];
    final long phase = ((m * w1) << 32) + m * w2 + ((m * w3) >>> 32);
    final long negative = b < 0 ? -1L : 0L;
    return (phase ^ negative) - negative;
  }

  /** A signed 64-bit integer as the nearest double, in the native lanes' steps. */
  static double int64ToDouble(long v) {
    final long u = v ^ SIGN64;
    final long hi = (u >>> 32) | 0x4530000000000000L;
    final long lo = (u & 0xffffffffL) | 0x4330000000000000L;
    final double high = fromBits(hi) - (0x1p84 + 0x1p63 + 0x1p52);
    return high + fromBits(lo);
  }

  /** The tangent's rational function of the reduced y; flag's sign bit picks -1/tan. */
  private static double tanFinish(double y, double flag) {
    final double s = y * y;
    final double p = Math.fma(Math.fma(0x1.1a07d412a697bp-10, s, -0x1.c82db1d25bd0cp-4), s,
        0x1.000000001de35p+0);
    final double q = Math.fma(Math.fma(0x1.05c69008e1600p-6, s, -0x1.c760c1a8429d8p-2), s, 1.0);
    final double yp = y * p;
    final long cot = bits(flag) >> 63;  // the lanes' selection on the sign bit, as a mask
    final double num = fromBits(((bits(q) ^ bits(flag)) & cot) | (bits(yp) & ~cot));
    final double den = fromBits((bits(yp) & cot) | (bits(q) & ~cot));
    return num / den;
  }

  /**
   * tan(x) as the vector path computes each lane: tan(y) or -1/tan(y) of the reduced y in
   * double, rounded to float once; tan(+-0) is that zero.
   *
   * @param x the argument
   * @return tan(x), the native lanes' bits
   */
  public static float tan(float x) {
    if (x == 0.0f) {
      return x;
    }
    final double value;
    if ((Lanes.bits(x) & 0x7fffffff) >= FAR_BOUND_BITS) {
      final double v = x;
      final long phase = piPhase(v) << 1;
      final long fraction = phase << 1;
      final double parity = fromBits((phase ^ fraction) & SIGN64);
      final double y = int64ToDouble(fraction) * 0x1.921fb54442d18p-64 + (v - v);
      value = tanFinish(y, parity);
    } else {
      final float shifted = Math.fma(x, TWO_OVER_PI_F, SHIFTER_F);
      final float kf = shifted - SHIFTER_F;
      final float r = Math.fma(-kf, HALF_PI_F, x);
      final double sd = shifted;
      final double k = sd - (double) SHIFTER_F;
      final double y = Math.fma(-k, HALF_PI_TAIL, r);
      value = tanFinish(y, fromBits(bits(sd) << 34));
    }
    return (float) value;
  }
}
