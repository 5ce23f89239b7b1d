package vantrel.engine;

import static vantrel.engine.Lanes.bits;
import static vantrel.engine.Lanes.fromBits;
import static vantrel.engine.Lanes.withSignOf;

/**
 * The float logarithms, one lane at a time, step for step as the native lanes compute
 * them: the Java twin of native/JNIAltivec/vector/wide/log_core.h (with logf.cpp and
 * log1pf.cpp). x = 2^k m, log m = 2 atanh(s) with s = (m - 1) / (m + 1), k ln2 + f summed
 * exactly with float fused multiply-adds. The native vectors whose lanes all lie in
 * [2^-63, 2^65) take an unguarded path that gives those lanes the guarded path's bits, so
 * one guarded computation per lane is the same function. A change to one side is a change
 * to the other; the Java engine's equality test fails until both agree.
 */
public final class LogCore {
  private LogCore() {}

  private static final int SQRT_HALF = 0x3f3504f3;
  private static final int FAST_LOW = 0x20000000;
  private static final float LN2 = 0x1.62e43p-1f;
  private static final float LN2_LOW = -0x1.05c610p-29f;
  private static final float P0 = 0x1.55557ap-1f;
  private static final float P1 = 0x1.995ebap-2f;
  private static final float P2 = 0x1.31e2f2p-2f;
  private static final float INF = Float.POSITIVE_INFINITY;

  private static boolean inFastRange(float v) {
    return ((bits(v) - FAST_LOW) & 0xc0000000) == 0;
  }

  /** f - z P(z). */
  private static float fMinusR(float z, float f) {
    final float p = Math.fma(z, Math.fma(z, P2, P1), P0);
    return Math.fma(-z, p, f);
  }

  /** log x for positive normal x, given bits(x) minus bias as the native lanes do. */
  private static float logNormal(float x, int bias) {
    final int i = bits(x) - bias;
    final float m = fromBits((i & 0x7fffff) + SQRT_HALF);
    final float f = m - 1.0f;
    final float k = (float) (i >> 23);
    final float s = f / (m + 1.0f);
    final float hi = Math.fma(k, LN2, f);
    final float lo = Math.fma(k, LN2_LOW, Math.fma(k, LN2, -hi) + f);
    return hi + Math.fma(-s, fMinusR(s * s, f), lo);
  }

  /**
   * log(x) as the vector path computes each lane.
   *
   * @param x the argument
   * @return the natural logarithm of x, the native lanes' bits
   */
  public static float log(float x) {
    if (inFastRange(x)) {
      return logNormal(x, SQRT_HALF);
    }
    final boolean subnormal = x < 0x1p-126f;
    final float scaled = subnormal ? x * 0x1p23f : x;
    float r = logNormal(scaled, subnormal ? SQRT_HALF + (23 << 23) : SQRT_HALF);
    r = x < INF ? r : x + x;
    r = bits(x) < 0 ? Float.NaN : r;
    return x == 0.0f ? -INF : r;
  }

  /** 2^-k for the k of u = 2^k m. */
  private static float twoToMinusK(float u) {
    return fromBits(0x3f800000 - ((bits(u) - SQRT_HALF) & ~0x7fffff));
  }

  /** log(u + c) for u a positive normal float, given g = c 2^-k. */
  private static float logOfSum(float u, float g) {
    final int i = bits(u) - SQRT_HALF;
    final float m = fromBits((i & 0x7fffff) + SQRT_HALF);
    final float f = m - 1.0f;
    final float k = (float) (i >> 23);
    final float sum = f + g;
    final float d = (f - sum) + g;
    final float s = sum / (m + 1.0f);
    final float hi = Math.fma(k, LN2, f);
    final float lo = Math.fma(k, LN2_LOW, Math.fma(k, LN2, -hi) + f);
    return hi + Math.fma(-s, fMinusR(s * s, sum), Math.fma(-s, d, lo + g));
  }

  /**
   * log(1 + x) as the vector path computes each lane.
   *
   * @param x the argument
   * @return log1p(x), the native lanes' bits
   */
  public static float log1p(float x) {
    final float u = 1.0f + x;
    final float c = (1.0f - u) + x;
    if (inFastRange(u)) {
      return withSignOf(logOfSum(u, c * twoToMinusK(u)), x);
    }
    final float g = u < 0x1p126f ? c * twoToMinusK(u) : 0.0f;
    float r = withSignOf(logOfSum(u, g), x);
    r = x < INF ? r : x + x;
    r = x < -1.0f ? Float.NaN : r;
    return x == -1.0f ? -INF : r;
  }
}
