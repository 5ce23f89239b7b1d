package vantrel.bench;

import java.io.PrintStream;
import java.util.Locale;
import java.util.StringJoiner;

/**
 * The line protocol between a workload JVM and the driver: tab-separated records on standard output.
 * <pre>
 *   NA       workload n missing-natives
 *   SETUP    workload n units-per-call unit settled warm-up-ms warm-up-rounds rounds
 *   ROW      workload n contender ok|na error samples(ns per call, comma-separated, one per round)
 *   INFO     key value
 * </pre>
 */
final class Report {
  private Report() {}

  /** Where a workload reports to. */
  static final class Sink {
    private final PrintStream out;

    Sink(PrintStream out) {
      this.out = out;
    }

    void info(String key, String value) {
      out.println("INFO\t" + key + "\t" + value);
    }

    void notAvailable(String workload, int n, String missing) {
      out.println("NA\t" + workload + "\t" + n + "\t" + missing);
    }

    void setup(String workload, int n, long unitsPerCall, String unit, Harness.Outcome o) {
      out.println(String.join("\t", "SETUP", workload, Integer.toString(n), Long.toString(unitsPerCall), unit,
          Boolean.toString(o.settled()), Long.toString(o.warmupNs() / 1_000_000),
          Integer.toString(o.warmupRounds()), Integer.toString(o.rounds())));
    }

    void contender(String workload, int n, Harness.Contender c, String error) {
      StringJoiner samples = new StringJoiner(",");
      for (double s : c.samples) samples.add(String.format(Locale.ROOT, "%.1f", s));
      out.println(String.join("\t", "ROW", workload, Integer.toString(n), c.name,
          c.available ? "ok" : "na", error.isEmpty() ? "-" : error, samples.length() == 0 ? "-" : samples.toString()));
    }
  }
}
