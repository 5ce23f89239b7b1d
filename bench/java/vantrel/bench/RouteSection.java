package vantrel.bench;

import java.io.IOException;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;

/**
 * The "Routes" section of the benchmark: FloatMath on the route of each JDK (JNI on JDK 17,
 * critical downcalls on JDK 25), beside the bare call of each route measured in the same JVM,
 * and the Java peers ({@link RouteCalls}), at 16, 1 Ki, 64 Ki and 16 Mi elements.
 */
final class RouteSection {
  private RouteSection() {}

  static final int[] SIZES = {16, 1 << 10, 1 << 16, 1 << 24};
  static final String[] FUNCTIONS = {"sqrt", "div", "exp"};

  static String run(boolean quick) throws IOException, InterruptedException {
    List<Main.Jvm> jvms = new ArrayList<>();
    jvms.add(Main.Jvm.standard());
    Main.Jvm jdk25 = new Main.Jvm("jdk25", Main.JDK25.resolve("bin/java"),
        List.of("--enable-native-access=ALL-UNNAMED"), "", false);
    if (Files.isExecutable(jdk25.java())) jvms.add(jdk25);
    String loadBefore = Main.loadAverage();
    Map<String, Main.Result> results = new LinkedHashMap<>();
    for (int n : SIZES) {
      for (Main.Jvm jvm : jvms) {
        long t0 = System.nanoTime();
        Main.Result r = Main.runWorkload("routes", n, quick, false, jvm);
        results.put(jvm.key() + " " + n, r);
        System.out.printf(Locale.ROOT, "%5.1f s routes %d on %s%n", (System.nanoTime() - t0) / 1e9, n,
            jvm.key().isEmpty() ? "JDK 17" : jvm.key());
      }
    }
    String machine = "CPU: " + Markdown.cpu() + "; JDK 17 " + System.getProperty("java.runtime.version")
        + (jvms.size() > 1 ? ", JDK 25 " + Main.jdk25Version() : "") + "; load average before / after: "
        + loadBefore + " / " + Main.loadAverage() + " (the machine is shared: each size runs on JDK 17, "
        + "then on JDK 25)";
    return render(results, jvms.size() > 1, machine);
  }

  static String cell(Main.Result r, String contender) {
    Main.Row row = r == null ? null : r.row(contender);
    if (row == null) return "–";
    return String.format(Locale.ROOT, "%.1f (%.1f)", row.median(), row.min());
  }

  static double median(Main.Result r, String contender) {
    Main.Row row = r == null ? null : r.row(contender);
    return row == null ? Double.NaN : row.median();
  }

  static String render(Map<String, Main.Result> results, boolean withJdk25, String machine) {
    StringBuilder b = new StringBuilder("## Routes: JNI on JDK 17, critical downcalls on JDK 25\n\n");
    b.append(machine).append(".\n\n");
    b.append("FloatMath (`fm-...`: arrays, as windows of all n elements) on the route of each JDK, the bare "
        + "call of each route in the same JVM (`jni2`: two arrays by critical access, computing nothing; "
        + "`ffm2` and `ffm3`: two and three heap segments through a critical downcall to a function that "
        + "does nothing, JDK 22 and later, the shapes of the unary and the binary calls), the raw layer's `vsqrtf` (always JNI), and the Java peers (`java`: the plain loop; "
        + "`vecP`: the Vector API's preferred species). Cells: nanoseconds per call, median (minimum) over "
        + "the rounds; the full budgets of the whole-call workloads. Workload `routes` (RouteCalls).\n\n");
    for (int n : SIZES) {
      Main.Result r17 = results.get(" " + n);
      Main.Result r25 = results.get("jdk25 " + n);
      b.append(String.format(Locale.ROOT, "**n = %s**%n%n", n >= 1 << 20 ? (n >> 20) + " Mi"
          : n >= 1 << 10 ? (n >> 10) + " Ki" : Integer.toString(n)));
      b.append(withJdk25 ? "| contender | JDK 17 | JDK 25 |\n|---|---:|---:|\n" : "| contender | JDK 17 |\n|---|---:|\n");
      List<String> names = new ArrayList<>();
      for (Main.Result r : new Main.Result[] {r17, r25}) {
        if (r == null) continue;
        for (String c : r.rows.keySet()) if (!names.contains(c)) names.add(c);
      }
      for (String c : names) {
        b.append("| `").append(c).append("` | ").append(cell(r17, c));
        if (withJdk25) b.append(" | ").append(cell(r25, c));
        b.append(" |\n");
      }
      b.append('\n');
      if (n == 16) {
        b.append(String.format(Locale.ROOT, "- FloatMath's square root over the floor of its route (median of the "
            + "per-round differences): JDK 17 `fm-sqrt` − `jni2` %.1f ns", r17 == null ? Double.NaN
            : r17.difference("fm-sqrt", "jni2")));
        if (withJdk25 && r25 != null) {
          b.append(String.format(Locale.ROOT, "; JDK 25 `fm-sqrt` − `ffm2` %.1f ns, `fm-div` − `ffm2` %.1f ns "
              + "(− `ffm3`, the floor of its shape, %.1f ns), `fm-exp` − `ffm2` %.1f ns",
              r25.difference("fm-sqrt", "ffm2"), r25.difference("fm-div", "ffm2"),
              r25.difference("fm-div", "ffm3"), r25.difference("fm-exp", "ffm2")));
        }
        b.append(".\n\n");
      } else if (n == 1 << 10) {
        b.append("- Best peer ÷ FloatMath (above 1: FloatMath faster):");
        for (String f : FUNCTIONS) {
          for (Main.Result r : withJdk25 ? new Main.Result[] {r17, r25} : new Main.Result[] {r17}) {
            double best = Math.min(median(r, "java-" + f), median(r, "vecP-" + f));
            b.append(String.format(Locale.ROOT, " %s %s %.2f;", f, r == r17 ? "JDK 17" : "JDK 25",
                best / median(r, "fm-" + f)));
          }
        }
        b.setLength(b.length() - 1);
        b.append(".\n\n");
      } else if (withJdk25) {
        b.append("- FloatMath on JDK 25 ÷ on JDK 17 (medians; below 1: faster on JDK 25):");
        for (String f : FUNCTIONS) {
          b.append(String.format(Locale.ROOT, " %s %.2f;", f, median(r25, "fm-" + f) / median(r17, "fm-" + f)));
        }
        b.setLength(b.length() - 1);
        b.append(String.format(Locale.ROOT, ". Within each JVM, FloatMath's square root ÷ the raw layer's "
            + "(JNI on both; median of the per-round ratios): JDK 17 %.3f, JDK 25 %.3f.%n%n",
            r17 == null ? Double.NaN : r17.ratio("fm-sqrt", "raw-sqrt"),
            r25 == null ? Double.NaN : r25.ratio("fm-sqrt", "raw-sqrt")));
      }
    }
    return b.toString();
  }
}
