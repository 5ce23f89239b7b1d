package vantrel.bench;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.ZonedDateTime;
import java.time.format.DateTimeFormatter;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.concurrent.CompletableFuture;
import jdk.incubator.vector.FloatVector;

/**
 * The benchmark driver: runs every workload in a JVM of its own, one after the other, collects their
 * records and writes the results table.
 *
 * <pre>
 *   Main [--quick] [--baselines] [--avx2] [--jdk25] [--out FILE] [--only NAME,...] [--command TEXT]
 *        [--append FILE]
 * </pre>
 * The workload {@code guest} is the "JVM guest" section ({@link GuestSection}). A full run measures
 * the thirteen original functions at every length and every other kernel at the two large ones, then
 * the element-wise kernels again in a JVM held to AVX2 ({@code -XX:UseAVX=2}, when that changes
 * anything here) and on JDK 25 (when it is installed). {@code --avx2} and {@code --jdk25} add those
 * rows to a quick run.
 * {@code --baselines} times the other contenders of workloads whose library methods are missing.
 * {@code --append} adds a section written elsewhere (the native benchmark's summary) to the file.
 * The library and the floor library are named by the system properties {@code
 * vantrel.jnialtivec.library} and {@code vantrel.bench.floor.library}, handed on to every workload.
 */
public final class Main {
  /** Lengths at which only the original thirteen functions run. */
  static final int[] SMALL_SIZES = {16, 1 << 10};
  /** Lengths at which every kernel runs. */
  static final int[] LARGE_SIZES = {1 << 16, 1 << 24};
  static final int KEY_SIZE = 1 << 16;
  static final int BIG_SIZE = 1 << 24;
  /** Where a JDK 25 may be installed; its rows are extra, never required. */
  static final Path JDK25 = Path.of(System.getProperty("vantrel.bench.jdk25", "/usr/lib/jvm/temurin-25-jdk-amd64"));
  static final String[] ELEMENT_CONTENDERS = {"v", "s", "java", "vecP", "vec128", "java-engine"};

  private Main() {}

  /**
   * A JVM the element-wise workloads run in: {@code key} tags its results (empty for the default
   * JVM), {@code java} is its launcher, {@code flags} are added to its command line, {@code
   * contenders} (comma-separated, empty for all) limits what it measures, and with {@code quick} it
   * has the quick budgets in a full run too.
   */
  record Jvm(String key, Path java, List<String> flags, String contenders, boolean quick) {
    static Jvm standard() {
      return new Jvm("", Path.of(System.getProperty("java.home"), "bin", "java"), List.of(), "", false);
    }

    static Jvm avx2() {
      return new Jvm("avx2", standard().java(), List.of("-XX:UseAVX=2"), "v,java,vecP,java-engine", false);
    }

    static Jvm jdk25() {
      return new Jvm("jdk25", JDK25.resolve("bin/java"), List.of("--enable-native-access=ALL-UNNAMED"),
          "v,java,vecP,java-engine", true);
    }
  }

  /** Every element-wise kernel, in the order of the tables. */
  static List<String> functions(boolean originalOnly) {
    List<String> l = new ArrayList<>();
    for (Elementwise.Op op : Elementwise.Op.values()) if (op.original || !originalOnly) l.add(op.key);
    return l;
  }

  /** One contender's record. */
  record Row(String contender, boolean ok, String error, double[] samples) {
    double median() {
      return Stats.median(samples);
    }

    double min() {
      return Arrays.stream(samples).min().orElse(Double.NaN);
    }
  }

  /** Everything one workload JVM reported. */
  static final class Result {
    final String workload;
    final int n;
    final String jvm;    // the key of the JVM it ran in
    String missing;      // non-null: not available
    String failure;      // non-null: the JVM failed
    long units = 1;
    String unit = "";
    boolean settled;
    long warmupMs;
    int rounds;
    final Map<String, Row> rows = new LinkedHashMap<>();
    final Map<String, String> info = new LinkedHashMap<>();

    Result(String workload, int n, String jvm) {
      this.workload = workload;
      this.n = n;
      this.jvm = jvm;
    }

    boolean measured() {
      return missing == null && failure == null;
    }

    Row row(String contender) {
      Row r = rows.get(contender);
      return r != null && r.ok() ? r : null;
    }

    /** Median of the per-round differences time(a) - time(b); NaN when either is missing. */
    double difference(String a, String b) {
      Row x = row(a);
      Row y = row(b);
      if (x == null || y == null || x.samples().length != y.samples().length) return Double.NaN;
      double[] d = new double[x.samples().length];
      for (int i = 0; i < d.length; i++) d[i] = x.samples()[i] - y.samples()[i];
      return Stats.median(d);
    }

    /** Median of the per-round ratios time(a) / time(b); NaN when either is missing. */
    double ratio(String a, String b) {
      Row x = row(a);
      Row y = row(b);
      if (x == null || y == null || x.samples().length != y.samples().length) return Double.NaN;
      double[] r = new double[x.samples().length];
      for (int i = 0; i < r.length; i++) r[i] = x.samples()[i] / y.samples()[i];
      return Stats.median(r);
    }

    /**
     * Median of the per-round ratios (time of the faster of {@code peers} in that round) / time(a);
     * the peers that did not run are left out; NaN when none ran.
     */
    double bestPeerRatio(String a, String... peers) {
      Row x = row(a);
      List<Row> ys = new ArrayList<>();
      for (String p : peers) {
        Row y = row(p);
        if (y != null && x != null && y.samples().length == x.samples().length) ys.add(y);
      }
      if (ys.isEmpty()) return Double.NaN;
      double[] r = new double[x.samples().length];
      for (int i = 0; i < r.length; i++) {
        double best = Double.POSITIVE_INFINITY;
        for (Row y : ys) best = Math.min(best, y.samples()[i]);
        r[i] = best / x.samples()[i];
      }
      return Stats.median(r);
    }
  }

  static final class Stats {
    private Stats() {}

    static double median(double[] v) {
      if (v.length == 0) return Double.NaN;
      double[] s = v.clone();
      Arrays.sort(s);
      return s.length % 2 == 1 ? s[s.length / 2] : 0.5 * (s[s.length / 2 - 1] + s[s.length / 2]);
    }
  }

  public static void main(String[] args) throws Exception {
    boolean quick = false;
    boolean baselines = false;
    boolean avx2 = false;
    boolean jdk25 = false;
    Path out = Path.of("docs/benchmarks.md");
    List<String> only = null;
    String command = "tools/bench.sh";
    String appendix = "";
    for (int i = 0; i < args.length; i++) {
      switch (args[i]) {
        case "--quick" -> quick = true;
        case "--baselines" -> baselines = true;
        case "--avx2" -> avx2 = true;
        case "--jdk25" -> jdk25 = true;
        case "--out" -> out = Path.of(args[++i]);
        case "--only" -> only = Arrays.asList(args[++i].split(","));
        case "--command" -> command = args[++i];
        case "--append" -> {
          Path extra = Path.of(args[++i]);
          if (Files.exists(extra)) appendix = Files.readString(extra, StandardCharsets.UTF_8);
        }
        default -> throw new IllegalArgumentException("unknown argument " + args[i]);
      }
    }

    Jvm standard = Jvm.standard();
    List<Planned> plan = new ArrayList<>();
    int[] large = quick ? new int[] {KEY_SIZE} : LARGE_SIZES;
    if (!quick) for (int n : SMALL_SIZES) for (String f : functions(true)) plan.add(new Planned(f, n, standard));
    for (int n : large) for (String f : functions(false)) plan.add(new Planned(f, n, standard));
    plan.add(new Planned("jni", 16, standard));
    plan.add(new Planned("floatmath", 16, standard));
    plan.add(new Planned("floatmath", KEY_SIZE, standard));
    plan.add(new Planned("profiles", 0, standard));
    plan.add(new Planned("texture", 0, standard));
    Avx2Check check = Avx2Check.run(standard.java());
    if ((avx2 || !quick) && check.changes()) {
      for (int n : large) for (String f : functions(false)) plan.add(new Planned(f, n, Jvm.avx2()));
    }
    boolean withJdk25 = (jdk25 || !quick) && Files.isExecutable(Jvm.jdk25().java());
    if (withJdk25) for (String f : functions(false)) plan.add(new Planned(f, KEY_SIZE, Jvm.jdk25()));
    boolean guest = only != null ? only.contains("guest") : !quick;
    if (only != null) {
      List<String> keep = only;
      plan.removeIf(w -> !keep.contains(w.workload()));
    }

    String loadBefore = loadAverage();
    long start = System.nanoTime();
    List<Result> results = new ArrayList<>();
    for (Planned w : plan) {
      long t0 = System.nanoTime();
      Result r = runWorkload(w.workload(), w.n(), quick, baselines, w.jvm());
      results.add(r);
      System.out.printf(Locale.ROOT, "%5.1f s %s%n", (System.nanoTime() - t0) / 1e9, progress(r));
    }
    if (guest) appendix = GuestSection.run(quick) + appendix;
    boolean routes = only != null ? only.contains("routes") : !quick;
    if (routes) appendix = RouteSection.run(quick) + appendix;
    double seconds = (System.nanoTime() - start) / 1e9;

    String doc = Markdown.render(results, quick, command, loadBefore, loadAverage(), seconds,
        appendix, check, withJdk25 ? jdk25Version() : null);
    Path parent = out.toAbsolutePath().getParent();
    if (parent != null) Files.createDirectories(parent);
    Files.writeString(out, doc, StandardCharsets.UTF_8);
    System.out.printf(Locale.ROOT, "wrote %s in %.1f s%n", out, seconds);
    System.out.println(keyRatios(results));
  }

  static String readFirstLine(String file) {
    try {
      List<String> lines = Files.readAllLines(Path.of(file));
      return lines.isEmpty() ? "" : lines.get(0).trim();
    } catch (IOException e) {
      return "";
    }
  }

  /** The 1, 5 and 15 minute load averages. */
  static String loadAverage() {
    String[] f = readFirstLine("/proc/loadavg").split(" ");
    return f.length >= 3 ? f[0] + " " + f[1] + " " + f[2] : "unknown";
  }

  /** One workload of the plan: what, at which length, in which JVM. */
  record Planned(String workload, int n, Jvm jvm) {}

  /**
   * Whether {@code -XX:UseAVX=2} changes this machine's JVM: it does when the JVM's own choice is
   * above 2 (AVX-512). {@code level} is that choice, -1 when it could not be read.
   */
  record Avx2Check(int level) {
    boolean changes() {
      return level > 2;
    }

    static Avx2Check run(Path java) throws IOException, InterruptedException {
      Process p = new ProcessBuilder(java.toString(), "-XX:+PrintFlagsFinal", "-version")
          .redirectErrorStream(true).start();
      String text = new String(p.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
      p.waitFor();
      for (String line : text.split("\n")) {
        String[] f = line.trim().split("\\s+");
        if (f.length >= 4 && f[1].equals("UseAVX") && f[2].equals("=")) return new Avx2Check(Integer.parseInt(f[3]));
      }
      return new Avx2Check(-1);
    }
  }

  /** The version line of the JDK 25 launcher. */
  static String jdk25Version() throws IOException, InterruptedException {
    Process p = new ProcessBuilder(Jvm.jdk25().java().toString(), "-version").redirectErrorStream(true).start();
    String text = new String(p.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
    p.waitFor();
    return text.lines().filter(l -> l.contains("Server VM")).findFirst().orElse(text.lines().findFirst().orElse("")).trim();
  }

  /** Starts one workload JVM and parses its records. */
  static Result runWorkload(String workload, int n, boolean quick, boolean baselines, Jvm jvm)
      throws IOException, InterruptedException {
    List<String> cmd = new ArrayList<>();
    cmd.add(jvm.java().toString());
    cmd.addAll(jvm.flags());
    if (!jvm.contenders().isEmpty()) cmd.add("-Dvantrel.bench.contenders=" + jvm.contenders());
    cmd.add("--add-modules=jdk.incubator.vector");
    cmd.add(n > (1 << 20) ? "-Xmx2g" : "-Xmx1g");
    cmd.add("-Xms512m");
    for (String p : new String[] {"vantrel.jnialtivec.library", JniFloor.LIBRARY_PROPERTY}) {
      cmd.add("-D" + p + "=" + System.getProperty(p, ""));
    }
    if (baselines) cmd.add("-Dvantrel.bench.baselines=true");
    cmd.add("-cp");
    cmd.add(System.getProperty("java.class.path"));
    cmd.add(Workload.class.getName());
    cmd.add(workload);
    cmd.add(Integer.toString(n));
    cmd.add(quick || jvm.quick() ? "quick" : "full");

    Process p = new ProcessBuilder(cmd).start();
    CompletableFuture<String> err = CompletableFuture.supplyAsync(() -> {
      try {
        return new String(p.getErrorStream().readAllBytes(), StandardCharsets.UTF_8);
      } catch (IOException e) {
        return e.toString();
      }
    });
    Result r = new Result(workload, n, jvm.key());
    try (BufferedReader in = new BufferedReader(new InputStreamReader(p.getInputStream(), StandardCharsets.UTF_8))) {
      for (String line; (line = in.readLine()) != null; ) parse(r, line);
    }
    int code = p.waitFor();
    String stderr = err.join().lines()
        .filter(l -> !l.startsWith("WARNING: Using incubator modules"))
        .reduce("", (a, b) -> a + b + "\n");
    if (code != 0 || (r.missing == null && r.rows.isEmpty())) {
      r.failure = "exit " + code + (stderr.isBlank() ? "" : ": " + stderr.strip().lines().reduce((a, b) -> b).orElse(""));
      System.err.print(stderr);
    } else if (!stderr.isBlank()) {
      System.err.print(stderr);
    }
    return r;
  }

  static void parse(Result r, String line) {
    String[] f = line.split("\t", -1);
    switch (f[0]) {
      case "INFO" -> r.info.put(f[1], f[2]);
      case "NA" -> r.missing = f[3];
      case "SETUP" -> {
        r.units = Long.parseLong(f[3]);
        r.unit = f[4];
        r.settled = Boolean.parseBoolean(f[5]);
        r.warmupMs = Long.parseLong(f[6]);
        r.rounds = Integer.parseInt(f[8]);
      }
      case "ROW" -> {
        double[] samples = f[6].equals("-") ? new double[0]
            : Arrays.stream(f[6].split(",")).mapToDouble(Double::parseDouble).toArray();
        r.rows.put(f[3], new Row(f[3], f[4].equals("ok"), f[5].equals("-") ? "" : f[5], samples));
      }
      default -> System.out.println(line);
    }
  }

  static String progress(Result r) {
    StringBuilder b = new StringBuilder(String.format(Locale.ROOT, "%-5s %-11s %-6s", r.jvm, r.workload, Markdown.size(r.n)));
    if (r.failure != null) return b.append("FAILED ").append(r.failure).toString();
    if (r.missing != null) return b.append("not available (").append(r.missing).append(")").toString();
    for (Row row : r.rows.values()) {
      b.append(' ').append(row.contender()).append(' ')
          .append(row.ok() ? Markdown.num(row.median() / r.units) : "n/a");
    }
    return b.append(" ns/").append(r.unit).append(r.settled ? "" : " (JIT not settled)").toString();
  }

  /** The one-line summary: times of the competitors divided by the time of the library's path. */
  static String keyRatios(List<Result> results) {
    StringBuilder b = new StringBuilder("key ratios (time ÷ time of v; above 1: v faster):");
    for (Result r : results) {
      if (!r.jvm.isEmpty() || r.workload.equals("jni") || r.workload.equals("floatmath")) continue;
      if (!r.workload.equals("profiles") && !r.workload.equals("texture") && r.n != KEY_SIZE) continue;
      b.append(' ').append(r.workload).append(r.workload.equals("profiles") || r.workload.equals("texture") ? "" : "@64Ki");
      if (!r.measured() || r.row("v") == null) {
        b.append(" n/a;");
        continue;
      }
      b.append(" vecP ").append(Markdown.ratio(r.ratio("vecP", "v")));
      b.append(" java ").append(Markdown.ratio(r.ratio("java", "v"))).append(';');
    }
    for (Result r : results) {
      if (!r.workload.equals("jni") || !r.measured()) continue;
      b.append(" call@16 vdivf÷jni3 ").append(Markdown.ratio(r.ratio("vdivf", "jni3")));
      b.append(" vsqrtf÷jni2 ").append(Markdown.ratio(r.ratio("vsqrtf", "jni2")));
      Row j3 = r.row("jni3");
      if (j3 != null) b.append(" (jni3 ").append(Markdown.num(j3.median())).append(" ns)");
    }
    for (Result r : results) {
      if (!r.workload.equals("floatmath") || !r.measured()) continue;
      b.append(b.charAt(b.length() - 1) == ':' ? " " : "; ").append("FloatMath@").append(Markdown.size(r.n)).append(" whole−raw ")
          .append(Markdown.num(r.difference("whole", "raw"))).append(" ns, slice÷whole ")
          .append(Markdown.ratio(r.ratio("slice", "whole"))).append(", direct÷whole ")
          .append(Markdown.ratio(r.ratio("direct", "whole")));
    }
    return b.toString();
  }

  static String vectorSpecies() {
    return FloatVector.SPECIES_PREFERRED.length() + " float lanes (" + FloatVector.SPECIES_PREFERRED.vectorBitSize()
        + " bits)";
  }

  static String timestamp() {
    return ZonedDateTime.now().format(DateTimeFormatter.ofPattern("yyyy-MM-dd HH:mm z"));
  }
}
