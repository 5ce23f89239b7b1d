package vantrel;

import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Arrays;
import java.util.Locale;

/**
 * The library's demonstration, the main class of the self-contained jar. With no
 * arguments it reports where the native library came from and whether the vector
 * paths can run, simulates a powder diffraction pattern and a pole-figure
 * measurement, computes them on both paths, writes two PNG pictures, and prints a
 * short table of speeds. {@code --help} lists the options.
 */
public final class Demo {
  private Demo() {}

  private static final String USAGE = String.join(System.lineSeparator(),
      "usage: java -jar JNIAltivec.jar [options]",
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
      "The library is loaded from -Dvantrel.jnialtivec.library=FILE when set, else from",
      "java.library.path, else from this jar (extracted into -Dvantrel.jnialtivec.tmpdir=DIR,",
      "default java.io.tmpdir).");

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
    System.exit(run(options, System.out));
  }

  static int run(Options o, PrintStream out) {
    out.println("JNIAltivec " + NativeLoader.VERSION + " on " + NativeLoader.platform());
    NativeLoader.Loaded loaded;
    try {
      loaded = NativeLoader.load();
    } catch (UnsatisfiedLinkError e) {
      out.println("the native library could not be loaded:");
      out.println(e.getMessage());
      return 1;
    }
    out.println("library      : " + loaded.location() + " (" + describe(loaded.origin()) + ")");
    boolean vector = JNIAltivec.IsAltiVecAvailable();
    out.println("vector unit  : " + (vector
        ? "found; the v paths compute " + (NativeVersion.vectorLanes() == 8
            ? "8 lanes at a time for the transcendental functions (AVX2), 4 for the rest"
            : "4 lanes at a time")
        : "not found; only the s paths run"));

    if (o.selfCheck) {
      return selfCheck(out, vector);
    }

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

  private static String describe(NativeLoader.Origin origin) {
    switch (origin) {
      case PROPERTY: return "named by -D" + NativeLoader.LIBRARY_PROPERTY;
      case LIBRARY_PATH: return "found on java.library.path";
      default: return "extracted from the jar";
    }
  }

  // -------------------------------------------------------------- self-check

  /** Checks the version and one division on each path; 0 when all is sound. */
  private static int selfCheck(PrintStream out, boolean vector) {
    out.println("version      : Java side and native side both " + NativeLoader.VERSION);
    NativeLoader.Loaded loaded = NativeLoader.loaded();
    if (loaded.origin() == NativeLoader.Origin.JAR) {
      out.println("mapped beside it: " + String.join(" ", mappedFrom(Paths.get(loaded.location()).getParent())));
    }
    float[] a = {1f, 2f, 3f, 4f, 5f, 6f, 7f};
    float[] b = {2f, 4f, 8f, 16f, 0f, -4f, 7f};
    float[] expected = {0.5f, 0.5f, 0.375f, 0.25f, Float.POSITIVE_INFINITY, -1.5f, 1f};
    float[] s = new float[a.length];
    JNIAltivec.sdivf(a, b, s);
    boolean ok = Arrays.equals(s, expected);
    out.println("sdivf        : " + (ok ? "correct" : "WRONG " + Arrays.toString(s)));
    if (vector) {
      float[] v = new float[a.length];
      JNIAltivec.vdivf(a, b, v);
      boolean vok = Arrays.equals(v, expected);
      out.println("vdivf        : " + (vok ? "correct" : "WRONG " + Arrays.toString(v)));
      ok &= vok;
    }
    out.println(ok ? "self-check passed" : "self-check FAILED");
    return ok ? 0 : 1;
  }

  /** The names of the files of {@code folder} mapped into this process (Linux). */
  private static java.util.List<String> mappedFrom(Path folder) {
    java.util.TreeSet<String> names = new java.util.TreeSet<>();
    try {
      for (String line : Files.readAllLines(Paths.get("/proc/self/maps"))) {
        int slash = line.indexOf('/');
        if (slash >= 0) {
          Path file = Paths.get(line.substring(slash));
          if (folder.equals(file.getParent())) {
            names.add(file.getFileName().toString());
          }
        }
      }
    } catch (IOException | RuntimeException e) {
      names.add("(unknown: " + e + ")");
    }
    return new java.util.ArrayList<>(names);
  }

  // ------------------------------------------------------------ the pattern

  private static boolean powderPattern(Options o, PrintStream out, boolean vector) {
    out.println("[1] Powder diffraction pattern (summed pseudo-Voigt profiles)");
    PowderPattern pattern = PowderPattern.simulate(o.points, o.peaks);
    out.printf(Locale.ROOT, "    %d points from %.0f to %.0f degrees 2-theta, %d peaks on a background%n",
        o.points, PowderPattern.TWO_THETA_MIN, PowderPattern.TWO_THETA_MAX, pattern.peaks());
    float[] v = null;
    float[] s = null;
    long vTime = 0;
    long sTime = 0;
    try {
      pattern.scalar(); // the first call also resolves the native method
      long t0 = System.nanoTime();
      s = pattern.scalar();
      sTime = System.nanoTime() - t0;
    } catch (UnsatisfiedLinkError e) {
      out.println("    s path (spseudovoigts): not available in this build");
    }
    if (vector) {
      try {
        pattern.vector();
        long t0 = System.nanoTime();
        v = pattern.vector();
        vTime = System.nanoTime() - t0;
      } catch (UnsatisfiedLinkError e) {
        out.println("    v path (vpseudovoigts): not available in this build");
      }
    }
    if (v == null && s == null) {
      out.println("    no picture: neither path is available in this build");
      return true;
    }
    float[] reference = pattern.reference();
    double peak = Plots.range(reference)[1];
    if (s != null) {
      out.printf(Locale.ROOT, "    s path: %.2f ms; largest deviation from a double-precision Java evaluation %.3g (%.2g of the tallest point)%n",
          sTime / 1e6, maxDiff(s, reference), maxDiff(s, reference) / peak);
    }
    if (v != null) {
      out.printf(Locale.ROOT, "    v path: %.2f ms; largest deviation from a double-precision Java evaluation %.3g (%.2g of the tallest point)%n",
          vTime / 1e6, maxDiff(v, reference), maxDiff(v, reference) / peak);
    }
    float[] shown = v != null ? v : s;
    float[] diff = null;
    String title = "Simulated powder pattern, " + pattern.peaks() + " peaks ("
        + (v != null ? "vector path" : "scalar path") + ")";
    String diffLabel = null;
    if (v != null && s != null) {
      diff = new float[v.length];
      for (int i = 0; i < v.length; i++) {
        diff[i] = v[i] - s[i];
      }
      diffLabel = "v path - s path";
      out.printf(Locale.ROOT, "    v path - s path: largest %.3g counts, %.2g of the tallest point%n",
          maxDiff(v, s), maxDiff(v, s) / peak);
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
    return true;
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
    float[][] v = vector ? angles(m, true, out) : null;
    float[][] s = angles(m, false, out);
    if (v == null && s == null) {
      out.println("    no picture: neither path is available in this build");
      return true;
    }
    for (float[][] r : new float[][][] {v, s}) {
      if (r == null) {
        continue;
      }
      // In the symmetric setting the pole lies at polar angle chi and azimuth phi.
      double polar = 0;
      double azimuth = 0;
      for (int j = 0; j < m.points(); j++) {
        polar = Math.max(polar, Math.abs(r[0][j] - m.nominalPolar[j]));
        if (m.nominalPolar[j] > 1) { // the azimuth of the centre is arbitrary
          double d = Math.abs(r[1][j] - m.nominalAzimuth[j]) % 360;
          azimuth = Math.max(azimuth, Math.min(d, 360 - d));
        }
      }
      out.printf(Locale.ROOT, "    %s path: polar angle within %.2g degrees of chi, azimuth within %.2g degrees of phi%n",
          r == v ? "v" : "s", polar, azimuth);
    }
    if (v != null && s != null) {
      double dp = 0;
      double da = 0;
      for (int j = 0; j < m.points(); j++) {
        dp = Math.max(dp, Math.abs(v[0][j] - s[0][j]));
        if (m.nominalPolar[j] > 1) {
          double d = Math.abs(v[1][j] - s[1][j]) % 360;
          da = Math.max(da, Math.min(d, 360 - d));
        }
      }
      out.printf(Locale.ROOT, "    v path - s path: polar angles within %.2g, azimuths within %.2g degrees%n", dp, da);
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
    return true;
  }

  /** Polar angles and azimuths of the measurement on one path, or null when missing. */
  private static float[][] angles(PoleFigure m, boolean vectorPath, PrintStream out) {
    float[] polar = m.omega.clone();
    float[] azimuth = m.chi.clone();
    try {
      int status = vectorPath
          ? JNIAltivec.vComputeTextureAngles(polar, azimuth, m.phi, m.eta, m.sampleAngles, PoleFigure.TWO_THETA)
          : JNIAltivec.sComputeTextureAngles(polar, azimuth, m.phi, m.eta, m.sampleAngles, PoleFigure.TWO_THETA);
      if (status != 0) {
        out.println("    " + (vectorPath ? "v" : "s") + " path refused the measurement (status " + status + ")");
        return null;
      }
    } catch (UnsatisfiedLinkError e) {
      out.println("    " + (vectorPath ? "v path (vComputeTextureAngles)" : "s path (sComputeTextureAngles)")
          + ": not available in this build");
      return null;
    }
    return new float[][] {polar, azimuth};
  }
}
