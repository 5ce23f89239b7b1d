package vantrel.bench;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Random;
import java.util.zip.CRC32;
import vantrel.JNIAltivec;

/**
 * Timing of the two geometry workloads of the library, each contender in the same
 * JVM, interleaved round by round so that their ratios are measured side by side:
 *
 * <ul>
 *   <li>summed profiles: 1,000 pseudo-Voigt peaks added to a pattern of 10,000 points,
 *       each peak over +-15 half widths around its position ({@code vpseudovoigts},
 *       {@code spseudovoigts}, and a plain Java loop of the scalar path's formulas);
 *   <li>texture angles on 1 Mi points ({@code vComputeTextureAngles},
 *       {@code sComputeTextureAngles}, and a plain Java loop of the scalar path's
 *       formulas with {@code java.lang.Math} in double where they use double).
 * </ul>
 *
 * <p>Arguments: {@code profiles}, {@code texture} or nothing for both; {@code --rounds N}.
 * Prints per contender the median and the minimum over the rounds, in ns per point
 * (profiles: per peak-point pair evaluated), and the mismatches of the plain Java loop
 * against the scalar path (the same formulas, so normally none or a handful where
 * java.lang.Math and the C library round a double differently), and a CRC-32 of each
 * native path's results, so that two builds of the library can be compared.
 */
public final class GeometryBench {

  /** One contender: restores its inputs untimed, then runs the timed call. */
  interface Contender {
    String name();

    void reset();

    void run();
  }

  static Contender contender(String name, Runnable reset, Runnable run) {
    return new Contender() {
      public String name() {
        return name;
      }

      public void reset() {
        reset.run();
      }

      public void run() {
        run.run();
      }
    };
  }

  // ------------------------------------------------------------ summed profiles

  static final float LN2F = (float) -0.69314718056;
  static final double LN2 = -0.69314718056;
  static final double SQRTLN2PI = 0.46971863935;
  static final double PI = 3.14159265359;
  static final double DEGTOPI = 0.01745329251994444;
  static final double PITODEG = 180.0 / PI;

  static final class Pattern {
    final int points = 10_000;
    final int peaks = 1_000;
    final float[] x = new float[points];
    final float[] f = new float[points];
    final int[] lo = new int[peaks];
    final int[] hi = new int[peaks];
    final float[] intensity = new float[peaks];
    final float[] eta = new float[peaks];
    final float[] hwhm = new float[peaks];
    final float[] position = new float[peaks];
    long pairs;

    Pattern() {
      Random rng = new Random(42);
      final float step = 0.01f;
      for (int i = 0; i < points; ++i) x[i] = i * step;
      for (int p = 0; p < peaks; ++p) {
        hwhm[p] = 0.03f + 0.05f * rng.nextFloat();
        position[p] = 2.0f + 96.0f * rng.nextFloat();
        intensity[p] = 1.0f + 99.0f * rng.nextFloat();
        eta[p] = rng.nextFloat();
        lo[p] = Math.max(0, (int) Math.floor((position[p] - 15 * hwhm[p]) / step));
        hi[p] = Math.min(points, (int) Math.ceil((position[p] + 15 * hwhm[p]) / step) + 1);
        pairs += hi[p] - lo[p];
      }
    }
  }

  /** The scalar path's formulas in Java: heights in double, t^2 in float, exp in double. */
  static void javaProfiles(Pattern s) {
    for (int p = 0; p < s.peaks; ++p) {
      final float in = s.intensity[p], e = s.eta[p], w = s.hwhm[p], c = s.position[p];
      final float dgx = (float) ((double) in * (1.0 - (double) e) * SQRTLN2PI / (double) w);
      final float dcx = (float) ((double) (in * e) / (PI * (double) w));
      for (int i = s.lo[p]; i < s.hi[p]; ++i) {
        final float t = (c - s.x[i]) / w;
        final float t2 = t * t;
        if ((double) t2 > 1e30) continue;
        final float l = dcx / (t2 + 1.0f);
        if ((double) t2 > 30.0) {
          s.f[i] += l;
        } else {
          final float g = (float) Math.exp(LN2 * (double) t2);
          s.f[i] += dgx * g + l;
        }
      }
    }
  }

  static List<Contender> profileContenders(Pattern s) {
    Runnable reset = () -> Arrays.fill(s.f, 0.0f);
    List<Contender> list = new ArrayList<>();
    list.add(contender("vpseudovoigts", reset,
        () -> JNIAltivec.vpseudovoigts(s.x, s.f, s.lo, s.hi, s.intensity, s.eta, s.hwhm, s.position)));
    list.add(contender("spseudovoigts", reset,
        () -> JNIAltivec.spseudovoigts(s.x, s.f, s.lo, s.hi, s.intensity, s.eta, s.hwhm, s.position)));
    list.add(contender("java loop", reset, () -> javaProfiles(s)));
    return list;
  }

  // ------------------------------------------------------------- texture angles

  static final class Points {
    final int n = 1 << 20;
    final float[] omega0 = new float[n], chi0 = new float[n], phi = new float[n], eta = new float[n];
    final float[] omega = new float[n], chi = new float[n];
    final float[] sample = {12.5f, -7.25f, 3.0f};
    final float position = 47.5f;

    Points() {
      Random rng = new Random(7);
      for (int j = 0; j < n; ++j) {
        omega0[j] = (float) (rng.nextDouble() * 2 * Math.PI - Math.PI);
        chi0[j] = (float) (rng.nextDouble() * Math.PI - Math.PI / 2);
        phi[j] = (float) (rng.nextDouble() * 2 * Math.PI);
        eta[j] = (float) (rng.nextDouble() * 2 * Math.PI);
      }
    }

    void reset() {
      System.arraycopy(omega0, 0, omega, 0, n);
      System.arraycopy(chi0, 0, chi, 0, n);
    }
  }

  static float rad(float degrees) {
    return (float) ((double) degrees * DEGTOPI);
  }

  static float fsin(float x) {
    return (float) Math.sin(x);
  }

  static float fcos(float x) {
    return (float) Math.cos(x);
  }

  /** The scalar path's formulas in Java: trigonometry in double, the rest in float. */
  static void javaTexture(float[] omega, float[] chi, float[] phi, float[] eta, float[] sample,
      float position) {
    final float theta = rad(position * 0.5f);
    final float ws = rad(sample[0]), xs = rad(sample[1]), offset = rad(sample[2]);
    final float sT = fsin(theta), cT = fcos(theta);
    final float sOS = fsin(ws), cOS = fcos(ws), sCS = fsin(xs), cCS = fcos(xs);
    final int n = omega.length;
    for (int j = 0; j < n; ++j) {
      final float w = omega[j] + offset;
      final float sO = fsin(w), cO = fcos(w), sP = fsin(phi[j]), cP = fcos(phi[j]);
      final float sC = fsin(chi[j]), cC = fcos(chi[j]), sE = fsin(eta[j]), cE = fcos(eta[j]);
      final float c1 = cOS * cP, cs1 = cOS * sP, s2 = sOS * cP, c2 = cCS * cC, c3 = cCS * sC;
      final float s1 = cCS * sP;
      final float k1 = c1 * sCS + sOS * sP;
      final float k2 = cOS * c2 - k1 * sC;
      final float k3 = cs1 * sCS - s2;
      final float k4 = k1 * cC + cOS * c3;
      final float k5 = s2 * sCS - cs1;
      final float k6 = sOS * c2 - k5 * sC;
      final float k7 = (sOS * sP) * sCS + c1;
      final float k8 = k5 * cC + sOS * c3;
      final float k9 = -(c3 * cP + sCS * cC);
      final float k10 = s1 * sO + k9 * cO;
      final float k11 = c2 * cP - sCS * sC;
      float m13 = (k11 * sE + k10 * cE) * cT - (s1 * cO - k9 * sO) * sT;
      float m23 = (k8 * sE + (k7 * sO + k6 * cO) * cE) * cT - (k7 * cO - k6 * sO) * sT;
      float cosPsi = (k4 * sE + (k3 * sO + k2 * cO) * cE) * cT - (k3 * cO - k2 * sO) * sT;
      if (cosPsi > 1.0f) cosPsi = 1.0f;
      if (cosPsi < -1.0f) cosPsi = -1.0f;
      float polar = (float) (Math.acos(cosPsi) * PITODEG);
      if (Math.abs((double) m23) < 1e-9) m23 = 0.0f;
      float azimuth;
      if (Math.abs((double) m13) < 1e-9) {
        azimuth = m23 >= 0.0f ? 90.0f : -90.0f;
      } else if (m23 == 0.0f) {
        azimuth = m13 > 0.0f ? 180.0f : 0.0f;
      } else {
        final float a = (float) (Math.atan(m23 / m13) * PITODEG);
        azimuth = m13 > 0.0f ? 180.0f - a : -a;
      }
      if (polar > 90.0f) {
        polar = 180.0f - polar;
        azimuth = azimuth + 180.0f;
      }
      if (azimuth > 360.0f) azimuth -= 360.0f;
      if (azimuth < 0.0f) azimuth += 360.0f;
      omega[j] = polar;
      chi[j] = azimuth;
    }
  }

  static List<Contender> textureContenders(Points s) {
    List<Contender> list = new ArrayList<>();
    list.add(contender("vComputeTextureAngles", s::reset,
        () -> JNIAltivec.vComputeTextureAngles(s.omega, s.chi, s.phi, s.eta, s.sample, s.position)));
    list.add(contender("sComputeTextureAngles", s::reset,
        () -> JNIAltivec.sComputeTextureAngles(s.omega, s.chi, s.phi, s.eta, s.sample, s.position)));
    list.add(contender("java loop", s::reset,
        () -> javaTexture(s.omega, s.chi, s.phi, s.eta, s.sample, s.position)));
    return list;
  }

  // ------------------------------------------------------------------ harness

  static double median(double[] v) {
    double[] c = v.clone();
    Arrays.sort(c);
    return c.length % 2 == 1 ? c[c.length / 2] : 0.5 * (c[c.length / 2 - 1] + c[c.length / 2]);
  }

  static double[] timeOnce(Contender c, int calls) {
    double[] ns = new double[calls];
    for (int k = 0; k < calls; ++k) {
      c.reset();
      long t0 = System.nanoTime();
      c.run();
      ns[k] = System.nanoTime() - t0;
    }
    return ns;
  }

  /**
   * Warms every contender up until its median call time over a window changes by less
   * than 2 % (at least minWarm calls, at most 20 windows), then runs the rounds: in
   * each round every contender, in an order rotated from round to round, makes
   * {@code calls} timed calls; a round's figure for a contender is its median call.
   */
  static void measure(String workload, List<Contender> cs, double perCall, int calls, int rounds,
      int minWarm) {
    for (Contender c : cs) {
      double last = Double.MAX_VALUE;
      for (int w = 0; w < 20; ++w) {
        double m = median(timeOnce(c, Math.max(minWarm / 4, 3)));
        if (w >= 4 && Math.abs(m - last) < 0.02 * last) break;
        last = m;
      }
    }
    int k = cs.size();
    double[][] figure = new double[k][rounds];
    for (int r = 0; r < rounds; ++r) {
      for (int q = 0; q < k; ++q) {
        int i = (q + r) % k;
        figure[i][r] = median(timeOnce(cs.get(i), calls)) / perCall;
      }
    }
    System.out.printf("%s (%d rounds of %d calls; ns per point)%n", workload, rounds, calls);
    System.out.printf("  %-24s %10s %10s %10s%n", "contender", "median", "min", "vs java");
    double java = median(figure[k - 1]);
    for (int i = 0; i < k; ++i) {
      double med = median(figure[i]);
      double min = Arrays.stream(figure[i]).min().getAsDouble();
      System.out.printf("  %-24s %10.2f %10.2f %9.2fx%n", cs.get(i).name(), med, min, java / med);
    }
  }

  /** CRC-32 of the raw bits of the arrays: equal digests from two builds, equal results. */
  static String digest(float[]... arrays) {
    CRC32 crc = new CRC32();
    for (float[] a : arrays) {
      for (float v : a) {
        int b = Float.floatToRawIntBits(v);
        crc.update(new byte[] {(byte) b, (byte) (b >> 8), (byte) (b >> 16), (byte) (b >> 24)});
      }
    }
    return String.format("%08x", crc.getValue());
  }

  static int mismatches(float[] a, float[] b) {
    int m = 0;
    for (int i = 0; i < a.length; ++i) {
      if (Float.floatToIntBits(a[i]) != Float.floatToIntBits(b[i])) ++m;
    }
    return m;
  }

  public static void main(String[] args) {
    boolean profiles = true, texture = true;
    int rounds = 9;
    for (int i = 0; i < args.length; ++i) {
      switch (args[i]) {
        case "profiles" -> texture = false;
        case "texture" -> profiles = false;
        case "--rounds" -> rounds = Integer.parseInt(args[++i]);
        default -> throw new IllegalArgumentException("unknown argument " + args[i]);
      }
    }
    if (profiles) {
      Pattern s = new Pattern();
      List<Contender> cs = profileContenders(s);
      measure(String.format("summed profiles: %d points, %d peaks, %d peak-point pairs", s.points,
          s.peaks, s.pairs), cs, s.pairs, 15, rounds, 40);
      cs.get(0).reset();
      cs.get(0).run();
      String vector = digest(s.f);
      cs.get(1).reset();
      cs.get(1).run();
      float[] native_ = s.f.clone();
      cs.get(2).reset();
      cs.get(2).run();
      System.out.printf("  java loop vs spseudovoigts: %d of %d points differ%n",
          mismatches(native_, s.f), s.points);
      System.out.printf("  result digests: vpseudovoigts %s, spseudovoigts %s%n", vector,
          digest(native_));
    }
    if (texture) {
      Points s = new Points();
      List<Contender> cs = textureContenders(s);
      measure(String.format("texture angles: %d points", s.n), cs, s.n, 3, rounds, 4);
      cs.get(0).reset();
      cs.get(0).run();
      String vector = digest(s.omega, s.chi);
      cs.get(1).reset();
      cs.get(1).run();
      float[] o = s.omega.clone(), c = s.chi.clone();
      cs.get(2).reset();
      cs.get(2).run();
      System.out.printf("  java loop vs sComputeTextureAngles: %d polar, %d azimuth of %d differ%n",
          mismatches(o, s.omega), mismatches(c, s.chi), s.n);
      System.out.printf("  result digests: vComputeTextureAngles %s, sComputeTextureAngles %s%n",
          vector, digest(o, c));
    }
  }
}
