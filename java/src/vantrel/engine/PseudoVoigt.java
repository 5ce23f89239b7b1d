package vantrel.engine;

/**
 * The pseudo-Voigt profiles in Java: one peak over a range of abscissae, and many peaks
 * added to a pattern. The Java twin of the native profiles, {@code
 * native/JNIAltivec/profiles/pseudo_voigt.h} (the formula and each path's rounding
 * steps), {@code profiles/peak_lanes.cpp} (the vector path's lanes), {@code
 * profiles/single_profile.cpp} and {@code profiles/summed_profiles.cpp} (which elements
 * each path computes and how). A change to one is a change to both: the Java engine's
 * equality test compares the two bit for bit.
 *
 * <pre>
 *   value(x) = dgx * exp(LN2 * t^2) + dcx / (1 + t^2),   t = (position - x) / hwhm
 * </pre>
 *
 * <p>The vector path computes t^2, the Lorentzian part and the sum in single precision,
 * the Gaussian factor through the exponential's lanes ({@link LaneFunction}); where
 * the native lanes avoid subnormal arithmetic they give the formula's bits, so each
 * lane here is the formula. The scalar paths use {@link StrictMath#exp} where the
 * native ones call the C library's exp.
 */
public final class PseudoVoigt {
  private PseudoVoigt() {}

  /** sqrt(ln 2 / pi), as the native constant. */
  static final double SQRT_LN2_PI = Double.longBitsToDouble(0x3FDE0FDEC4951C92L);
  /** Minus ln 2 to 11 decimals: exp(LN2 * t^2) = 2^(-t^2). */
  static final double LN2 = Double.longBitsToDouble(0xBFE62E42FEFA3BDCL);
  /** LN2 rounded to float. */
  static final float F_LN2 = Float.intBitsToFloat(0xBF317218);
  /** Pi to 11 decimals, as the native constant. */
  static final double PI = Double.longBitsToDouble(0x400921FB54442EEAL);

  /** Beyond this t^2 an element gets no value at all. */
  static final double BEYOND_ALL = 1e30;
  /** Beyond this t^2 the Gaussian factor is left out. */
  static final double LORENTZIAN_ONLY = 30.0;

  /** Elements per block of the vector path: its exponentials are taken a block at a time. */
  private static final int BLOCK = 256;

  private static float lorentzianHeight(float intensity, float eta, float hwhm) {
    float weighted = intensity * eta;
    return (float) ((double) weighted / (PI * (double) hwhm));
  }

  /**
   * The centre heights {dgx, dcx}: the Gaussian weight {@code intensity * (1 - eta)} in
   * double ({@code doubleWeight}: the single profile's vector path and both summed
   * paths) or in single precision (the single profile's scalar path).
   */
  private static float[] heights(float intensity, float eta, float hwhm, boolean doubleWeight) {
    double weighted = doubleWeight
        ? (double) intensity * (1.0 - (double) eta)
        : (double) (intensity * (1.0f - eta));
    return new float[] {(float) (weighted * SQRT_LN2_PI / (double) hwhm),
      lorentzianHeight(intensity, eta, hwhm)};
  }

  private static float squaredDistance(float position, float hwhm, float x) {
    float t = (position - x) / hwhm;
    return t * t;
  }

  /** One value of the single profile on the scalar path (and the vector path's tail). */
  private static float singleValue(float dgx, float dcx, float position, float hwhm, float x) {
    double t2 = squaredDistance(position, hwhm, x);
    if (t2 > BEYOND_ALL) {
      return 0.0f;
    }
    double lorentzian = (double) dcx / (t2 + 1.0);
    if (t2 > LORENTZIAN_ONLY) {
      return (float) lorentzian;
    }
    return (float) ((double) dgx * StrictMath.exp(LN2 * t2) + lorentzian);
  }

  /** The vector path's scratch blocks and the exponential's lanes. */
  private static final class Scratch {
    final LaneFunction exp;
    final float[] s = new float[BLOCK];
    final float[] factor = new float[BLOCK];
    final float[] xq = new float[4];

    Scratch(LaneFunction exp) {
      this.exp = exp;
    }

    // t^2 of count elements from x[from] into s, then their Gaussian factors
    // exp(fLN2 * t^2) into factor; count is a multiple of four. t is (position - x)
    // times the reciprocal of hwhm, as the lanes compute it.
    void factors(float position, float reciprocal, float[] x, int from, int count) {
      for (int k = 0; k < count; k++) {
        float t = (position - x[from + k]) * reciprocal;
        float s2 = t * t;
        s[k] = s2;
        factor[k] = F_LN2 * s2;
      }
      exp.apply(factor, factor, count);
    }
  }

  /**
   * The profile of one peak at {@code x[from]} to {@code x[to - 1]}, as {@code
   * vpseudovoigt} ({@code vector}) or {@code spseudovoigt} give it.
   *
   * @param vector the vector path
   * @param exp the exponential's lanes, for the vector path
   * @param x the abscissae
   * @param from first index
   * @param to end of the range (exclusive)
   * @param intensity the area
   * @param eta the Lorentzian fraction
   * @param hwhm the half width at half maximum
   * @param position the centre
   * @return a new array of {@code to - from} values, or null for a null {@code x} or a
   *     range that leaves it or runs backwards
   */
  public static float[] single(boolean vector, LaneFunction exp, float[] x, int from, int to,
      float intensity, float eta, float hwhm, float position) {
    if (x == null || from < 0 || to < from || to > x.length) {
      return null;
    }
    int size = to - from;
    float[] out = new float[size];
    float[] h = heights(intensity, eta, hwhm, vector);
    int k = 0;
    if (vector) {
      Scratch scratch = new Scratch(exp);
      float reciprocal = 1.0f / hwhm;
      int quads = size & ~3;
      for (; k < quads; k += BLOCK) {
        int count = Math.min(BLOCK, quads - k);
        scratch.factors(position, reciprocal, x, from + k, count);
        for (int j = 0; j < count; j++) {
          float rest = h[1] / (1.0f + scratch.s[j]);
          out[k + j] = h[0] * scratch.factor[j] + rest;
        }
      }
      k = quads;
    }
    for (; k < size; k++) {
      out[k] = singleValue(h[0], h[1], position, hwhm, x[from + k]);
    }
    return out;
  }

  /**
   * Adds the peaks to {@code f} at the abscissae {@code x}, peak p being element p of
   * the per-peak arrays, in increasing p, as {@code vpseudovoigts} ({@code vector}: each
   * range widened to whole quads of the arrays, the last clipped at the end of the
   * shorter of x and f) or {@code spseudovoigts} do.
   *
   * @param vector the vector path
   * @param exp the exponential's lanes, for the vector path
   * @param x the abscissae
   * @param f the pattern
   * @param minIndex per peak: first index
   * @param maxIndex per peak: end of the range (exclusive)
   * @param intensity per peak: the area
   * @param eta per peak: the Lorentzian fraction
   * @param hwhm per peak: the half width at half maximum
   * @param position per peak: the centre
   * @return 0, or 1 with {@code f} unchanged for a null array, a per-peak array shorter
   *     than {@code minIndex}, or a range outside x and f
   */
  public static int summed(boolean vector, LaneFunction exp, float[] x, float[] f,
      int[] minIndex, int[] maxIndex, float[] intensity, float[] eta, float[] hwhm,
      float[] position) {
    if (x == null || f == null || minIndex == null || maxIndex == null || intensity == null
        || eta == null || hwhm == null || position == null) {
      return 1;
    }
    int peaks = minIndex.length;
    if (maxIndex.length < peaks || intensity.length < peaks || eta.length < peaks
        || hwhm.length < peaks || position.length < peaks) {
      return 1;
    }
    int limit = Math.min(x.length, f.length);
    for (int p = 0; p < peaks; p++) {
      if (minIndex[p] < 0 || maxIndex[p] > limit) {
        return 1;
      }
    }
    Scratch scratch = vector ? new Scratch(exp) : null;
    for (int p = 0; p < peaks; p++) {
      int lo = minIndex[p];
      int hi = maxIndex[p];
      if (hi <= lo) {
        continue;
      }
      float[] h = heights(intensity[p], eta[p], hwhm[p], true);
      if (vector) {
        int begin = lo & ~3;
        int end = (int) Math.min(((long) hi + 3) & ~3L, limit);
        addLanes(scratch, h, 1.0f / hwhm[p], position[p], x, f, begin, end);
      } else {
        for (int i = lo; i < hi; i++) {
          f[i] = addedScalar(h[0], h[1], position[p], hwhm[p], x[i], f[i]);
        }
      }
    }
    return 0;
  }

  // f[i] = (f[i] + Lorentzian part) + Gaussian part for i in [begin, end), begin a
  // multiple of four; a last quad cut short by the end of the arrays goes through a
  // local quad whose spare lanes see zeros, as natively (each lane depends on its own
  // element alone).
  private static void addLanes(Scratch scratch, float[] h, float reciprocal, float position,
      float[] x, float[] f, int begin, int end) {
    for (int i = begin; i < end; i += BLOCK) {
      int count = Math.min(BLOCK, end - i);
      int whole = count & ~3;
      if (whole != 0) {
        scratch.factors(position, reciprocal, x, i, whole);
        add(scratch, h, f, i, 0, whole);
      }
      if (whole != count) {
        java.util.Arrays.fill(scratch.xq, 0f);
        System.arraycopy(x, i + whole, scratch.xq, 0, count - whole);
        scratch.factors(position, reciprocal, scratch.xq, 0, 4);
        add(scratch, h, f, i + whole, 0, count - whole);
      }
    }
  }

  private static void add(Scratch scratch, float[] h, float[] f, int at, int from, int count) {
    for (int j = 0; j < count; j++) {
      float rest = f[at + j] + h[1] / (1.0f + scratch.s[from + j]);
      f[at + j] = h[0] * scratch.factor[from + j] + rest;
    }
  }

  // One peak added to one element on the summed scalar path: t^2, the Lorentzian part,
  // the product and the sums in single precision, the Gaussian factor in double.
  private static float addedScalar(float dgx, float dcx, float position, float hwhm, float x,
      float f) {
    float t2 = squaredDistance(position, hwhm, x);
    if ((double) t2 > BEYOND_ALL) {
      return f;
    }
    float lorentzian = dcx / (t2 + 1.0f);
    if ((double) t2 > LORENTZIAN_ONLY) {
      return f + lorentzian;
    }
    float factor = (float) StrictMath.exp(LN2 * (double) t2);
    return f + (dgx * factor + lorentzian);
  }
}
