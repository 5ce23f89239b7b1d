package vantrel.bench;

import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.stream.Collectors;
import vantrel.bench.Main.Result;
import vantrel.bench.Main.Row;

/** Writes the results as docs/benchmarks.md. */
final class Markdown {
  private Markdown() {}

  static String num(double v) {
    if (Double.isNaN(v)) return "n/a";
    if (v < 0) return "−" + num(-v);
    if (v >= 1000) return String.format(Locale.ROOT, "%.0f", v);
    if (v >= 100) return String.format(Locale.ROOT, "%.1f", v);
    if (v >= 10) return String.format(Locale.ROOT, "%.2f", v);
    return String.format(Locale.ROOT, "%.3f", v);
  }

  static String ratio(double v) {
    return Double.isNaN(v) ? "n/a" : String.format(Locale.ROOT, "%.2f", v);
  }

  static String size(int n) {
    if (n == 0) return "";
    if (n >= (1 << 20) && n % (1 << 20) == 0) return (n >> 20) + " Mi";
    if (n >= (1 << 10) && n % (1 << 10) == 0) return (n >> 10) + " Ki";
    return Integer.toString(n);
  }

  /** "median (min)" in ns per unit; "n/a" for a contender the workload does not have. */
  static String cell(Result r, String contender) {
    Row row = r.row(contender);
    if (row == null) return r.rows.containsKey(contender) ? "not available" : "n/a";
    return num(row.median() / r.units) + " (" + num(row.min() / r.units) + ")";
  }

  static String cpu() {
    String model = "";
    String flags = "";
    try {
      for (String line : java.nio.file.Files.readAllLines(java.nio.file.Path.of("/proc/cpuinfo"))) {
        if (model.isEmpty() && line.startsWith("model name")) model = line.substring(line.indexOf(':') + 1).trim();
        if (flags.isEmpty() && line.startsWith("flags")) flags = line.substring(line.indexOf(':') + 1).trim();
      }
    } catch (java.io.IOException e) {
      return System.getProperty("os.arch");
    }
    List<String> simd = new ArrayList<>();
    for (String f : flags.split(" ")) {
      if (f.matches("sse4_2|avx|avx2|fma|avx512f|avx512dq|avx512vl|asimd|sve")) simd.add(f);
    }
    return model + ", " + Runtime.getRuntime().availableProcessors() + " logical CPUs, vector extensions: "
        + String.join(" ", simd);
  }

  /** Where a result was measured, for lists: "sin 64 Ki", "sin 64 Ki (avx2)". */
  static String where(Result r) {
    return r.workload + (r.n > 0 ? " " + size(r.n) : "") + (r.jvm.isEmpty() ? "" : " (" + r.jvm + ")");
  }

  /**
   * The kernels of one JVM at length n that miss a goal, with their ratio: at 64 Ki the faster of
   * the Java loop and the preferred-species Vector API ("best peer") must not beat the vector path;
   * at 16 Mi the vector path must reach 98% of the Java loop's speed.
   */
  static String goalLine(List<Result> results, String jvm, int n) {
    boolean big = n == Main.BIG_SIZE;
    List<String> miss = new ArrayList<>();
    int checked = 0;
    for (Result r : results) {
      if (!r.jvm.equals(jvm) || r.n != n || !isElementwise(r.workload) || !r.measured() || r.row("v") == null) continue;
      double q = big ? r.ratio("java", "v") : r.bestPeerRatio("v", "java", "vecP");
      if (Double.isNaN(q)) continue;
      checked++;
      if (q < (big ? 0.98 : 1.0)) miss.add(r.workload + " " + ratio(q));
    }
    String goal = big ? "Goal at 16 Mi, the vector path at least 98% of the Java loop's speed (java ÷ v ≥ 0.98; "
        + "checked for every kernel, the compute-bound ones clear it by far)"
        : "Goal at 64 Ki, the vector path at least as fast as the best peer (best peer ÷ v ≥ 1)";
    return goal + ": " + (miss.isEmpty() ? "all " + checked + " kernels reach it."
        : miss.size() + " of " + checked + " miss it: " + String.join(", ", miss) + ".");
  }

  /** The table of one extra JVM: v against the Java loop and the preferred species, per length. */
  private static void peerSection(StringBuilder md, List<Result> results, String jvm) {
    List<Integer> sizes = results.stream().filter(r -> r.jvm.equals(jvm) && isElementwise(r.workload))
        .map(r -> r.n).distinct().sorted().collect(Collectors.toList());
    for (int n : sizes) {
      md.append("### n = ").append(size(n)).append("\n\n");
      md.append("| function | v | java | vecP | java-engine | best peer ÷ v | java ÷ v | vecP ÷ v "
          + "| java ÷ java-engine | worst ULP v / java / vecP / java-engine |\n");
      md.append("|---|---:|---:|---:|---:|---:|---:|---:|---:|---|\n");
      for (Result r : results) {
        if (!r.jvm.equals(jvm) || r.n != n || !isElementwise(r.workload)) continue;
        md.append("| ").append(r.workload).append(" |");
        if (!r.measured()) {
          String why = r.missing != null ? "not available (`" + r.missing + "` missing)" : "failed: " + r.failure;
          md.append(' ').append(why).append(" |".repeat(9)).append('\n');
          continue;
        }
        for (String c : new String[] {"v", "java", "vecP", "java-engine"}) md.append(' ').append(cell(r, c)).append(" |");
        md.append(' ').append(ratio(r.bestPeerRatio("v", "java", "vecP"))).append(" |");
        md.append(' ').append(ratio(r.ratio("java", "v"))).append(" |");
        md.append(' ').append(ratio(r.ratio("vecP", "v"))).append(" |");
        md.append(' ').append(ratio(r.ratio("java", "java-engine"))).append(" |");
        md.append(' ').append(errors(r, "v", "java", "vecP", "java-engine")).append(" |\n");
      }
      md.append('\n').append(goalLine(results, jvm, n)).append("\n\n");
    }
  }

  private static String errors(Result r, String... contenders) {
    List<String> errs = new ArrayList<>();
    for (String c : contenders) {
      Row row = r.row(c);
      errs.add(row == null ? "–" : row.error());
    }
    return String.join(" / ", errs);
  }

  /** The goal lines of every JVM and length measured, gathered in one place. */
  private static void goals(StringBuilder md, List<Result> results) {
    List<String> lines = new ArrayList<>();
    String[][] jvms = {{"", "JDK 17"}, {"avx2", "JDK 17 held to AVX2"}, {"jdk25", "JDK 25"}};
    for (String[] jvm : jvms) {
      for (int n : new int[] {Main.KEY_SIZE, Main.BIG_SIZE}) {
        boolean any = results.stream().anyMatch(r -> r.jvm.equals(jvm[0]) && r.n == n && isElementwise(r.workload));
        if (any) lines.add("- " + jvm[1] + ": " + goalLine(results, jvm[0], n));
      }
    }
    if (lines.isEmpty()) return;
    md.append("## Goals at a glance\n\n").append(String.join("\n", lines)).append("\n\n");
  }

  /** The kernels, their library methods, inputs and contenders. */
  private static void kernelTable(StringBuilder md) {
    md.append("## Kernels and inputs\n\n");
    md.append("| function | library methods | inputs | Vector API |\n|---|---|---|---|\n");
    for (Elementwise.Op op : Elementwise.Op.values()) {
      List<String> names = Elementwise.contenders(op).stream().map(Elementwise.Named::name).collect(Collectors.toList());
      String vec = !names.contains("vecP") ? "n/a" : names.contains("vec128") ? "yes" : "preferred species only";
      md.append("| ").append(op.key).append(" | `").append(op.natives.replace(", ", "`, `")).append("` | ")
          .append(op.range.replace("|", "\\|")).append(" | ").append(vec).append(" |\n");
    }
    md.append('\n');
  }

  static String render(List<Result> results, boolean quick, String command, String loadBefore, String loadAfter,
                       double seconds, String appendix, Main.Avx2Check avx2, String jdk25) {
    StringBuilder md = new StringBuilder();
    String info = results.stream().filter(r -> !r.info.isEmpty()).findFirst()
        .map(r -> "library vector path available (`IsAltiVecAvailable`): " + r.info.get("vectorAvailable")
            + "; its target (`NativeLoader.vectorTarget()`): " + r.info.get("vectorTarget"))
        .orElse("");
    md.append("# Benchmarks\n\n");
    md.append("Written by `").append(command).append("`").append(quick ? " (quick mode)" : " (full run)")
        .append(" on ").append(Main.timestamp()).append(String.format(Locale.ROOT, ", %.0f s in all.", seconds))
        .append(" Run it again to replace this file; `--quick` measures only n = 64 Ki and takes about a minute.\n\n");
    md.append("## Machine\n\n");
    md.append("- CPU: ").append(cpu()).append('\n');
    md.append("- OS: ").append(System.getProperty("os.name")).append(' ').append(System.getProperty("os.version"))
        .append(' ').append(System.getProperty("os.arch")).append('\n');
    md.append("- JDK: ").append(System.getProperty("java.vm.name")).append(' ')
        .append(System.getProperty("java.runtime.version")).append("; Vector API preferred species: ")
        .append(Main.vectorSpecies()).append('\n');
    if (!info.isEmpty()) md.append("- ").append(info).append('\n');
    md.append("- Load average before / after: ").append(loadBefore).append(" / ").append(loadAfter)
        .append(" (the machine is shared; see the minima when the medians look noisy)\n");
    md.append("- Only x86-64 is measured. The speed of linux-aarch64, which the release jar also carries, "
        + "can't be measured here: aarch64 runs only under emulation (qemu-aarch64), where timings mean "
        + "nothing.\n\n");

    md.append("## How it is measured\n\n");
    md.append("""
        Every workload (one function at one length, the profiles, the texture angles, the call cost) runs in \
        a JVM of its own, and all its contenders run in that JVM, interleaved: a round times one batch of \
        each contender, in an order that rotates from round to round. Warm-up repeats whole rounds until the \
        JIT has settled (no compilation and no change of batch size in two consecutive rounds) or a time cap \
        is reached; batches last at least %s. %s Cells give the median and, in parentheses, the minimum over \
        the rounds, in nanoseconds per element (per evaluated point for the profiles, per point for the \
        texture angles). A ratio is the median over the rounds of the ratio within a round, so both sides \
        of it were measured side by side; above 1 means the library's path is faster.

        Contenders: `v` and `s`, the library's vector and scalar paths through JNI; `java`, a plain loop \
        with `java.lang.Math` and `java.lang.Float` (for the inverse hyperbolic functions, which \
        `java.lang.Math` lacks, their `log1p` forms in double); `vecP` and `vec128`, the JDK Vector API with \
        `SPECIES_PREFERRED` and `SPECIES_128` (scalar `java.lang.Math` for the last elements), where the \
        Vector API has the operation (for `fab`, `copysign` and `signbit` a lane-wise composition of bit \
        operations, for `rsqrt` one division by `SQRT`, for `ipow` `POW` with the exponents converted to \
        float); "n/a" where it has none; `java-engine`, FloatMath's Java engine (the engine where no \
        native library loads: the vector path's bits computed in Java, called here directly on the \
        vector path over whole arrays; java ÷ java-engine above 1 means it beats the plain loop); `jni`, a bare JNI call of the benchmark's own library that takes \
        and releases the same arrays by critical access and computes nothing. The division variants \
        `divA`, `div2` and `divF` have no scalar path. Worst ULP: the largest error of each contender, in \
        units in the last place of the float result, against `StrictMath` (or the exact operation) in \
        double precision over 65,536 inputs from the workload's range; for integer results the count of \
        wrong elements ("exact" for none); for `remquo` the remainder's worst ULP, then whether the \
        quotients' three low bits and sign are right ("q exact").

        Lengths: %s The JVM held to AVX2 and JDK 25 measure `v`, `java`, `vecP` and `java-engine` only.

        """.formatted(quick ? "2 ms" : "10 ms", quick
            ? "Warm-up lasts at least 0.25 s (cap 0.6 s), measurement 0.6 s and at least 5 rounds."
            : "For the whole-call workloads (call cost, FloatMath, profiles, texture) warm-up lasts at least "
                + "1 s (cap 10 s), measurement 4 s and at least 9 rounds; for the element-wise kernels up to "
                + "n = 64 Ki at least 0.5 s (cap 6 s), 2 s and 5 rounds (a round of five 10 ms batches, so tens "
                + "of rounds), at 16 Mi at least 0.25 s (cap 3 s), 1.5 s and 3 rounds (one call of the slowest "
                + "Java loops there lasts seconds); the JDK 25 rows with the quick budgets (warm-up at least "
                + "0.25 s, cap 0.6 s, measurement 0.6 s and 5 rounds, batches of 2 ms).", quick
            ? "this quick run measures every kernel at n = 64 Ki only."
            : "the thirteen original functions (sqrt to pow) at n = 16, 1 Ki, 64 Ki and 16 Mi, every other "
                + "kernel at 64 Ki and 16 Mi; in the JVM held to AVX2 every kernel at 64 Ki and 16 Mi, on JDK 25 "
                + "at 64 Ki."));
    kernelTable(md);
    goals(md, results);

    // Element-wise tables.
    List<Integer> sizes = results.stream().filter(r -> r.jvm.isEmpty() && isElementwise(r.workload)).map(r -> r.n).distinct()
        .sorted().collect(Collectors.toList());
    for (int n : sizes) {
      boolean floor = n <= 16;
      md.append("## Element-wise kernels, n = ").append(size(n)).append("\n\n");
      md.append("ns per element, median (min). Ratios: time of the competitor ÷ time of `v`.\n\n");
      md.append("| function | v | s | java | vecP | vec128 | java-engine |").append(floor ? " jni |" : "")
          .append(" vecP ÷ v | vec128 ÷ v | java ÷ v | java ÷ java-engine |").append(floor ? " v ÷ jni |" : "")
          .append(" worst ULP (integer results: wrong elements) v / s / java / vecP / vec128 / java-engine |\n");
      md.append("|---|---:|---:|---:|---:|---:|---:|").append(floor ? "---:|" : "").append("---:|---:|---:|---:|")
          .append(floor ? "---:|" : "").append("---|\n");
      for (Result r : results) {
        if (!r.jvm.isEmpty() || !isElementwise(r.workload) || r.n != n) continue;
        md.append("| ").append(r.workload).append(" |");
        if (!r.measured()) {
          String why = r.missing != null ? "not available (`" + r.missing + "` missing)" : "failed: " + r.failure;
          md.append(' ').append(why).append(" |".repeat(floor ? 12 : 10)).append('\n');
          continue;
        }
        for (String c : Main.ELEMENT_CONTENDERS) md.append(' ').append(cell(r, c)).append(" |");
        if (floor) md.append(' ').append(cell(r, "jni")).append(" |");
        md.append(' ').append(ratio(r.ratio("vecP", "v"))).append(" |");
        md.append(' ').append(ratio(r.ratio("vec128", "v"))).append(" |");
        md.append(' ').append(ratio(r.ratio("java", "v"))).append(" |");
        md.append(' ').append(ratio(r.ratio("java", "java-engine"))).append(" |");
        if (floor) md.append(' ').append(ratio(r.ratio("v", "jni"))).append(" |");
        md.append(' ').append(errors(r, Main.ELEMENT_CONTENDERS)).append(" |\n");
      }
      md.append('\n');
      if (n == Main.KEY_SIZE || n == Main.BIG_SIZE) md.append(goalLine(results, "", n)).append("\n\n");
    }

    if (results.stream().anyMatch(r -> r.jvm.equals("avx2"))) {
      md.append("## JVM held to AVX2 (-XX:UseAVX=2): what a machine without AVX-512 sees\n\n");
      md.append("The same workloads in JVMs started with `-XX:UseAVX=2`: C2 and the Vector API use at most "
          + "256-bit vectors (preferred species ").append(results.stream().filter(r -> r.jvm.equals("avx2"))
              .map(r -> r.info.get("preferredLanes")).filter(x -> x != null).findFirst().orElse("?"))
          .append(" float lanes), as on the AVX2-only machines most of ours are; the library's paths do not "
              + "depend on the flag. Best peer ÷ v: per round, the time of the faster of `java` and `vecP` "
              + "divided by the time of `v`, median over the rounds.\n\n");
      peerSection(md, results, "avx2");
    } else if (avx2.level() >= 0 && !avx2.changes()) {
      md.append("## JVM held to AVX2\n\nThis machine's JVM chooses `UseAVX=").append(avx2.level())
          .append("` by itself, so `-XX:UseAVX=2` changes nothing here: the tables above are what a machine "
              + "without AVX-512 sees, and no separate rows were measured.\n\n");
    }

    if (jdk25 != null && results.stream().anyMatch(r -> r.jvm.equals("jdk25"))) {
      md.append("## JDK 25 (extra rows)\n\n");
      md.append("The same workloads on ").append(jdk25).append(" (default flags, so C2 and the Vector API use "
          + "this machine's AVX-512). These rows are extra: the library requires only JDK 17, and the goal lines "
          + "apply the JDK 17 goals to them for comparison only.\n\n");
      peerSection(md, results, "jdk25");
    }

    for (Result r : results) {
      if (!r.workload.equals("jni")) continue;
      md.append("## Cost of a call, n = ").append(r.n).append("\n\n");
      if (!r.measured()) {
        md.append("Failed: ").append(r.failure).append("\n\n");
        continue;
      }
      md.append("ns per call, median (min); `jni2` and `jni3` are the bare calls with two and three arrays.\n\n");
      md.append("| call | ns per call | ÷ bare call with as many arrays |\n|---|---:|---:|\n");
      for (Row row : r.rows.values()) {
        String bare = row.contender().contains("div") ? "jni3" : row.contender().contains("sqrt") ? "jni2" : null;
        md.append("| `").append(row.contender()).append("` | ")
            .append(row.ok() ? num(row.median()) + " (" + num(row.min()) + ")" : "not available").append(" | ")
            .append(bare == null ? "" : ratio(r.ratio(row.contender(), bare))).append(" |\n");
      }
      md.append('\n');
    }

    for (Result r : results) {
      if (!r.workload.equals("floatmath")) continue;
      md.append("## FloatMath over the raw layer, n = ").append(size(r.n)).append("\n\n");
      if (!r.measured()) {
        md.append(r.missing != null ? "Not available (" + r.missing + ")" : "Failed: " + r.failure).append("\n\n");
        continue;
      }
      md.append("ns per call of the square root on the path FloatMath chose (`")
          .append(r.info.getOrDefault("floatMathPath", "?")).append("`), median (min): `raw`, the raw layer's ")
          .append("method on whole arrays; `whole`, `FloatMath.sqrt` on the same arrays; `slice`, on windows at ")
          .append("offset 1 of arrays one longer; `heap` and `direct`, on heap and direct buffers (positions ")
          .append("reset before every call). Second column: time − time of `raw`, median of the per-round ")
          .append("differences; third: time ÷ time of `whole`.\n\n");
      md.append("| form | ns per call | − raw | ÷ whole |\n|---|---:|---:|---:|\n");
      for (Row row : r.rows.values()) {
        md.append("| `").append(row.contender()).append("` | ")
            .append(row.ok() ? num(row.median()) + " (" + num(row.min()) + ")" : "not available").append(" | ")
            .append(num(r.difference(row.contender(), "raw"))).append(" | ")
            .append(ratio(r.ratio(row.contender(), "whole"))).append(" |\n");
      }
      md.append('\n');
    }

    appendWhole(md, results, "profiles", "Summed pseudo-Voigt profiles",
        "10,000 points, 1,000 peaks, each over ±15 half widths around its position. Deviation: largest "
            + "|f − reference| ÷ largest reference value, after one call on a zero pattern; the reference is "
            + "the textbook pseudo-Voigt sum in double precision, over each peak's range (widened to whole "
            + "quads for `v`, which adds over whole quads).");
    appendWhole(md, results, "texture", "Texture angles",
        "1 Mi points (omega, chi, phi, eta random), omega and chi restored before every call outside the "
            + "timed span. Deviation: largest angle between the delivered pole and the pole of the same "
            + "rotation in double precision.");

    md.append(appendix);
    if (!appendix.isEmpty() && !appendix.endsWith("\n\n")) md.append('\n');

    List<String> unsettled = results.stream().filter(r -> r.measured() && !r.settled)
        .map(Markdown::where).collect(Collectors.toList());
    md.append("## Warm-up\n\n");
    md.append(unsettled.isEmpty()
        ? "The JIT settled before measurement in every workload.\n"
        : "The JIT had not settled when the warm-up cap was reached in: " + String.join(", ", unsettled) + ".\n");
    List<String> missing = new ArrayList<>();
    for (Result r : results) {
      String where = where(r);
      if (r.missing != null) {
        missing.add(where);
      } else if (r.failure == null) {
        List<String> absent = r.rows.values().stream().filter(row -> !row.ok()).map(Row::contender)
            .collect(Collectors.toList());
        if (!absent.isEmpty()) missing.add(where + " (" + String.join(", ", absent) + ")");
      }
    }
    if (!missing.isEmpty()) {
      md.append("\nNot available yet (the library does not provide these natives): ")
          .append(String.join(", ", missing)).append(".\n");
    }
    md.append("\n").append(Main.keyRatios(results).replace("|", "\\|")).append('\n');
    return md.toString();
  }

  private static boolean isElementwise(String workload) {
    return !workload.equals("jni") && !workload.equals("floatmath") && !workload.equals("profiles")
        && !workload.equals("texture");
  }

  private static void appendWhole(StringBuilder md, List<Result> results, String workload, String title,
                                  String description) {
    for (Result r : results) {
      if (!r.workload.equals(workload)) continue;
      md.append("## ").append(title).append("\n\n").append(description).append("\n\n");
      if (!r.measured()) {
        md.append(r.missing != null ? "Not available (`" + r.missing + "` missing).\n\n" : "Failed: " + r.failure + "\n\n");
        continue;
      }
      md.append("| contender | ns per ").append(r.unit).append(" | µs per call | time ÷ time of `v` | time ÷ time of `s` | deviation |\n");
      md.append("|---|---:|---:|---:|---:|---:|\n");
      for (Row row : r.rows.values()) {
        md.append("| ").append(row.contender()).append(" | ").append(cell(r, row.contender())).append(" | ")
            .append(row.ok() ? num(row.median() / 1000) : "").append(" | ")
            .append(ratio(r.ratio(row.contender(), "v"))).append(" | ")
            .append(ratio(r.ratio(row.contender(), "s"))).append(" | ")
            .append(row.ok() ? row.error() : "").append(" |\n");
      }
      md.append('\n');
    }
  }
}
