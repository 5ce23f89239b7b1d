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
 *   Main [--quick] [--baselines] [--out FILE] [--only NAME,...] [--command TEXT] [--append FILE]
 * </pre>
 * The workload {@code guest} is the "JVM guest" section ({@link GuestSection}).
 * {@code --baselines} times the other contenders of workloads whose library methods are missing.
 * {@code --append} adds a section written elsewhere (the native benchmark's summary) to the file.
 * The library and the floor library are named by the system properties {@code
 * vantrel.jnialtivec.library} and {@code vantrel.bench.floor.library}, handed on to every workload.
 */
public final class Main {
  static final String[] FUNCTIONS = {
    "sqrt", "div", "exp", "log", "sin", "cos", "tan", "acos", "atan", "sinh", "tanh", "atan2", "pow"
  };
  static final int[] SIZES = {16, 1 << 10, 1 << 16, 1 << 24};
  static final int KEY_SIZE = 1 << 16;
  static final String[] ELEMENT_CONTENDERS = {"v", "s", "java", "vecP", "vec128"};

  private Main() {}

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
    String missing;      // non-null: not available
    String failure;      // non-null: the JVM failed
    long units = 1;
    String unit = "";
    boolean settled;
    long warmupMs;
    int rounds;
    final Map<String, Row> rows = new LinkedHashMap<>();
    final Map<String, String> info = new LinkedHashMap<>();

    Result(String workload, int n) {
      this.workload = workload;
      this.n = n;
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
    Path out = Path.of("docs/benchmarks.md");
    List<String> only = null;
    String command = "tools/bench.sh";
    String appendix = "";
    for (int i = 0; i < args.length; i++) {
      switch (args[i]) {
        case "--quick" -> quick = true;
        case "--baselines" -> baselines = true;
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

    List<String[]> plan = new ArrayList<>();
    if (quick) {
      for (String f : FUNCTIONS) plan.add(new String[] {f, Integer.toString(KEY_SIZE)});
    } else {
      for (int n : SIZES) for (String f : FUNCTIONS) plan.add(new String[] {f, Integer.toString(n)});
    }
    plan.add(new String[] {"jni", "16"});
    plan.add(new String[] {"floatmath", "16"});
    plan.add(new String[] {"floatmath", Integer.toString(KEY_SIZE)});
    plan.add(new String[] {"profiles", "0"});
    plan.add(new String[] {"texture", "0"});
    boolean guest = only != null ? only.contains("guest") : !quick;
    if (only != null) {
      List<String> keep = only;
      plan.removeIf(w -> !keep.contains(w[0]));
    }

    String loadBefore = loadAverage();
    long start = System.nanoTime();
    List<Result> results = new ArrayList<>();
    for (String[] w : plan) {
      Result r = runWorkload(w[0], Integer.parseInt(w[1]), quick, baselines);
      results.add(r);
      System.out.println(progress(r));
    }
    if (guest) appendix = GuestSection.run(quick) + appendix;
    double seconds = (System.nanoTime() - start) / 1e9;

    String doc = Markdown.render(results, quick, command, loadBefore, loadAverage(), seconds,
        appendix);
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

  /** Starts one workload JVM and parses its records. */
  static Result runWorkload(String workload, int n, boolean quick, boolean baselines) throws IOException, InterruptedException {
    List<String> cmd = new ArrayList<>();
    cmd.add(Path.of(System.getProperty("java.home"), "bin", "java").toString());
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
    cmd.add(quick ? "quick" : "full");

    Process p = new ProcessBuilder(cmd).start();
    CompletableFuture<String> err = CompletableFuture.supplyAsync(() -> {
      try {
        return new String(p.getErrorStream().readAllBytes(), StandardCharsets.UTF_8);
      } catch (IOException e) {
        return e.toString();
      }
    });
    Result r = new Result(workload, n);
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
    StringBuilder b = new StringBuilder(String.format(Locale.ROOT, "%-9s %-9s", r.workload, Markdown.size(r.n)));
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
      if (r.workload.equals("jni") || r.workload.equals("floatmath")) continue;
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
