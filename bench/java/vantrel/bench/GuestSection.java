package vantrel.bench;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;

/**
 * The "JVM guest" section of the benchmark: allocation stalls beside a long call, the peak native
 * memory of one call per method family, and the throughput of 1, 4 and 8 threads. Every experiment
 * runs in a JVM of its own ({@link Guest}).
 */
final class GuestSection {
  private GuestSection() {}

  static final String[] STALL_WORKLOADS = {"java-pow", "vpowf", "texture", "profiles"};
  static final int[] THREADS = {1, 4, 8};

  /** Runs the experiments and returns the section's Markdown. */
  static String run(boolean quick) throws IOException, InterruptedException {
    double stallSeconds = quick ? 2 : 6;
    double threadSeconds = quick ? 1 : 3;
    Map<String, String[]> stalls = new LinkedHashMap<>();
    for (String w : STALL_WORKLOADS) {
      String[] r = child(List.of("-Xmx3g", "-Xms1g"), "stall", w, Double.toString(stallSeconds));
      stalls.put(w, r);
      System.out.println("guest stall " + String.join(" ", r));
    }
    Map<String, String[]> memory = new LinkedHashMap<>();
    for (String m : Guest.MEMORY_METHODS) {
      String[] r = child(List.of("-Xmx1500m", "-Xms1500m", "-XX:+AlwaysPreTouch"), "memory", m);
      memory.put(m, r);
      System.out.println("guest memory " + String.join(" ", r));
    }
    Map<String, String[]> threads = new LinkedHashMap<>();
    for (String f : new String[] {"vsinf", "vdivf"}) {
      for (int t : THREADS) {
        String[] r = child(List.of("-Xmx2g"), "threads", f, Integer.toString(t), Double.toString(threadSeconds));
        threads.put(f + " " + t, r);
        System.out.println("guest threads " + String.join(" ", r));
      }
    }
    return render(stalls, memory, threads, stallSeconds);
  }

  /** Starts Guest in a new JVM and returns the fields of its record line. */
  static String[] child(List<String> jvm, String... args) throws IOException, InterruptedException {
    List<String> cmd = new ArrayList<>();
    cmd.add(Path.of(System.getProperty("java.home"), "bin", "java").toString());
    cmd.addAll(jvm);
    cmd.add("-Dvantrel.jnialtivec.library=" + System.getProperty("vantrel.jnialtivec.library", ""));
    cmd.add("-cp");
    cmd.add(System.getProperty("java.class.path"));
    cmd.add(Guest.class.getName());
    cmd.addAll(List.of(args));
    Process p = new ProcessBuilder(cmd).redirectError(ProcessBuilder.Redirect.INHERIT).start();
    String out = new String(p.getInputStream().readAllBytes(), StandardCharsets.UTF_8).strip();
    int code = p.waitFor();
    if (code != 0 || out.isEmpty()) return new String[] {"FAILED", args[1], "exit " + code};
    String[] lines = out.split("\n");
    return lines[lines.length - 1].split("\t");
  }

  static String render(Map<String, String[]> stalls, Map<String, String[]> memory, Map<String, String[]> threads,
      double stallSeconds) {
    StringBuilder b = new StringBuilder("## JVM guest\n\n");
    b.append(String.format(Locale.ROOT,
        "**Allocation stalls.** One thread runs the workload in a loop on arrays of 16 Mi floats (texture: 16 Mi "
            + "points; profiles: %,d peaks over a 16 Mi pattern); another allocates %d × 64 KiB per iteration and "
            + "times each iteration, for %.0f s (default G1 collector). Targets: no iteration over 50 ms, and at "
            + "least 90%% of the baseline's iterations.%n%n", Guest.PEAKS, Guest.ALLOCATIONS, stallSeconds));
    b.append("| the first thread runs | allocator iterations | ÷ baseline | iterations over 50 ms | worst (ms) | "
        + "calls of the workload |\n|---|---:|---:|---:|---:|---:|\n");
    double baseline = number(stalls.get("java-pow"), 2);
    for (Map.Entry<String, String[]> e : stalls.entrySet()) {
      String[] r = e.getValue();
      String name = switch (e.getKey()) {
        case "java-pow" -> "the same `pow` work as a plain Java loop (baseline)";
        case "texture" -> "`vComputeTextureAngles`";
        case "profiles" -> "`vpseudovoigts`";
        default -> "`" + e.getKey() + "`";
      };
      if (r[0].equals("FAILED")) {
        b.append("| ").append(name).append(" | failed (").append(r[2]).append(") | | | | |\n");
        continue;
      }
      b.append(String.format(Locale.ROOT, "| %s | %,d | %.2f | %s | %s | %s |%n", name, Long.parseLong(r[2]),
          number(r, 2) / baseline, r[3], r[4], r[5]));
    }
    b.append("\n**Native memory.** Growth of the process's peak resident memory (VmHWM, reset just before) "
        + "over one call at 16 Mi, the Java heap touched in advance. Target: at most 1 MiB.\n\n");
    b.append("| method | peak growth (MiB) |\n|---|---:|\n");
    for (Map.Entry<String, String[]> e : memory.entrySet()) {
      String[] r = e.getValue();
      b.append("| `").append(e.getKey()).append("` | ").append(r[0].equals("FAILED") ? "failed" : r[2]).append(" |\n");
    }
    b.append("\n**Threads.** 1, 4 and 8 threads, each calling the function on its own 1 Mi arrays: aggregate "
        + "elements per ns, and the ratio to one thread.\n\n");
    b.append("| function | threads | elements per ns | ÷ one thread |\n|---|---:|---:|---:|\n");
    for (Map.Entry<String, String[]> e : threads.entrySet()) {
      String[] r = e.getValue();
      String[] key = e.getKey().split(" ");
      if (r[0].equals("FAILED")) {
        b.append("| `").append(key[0]).append("` | ").append(key[1]).append(" | failed | |\n");
        continue;
      }
      double one = number(threads.get(key[0] + " 1"), 3);
      b.append(String.format(Locale.ROOT, "| `%s` | %s | %.3f | %.2f |%n", key[0], key[1], number(r, 3),
          number(r, 3) / one));
    }
    return b.append('\n').toString();
  }

  static double number(String[] r, int field) {
    if (r == null || r[0].equals("FAILED") || r.length <= field) return Double.NaN;
    return Double.parseDouble(r[field]);
  }
}
