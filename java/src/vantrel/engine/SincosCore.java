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

  /**
   * The reduction of |x| for elements [from, from + m) of x into hi, lo and quadrant (the
   * float 1.5 * 2^23 + j, whose two low bits are j mod 4). A block of at least {@link #FEW}
   * goes through every element as a near one first, in float arithmetic alone over arrays
   * indexed alike (the arguments copied to quadrants, which the JIT compiler can then put
   * into vector instructions), then through the far ones (and NaN) again, one at a time; a
   * shorter block takes each element once, near or far.
   */
  private static void reduce(float[] x, int from, int m, float[] his, float[] los,
      float[] quadrants) {
    if (m < FEW) {
      for (int j = 0; j < m; j++) {
        final float ax = fromBits(bits(x[from + j]) & ~SIGN);
        if (bits(ax) < TrigCore.FAR_BOUND_BITS) {
          reduceNear(ax, j, his, los, quadrants);
        } else {
          reduceFar(ax, j, his, los, quadrants);
        }
      }
      return;
    }
    System.arraycopy(x, from, quadrants, 0, m);
    for (int j = 0; j < m; j++) reduceNear(Math.abs(quadrants[j]), j, his, los, quadrants);
    for (int j = 0; j < m; j++) {
      final float xj = x[from + j];
      if (!(Math.abs(xj) < FAR_BOUND)) {
        reduceFar(xj, j, his, los, quadrants);
      }
    }
  }

  /** Element j of the reduction for |x| = ax below 2^18: three-part pi/2 in float. */
  private static void reduceNear(float ax, int j, float[] his, float[] los, float[] quadrants) {
    final float shifted = Math.fma(ax, TrigCore.TWO_OVER_PI_F, TrigCore.SHIFTER_F);
    final float k = shifted - TrigCore.SHIFTER_F;
    final float r = Math.fma(-k, TrigCore.HALF_PI_F, ax);
    final float p = k * QUARTER_P2;
    final float hi = r - p;
    his[j] = hi;
    los[j] = Math.fma(-k, QUARTER_P3, Math.fma(-k, QUARTER_P2, r - hi));
    quadrants[j] = shifted;
  }

  /** Element j of the reduction for |x| at or above 2^18, infinite or NaN. */
  private static void reduceFar(float x, int j, float[] his, float[] los, float[] quadrants) {
    final double v = fromBits(bits(x) & ~SIGN);
    final long phase = TrigCore.piPhase(v);
    final long k = (phase + (1L << 61)) >>> 62;
    final long rest = phase << 2;
    final double y = TrigCore.int64ToDouble(rest) * QUARTER_UNIT + (v - v);
    final float hi = (float) y;
    his[j] = hi;
    los[j] = (float) (y - (double) hi);
    quadrants[j] = (float) (Double.longBitsToDouble(k | 0x4338000000000000L)
        - (0x1.8p52 - (double) TrigCore.SHIFTER_F));
  }

  /** Where the far reduction starts: the float of {@link TrigCore#FAR_BOUND_BITS}. */
  private static final float FAR_BOUND = fromBits(TrigCore.FAR_BOUND_BITS);

  /** sin(y) and cos(y) of the first m reduced y = hi + lo, in place: sines to hi, cosines to lo. */
  private static void sinCosY(float[] his, float[] los, int m) {
    for (int j = 0; j < m; j++) {
      final float hi = his[j];
      final float lo = los[j];
      his[j] = sinY(hi, lo);
      los[j] = cosY(hi, lo);
    }
  }

  /** sin(y) of the reduced y = hi + lo. */
  private static float sinY(float hi, float lo) {
    final float s = hi * hi;
    final float p = Math.fma(Math.fma(SIN2, s, SIN1), s, SIN0);
    return hi + Math.fma(hi * s, p, lo);
  }

  /** cos(y) of the reduced y = hi + lo. */
  private static float cosY(float hi, float lo) {
    final float s = hi * hi;
    final float q = Math.fma(Math.fma(COS2, s, COS1), s, COS0);
    return 1.0f + Math.fma(hi * -0.5f, hi, Math.fma(s * s, q, -(hi * lo)));
  }

  /** sin(x) from sin(y), cos(y) and the quadrant j: picked and signed by j mod 4. */
  private static float sinOfQuadrant(float quadrantFloat, float s, float c, float x) {
    final int quadrant = bits(quadrantFloat);
    final int odd = (quadrant << 31) >> 31;
    final int picked = (bits(c) & odd) | (bits(s) & ~odd);
    return fromBits(picked ^ (((quadrant << 30) ^ bits(x)) & SIGN));
  }

  /** cos(x) from sin(y), cos(y) and the quadrant j: picked and signed by j mod 4. */
  private static float cosOfQuadrant(float quadrantFloat, float s, float c) {
    final int quadrant = bits(quadrantFloat);
    final int odd = (quadrant << 31) >> 31;
    final int picked = (bits(s) & odd) | (bits(c) & ~odd);
    return fromBits(picked ^ (((quadrant + 1) << 30) & SIGN));
  }

  /** Lanes per block of the array forms. */
  private static final int BLOCK = 256;

  /**
   * Blocks shorter than this evaluate the polynomials in the loop that picks: for a few
   * elements, a loop of its own costs more than it saves.
   */
  private static final int FEW = 64;

  // Quadrant j: sin(x) = sin(y), cos(y), -sin(y), -cos(y) and cos(x) = cos(y), -sin(y),
  // -cos(y), sin(y) for j mod 4 = 0, 1, 2, 3; picked by bit masks, as the lanes blend.
  // The array forms reduce a block of arguments, evaluate both polynomials over it, then
  // pick and sign: the same operations per element, the float arithmetic in loops
  // over arrays indexed alike, which the JIT compiler can put into vector instructions.

  /**
   * sin(x) as the vector path computes each lane: out[o + i] = sin(x[xo + i]) for i below
   * n; out may be exactly x.
   *
   * @param x the arguments
   * @param xo the first argument's index
   * @param out the results
   * @param o the first result's index
   * @param n the number of elements
   */
  public static void sin(float[] x, int xo, float[] out, int o, int n) {
    final int size = Math.min(n, BLOCK);
    final float[] his = new float[size];
    final float[] los = new float[size];
    final float[] quadrants = new float[size];
    for (int i = 0; i < n; i += BLOCK) {
      final int m = Math.min(BLOCK, n - i);
      reduce(x, xo + i, m, his, los, quadrants);
      if (m >= FEW) {
        sinCosY(his, los, m);
        for (int j = 0; j < m; j++) {
          out[o + i + j] = sinOfQuadrant(quadrants[j], his[j], los[j], x[xo + i + j]);
        }
      } else {
        for (int j = 0; j < m; j++) {
          out[o + i + j] = sinOfQuadrant(quadrants[j], sinY(his[j], los[j]),
              cosY(his[j], los[j]), x[xo + i + j]);
        }
      }
    }
  }

  /**
   * cos(x) as the vector path computes each lane: out[o + i] = cos(x[xo + i]) for i below
   * n; out may be exactly x.
   *
   * @param x the arguments
   * @param xo the first argument's index
   * @param out the results
   * @param o the first result's index
   * @param n the number of elements
   */
  public static void cos(float[] x, int xo, float[] out, int o, int n) {
    final int size = Math.min(n, BLOCK);
    final float[] his = new float[size];
    final float[] los = new float[size];
    final float[] quadrants = new float[size];
    for (int i = 0; i < n; i += BLOCK) {
      final int m = Math.min(BLOCK, n - i);
      reduce(x, xo + i, m, his, los, quadrants);
      if (m >= FEW) {
        sinCosY(his, los, m);
        for (int j = 0; j < m; j++) out[o + i + j] = cosOfQuadrant(quadrants[j], his[j], los[j]);
      } else {
        for (int j = 0; j < m; j++) {
          out[o + i + j] = cosOfQuadrant(quadrants[j], sinY(his[j], los[j]), cosY(his[j], los[j]));
        }
      }
    }
  }
}
