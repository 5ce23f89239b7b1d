package vantrel.demo;

import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Locale;
import vantrel.JNIAltivec;
import vantrel.NativeLoader;

/**
 * The library's demonstration, the main class of the demonstration's jar, which
 * finds {@code JNIAltivec.jar} beside itself. With no arguments it checks the library
 * ({@link NativeLoader#selfCheck}), simulates a powder diffraction pattern and a pole-figure
 * measurement, computes them on both paths, writes two PNG pictures, and prints a
 * short table of speeds. {@code --help} lists the options.
 */
public final class Demo {
  private Demo() {}

  /**
   * How far a summed pattern may lie from the double-precision Java evaluation, and
   * the two paths from each other, as a fraction of the pattern's tallest point.
   */
  static final double PATTERN_BOUND = 1e-6;

  /**
   * How far a polar angle or azimuth may lie from the nominal pole, and the two paths
   * from each other, in degrees (near the centre a rounding of the polar angle's cosine
   * moves the angle by up to about 0.03 degrees).
   */
  static final double ANGLE_BOUND = 0.05;

  private static final String USAGE = String.join(System.lineSeparator(),
      "usage: java -jar JNIAltivec-demo.jar [options]",
      "",
      "Demonstrates the JNIAltivec library on a simulated powder diffraction pattern and a",
      "simulated pole figure (PNG pictures), and times a few kernels.",
      "",
      "options:",
      "  --out DIR           folder for the pictures (default: jnialtivec-demo)",
      "  --points N          points of the diffraction pattern (default: 12000)",
      "  --peaks N           peaks of the diffraction pattern (default: 300)",
      "  --pole-step DEG     grid step of the pole-figure measurement in chi and phi (default: 2)",
      "  --width W           width of the pattern picture in pixels (default: 1400)",
      "  --height H          height of the pattern picture in pixels (default: 800)",
      "  --pole-size S       side of the pole-figure picture in pixels (default: 800)",
      "  --bench-n N         array length of the speed table (default: 65536; 0 skips it)",
      "  --self-check        only load the library, check it and report; exit status 0 when sound",
      "  --help              this text",
      "",
      "The exit status is 0 when both paths agree with the double-precision Java evaluation",
      "and with each other within the bounds: the pattern within 1e-6 of its tallest point,",
      "the pole-figure angles within 0.05 degrees.",
      "",
      "The library is loaded from -Dvantrel.jnialtivec.library=FILE when set, else from",
      "JNIAltivec.jar (extracted into -Dvantrel.jnialtivec.tmpdir=DIR, default java.io.tmpdir),",
      "else from java.library.path (first with -Dvantrel.jnialtivec.use.system.library=true).");

  /** The options of one run. */
  static final class Options {
    Path out = Paths.get("jnialtivec-demo");
    int points = 12000;
    int peaks = 300;
    double poleStep = 2;
    int width = 1400;
    int height = 800;
    int poleSize = 800;
    int benchN = 65536;
    boolean selfCheck;
    boolean help;
    /** Largest deviation of a pattern, as a fraction of its tallest point. */
    double patternBound = PATTERN_BOUND;
    /** Largest deviation of a polar angle or an azimuth, in degrees. */
    double angleBound = ANGLE_BOUND;

    static Options parse(String[] args) {
      Options o = new Options();
      for (int i = 0; i < args.length; i++) {
        String a = args[i];
        switch (a) {
          case "--help": case "-h": o.help = true; break;
          case "--self-check": o.selfCheck = true; break;
          case "--out": o.out = Paths.get(value(args, ++i, a)); break;
          case "--points": o.points = integer(args, ++i, a, 16, 50_000_000); break;
          case "--peaks": o.peaks = integer(args, ++i, a, 1, 100_000); break;
          case "--pole-step": o.poleStep = number(args, ++i, a, 0.1, 30); break;
          case "--width": o.width = integer(args, ++i, a, 300, 10_000); break;
          case "--height": o.height = integer(args, ++i, a, 200, 10_000); break;
          case "--pole-size": o.poleSize = integer(args, ++i, a, 200, 10_000); break;
          case "--bench-n": o.benchN = integer(args, ++i, a, 0, 100_000_000); break;
          default: throw new IllegalArgumentException("unknown option " + a);
        }
      }
      return o;
    }

    private static String value(String[] args, int i, String option) {
      if (i >= args.length) {
        throw new IllegalArgumentException(option + " needs a value");
      }
      return args[i];
    }

    private static int integer(String[] args, int i, String option, int lo, int hi) {
      return (int) number(args, i, option, lo, hi);
    }

    private static double number(String[] args, int i, String option, double lo, double hi) {
      String v = value(args, i, option);
      double d;
      try {
        d = Double.parseDouble(v);
      } catch (NumberFormatException e) {
        throw new IllegalArgumentException(option + " needs a number, not " + v);
      }
      if (!(d >= lo && d <= hi)) {
        throw new IllegalArgumentException(option + " must lie between " + lo + " and " + hi);
      }
      return d;
    }
  }

  /**
   * Runs the demonstration; see {@code --help}.
   *
   * @param args options
   */
  public static void main(String[] args) {
    System.setProperty("java.awt.headless", "true");
    Options options;
    try {
      options = Options.parse(args);
    } catch (IllegalArgumentException e) {
      System.err.println(e.getMessage());
      System.err.println(USAGE);
      System.exit(2);
      return;
    }
    if (options.help) {
      System.out.println(USAGE);
      return;
    }
    int status;
    try {
      status = run(options, System.out);
    } catch (NoClassDefFoundError e) {
      if (!String.valueOf(e.getMessage()).startsWith("vantrel/")) {
        throw e;
      }
      System.err.println("the library's classes are missing (" + e.getMessage() + "): put JNIAltivec.jar"
          + " beside JNIAltivec-demo.jar, which finds it there, or on the class path");
      status = 1;
    }
    System.exit(status);
  }

  static int run(Options o, PrintStream out) {
    if (!NativeLoader.selfCheck(out)) {
      return 1;
    }
    if (o.selfCheck) {
      return 0;
    }
    boolean vector = JNIAltivec.IsAltiVecAvailable();

    try {
      Files.createDirectories(o.out);
    } catch (IOException e) {
      out.println("cannot create the output folder " + o.out + ": " + e);
      return 1;
    }
    out.println("output folder: " + o.out.toAbsolutePath());
    out.println();
    boolean ok = powderPattern(o, out, vector);
    out.println();
    ok &= poleFigure(o, out, vector);
    out.println();
    if (o.benchN > 0) {
      out.println("[3] Speed");
      SpeedTable.run(out, o.benchN, vector, 400_000_000L);
    }
    return ok ? 0 : 1;
  }

  // ------------------------------------------------------------ the pattern

  private static boolean powderPattern(Options o, PrintStream out, boolean vector) {
    out.println("[1] Powder diffraction pattern (summed pseudo-Voigt profiles)");
    PowderPattern pattern = PowderPattern.simulate(o.points, o.peaks);
    out.printf(Locale.ROOT, "    %d points from %.0f to %.0f degrees 2-theta, %d peaks on a background%n",
        o.points, PowderPattern.TWO_THETA_MIN, PowderPattern.TWO_THETA_MAX, pattern.peaks());
    float[] reference = pattern.reference();
    double peak = Plots.range(reference)[1];
    pattern.scalar(); // the first call also resolves the native method
    long t0 = System.nanoTime();
    float[] s = pattern.scalar();
    long sTime = System.nanoTime() - t0;
    out.printf(Locale.ROOT, "    s path: %.2f ms%n", sTime / 1e6);
    boolean ok = within(out, "s path - double-precision Java evaluation, of the tallest point",
        maxDiff(s, reference) / peak, o.patternBound);
    float[] v = null;
    if (vector) {
      pattern.vector();
      t0 = System.nanoTime();
      v = pattern.vector();
      long vTime = System.nanoTime() - t0;
      out.printf(Locale.ROOT, "    v path: %.2f ms%n", vTime / 1e6);
      ok &= within(out, "v path - double-precision Java evaluation, of the tallest point",
          maxDiff(v, reference) / peak, o.patternBound);
      ok &= within(out, "v path - s path, of the tallest point", maxDiff(v, s) / peak, o.patternBound);
    }
    float[] shown = v != null ? v : s;
    float[] diff = null;
    String title = "Simulated powder pattern, " + pattern.peaks() + " peaks ("
        + (v != null ? "vector path" : "scalar path") + ")";
    String diffLabel = null;
    if (v != null) {
      diff = new float[v.length];
      for (int i = 0; i < v.length; i++) {
        diff[i] = v[i] - s[i];
      }
      diffLabel = "v path - s path";
    }
    Path file = o.out.resolve("powder-pattern.png");
    try {
      Plots.write(Plots.pattern(o.width, o.height, title, "2\u03b8 (degrees)", "intensity (counts)",
          pattern.x, shown, diff, diffLabel, pattern.positions()), file);
    } catch (IOException e) {
      out.println("    cannot write " + file + ": " + e);
      return false;
    }
    out.println("    wrote " + file);
    return ok;
  }

  /** Prints a deviation beside its bound; whether it lies within. */
  private static boolean within(PrintStream out, String what, double deviation, double bound) {
    boolean ok = deviation <= bound;
    out.printf(Locale.ROOT, "    %s: %.2g, %s the bound %.2g%n", what, deviation, ok ? "within" : "BEYOND", bound);
    return ok;
  }

  private static double maxDiff(float[] a, float[] b) {
    double m = 0;
    for (int i = 0; i < a.length; i++) {
      m = Math.max(m, Math.abs((double) a[i] - b[i]));
    }
    return m;
  }

  // -------------------------------------------------------- the pole figure

  private static boolean poleFigure(Options o, PrintStream out, boolean vector) {
    out.println("[2] Pole figure (texture angles)");
    PoleFigure m = PoleFigure.simulate(o.poleStep);
    out.printf(Locale.ROOT, "    {111} at 2-theta %.2f degrees; %d points: chi 0..90 and phi 0..360 in steps of %s degrees%n",
        PoleFigure.TWO_THETA, m.points(), Plots.format(o.poleStep, 0.1));
    float[][] s = angles(m, false, out);
    float[][] v = vector ? angles(m, true, out) : null;
    if (s == null || (vector && v == null)) {
      return false;
    }
    // In the symmetric setting the pole lies at polar angle chi and azimuth phi.
    float[][] nominal = {m.nominalPolar, m.nominalAzimuth};
    boolean ok = within(out, "s path - chi and phi, degrees", angleDeviation(s, nominal, m), o.angleBound);
    if (v != null) {
      ok &= within(out, "v path - chi and phi, degrees", angleDeviation(v, nominal, m), o.angleBound);
      ok &= within(out, "v path - s path, degrees", angleDeviation(v, s, m), o.angleBound);
    }
    float[][] shown = v != null ? v : s;
    Path file = o.out.resolve("pole-figure.png");
    try {
      Plots.write(Plots.poleFigure(o.poleSize, "{111} pole figure, simulated rolling texture ("
          + (v != null ? "vector path" : "scalar path") + ")", shown[0], shown[1], m.intensity,
          o.poleStep, "m.r.d."), file);
    } catch (IOException e) {
      out.println("    cannot write " + file + ": " + e);
      return false;
    }
    out.println("    wrote " + file);
    return ok;
  }

  /**
   * The largest difference of polar angles and of azimuths (round the circle) between
   * two results; the azimuth of a point within a degree of the centre is arbitrary and
   * left out.
   */
  private static double angleDeviation(float[][] a, float[][] b, PoleFigure m) {
    double d = 0;
    for (int j = 0; j < m.points(); j++) {
      d = Math.max(d, Math.abs(a[0][j] - b[0][j]));
      if (m.nominalPolar[j] > 1) {
        double az = Math.abs(a[1][j] - b[1][j]) % 360;
        d = Math.max(d, Math.min(az, 360 - az));
      }
    }
    return d;
  }

  /** Polar angles and azimuths of the measurement on one path, or null when refused. */
  private static float[][] angles(PoleFigure m, boolean vectorPath, PrintStream out) {
    float[] polar = m.omega.clone();
    float[] azimuth = m.chi.clone();
    int status = vectorPath
        ? JNIAltivec.vComputeTextureAngles(polar, azimuth, m.phi, m.eta, m.sampleAngles, PoleFigure.TWO_THETA)
        : JNIAltivec.sComputeTextureAngles(polar, azimuth, m.phi, m.eta, m.sampleAngles, PoleFigure.TWO_THETA);
    if (status != 0) {
      out.println("    " + (vectorPath ? "v" : "s") + " path refused the measurement (status " + status + ")");
      return null;
    }
    return new float[][] {polar, azimuth};
  }
}
