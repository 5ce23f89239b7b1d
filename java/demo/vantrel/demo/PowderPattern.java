package vantrel.demo;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Random;
import vantrel.JNIAltivec;

/**
 * A simulated powder diffraction pattern: the reflections of an orthorhombic crystal
 * in Cu K-alpha radiation, each a pseudo-Voigt peak whose width and Lorentzian
 * fraction grow with the angle, on a background with an amorphous hump.
 */
final class PowderPattern {
  static final double WAVELENGTH = 1.5406; // Cu K-alpha1, angstrom
  static final double TWO_THETA_MIN = 5;
  static final double TWO_THETA_MAX = 125;
  /** Each peak is evaluated over this many half widths on either side of its centre. */
  static final double REACH = 25;

  final float[] x;
  final float[] background;
  final int[] minindex;
  final int[] maxindex;
  final float[] intensity;
  final float[] eta;
  final float[] hwhm;
  final float[] position;

  private PowderPattern(float[] x, float[] background, List<float[]> peaks) {
    this.x = x;
    this.background = background;
    int n = peaks.size();
    minindex = new int[n];
    maxindex = new int[n];
    intensity = new float[n];
    eta = new float[n];
    hwhm = new float[n];
    position = new float[n];
    double step = (x[x.length - 1] - x[0]) / (x.length - 1);
    for (int p = 0; p < n; p++) {
      float[] peak = peaks.get(p);
      position[p] = peak[0];
      intensity[p] = peak[1];
      hwhm[p] = peak[2];
      eta[p] = peak[3];
      // The range, widened outwards to whole quads: the vector path computes whole
      // quads, so both paths then touch exactly the same points.
      int lo = (int) Math.floor((position[p] - REACH * hwhm[p] - x[0]) / step);
      int hi = (int) Math.ceil((position[p] + REACH * hwhm[p] - x[0]) / step) + 1;
      lo = Math.max(0, lo) & ~3;
      hi = Math.min(x.length, (hi + 3) & ~3);
      minindex[p] = lo;
      maxindex[p] = Math.max(lo, hi);
    }
  }

  /**
   * Simulates {@code points} points from 5 to 125 degrees 2-theta with {@code peaks}
   * reflections (the strongest of a cell sized to have a few more than that).
   */
  static PowderPattern simulate(int points, int peaks) {
    float[] x = new float[points];
    float[] background = new float[points];
    for (int i = 0; i < points; i++) {
      double t = TWO_THETA_MIN + (TWO_THETA_MAX - TWO_THETA_MIN) * i / (points - 1);
      x[i] = (float) t;
      background[i] = (float) (60 + 900 / t + 140 * Math.exp(-Math.pow((t - 24) / 7.5, 2)));
    }

    // A cell whose volume gives about 1.4 * peaks reflections up to the largest angle:
    // the reciprocal lattice has one point per 1/V, an octant of the sphere of radius
    // 2 sin(theta_max) / lambda holds the distinct reflections.
    double sMax = 2 * Math.sin(Math.toRadians(TWO_THETA_MAX / 2)) / WAVELENGTH;
    double volume = 1.4 * Math.max(peaks, 1) * 8 / (4.0 / 3 * Math.PI * Math.pow(sMax, 3));
    double edge = Math.cbrt(volume / (1.17 * 0.94 * 0.91));
    double a = 1.17 * edge;
    double b = 0.94 * edge;
    double c = 0.91 * edge;

    Random random = new Random(20240611L);
    List<float[]> all = new ArrayList<>();
    int hMax = (int) Math.ceil(a * sMax);
    int kMax = (int) Math.ceil(b * sMax);
    int lMax = (int) Math.ceil(c * sMax);
    for (int h = 0; h <= hMax; h++) {
      for (int k = 0; k <= kMax; k++) {
        for (int l = 0; l <= lMax; l++) {
          double structure = random.nextDouble(); // drawn for every index: a fixed |F|^2
          if (h + k + l == 0) {
            continue;
          }
          double s = Math.sqrt(h * h / (a * a) + k * k / (b * b) + l * l / (c * c)); // 1/d
          double sinTheta = s * WAVELENGTH / 2;
          if (sinTheta >= 1) {
            continue;
          }
          double theta = Math.asin(sinTheta);
          double twoTheta = Math.toDegrees(2 * theta);
          if (twoTheta < TWO_THETA_MIN + 1 || twoTheta > TWO_THETA_MAX - 1) {
            continue;
          }
          int multiplicity = (h > 0 ? 2 : 1) * (k > 0 ? 2 : 1) * (l > 0 ? 2 : 1);
          double f2 = 0.05 + Math.pow(structure, 3);
          double lorentzPolarisation = (1 + Math.pow(Math.cos(2 * theta), 2))
              / (sinTheta * sinTheta * Math.cos(theta));
          double debyeWaller = Math.exp(-2 * 1.2 * (s * s / 4));
          double area = 0.02 * multiplicity * f2 * lorentzPolarisation * debyeWaller;
          double tan = Math.tan(theta);
          double fwhm = Math.sqrt(0.012 * tan * tan - 0.004 * tan + 0.007); // degrees
          double lorentzian = Math.min(1, 0.25 + 0.005 * twoTheta);
          all.add(new float[] {(float) twoTheta, (float) area, (float) (fwhm / 2), (float) lorentzian});
        }
      }
    }
    all.sort(Comparator.comparingDouble((float[] p) -> -p[1]));
    List<float[]> kept = new ArrayList<>(all.subList(0, Math.min(peaks, all.size())));
    kept.sort(Comparator.comparingDouble((float[] p) -> p[0]));
    // scale the strongest peak's height to about 20000 counts
    double tallest = 0;
    for (float[] p : kept) {
      tallest = Math.max(tallest, p[1] / (Math.PI * p[2]));
    }
    for (float[] p : kept) {
      p[1] = (float) (p[1] * 20000 / tallest);
    }
    return new PowderPattern(x, background, kept);
  }

  int peaks() {
    return position.length;
  }

  /** The positions of the peaks, for marks under the plot. */
  double[] positions() {
    double[] p = new double[position.length];
    for (int i = 0; i < p.length; i++) {
      p[i] = position[i];
    }
    return p;
  }

  /** Background plus all peaks on the vector path. */
  float[] vector() {
    float[] f = Arrays.copyOf(background, background.length);
    int status = JNIAltivec.vpseudovoigts(x, f, minindex, maxindex, intensity, eta, hwhm, position);
    if (status != 0) {
      throw new IllegalStateException("vpseudovoigts refused the pattern (status " + status + ")");
    }
    return f;
  }

  /** Background plus all peaks on the scalar path. */
  float[] scalar() {
    float[] f = Arrays.copyOf(background, background.length);
    int status = JNIAltivec.spseudovoigts(x, f, minindex, maxindex, intensity, eta, hwhm, position);
    if (status != 0) {
      throw new IllegalStateException("spseudovoigts refused the pattern (status " + status + ")");
    }
    return f;
  }

  /**
   * Background plus all peaks in plain Java double precision, with the library's
   * formula: {@code dgx 2^(-t^2) + dcx / (1 + t^2)} over the same ranges.
   */
  float[] reference() {
    float[] f = Arrays.copyOf(background, background.length);
    for (int p = 0; p < position.length; p++) {
      double w = hwhm[p];
      double dgx = intensity[p] * (1 - eta[p]) * Math.sqrt(Math.log(2) / Math.PI) / w;
      double dcx = intensity[p] * eta[p] / (Math.PI * w);
      for (int i = minindex[p]; i < maxindex[p]; i++) {
        double t = (position[p] - x[i]) / w;
        f[i] += (float) (dgx * Math.pow(2, -t * t) + dcx / (1 + t * t));
      }
    }
    return f;
  }
}
