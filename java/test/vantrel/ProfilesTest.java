package vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.function.Consumer;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

class ProfilesTest {

  interface Single {
    float[] apply(float[] x, int lo, int hi, float intensity, float eta, float hwhm, float position);
  }

  interface Summed {
    int apply(float[] x, float[] f, int[] lo, int[] hi, float[] intensity, float[] eta, float[] hwhm,
        float[] position);
  }

  static Stream<Arguments> singles() {
    return Stream.of(
        Arguments.of("vpseudovoigt", (Single) JNIAltivec::vpseudovoigt, true),
        Arguments.of("spseudovoigt", (Single) JNIAltivec::spseudovoigt, false));
  }

  static Stream<Arguments> sums() {
    return Stream.of(
        Arguments.of("vpseudovoigts", (Summed) JNIAltivec::vpseudovoigts, true),
        Arguments.of("spseudovoigts", (Summed) JNIAltivec::spseudovoigts, false));
  }

  // ------------------------------------------------------------ the textbook curve

  /** A pseudo-Voigt peak, written from its definition in double precision. */
  record Peak(double intensity, double eta, double hwhm, double position) {
    /** The parameters as the library receives them: floats. */
    Peak {
      intensity = (float) intensity;
      eta = (float) eta;
      hwhm = (float) hwhm;
      position = (float) position;
    }

    double t2(double x) {
      double t = (x - position) / hwhm;
      return t * t;
    }

    double gaussian(double x) {
      return intensity * (1 - eta) * Math.sqrt(Math.log(2) / Math.PI) / hwhm * Math.exp(-Math.log(2) * t2(x));
    }

    double lorentzian(double x) {
      return intensity * eta / (Math.PI * hwhm) / (1 + t2(x));
    }

    double value(double x) {
      return gaussian(x) + lorentzian(x);
    }

    /**
     * How far a float result may lie from value(x): a few float roundings of each part, where
     * the rounding of t^2 grows the Gaussian's relative error with t^2, and the Gaussian tail
     * (below 2^-30 of its height) that the scalar paths leave out beyond t^2 = 30.
     */
    double tolerance(double x) {
      double centre = Math.abs(intensity * (1 - eta) * Math.sqrt(Math.log(2) / Math.PI) / hwhm);
      return 0x1p-20 * (Math.abs(lorentzian(x)) + Math.abs(gaussian(x)) * (1 + t2(x))) + centre * 0x1p-29;
    }

    float f(double v) {
      return (float) v;
    }

    float[] call(Single path, float[] x, int lo, int hi) {
      return path.apply(x, lo, hi, f(intensity), f(eta), f(hwhm), f(position));
    }
  }

  static final Peak REFERENCE = new Peak(2, 0.5, 1, 0);

  static float[] grid(Peak p, double tFrom, double tTo, double step) {
    int n = (int) Math.round((tTo - tFrom) / step) + 1;
    float[] x = new float[n];
    for (int i = 0; i < n; i++) x[i] = (float) (p.position + (tFrom + i * step) * p.hwhm);
    return x;
  }

  static void assertBits(float want, float got, String what) {
    assertEquals(Float.floatToRawIntBits(want), Float.floatToRawIntBits(got), what + ": want " + want + ", got " + got);
  }

  static float ulp(float v) {
    return Math.ulp(v);
  }

  // ------------------------------------------------------------ single profile

  /**
   * The height at the centre is sqrt(ln 2 / pi) / w for the Gaussian and 1 / (pi w) for the
   * Lorentzian, and at one half width from it each part is half as high: within two float
   * ULPs of the textbook value, in the quad and in the tail.
   */
  @ParameterizedTest(name = "{0}")
  @MethodSource("singles")
  void referencePeakHasTheTextbookCentreAndHalfHeightAtOneHalfWidth(String name, Single path, boolean vector) {
    double centre = Math.sqrt(Math.log(2) / Math.PI) + 1 / Math.PI;
    assertEquals(centre, REFERENCE.value(0), 1e-15);
    // One quad (0, 1, -1, 0) and a scalar tail (0, 1, -1) on the vector path.
    float[] x = {0, 1, -1, 0, 0, 1, -1};
    float[] v = REFERENCE.call(path, x, 0, x.length);
    assertEquals(x.length, v.length);
    for (int k = 0; k < x.length; k++) {
      double want = x[k] == 0 ? centre : centre / 2;
      assertEquals(want, v[k], 2 * ulp((float) want), name + (x[k] == 0 ? " centre" : " half height") + " at " + k);
    }
  }

  static Stream<Arguments> textbookPeaks() {
    return Stream.of(
        Arguments.of(REFERENCE),
        Arguments.of(new Peak(2.5, 0, 0.75, 3.25)),
        Arguments.of(new Peak(2.5, 1, 0.75, 3.25)),
        Arguments.of(new Peak(1e3, 0.37, 0.02, 41.7)),
        Arguments.of(new Peak(0.3, 0.9, 12, -100)),
        Arguments.of(new Peak(-4, 0.2, 3e-3, 1e-3)));
  }

  /** Both paths draw the textbook curve, from the centre out to 40 half widths. */
  @ParameterizedTest
  @MethodSource("textbookPeaks")
  void bothPathsDrawTheTextbookCurve(Peak peak) {
    float[] x = grid(peak, -40, 40, 0.01);
    for (Single path : new Single[] {JNIAltivec::vpseudovoigt, JNIAltivec::spseudovoigt}) {
      float[] v = peak.call(path, x, 0, x.length);
      for (int k = 0; k < x.length; k++) {
        double want = peak.value(x[k]);
        assertEquals(want, v[k], peak.tolerance(x[k]), peak + " at x = " + x[k]);
      }
    }
  }

  /**
   * The area under the profile is its intensity, to the float rounding of the values: trapezoids
   * over x = k/64 (exact floats) out to 2000, plus the Lorentzian tails beyond, by their integral.
   */
  @ParameterizedTest(name = "{0} eta={1}")
  @MethodSource("areaCases")
  void areaUnderTheProfileIsTheIntensity(String name, double eta, Single path) {
    Peak peak = new Peak(2.5, eta, 0.75, 3.25);
    int half = 2000 * 64;
    float[] x = new float[2 * half + 1];
    for (int k = 0; k < x.length; k++) x[k] = (k - half) / 64f;
    float[] v = peak.call(path, x, 0, x.length);
    double area = 0;
    for (int k = 1; k < x.length; k++) area += 0.5 * ((double) v[k - 1] + v[k]) * ((double) x[k] - x[k - 1]);
    double w = peak.hwhm, p = peak.position, last = x[x.length - 1];
    double tails = peak.intensity * eta / Math.PI
        * ((Math.PI / 2 - Math.atan((last - p) / w)) + (Math.PI / 2 - Math.atan((last + p) / w)));
    assertEquals(peak.intensity, area + tails, 3e-7 * peak.intensity, name + " eta " + eta);
  }

  static Stream<Arguments> areaCases() {
    List<Arguments> cases = new ArrayList<>();
    for (double eta : new double[] {0, 0.4, 1}) {
      cases.add(Arguments.of("vpseudovoigt", eta, (Single) JNIAltivec::vpseudovoigt));
      cases.add(Arguments.of("spseudovoigt", eta, (Single) JNIAltivec::spseudovoigt));
    }
    return cases.stream();
  }

  @Test
  void scalarPathDropsTheGaussianBeyondTSquared30() {
    float below = 5.4f * 5.4f, above = 5.5f * 5.5f;
    assertTrue(below < 30 && above > 30);
    // Both sides of the cut-off: the textbook sum below it, the Lorentzian alone above.
    float[] s = REFERENCE.call(JNIAltivec::spseudovoigt, new float[] {5.4f, 5.5f}, 0, 2);
    assertEquals(REFERENCE.value(5.4f), s[0], REFERENCE.tolerance(5.4f), "x = 5.4");
    assertEquals(REFERENCE.lorentzian(5.5f), s[1], 2 * ulp((float) REFERENCE.lorentzian(5.5f)), "x = 5.5");
    // A pure Gaussian shows the cut-off plainly; the vector path's quads have none.
    Peak gaussian = new Peak(2, 0, 1, 0);
    float[] g = gaussian.call(JNIAltivec::spseudovoigt, new float[] {5.4f, 5.5f}, 0, 2);
    assertEquals(gaussian.value(5.4f), g[0], gaussian.tolerance(5.4f), "Gaussian at 5.4");
    assertTrue(g[0] > 0, "Gaussian at 5.4");
    assertBits(0f, g[1], "Gaussian at 5.5");
    float[] quad = gaussian.call(JNIAltivec::vpseudovoigt, new float[] {5.5f, 5.5f, 5.5f, 5.5f}, 0, 4);
    for (float q : quad) assertEquals(gaussian.value(5.5f), q, gaussian.tolerance(5.5f), "vector quad at 5.5");
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("singles")
  void infiniteAbscissaeGiveZeroAndNaNGivesNaN(String name, Single path, boolean vector) {
    float inf = Float.POSITIVE_INFINITY;
    float[] x = {inf, -inf, Float.NaN, 0, inf, Float.NaN, -inf};  // a quad and a tail of three
    float[] v = REFERENCE.call(path, x, 0, x.length);
    for (int k = 0; k < x.length; k++) {
      if (Float.isNaN(x[k])) {
        assertTrue(Float.isNaN(v[k]), name + " at " + k);
      } else if (Float.isInfinite(x[k])) {
        assertBits(0f, v[k], name + " at " + k);
      }
    }
    // The scalar path's zero is positive whatever the heights.
    Peak negative = new Peak(-2, 0.5, 1, 0);
    float[] s = negative.call(JNIAltivec::spseudovoigt, new float[] {inf, -inf}, 0, 2);
    assertBits(0f, s[0], "negative peak at +inf");
    assertBits(0f, s[1], "negative peak at -inf");
  }

  /** Size 3 is a tail alone, size 6 a quad and a tail of two: the tail is the scalar path's. */
  @Test
  void vectorPathTailIsTheScalarPathsComputation() {
    float[] x = grid(REFERENCE, -2.3, 2.2, 0.1);
    for (int size : new int[] {3, 6}) {
      for (int lo : new int[] {0, 5, 11}) {
        float[] v = REFERENCE.call(JNIAltivec::vpseudovoigt, x, lo, lo + size);
        float[] s = REFERENCE.call(JNIAltivec::spseudovoigt, x, lo, lo + size);
        assertEquals(size, v.length);
        for (int k = size / 4 * 4; k < size; k++) assertBits(s[k], v[k], "size " + size + " from " + lo + " at " + k);
        for (int k = 0; k < size; k++) {
          assertEquals(REFERENCE.value(x[lo + k]), v[k], REFERENCE.tolerance(x[lo + k]), "size " + size + " at " + k);
        }
      }
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("singles")
  void emptyRangesGiveEmptyArrays(String name, Single path, boolean vector) {
    float[] x = grid(REFERENCE, -1, 1, 0.25);
    for (int at : new int[] {0, 3, x.length}) {
      float[] v = REFERENCE.call(path, x, at, at);
      assertNotNull(v, name + " at " + at);
      assertEquals(0, v.length, name + " at " + at);
    }
    assertEquals(0, REFERENCE.call(path, new float[0], 0, 0).length, name + " on an empty x");
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("singles")
  void nullXAndRangesOutsideXGiveNull(String name, Single path, boolean vector) {
    float[] x = grid(REFERENCE, -1, 1, 0.25);
    float[] copy = x.clone();
    assertNull(REFERENCE.call(path, null, 0, 4), name + " null x");
    int n = x.length;
    int[][] ranges = {{-1, 2}, {2, n + 1}, {3, 2}, {n + 1, n + 1}, {Integer.MIN_VALUE, Integer.MAX_VALUE}, {0, Integer.MAX_VALUE}};
    for (int[] r : ranges) assertNull(REFERENCE.call(path, x, r[0], r[1]), name + " " + Arrays.toString(r));
    assertArrayEquals(copy, x, name + " x unchanged");
  }

  // ------------------------------------------------------------ summed profiles

  /** A pattern: abscissae, values, and its peaks with their ranges. */
  static final class Pattern {
    float[] x;
    float[] f;
    final List<Peak> peaks = new ArrayList<>();
    final List<int[]> ranges = new ArrayList<>();

    Pattern(int points, double step, float background) {
      x = new float[points];
      f = new float[points];
      for (int i = 0; i < points; i++) x[i] = (float) (i * step);
      Arrays.fill(f, background);
    }

    Pattern peak(Peak p, int lo, int hi) {
      peaks.add(p);
      ranges.add(new int[] {lo, hi});
      return this;
    }

    int apply(Summed path) {
      return apply(path, a -> {});
    }

    /** Applies the peaks; edit may change the argument arrays (index order of the method) first. */
    int apply(Summed path, Consumer<Object[]> edit) {
      int n = peaks.size();
      int[] lo = new int[n], hi = new int[n];
      float[] intensity = new float[n], eta = new float[n], hwhm = new float[n], position = new float[n];
      for (int k = 0; k < n; k++) {
        Peak p = peaks.get(k);
        lo[k] = ranges.get(k)[0];
        hi[k] = ranges.get(k)[1];
        intensity[k] = (float) p.intensity;
        eta[k] = (float) p.eta;
        hwhm[k] = (float) p.hwhm;
        position[k] = (float) p.position;
      }
      Object[] args = {x, f, lo, hi, intensity, eta, hwhm, position};
      edit.accept(args);
      return path.apply((float[]) args[0], (float[]) args[1], (int[]) args[2], (int[]) args[3],
          (float[]) args[4], (float[]) args[5], (float[]) args[6], (float[]) args[7]);
    }

    /** Elements a peak reaches: its range, widened to whole quads on the vector path. */
    static boolean reaches(int[] range, int i, boolean vector, int end) {
      if (range[1] <= range[0]) return false;
      if (!vector) return i >= range[0] && i < range[1];
      return i >= range[0] / 4 * 4 && i < Math.min((range[1] + 3) / 4 * 4, end);
    }

    /** Checks f against the background plus every peak that reaches each element. */
    void assertSum(float[] before, boolean vector, String what) {
      int end = Math.min(x.length, f.length);
      for (int i = 0; i < f.length; i++) {
        double want = before[i], tolerance = Math.ulp(before[i]);
        boolean reached = false;
        for (int k = 0; k < peaks.size(); k++) {
          if (!reaches(ranges.get(k), i, vector, end)) continue;
          reached = true;
          want += peaks.get(k).value(x[i]);
          tolerance += peaks.get(k).tolerance(x[i]) + 0x1p-22 * Math.abs(want);
        }
        if (reached) {
          assertEquals(want, f[i], tolerance, what + " at " + i);
        } else {
          assertBits(before[i], f[i], what + " untouched at " + i);
        }
      }
    }
  }

  static final Peak NARROW = new Peak(1.5, 0.3, 0.4, 1.6);
  static final Peak WIDE = new Peak(3, 0.7, 1.1, 2.4);

  @ParameterizedTest(name = "{0}")
  @MethodSource("sums")
  void rangeFiveToNineReachesItsQuadsOnTheVectorPathAndExactlyItselfOnTheScalarPath(
      String name, Summed path, boolean vector) {
    Pattern p = new Pattern(16, 0.25, 0).peak(NARROW, 5, 9);
    float[] before = p.f.clone();
    assertEquals(0, p.apply(path), name);
    p.assertSum(before, vector, name);
    for (int i = 0; i < 16; i++) {
      boolean changed = vector ? i >= 4 && i < 12 : i >= 5 && i < 9;
      assertEquals(changed, p.f[i] != 0, name + " at " + i);
    }
    if (vector) {
      // Onto a zero pattern the vector path adds exactly the single profile's quads.
      float[] single = NARROW.call(JNIAltivec::vpseudovoigt, p.x, 4, 12);
      for (int i = 4; i < 12; i++) assertBits(single[i - 4], p.f[i], "vector sum vs single profile at " + i);
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("sums")
  void overlappingPeaksAddToTheBackground(String name, Summed path, boolean vector) {
    Pattern p = new Pattern(26, 0.2, 0.5f)
        .peak(NARROW, 2, 14)
        .peak(WIDE, 6, 21)
        .peak(NARROW, 9, 11)
        .peak(new Peak(0.8, 0, 0.3, 3.1), 13, 26);
    float[] before = p.f.clone();
    assertEquals(0, p.apply(path), name);
    p.assertSum(before, vector, name);
  }

  /** Both paths leave the same pattern where the ranges are whole quads. */
  @Test
  void bothPathsAgreeOnRangesOfWholeQuads() {
    Pattern v = new Pattern(24, 0.2, 0.25f).peak(NARROW, 0, 12).peak(WIDE, 4, 24).peak(NARROW, 8, 16);
    Pattern s = new Pattern(24, 0.2, 0.25f).peak(NARROW, 0, 12).peak(WIDE, 4, 24).peak(NARROW, 8, 16);
    v.apply(JNIAltivec::vpseudovoigts);
    s.apply(JNIAltivec::spseudovoigts);
    for (int i = 0; i < 24; i++) assertEquals(s.f[i], v.f[i], 4 * Math.ulp(s.f[i]), "at " + i);
  }

  /** A range ending in a partial quad at the very end of the arrays stops there. */
  @ParameterizedTest(name = "{0}")
  @MethodSource("sums")
  void partialLastQuadStopsAtTheEndOfTheShorterArray(String name, Summed path, boolean vector) {
    int[][] lengthsAndRanges = {{10, 10, 5, 10}, {9, 12, 6, 9}, {12, 9, 1, 9}, {7, 7, 6, 7}, {2, 2, 0, 2}};
    for (int[] c : lengthsAndRanges) {
      Pattern p = new Pattern(Math.max(c[0], c[1]), 0.3, 1f).peak(WIDE, c[2], c[3]);
      p.x = Arrays.copyOf(p.x, c[0]);
      p.f = Arrays.copyOf(p.f, c[1]);
      float[] before = p.f.clone();
      assertEquals(0, p.apply(path), name + " " + Arrays.toString(c));
      p.assertSum(before, vector, name + " " + Arrays.toString(c));
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("sums")
  void emptyAndReversedRangesTouchNothing(String name, Summed path, boolean vector) {
    Pattern p = new Pattern(12, 0.3, 0.75f).peak(WIDE, 0, 0).peak(WIDE, 8, 8).peak(WIDE, 5, 5).peak(WIDE, 6, 5)
        .peak(NARROW, 12, 12).peak(NARROW, 11, 0);
    float[] before = p.f.clone();
    assertEquals(0, p.apply(path), name);
    assertArrayEquals(before, p.f, name);
    Pattern none = new Pattern(12, 0.3, 0.75f);
    assertEquals(0, none.apply(path), name + " without peaks");
    assertArrayEquals(before, none.f, name + " without peaks");
  }

  /** Where t^2 is beyond 1e30 (an infinite abscissa) a peak adds nothing. */
  @ParameterizedTest(name = "{0}")
  @MethodSource("sums")
  void infiniteAbscissaKeepsItsValueAndNaNBecomesNaN(String name, Summed path, boolean vector) {
    Pattern p = new Pattern(8, 0.3, 0.75f).peak(WIDE, 0, 8);
    p.x[3] = Float.POSITIVE_INFINITY;
    p.x[6] = Float.NEGATIVE_INFINITY;
    p.x[5] = Float.NaN;
    assertEquals(0, p.apply(path), name);
    assertBits(0.75f, p.f[3], name + " at +inf");
    assertBits(0.75f, p.f[6], name + " at -inf");
    assertTrue(Float.isNaN(p.f[5]), name + " at NaN");
    assertNotEquals(0.75f, p.f[4], name + " a finite abscissa gets the peak");
  }

  /** Every refusal: status 1 and f exactly as it was. */
  @ParameterizedTest(name = "{0}")
  @MethodSource("sums")
  void badInputReturnsOneAndLeavesFUnchanged(String name, Summed path, boolean vector) {
    List<Object[]> cases = new ArrayList<>();  // description, edit
    String[] names = {"x", "f", "minindex", "maxindex", "intensity", "eta", "hwhm", "position"};
    for (int i = 0; i < 8; i++) {
      int index = i;
      cases.add(new Object[] {"null " + names[i], (Consumer<Object[]>) a -> a[index] = null});
    }
    for (int i = 3; i < 8; i++) {
      int index = i;
      cases.add(new Object[] {"short " + names[i], (Consumer<Object[]>) a -> a[index] = shorter(a[index])});
    }
    cases.add(new Object[] {"second range starts below 0", (Consumer<Object[]>) a -> ((int[]) a[2])[1] = -1});
    cases.add(new Object[] {"second range ends beyond both", (Consumer<Object[]>) a -> ((int[]) a[3])[1] = 13});
    cases.add(new Object[] {"range ends beyond x", (Consumer<Object[]>) a -> a[0] = Arrays.copyOf((float[]) a[0], 9)});
    cases.add(new Object[] {"range ends beyond f", (Consumer<Object[]>) a -> a[1] = Arrays.copyOf((float[]) a[1], 9)});
    for (Object[] c : cases) {
      Pattern p = new Pattern(12, 0.3, 0.75f).peak(NARROW, 0, 6).peak(WIDE, 4, 10);
      float[] before = p.f.clone();
      float[][] seen = new float[1][];
      @SuppressWarnings("unchecked")
      Consumer<Object[]> edit = (Consumer<Object[]>) c[1];
      int status = p.apply(path, a -> {
        edit.accept(a);
        seen[0] = (float[]) a[1];
      });
      assertEquals(1, status, name + ": " + c[0]);
      if (seen[0] != null) {
        assertArrayEquals(Arrays.copyOf(before, seen[0].length), seen[0], name + ": " + c[0]);
      }
    }
  }

  static Object shorter(Object array) {
    if (array instanceof int[] ints) return Arrays.copyOf(ints, ints.length - 1);
    float[] floats = (float[]) array;
    return Arrays.copyOf(floats, floats.length - 1);
  }

  /** Many peaks over a long pattern: both paths, the whole pattern against the textbook sum. */
  @ParameterizedTest(name = "{0}")
  @MethodSource("sums")
  void manyPeaksOverALongPattern(String name, Summed path, boolean vector) {
    Pattern p = new Pattern(5003, 0.01, 0.1f);
    for (int k = 0; k < 40; k++) {
      double centre = 0.7 + 1.2 * k;
      int lo = Math.max(0, (int) ((centre - 1.5) / 0.01) + k % 3);
      int hi = Math.min(5003, (int) ((centre + 1.5) / 0.01) + k % 4);
      p.peak(new Peak(1 + 0.1 * k, (k % 5) / 4.0, 0.05 + 0.01 * (k % 7), centre), lo, hi);
    }
    float[] before = p.f.clone();
    assertEquals(0, p.apply(path), name);
    p.assertSum(before, vector, name);
  }
}
