package vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.Arrays;
import java.util.Random;
import java.util.function.DoubleUnaryOperator;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The twenty unary kernels through the JVM, both paths: fvB[i] = f(fvA[i]) for i below
 * fvA.length. The scalar path (and the vector path's last n mod 4 elements) rounds the
 * double-precision function once; the vector path's quads are within one ULP of the exact
 * value. Each row's special cases are the family's one table of special values: NaN, the
 * infinities, the zeros and the domain edges.
 */
class UnaryKernelsTest {

  interface Unary {
    void apply(float[] a, float[] b);
  }

  static final float INF = Float.POSITIVE_INFINITY;
  static final float NAN = Float.NaN;
  static final float TINY = Float.MIN_VALUE;

  /**
   * One pair of kernels: its two paths, a double-precision reference for ordinary
   * arguments (within one float ULP of the scalar path), the range of ordinary arguments,
   * whether both paths must agree bit for bit everywhere, and its special cases as pairs
   * {argument, result}: exact on the scalar path and in the tail; in the lanes exact for
   * zeros, infinities and NaNs, otherwise within one ULP.
   */
  record Row(
      String name,
      Unary v,
      Unary s,
      DoubleUnaryOperator reference,
      float lo,
      float hi,
      boolean exactInLanes,
      float[][] cases) {
    @Override
    public String toString() {
      return name;
    }
  }

  static float f(double x) {
    return (float) x;
  }

  static Stream<Row> rows() {
    return Stream.of(
        new Row("sqrt", JNIAltivec::vsqrtf, JNIAltivec::ssqrtf, Math::sqrt, 0, 1e6f, true,
            new float[][] {{4, 2}, {-1, NAN}, {-0f, -0f}, {0, 0}, {INF, INF}, {-INF, NAN},
              {TINY, f(Math.sqrt(TINY))}, {NAN, NAN}}),
        new Row("rsqrt", JNIAltivec::vrsqrtf, JNIAltivec::srsqrtf, x -> 1 / Math.sqrt(x),
            0, 1e6f, true,
            new float[][] {{4, 0.5f}, {0, INF}, {-0f, -INF}, {INF, 0}, {-INF, NAN}, {-1, NAN},
              {0x1p-148f, 0x1p74f}, {NAN, NAN}}),
        new Row("exp", JNIAltivec::vexpf, JNIAltivec::sexpf, Math::exp, -100, 100, false,
            new float[][] {{0, 1}, {-0f, 1}, {-INF, 0}, {INF, INF}, {89, INF}, {100, INF},
              {-120, 0}, {NAN, NAN}}),
        new Row("expm1", JNIAltivec::vexpm1f, JNIAltivec::sexpm1f, Math::expm1, -20, 20, false,
            new float[][] {{0, 0}, {-0f, -0f}, {1e-30f, 1e-30f}, {-1e-30f, -1e-30f},
              {0x1p-60f, 0x1p-60f}, {-INF, -1}, {-100, -1}, {-200, -1}, {INF, INF}, {100, INF},
              {NAN, NAN}}),
        new Row("log", JNIAltivec::vlogf, JNIAltivec::slogf, Math::log, 0, 1e30f, false,
            new float[][] {{1, 0}, {0, -INF}, {-0f, -INF}, {-1, NAN}, {INF, INF}, {-INF, NAN},
              {NAN, NAN}}),
        new Row("log1p", JNIAltivec::vlog1pf, JNIAltivec::slog1pf, Math::log1p, -1, 1e30f,
            false,
            new float[][] {{0, 0}, {-0f, -0f}, {-1, -INF}, {-2, NAN}, {-INF, NAN}, {1e-30f, 1e-30f},
              {-TINY, -TINY}, {INF, INF}, {Float.MAX_VALUE, f(Math.log1p(Float.MAX_VALUE))},
              {NAN, NAN}}),
        new Row("logb", JNIAltivec::vlogbf, JNIAltivec::slogbf, x -> Math.getExponent(x),
            1e-30f, 1e30f, true,
            new float[][] {{1, 0}, {0.75f, -1}, {-1024.5f, 10}, {TINY, -149},
              {Float.MIN_NORMAL, -126}, {0x1.fffffcp-127f, -127}, {Float.MAX_VALUE, 127},
              {0, -INF}, {-0f, -INF}, {INF, INF}, {-INF, INF}, {NAN, NAN}}),
        new Row("fab", JNIAltivec::vfabf, JNIAltivec::sfabf, Math::abs, -1e30f, 1e30f, true,
            new float[][] {{-0f, 0}, {0, 0}, {-3, 3}, {3, 3}, {INF, INF}, {-INF, INF}, {-TINY, TINY},
              {-Float.MAX_VALUE, Float.MAX_VALUE}, {NAN, NAN}}),
        new Row("sin", JNIAltivec::vsinf, JNIAltivec::ssinf, Math::sin, -1e4f, 1e4f, false,
            new float[][] {{0, 0}, {-0f, -0f}, {INF, NAN}, {-INF, NAN}, {NAN, NAN},
              {1e30f, f(Math.sin(1e30f))}}),
        new Row("cos", JNIAltivec::vcosf, JNIAltivec::scosf, Math::cos, -1e4f, 1e4f, false,
            new float[][] {{0, 1}, {-0f, 1}, {INF, NAN}, {-INF, NAN}, {NAN, NAN}}),
        new Row("tan", JNIAltivec::vtanf, JNIAltivec::stanf, Math::tan, -1e4f, 1e4f, false,
            new float[][] {{0, 0}, {-0f, -0f}, {INF, NAN}, {-INF, NAN}, {NAN, NAN}}),
        new Row("asin", JNIAltivec::vasinf, JNIAltivec::sasinf, Math::asin, -1, 1, false,
            new float[][] {{0, 0}, {-0f, -0f}, {1, f(Math.PI / 2)}, {-1, f(-Math.PI / 2)},
              {1.0000001f, NAN}, {2, NAN}, {INF, NAN}, {-INF, NAN}, {NAN, NAN}}),
        new Row("acos", JNIAltivec::vacosf, JNIAltivec::sacosf, Math::acos, -1, 1, false,
            new float[][] {{1, 0}, {-1, f(Math.PI)}, {0, f(Math.PI / 2)}, {-0f, f(Math.PI / 2)},
              {-1.0000001f, NAN}, {2, NAN}, {-2, NAN}, {INF, NAN}, {-INF, NAN}, {NAN, NAN}}),
        new Row("atan", JNIAltivec::vatanf, JNIAltivec::satanf, Math::atan, -1e4f, 1e4f, false,
            new float[][] {{0, 0}, {-0f, -0f}, {INF, f(Math.PI / 2)}, {-INF, f(-Math.PI / 2)},
              {NAN, NAN}}),
        new Row("sinh", JNIAltivec::vsinhf, JNIAltivec::ssinhf, Math::sinh, -89, 89, false,
            new float[][] {{0, 0}, {-0f, -0f}, {100, INF}, {-100, -INF}, {INF, INF},
              {-INF, -INF}, {89, f(Math.sinh(89))}, {NAN, NAN}}),
        new Row("cosh", JNIAltivec::vcoshf, JNIAltivec::scoshf, Math::cosh, -89, 89, false,
            new float[][] {{0, 1}, {-0f, 1}, {100, INF}, {-100, INF}, {INF, INF}, {-INF, INF},
              {-89, f(Math.cosh(89))}, {NAN, NAN}}),
        new Row("tanh", JNIAltivec::vtanhf, JNIAltivec::stanhf, Math::tanh, -10, 10, false,
            new float[][] {{0, 0}, {-0f, -0f}, {INF, 1}, {-INF, -1}, {20, 1}, {30, 1}, {NAN, NAN}}),
        new Row("asinh", JNIAltivec::vasinhf, JNIAltivec::sasinhf, UnaryKernelsTest::asinh,
            -1e4f, 1e4f, false,
            new float[][] {{0, 0}, {-0f, -0f}, {INF, INF}, {-INF, -INF}, {-TINY, -TINY},
              {1e30f, f(Math.log(2e30))}, {-Float.MAX_VALUE, f(-Math.log(2.0 * Float.MAX_VALUE))},
              {NAN, NAN}}),
        new Row("acosh", JNIAltivec::vacoshf, JNIAltivec::sacoshf, UnaryKernelsTest::acosh, 1,
            1e4f, false,
            new float[][] {{1, 0}, {0.5f, NAN}, {0, NAN}, {-0f, NAN}, {-1, NAN}, {INF, INF}, {-INF, NAN},
              {1e30f, f(Math.log(2e30))}, {Float.MAX_VALUE, f(Math.log(2.0 * Float.MAX_VALUE))},
              {NAN, NAN}}),
        new Row("atanh", JNIAltivec::vatanhf, JNIAltivec::satanhf, UnaryKernelsTest::atanh, -1,
            1, false,
            new float[][] {{0, 0}, {-0f, -0f}, {1, INF}, {-1, -INF}, {2, NAN}, {INF, NAN}, {-INF, NAN},
              {-TINY, -TINY}, {NAN, NAN}}));
  }

  // Accurate double formulas for the inverse hyperbolic functions, which java.lang.Math lacks.
  static double asinh(double x) {
    double a = Math.abs(x);
    return Math.copySign(Math.log1p(a + a * a / (1 + Math.sqrt(1 + a * a))), x);
  }

  static double acosh(double x) {
    return Math.log1p((x - 1) + Math.sqrt((x - 1) * (x + 1)));
  }

  static double atanh(double x) {
    return 0.5 * Math.log1p(2 * x / (1 - x));
  }

  // ------------------------------------------------------------------ helpers

  /** Distance in floats; a NaN against a number, or opposite signs, are infinitely far. */
  static long ulps(float a, float b) {
    if (Float.isNaN(a) || Float.isNaN(b)) return Float.isNaN(a) && Float.isNaN(b) ? 0 : Long.MAX_VALUE;
    int ia = Float.floatToRawIntBits(a), ib = Float.floatToRawIntBits(b);
    if ((ia ^ ib) < 0) return ia == ib ? 0 : Long.MAX_VALUE;
    return Math.abs((long) (ia & 0x7fffffff) - (ib & 0x7fffffff));
  }

  /** Bitwise equality, any NaN matching any NaN. */
  static void assertSame(float want, float got, String what) {
    if (Float.isNaN(want)) {
      assertTrue(Float.isNaN(got), what + ": want NaN, got " + got);
    } else {
      assertEquals(Float.floatToRawIntBits(want), Float.floatToRawIntBits(got),
          what + ": want " + want + ", got " + got);
    }
  }

  static void assertBits(float[] want, float[] got, String what) {
    assertEquals(want.length, got.length, what);
    for (int i = 0; i < want.length; i++) assertSame(want[i], got[i], what + " at " + i);
  }

  static float[] filled(int n, float value) {
    float[] v = new float[n];
    Arrays.fill(v, value);
    return v;
  }

  static float[] uniform(int n, float lo, float hi, long seed) {
    Random rng = new Random(seed);
    float[] v = new float[n];
    for (int i = 0; i < n; i++) v[i] = (float) (lo + (hi - (double) lo) * rng.nextDouble());
    return v;
  }

  /**
   * |got - exact| in units of the last place of a float in the binade of exact (2^-149
   * below the normal floats). Both NaN: 0; a NaN against a number, or an infinity where
   * the float rounding of exact is another value: infinitely far.
   */
  static double ulpError(float got, double exact) {
    if (Float.isNaN(got) || Double.isNaN(exact)) return Float.isNaN(got) && Double.isNaN(exact) ? 0 : INFINITELY_FAR;
    if (Float.isInfinite(got) || Double.isInfinite(exact)) return got == (float) exact ? 0 : INFINITELY_FAR;
    return Math.abs(got - exact) / Math.scalb(1.0, Math.max(Math.getExponent(exact), Float.MIN_EXPONENT) - 23);
  }

  static final double INFINITELY_FAR = Double.POSITIVE_INFINITY;

  /**
   * The vector path's results of one call: elements in whole quads within one ULP of the
   * exact value (or, for rows exact in the lanes, the scalar result's bits), the last n
   * mod 4 the scalar result's bits.
   */
  static void assertVectorPathWithinBound(
      float[] input, double[] exact, float[] v, float[] s, int n, boolean exactInLanes, String what) {
    int quads = n / 4 * 4;
    for (int i = 0; i < n; i++) {
      if (i >= quads || exactInLanes) {
        assertSame(s[i], v[i], what + " at " + i + " (" + input[i] + ")");
      } else {
        double error = ulpError(v[i], exact[i]);
        assertTrue(error <= 1, what + " at " + i + " (" + input[i] + "): lane " + v[i] + " is " + error
            + " ULP from " + exact[i]);
      }
    }
  }

  // -------------------------------------------------------------------- tests

  @ParameterizedTest(name = "{0}")
  @MethodSource("rows")
  void everyLengthFromEmptyToSeveralQuadsAndALongArray(Row row) {
    for (int n : new int[] {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 1001, 65539}) {
      float[] a = uniform(n, row.lo, row.hi, 17 + n);
      float[] v = filled(n + 2, 42f);
      float[] s = filled(n + 2, 42f);
      row.v.apply(a, v);
      row.s.apply(a, s);
      String what = row.name + " n=" + n;
      double[] exact = new double[n];
      for (int i = 0; i < n; i++) {
        exact[i] = row.reference.applyAsDouble(a[i]);
        float want = (float) exact[i];
        assertTrue(ulps(want, s[i]) <= 1,
            what + " scalar at " + i + " (" + a[i] + "): " + s[i] + ", want " + want);
      }
      assertVectorPathWithinBound(a, exact, v, s, n, row.exactInLanes, what);
      for (int i = n; i < n + 2; i++) {
        assertEquals(42f, v[i], what + " vector beyond n");
        assertEquals(42f, s[i], what + " scalar beyond n");
      }
      assertArrayEquals(uniform(n, row.lo, row.hi, 17 + n), a, what + " input unchanged");
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("rows")
  void specialValuesAndDomainEdgesOnBothPathsInQuadsAndInTheTail(Row row) {
    for (float[] c : row.cases) {
      // Five copies: elements 0 to 3 form a quad on the vector path, element 4 is the tail.
      float[] a = filled(5, c[0]);
      float[] v = new float[5];
      float[] s = new float[5];
      row.v.apply(a, v);
      row.s.apply(a, s);
      String what = row.name + "(" + c[0] + ")";
      for (int i = 0; i < 5; i++) assertSame(c[1], s[i], what + " scalar");
      assertSame(c[1], v[4], what + " vector tail");
      boolean ordinary = c[1] != 0 && Float.isFinite(c[1]);
      for (int i = 0; i < 4; i++) {
        if (ordinary && !row.exactInLanes) {
          assertTrue(ulps(c[1], v[i]) <= 1, what + " vector lane " + i + ": " + v[i]);
        } else {
          assertSame(c[1], v[i], what + " vector lane " + i);
        }
      }
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("rows")
  void nullOrShortOutputAndNullInputChangeNothing(Row row) {
    float[] a = uniform(9, row.lo, row.hi, 5);
    for (Unary path : new Unary[] {row.v, row.s}) {
      float[] shortB = filled(8, 7f);
      path.apply(a, shortB);
      assertArrayEquals(filled(8, 7f), shortB, row.name + " short output");
      path.apply(a, null);
      float[] b = filled(9, 7f);
      path.apply(null, b);
      path.apply(null, null);
      assertArrayEquals(filled(9, 7f), b, row.name + " null input");
      assertArrayEquals(uniform(9, row.lo, row.hi, 5), a, row.name + " input unchanged");
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("rows")
  void inPlaceEqualsSeparateOutput(Row row) {
    float[] a = uniform(23, row.lo, row.hi, 9);
    for (Unary path : new Unary[] {row.v, row.s}) {
      float[] separate = new float[23];
      path.apply(a, separate);
      float[] inPlace = a.clone();
      path.apply(inPlace, inPlace);
      assertBits(separate, inPlace, row.name + " in place");
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("rows")
  void aLaneResultDoesNotDependOnItsLaneOrItsNeighbours(Row row) {
    // The same values again, now at odd indices (lanes 1 and 3) between values far
    // outside the ordinary range: each result must keep its bits.
    float[] base = uniform(40, row.lo, row.hi, 3);
    float[] wide = uniform(40, -1e30f, 1e30f, 4);
    float[] mixed = new float[80];
    for (int i = 0; i < 40; i++) {
      mixed[2 * i] = wide[i];
      mixed[2 * i + 1] = base[i];
    }
    float[] alone = new float[40];
    float[] beside = new float[80];
    row.v.apply(base, alone);
    row.v.apply(mixed, beside);
    for (int i = 0; i < 40; i++) {
      assertSame(alone[i], beside[2 * i + 1], row.name + " at " + i + " (" + base[i] + ")");
    }
  }

  /** The bad-input contract: every function meets NaN, both infinities and both zeros. */
  @ParameterizedTest(name = "{0}")
  @MethodSource("rows")
  void everyRowHasNaNTheInfinitiesAndTheZeros(Row row) {
    for (float x : new float[] {NAN, INF, -INF, 0f, -0f}) {
      boolean found = false;
      for (float[] c : row.cases) found |= Float.floatToRawIntBits(c[0]) == Float.floatToRawIntBits(x);
      assertTrue(found, row.name + " has no case at " + x);
    }
  }

  @Test
  void everyUnaryOperationOfTheRawLayerHasARow() {
    assertEquals(OperationList.rawNames(OperationList.UNARY), rows().map(Row::name).toList());
  }

  @Test
  void exponentialMinusOneKeepsTinyArgumentsOnBothPaths() {
    // e^x - 1 = x for tiny x: exp(x) - 1.0 would give 0 here.
    float[] a = {1e-10f, -3e-9f, 0x1p-100f, 5e-8f, 1e-10f, -3e-9f, 0x1p-100f};
    float[] v = new float[7];
    float[] s = new float[7];
    JNIAltivec.vexpm1f(a, v);
    JNIAltivec.sexpm1f(a, s);
    for (int i = 0; i < 7; i++) {
      float want = (float) Math.expm1(a[i]);
      assertSame(want, s[i], "scalar expm1(" + a[i] + ")");
      assertTrue(ulps(want, v[i]) <= 1, "vector expm1(" + a[i] + ") = " + v[i]);
    }
  }

  @Test
  void absoluteValueClearsTheSignBitOfNaNs() {
    float negativeNaN = Float.intBitsToFloat(0xffc01234);
    float[] a = filled(6, negativeNaN);
    for (Unary path : new Unary[] {JNIAltivec::vfabf, JNIAltivec::sfabf}) {
      float[] b = new float[6];
      path.apply(a, b);
      for (int i = 0; i < 6; i++) assertEquals(0x7fc01234, Float.floatToRawIntBits(b[i]), "at " + i);
    }
  }
}
