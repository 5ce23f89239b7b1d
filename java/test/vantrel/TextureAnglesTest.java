package vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.Arrays;
import java.util.Random;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

class TextureAnglesTest {

  interface Transform {
    int apply(float[] omega, float[] chi, float[] phi, float[] eta, float[] sampleAngles, float position);
  }

  static final Transform VECTOR = JNIAltivec::vComputeTextureAngles;
  static final Transform SCALAR = JNIAltivec::sComputeTextureAngles;

  static Stream<Arguments> paths() {
    return Stream.of(Arguments.of("vector", VECTOR), Arguments.of("scalar", SCALAR));
  }

  /** Radians to degrees as the library converts them (the double 180 / 3.14159265359). */
  static final double PITODEG = 57.29577951307855;

  static float[] filled(int n, float value) {
    float[] v = new float[n];
    Arrays.fill(v, value);
    return v;
  }

  static float[] randomAngles(Random rng, int n, double range) {
    float[] v = new float[n];
    for (int i = 0; i < n; i++) v[i] = (float) ((rng.nextDouble() * 2 - 1) * range);
    return v;
  }

  static void assertBits(float want, float got, String what) {
    assertEquals(Float.floatToRawIntBits(want), Float.floatToRawIntBits(got),
        () -> what + ": want " + want + ", got " + got);
  }

  /** Signed difference of two azimuths in degrees, in [-180, 180). */
  static double azimuthDifference(double a, double b) {
    double d = (a - b) % 360;
    if (d >= 180) d -= 360;
    if (d < -180) d += 360;
    return d;
  }

  // ------------------------------------------------------------ given cases

  @ParameterizedTest(name = "{0}")
  @MethodSource("paths")
  void allZerosGiveThePoleAndAzimuth90(String name, Transform t) {
    for (int n = 0; n <= 9; n++) {
      float[] omega = new float[n];
      float[] chi = new float[n];
      assertEquals(0, t.apply(omega, chi, new float[n], new float[n], new float[3], 0f), name);
      assertArrayEquals(filled(n, 0f), omega, name + " n=" + n);
      assertArrayEquals(filled(n, 90f), chi, name + " n=" + n);
    }
  }

  /**
   * One angle alone, the others, the sample angles and the position zero. Each
   * array of 7 points puts the case in the vector path's quad and in its tail.
   */
  @ParameterizedTest(name = "{0}")
  @MethodSource("paths")
  void singleAnglesTiltThePoleAsTheGeometrySays(String name, Transform t) {
    double half = 0.5 * PITODEG;
    double folded = 180 - 2.5 * PITODEG;
    // which angle (0 omega, 1 chi, 2 phi, 3 eta), its value, polar angle, azimuth
    Object[][] cases = {
      {0, 0.5f, half, 90.0},
      {0, -0.5f, half, 270.0},
      {0, 2.5f, folded, 270.0},
      {0, -2.5f, folded, 90.0},
      // chi or eta alone tilt the pole by that angle: with the first form of the
      // row that gives cosPsi these were 63 degrees and NaN.
      {1, 0.5f, half, 0.0},
      {3, 0.5f, half, 180.0},
      // phi alone turns about the pole's own axis: it stays at the pole.
      {2, 1.1f, 0.0, 90.0},
    };
    for (Object[] c : cases) {
      int which = (Integer) c[0];
      float value = (Float) c[1];
      float[][] angles = new float[4][7];
      Arrays.fill(angles[which], value);
      int status = t.apply(angles[0], angles[1], angles[2], angles[3], new float[3], 0f);
      assertEquals(0, status, name);
      for (int j = 0; j < 7; j++) {
        String what = name + " angle " + which + " = " + value + " point " + j;
        assertEquals((Double) c[2], angles[0][j], 2e-4, what + " polar");
        assertEquals(0, azimuthDifference((Double) c[3], angles[1][j]), 2e-4, what + " azimuth");
      }
    }
  }

  /**
   * Omega equal to theta (the symmetric setting) puts the scattering vector on the
   * pole, omega = theta + pi on the opposite pole; the rounded cosine of the polar
   * angle then often lies an ulp beyond 1 or -1, which must still give the pole, not NaN.
   */
  @ParameterizedTest(name = "{0}")
  @MethodSource("paths")
  void scatteringVectorOnThePoleGivesPolarAngleZero(String name, Transform t) {
    for (int k = 1; k <= 1700; k++) {
      float position = 0.1f * k;
      float theta = (float) (position * 0.5f * 0.01745329251994444);
      float[] omega = {theta, theta, theta, theta, theta, (float) (theta + Math.PI), (float) (theta - Math.PI)};
      float[] chi = new float[7];
      assertEquals(0, t.apply(omega, chi, new float[7], new float[7], new float[3], position), name);
      for (int j = 0; j < 7; j++) {
        float polar = omega[j];
        assertTrue(polar >= 0 && polar < 0.05f, name + " 2theta " + position + " point " + j + ": " + polar);
      }
    }
  }

  // ------------------------------------------- lengths, quads and the tail

  @Test
  void theTailEqualsTheScalarPathBitForBitAndQuadsAreClose() {
    Random rng = new Random(20240611);
    for (int n : new int[] {0, 1, 2, 3, 4, 5, 7, 8, 11, 1001}) {
      float[] omega = randomAngles(rng, n, Math.PI);
      float[] chi = randomAngles(rng, n + 2, Math.PI);
      float[] phi = randomAngles(rng, n, Math.PI);
      float[] eta = randomAngles(rng, n + 1, Math.PI);
      float[] sample = randomAngles(rng, 4, 180);
      float position = (float) (rng.nextDouble() * 160);

      float[][] scalar = run(SCALAR, omega, chi, phi, eta, sample, position);
      float[][] vector = run(VECTOR, omega, chi, phi, eta, sample, position);
      int quads = n / 4 * 4;
      for (int j = 0; j < n; j++) {
        String what = "n=" + n + " point " + j;
        if (j >= quads) {
          assertBits(scalar[0][j], vector[0][j], what + " polar");
          assertBits(scalar[1][j], vector[1][j], what + " azimuth");
        } else {
          assertCloseOnTheSphere(scalar[0][j], scalar[1][j], vector[0][j], vector[1][j], what);
        }
        assertTrue(scalar[0][j] >= 0 && scalar[0][j] <= 90, what);
        assertTrue(vector[0][j] >= 0 && vector[0][j] <= 90, what);
        assertTrue(scalar[1][j] >= 0 && scalar[1][j] <= 360, what);
        assertTrue(vector[1][j] >= 0 && vector[1][j] <= 360, what);
      }
      for (float[][] out : new float[][][] {scalar, vector}) {
        for (int j = n; j < chi.length; j++) assertBits(chi[j], out[1][j], "chi beyond n, n=" + n);
      }
    }
  }

  /** Runs t on copies; checks that phi, eta and sampleAngles are unchanged. */
  static float[][] run(Transform t, float[] omega, float[] chi, float[] phi, float[] eta,
      float[] sample, float position) {
    float[] o = omega.clone();
    float[] x = chi.clone();
    float[] p = phi.clone();
    float[] e = eta.clone();
    float[] s = sample.clone();
    assertEquals(0, t.apply(o, x, p, e, s, position));
    for (float[][] pair : new float[][][] {{phi, p}, {eta, e}, {sample, s}}) {
      for (int i = 0; i < pair[0].length; i++) assertBits(pair[0][i], pair[1][i], "read-only input at " + i);
    }
    return new float[][] {o, x};
  }

  /** Both pairs of angles name nearly the same direction (0.001 rad covers acos near the pole). */
  static void assertCloseOnTheSphere(float polarA, float azA, float polarB, float azB, String what) {
    double[] a = direction(polarA, azA);
    double[] b = direction(polarB, azB);
    double d = Math.sqrt(Math.pow(a[0] - b[0], 2) + Math.pow(a[1] - b[1], 2) + Math.pow(a[2] - b[2], 2));
    assertTrue(d < 1e-3, () -> what + ": " + polarA + "/" + azA + " vs " + polarB + "/" + azB);
  }

  static double[] direction(double polarDegrees, double azimuthDegrees) {
    double p = Math.toRadians(polarDegrees);
    double a = Math.toRadians(azimuthDegrees);
    return new double[] {Math.sin(p) * Math.cos(a), Math.sin(p) * Math.sin(a), Math.cos(p)};
  }

  // ------------------------------------------------------------ bad input

  @ParameterizedTest(name = "{0}")
  @MethodSource("paths")
  void nullOrShortArraysReturnOneAndChangeNothing(String name, Transform t) {
    int n = 6;
    Random rng = new Random(5);
    float[][] good = {
      randomAngles(rng, n, 3), randomAngles(rng, n, 3), randomAngles(rng, n, 3),
      randomAngles(rng, n, 3), {10, 20, 30}
    };
    for (int broken = 0; broken < 5; broken++) {
      for (boolean nullArray : new boolean[] {true, false}) {
        if (!nullArray && broken == 0) continue;  // omega sets n: it cannot be short
        float[][] args = new float[5][];
        for (int i = 0; i < 5; i++) args[i] = good[i].clone();
        if (nullArray) {
          args[broken] = null;
        } else {
          args[broken] = Arrays.copyOf(good[broken], good[broken].length - 1);
        }
        float[][] before = new float[5][];
        for (int i = 0; i < 5; i++) before[i] = args[i] == null ? null : args[i].clone();
        int status = t.apply(args[0], args[1], args[2], args[3], args[4], 40f);
        String what = name + (nullArray ? " null " : " short ") + broken;
        assertEquals(1, status, what);
        for (int i = 0; i < 5; i++) assertArrayEquals(before[i], args[i], what + ", array " + i);
      }
    }
    assertEquals(1, t.apply(null, null, null, null, null, 0f), name);
    assertEquals(1, t.apply(new float[0], new float[0], new float[0], new float[0], new float[2], 0f), name);
    assertEquals(0, t.apply(new float[0], new float[0], new float[0], new float[0], new float[3], 0f), name);
  }

  // ------------------------------------- the geometry, built independently

  static double[][] mul(double[][] a, double[][] b) {
    double[][] m = new double[3][3];
    for (int i = 0; i < 3; i++)
      for (int j = 0; j < 3; j++)
        for (int k = 0; k < 3; k++) m[i][j] += a[i][k] * b[k][j];
    return m;
  }

  static double[][] rx(double a) {
    return new double[][] {{1, 0, 0}, {0, Math.cos(a), -Math.sin(a)}, {0, Math.sin(a), Math.cos(a)}};
  }

  static double[][] ry(double a) {
    return new double[][] {{Math.cos(a), 0, Math.sin(a)}, {0, 1, 0}, {-Math.sin(a), 0, Math.cos(a)}};
  }

  static double[][] rz(double a) {
    return new double[][] {{Math.cos(a), -Math.sin(a), 0}, {Math.sin(a), Math.cos(a), 0}, {0, 0, 1}};
  }

  /** Exchange of the first and third axes (a reflection: det = -1). */
  static final double[][] EXCHANGE_XZ = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};

  /**
   * The scattering vector (cos theta cos eta, -sin theta, cos theta sin eta) turned by
   * omega plus the offset about z, then chi about y, phi about x, the sample chi about
   * y and the sample omega about z; the first and third axes are then exchanged.
   * Returns {polar, azimuth} in degrees: polar = acos(z), azimuth = 180 - atan2(y, x),
   * the lower hemisphere folded onto the upper.
   */
  static double[] reference(float omega, float chi, float phi, float eta, float[] sample, float position) {
    double theta = Math.toRadians(position / 2.0);
    double[] v = {Math.cos(theta) * Math.cos(eta), -Math.sin(theta), Math.cos(theta) * Math.sin(eta)};
    double[][] r = mul(EXCHANGE_XZ, mul(rz(Math.toRadians(sample[0])), mul(ry(Math.toRadians(sample[1])),
        mul(rx(phi), mul(ry(chi), rz(omega + Math.toRadians(sample[2])))))));
    double[] u = new double[3];
    for (int i = 0; i < 3; i++) u[i] = r[i][0] * v[0] + r[i][1] * v[1] + r[i][2] * v[2];
    double polar = Math.toDegrees(Math.acos(u[2]));
    double azimuth = 180 - Math.toDegrees(Math.atan2(u[1], u[0]));
    if (polar > 90) {
      polar = 180 - polar;
      azimuth += 180;
    }
    return new double[] {polar, ((azimuth % 360) + 360) % 360, u[2]};
  }

  /**
   * Random angles on both paths against the reference. The polar angle is compared
   * through its cosine and the azimuth through the horizontal distance it makes
   * (times the sine of the polar angle), the two quantities the transform delivers
   * to within a few single-precision roundings wherever the point lies (worst seen on
   * these points: 7e-7 on either path).
   */
  @ParameterizedTest(name = "{0}")
  @MethodSource("paths")
  void randomAnglesAgreeWithElementaryRotationsInDouble(String name, Transform t) {
    Random rng = new Random(77);
    int n = 4003;
    for (int round = 0; round < 10; round++) {
      float[] omega = randomAngles(rng, n, Math.PI);
      float[] chi = randomAngles(rng, n, Math.PI);
      float[] phi = randomAngles(rng, n, Math.PI);
      float[] eta = randomAngles(rng, n, Math.PI);
      float[] sample = randomAngles(rng, 3, 180);
      float position = (float) (rng.nextDouble() * 170);
      float[] polar = omega.clone();
      float[] azimuth = chi.clone();
      assertEquals(0, t.apply(polar, azimuth, phi, eta, sample, position), name);
      for (int j = 0; j < n; j++) {
        double[] want = reference(omega[j], chi[j], phi[j], eta[j], sample, position);
        double cosError = Math.abs(Math.cos(Math.toRadians(polar[j])) - Math.abs(want[2]));
        double horizontal = Math.abs(Math.toRadians(azimuthDifference(azimuth[j], want[1])))
            * Math.sqrt(1 - want[2] * want[2]);
        int point = j;
        assertTrue(cosError < 4e-6 && horizontal < 4e-6, () -> name + " point " + point + ": got "
            + polar[point] + "/" + azimuth[point] + ", want " + want[0] + "/" + want[1]);
      }
    }
  }
}
