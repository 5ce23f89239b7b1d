package vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static vantrel.UnaryKernelsTest.INF;
import static vantrel.UnaryKernelsTest.NAN;
import static vantrel.UnaryKernelsTest.TINY;
import static vantrel.UnaryKernelsTest.assertBits;
import static vantrel.UnaryKernelsTest.assertSame;
import static vantrel.UnaryKernelsTest.filled;
import static vantrel.UnaryKernelsTest.ulps;
import static vantrel.UnaryKernelsTest.uniform;

import java.util.Arrays;
import java.util.function.DoubleBinaryOperator;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The division and the six binary kernels through the JVM, both paths: fvC[i] = f(fvA[i],
 * fvB[i]) for i below the shorter input length, the first operand always from fvA. Each
 * row's special cases are the family's one table of special values.
 */
class BinaryKernelsTest {

  interface Binary {
    void apply(float[] a, float[] b, float[] c);
  }

  /**
   * One pair of kernels: its two paths, a reference for ordinary operands (within one
   * float ULP of the scalar path), the ranges of ordinary operands, whether both paths
   * must agree bit for bit, and special cases {A, B, result}.
   */
  record Row(
      String name,
      Binary v,
      Binary s,
      DoubleBinaryOperator reference,
      float loA,
      float hiA,
      float loB,
      float hiB,
      boolean exactInLanes,
      float[][] cases) {
    @Override
    public String toString() {
      return name;
    }
  }

  static final float PI = (float) Math.PI;
  static final float HALF_PI = (float) (Math.PI / 2);

  static Stream<Row> rows() {
    return Stream.of(
        new Row("div", JNIAltivec::vdivf, JNIAltivec::sdivf, (a, b) -> a / b, -1e6f, 1e6f, -100, 100, true,
            new float[][] {{1, 0, INF}, {-1, 0, -INF}, {1, -0f, -INF}, {-1, -0f, INF}, {0, 0, NAN},
              {INF, INF, NAN}, {-0f, 5, -0f}, {1, INF, 0}, {NAN, 1, NAN}, {3, NAN, NAN}, {6, 3, 2}}),
        new Row("copysign", JNIAltivec::vcopysignf, JNIAltivec::scopysignf, Math::copySign,
            -1e30f, 1e30f, -1, 1, true,
            new float[][] {{3, -0f, -3}, {-3, 0, 3}, {-0f, 1, 0}, {0, -5, -0f},
              {INF, -1, -INF}, {-2, INF, 2}, {-0f, INF, 0}, {NAN, 1, NAN}, {1, NAN, 1}}),
        new Row("nextafter", JNIAltivec::vnextafterf, JNIAltivec::snextafterf,
            (a, b) -> Math.nextAfter((float) a, b), -1e30f, 1e30f, -1e30f, 1e30f, true,
            new float[][] {{1, 2, 1 + 0x1p-23f}, {1, 0, 1 - 0x1p-24f}, {0, 1, TINY},
              {0, -1, -TINY}, {-0f, 1, TINY}, {TINY, 0, 0}, {-TINY, 1, -0f}, {2, 2, 2},
              {0, -0f, -0f}, {-0f, 0, 0}, {Float.MAX_VALUE, INF, INF}, {INF, 0, Float.MAX_VALUE},
              {Float.MIN_NORMAL, 0, Float.intBitsToFloat(0x007fffff)}, {NAN, 1, NAN},
              {1, NAN, NAN}}),
        new Row("atan2", JNIAltivec::vatan2f, JNIAltivec::satan2f, Math::atan2, -1e3f, 1e3f,
            -1e3f, 1e3f, false,
            new float[][] {{1, 0, HALF_PI}, {0, -1, PI}, {-0f, -1, -PI}, {0, 1, 0}, {0, 0, 0},
              {-0f, 1, -0f}, {-1, 0, -HALF_PI}, {INF, INF, (float) (Math.PI / 4)},
              {1, INF, 0}, {NAN, 1, NAN}, {1, NAN, NAN}}),
        new Row("fmod", JNIAltivec::vfmodf, JNIAltivec::sfmodf, BinaryKernelsTest::fmod,
            -1e6f, 1e6f, -100, 100, true,
            new float[][] {{7, 2, 1}, {5, 3, 2}, {-7, 2, -1}, {7, -2, 1}, {-4, 2, -0f}, {-0f, 1, -0f},
              {3, INF, 3}, {Float.MAX_VALUE, 11, 9}, {0x1.8p-148f, TINY, 0},
              {1, 0, NAN}, {INF, 2, NAN}, {NAN, 2, NAN}, {2, NAN, NAN}}),
        new Row("remainder", JNIAltivec::vremainderf, JNIAltivec::sremainderf,
            Math::IEEEremainder, -1e6f, 1e6f, -100, 100, true,
            new float[][] {{7, 2, -1}, {5, 3, -1}, {5, 2, 1}, {3, 2, -1}, {-7, 2, 1},
              {-4, 2, -0f}, {-0f, 2, -0f}, {3, INF, 3}, {Float.MAX_VALUE, 11, -2}, {1, 0, NAN},
              {-INF, 2, NAN}, {INF, 1, NAN}, {NAN, 2, NAN}, {2, NAN, NAN}}),
        new Row("pow", JNIAltivec::vpowf, JNIAltivec::spowf, Math::pow, 0, 100, -20, 20, false,
            new float[][] {{2, 10, 1024}, {-8, 1f / 3, NAN}, {NAN, 0, 1}, {INF, 0, 1},
              {-2, 3, -8}, {-2, 2, 4}, {0, -1, INF}, {-0f, -1, -INF}, {INF, -1, 0}, {1, NAN, 1},
              {2, NAN, NAN},
              {-1, INF, 1}, {2, -160, 0}, {2, 128, INF}, {0.5f, INF, 0}, {NAN, 1, NAN}}));
  }

  /** fmod on doubles, which Java writes as %: truncated quotient, sign of the dividend. */
  static double fmod(double a, double b) {
    return a % b;
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("rows")
  void everyLengthFromEmptyToSeveralQuadsAndALongArray(Row row) {
    for (int n : new int[] {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 1001, 65539}) {
      float[] a = uniform(n, row.loA, row.hiA, 31 + n);
      float[] b = uniform(n, row.loB, row.hiB, 37 + n);
      float[] v = filled(n + 2, 42f);
      float[] s = filled(n + 2, 42f);
      row.v.apply(a, b, v);
      row.s.apply(a, b, s);
      String what = row.name + " n=" + n;
      double[] exact = new double[n];
      for (int i = 0; i < n; i++) {
        exact[i] = row.reference.applyAsDouble(a[i], b[i]);
        float want = (float) exact[i];
        assertTrue(ulps(want, s[i]) <= 1,
            what + " scalar at " + i + " (" + a[i] + ", " + b[i] + "): " + s[i] + ", want " + want);
      }
      UnaryKernelsTest.assertVectorPathWithinBound(a, exact, v, s, n, row.exactInLanes, what);
      for (int i = n; i < n + 2; i++) {
        assertEquals(42f, v[i], what + " vector beyond n");
        assertEquals(42f, s[i], what + " scalar beyond n");
      }
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("rows")
  void specialCasesOnBothPathsInQuadsAndInTheTail(Row row) {
    for (float[] c : row.cases) {
      // Five copies: elements 0 to 3 form a quad on the vector path, element 4 is the tail.
      float[] a = filled(5, c[0]);
      float[] b = filled(5, c[1]);
      float[] v = new float[5];
      float[] s = new float[5];
      row.v.apply(a, b, v);
      row.s.apply(a, b, s);
      String what = row.name + "(" + c[0] + ", " + c[1] + ")";
      for (int i = 0; i < 5; i++) assertSame(c[2], s[i], what + " scalar");
      assertSame(c[2], v[4], what + " vector tail");
      boolean ordinary = c[2] != 0 && Float.isFinite(c[2]);
      for (int i = 0; i < 4; i++) {
        if (ordinary && !row.exactInLanes) {
          assertTrue(ulps(c[2], v[i]) <= 1, what + " vector lane " + i + ": " + v[i]);
        } else {
          assertSame(c[2], v[i], what + " vector lane " + i);
        }
      }
    }
  }

  /** The bad-input contract: each operand meets a NaN, an infinity and a zero. */
  @ParameterizedTest(name = "{0}")
  @MethodSource("rows")
  void everyRowHasNaNAnInfinityAndAZeroInBothOperands(Row row) {
    for (int operand = 0; operand < 2; operand++) {
      boolean nan = false, infinity = false, zero = false;
      for (float[] c : row.cases) {
        nan |= Float.isNaN(c[operand]);
        infinity |= Float.isInfinite(c[operand]);
        zero |= c[operand] == 0;
      }
      String which = row.name + " operand " + (operand == 0 ? "A" : "B");
      assertTrue(nan && infinity && zero, which + ": NaN " + nan + ", infinity " + infinity + ", zero " + zero);
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("rows")
  void inputsOfDifferentLengthsCombineTheShorterCount(Row row) {
    float[] a = uniform(11, row.loA, row.hiA, 1);
    float[] b = uniform(6, row.loB, row.hiB, 2);
    for (Binary path : new Binary[] {row.v, row.s}) {
      float[] c = filled(11, -1f);
      path.apply(a, b, c);
      float[] swapped = filled(11, -1f);
      path.apply(Arrays.copyOf(a, 6), Arrays.copyOf(b, 11), swapped);
      for (int i = 0; i < 6; i++) {
        assertTrue(ulps((float) row.reference.applyAsDouble(a[i], b[i]), c[i]) <= 1, row.name);
      }
      for (int i = 6; i < 11; i++) {
        assertEquals(-1f, c[i], row.name + " beyond the shorter fvB");
        assertEquals(-1f, swapped[i], row.name + " beyond the shorter fvA");
      }
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("rows")
  void nullOrShortOutputAndNullInputsChangeNothing(Row row) {
    float[] a = uniform(9, row.loA, row.hiA, 5);
    float[] b = uniform(9, row.loB, row.hiB, 6);
    for (Binary path : new Binary[] {row.v, row.s}) {
      float[] shortC = filled(8, 7f);
      path.apply(a, b, shortC);
      assertArrayEquals(filled(8, 7f), shortC, row.name + " short output");
      path.apply(a, b, null);
      float[] c = filled(9, 7f);
      path.apply(null, b, c);
      path.apply(a, null, c);
      path.apply(null, null, c);
      assertArrayEquals(filled(9, 7f), c, row.name + " null input");
      assertArrayEquals(uniform(9, row.loA, row.hiA, 5), a, row.name + " fvA unchanged");
      assertArrayEquals(uniform(9, row.loB, row.hiB, 6), b, row.name + " fvB unchanged");
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("rows")
  void inPlaceIntoEitherInputEqualsSeparateOutput(Row row) {
    float[] a = uniform(23, row.loA, row.hiA, 9);
    float[] b = uniform(23, row.loB, row.hiB, 10);
    for (Binary path : new Binary[] {row.v, row.s}) {
      float[] separate = new float[23];
      path.apply(a, b, separate);
      float[] intoA = a.clone();
      path.apply(intoA, b, intoA);
      assertBits(separate, intoA, row.name + " into fvA");
      float[] intoB = b.clone();
      path.apply(a, intoB, intoB);
      assertBits(separate, intoB, row.name + " into fvB");
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("rows")
  void aLaneResultDoesNotDependOnItsLaneOrItsNeighbours(Row row) {
    float[] a = uniform(40, row.loA, row.hiA, 3);
    float[] b = uniform(40, row.loB, row.hiB, 4);
    float[] wideA = uniform(40, -1e30f, 1e30f, 5);
    float[] wideB = uniform(40, -1e30f, 1e30f, 6);
    float[] mixedA = new float[80];
    float[] mixedB = new float[80];
    for (int i = 0; i < 40; i++) {
      mixedA[2 * i] = wideA[i];
      mixedB[2 * i] = wideB[i];
      mixedA[2 * i + 1] = a[i];
      mixedB[2 * i + 1] = b[i];
    }
    float[] alone = new float[40];
    float[] beside = new float[80];
    row.v.apply(a, b, alone);
    row.v.apply(mixedA, mixedB, beside);
    for (int i = 0; i < 40; i++) {
      assertSame(alone[i], beside[2 * i + 1], row.name + "(" + a[i] + ", " + b[i] + ")");
    }
  }

  @Test
  void everyBinaryOperationOfTheRawLayerHasARow() {
    assertEquals(OperationList.rawNames(OperationList.BINARY), rows().map(Row::name).toList());
  }
}
