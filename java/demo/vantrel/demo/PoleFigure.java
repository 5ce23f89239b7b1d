package vantrel.demo;

import java.util.Random;

/**
 * A simulated pole-figure measurement of the {111} reflection of a rolled
 * face-centred cubic sheet: the sample is tilted by chi from 0 to 90 degrees and
 * turned by phi through the full circle, in the symmetric setting (omega = theta,
 * eta = 0). In that setting a point's pole lies at the polar angle chi and the
 * azimuth phi, which the demonstration uses to check the transformed angles.
 */
final class PoleFigure {
  /** 2-theta of the {111} reflection of aluminium in Cu K-alpha radiation, degrees. */
  static final float TWO_THETA = 38.47f;

  /** Rolling texture components: Bunge Euler angles (degrees), weight, spread (degrees). */
  private static final double[][] COMPONENTS = {
    {0, 0, 0, 1.0, 9},       // cube {001}<100>
    {0, 45, 0, 0.5, 8},      // Goss {110}<001>
    {35, 45, 0, 0.9, 8},     // brass {110}<112>
    {90, 35, 45, 0.8, 8},    // copper {112}<111>
    {59, 37, 63, 0.7, 9},    // S {123}<634>
  };

  final double step;
  final float[] omega;
  final float[] chi;
  final float[] phi;
  final float[] eta;
  final float[] intensity;
  /** The nominal pole of each point: polar angle chi and azimuth phi, degrees. */
  final float[] nominalPolar;
  final float[] nominalAzimuth;
  final float[] sampleAngles = {0f, 0f, 0f};

  private PoleFigure(double step, int n) {
    this.step = step;
    omega = new float[n];
    chi = new float[n];
    phi = new float[n];
    eta = new float[n];
    intensity = new float[n];
    nominalPolar = new float[n];
    nominalAzimuth = new float[n];
  }

  /** The measurement grid with a step of {@code step} degrees in chi and phi. */
  static PoleFigure simulate(double step) {
    int tilts = (int) Math.floor(90 / step + 1e-9) + 1;
    int turns = (int) Math.round(360 / step);
    PoleFigure m = new PoleFigure(step, tilts * turns);
    double[][][] poles = poles();
    float theta = (float) Math.toRadians(TWO_THETA / 2.0);
    Random noise = new Random(7);
    int j = 0;
    for (int t = 0; t < tilts; t++) {
      double chiDeg = t * step;
      for (int r = 0; r < turns; r++) {
        double phiDeg = r * 360.0 / turns;
        m.omega[j] = theta;
        m.chi[j] = (float) Math.toRadians(chiDeg);
        m.phi[j] = (float) Math.toRadians(phiDeg);
        m.eta[j] = 0f;
        m.nominalPolar[j] = (float) chiDeg;
        m.nominalAzimuth[j] = (float) phiDeg;
        double c = Math.toRadians(chiDeg);
        double p = Math.toRadians(phiDeg);
        double[] n = {Math.sin(c) * Math.cos(p), Math.sin(c) * Math.sin(p), Math.cos(c)};
        double i = density(n, poles);
        m.intensity[j] = (float) Math.max(0, i * (1 + 0.03 * noise.nextGaussian()));
        j++;
      }
    }
    return m;
  }

  /**
   * Pole density, in multiples of a random distribution, at the unit direction n: a
   * background of 0.4 plus a Gaussian bell around every {111} pole of every component.
   */
  private static double density(double[] n, double[][][] poles) {
    double d = 0.4;
    for (int k = 0; k < COMPONENTS.length; k++) {
      double weight = COMPONENTS[k][3];
      double spread = Math.toRadians(COMPONENTS[k][4]);
      for (double[] pole : poles[k]) {
        double cos = Math.abs(n[0] * pole[0] + n[1] * pole[1] + n[2] * pole[2]);
        double angle = Math.acos(Math.min(1, cos));
        d += 2.5 * weight * Math.exp(-(angle * angle) / (2 * spread * spread));
      }
    }
    return d;
  }

  /**
   * The {111} pole axes of each component in the sample frame, with the mirror
   * images a rolled sheet shows (its symmetry planes are normal to the rolling and to
   * the transverse direction): four variants of four axes.
   */
  private static double[][][] poles() {
    double[][] family = {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, -1}};
    double[][] mirrors = {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {-1, -1, 1}};
    double[][][] poles = new double[COMPONENTS.length][family.length * mirrors.length][];
    for (int k = 0; k < COMPONENTS.length; k++) {
      double[][] g = bunge(COMPONENTS[k][0], COMPONENTS[k][1], COMPONENTS[k][2]);
      for (int f = 0; f < family.length; f++) {
        double[] h = family[f];
        double norm = Math.sqrt(3);
        // sample direction of the crystal direction h: the transpose of g applied to h
        double[] s = new double[3];
        for (int i = 0; i < 3; i++) {
          s[i] = (g[0][i] * h[0] + g[1][i] * h[1] + g[2][i] * h[2]) / norm;
        }
        for (int m = 0; m < mirrors.length; m++) {
          poles[k][f * mirrors.length + m] = new double[] {
            s[0] * mirrors[m][0], s[1] * mirrors[m][1], s[2] * mirrors[m][2]};
        }
      }
    }
    return poles;
  }

  /** Orientation matrix (sample to crystal) of the Bunge Euler angles, degrees. */
  private static double[][] bunge(double phi1, double bigPhi, double phi2) {
    double c1 = Math.cos(Math.toRadians(phi1));
    double s1 = Math.sin(Math.toRadians(phi1));
    double c = Math.cos(Math.toRadians(bigPhi));
    double s = Math.sin(Math.toRadians(bigPhi));
    double c2 = Math.cos(Math.toRadians(phi2));
    double s2 = Math.sin(Math.toRadians(phi2));
    return new double[][] {
      {c1 * c2 - s1 * s2 * c, s1 * c2 + c1 * s2 * c, s2 * s},
      {-c1 * s2 - s1 * c2 * c, -s1 * s2 + c1 * c2 * c, c2 * s},
      {s1 * s, -c1 * s, c}};
  }

  int points() {
    return omega.length;
  }
}
