package vantrel.bench;

import java.lang.management.CompilationMXBean;
import java.lang.management.ManagementFactory;
import java.util.ArrayList;
import java.util.List;

/**
 * The timing engine. Every contender of a workload runs in the same JVM, interleaved: a round times
 * one batch of each contender, in an order that rotates from round to round, so that slow drifts of
 * the machine (frequency, other load) hit all contenders alike and ratios can be taken round by round.
 *
 * <p>Warm-up runs whole rounds until the JIT has settled (no compilation during two consecutive rounds
 * and no change of batch size), or until its time cap. Each contender's batch size is calibrated during
 * warm-up so that one batch lasts at least {@link Budget#batchNs}. Measurement then runs rounds until
 * both the minimum number of rounds and the time budget are reached.
 */
final class Harness {

  /** Runs the contender's operation {@code reps} times. The loop lives inside, so it stays monomorphic. */
  interface Batch {
    void run(int reps);
  }

  /** One way of doing the workload's work. */
  static final class Contender {
    final String name;
    final Batch batch;
    /** Restores in-place inputs before every call, outside the timed span; null when not needed. */
    final Runnable reset;
    boolean available = true;
    String unavailableReason = "";
    int reps = 1;
    final List<Double> samples = new ArrayList<>(); // ns per call, one per measured round

    Contender(String name, Batch batch, Runnable reset) {
      this.name = name;
      this.batch = batch;
      this.reset = reset;
    }

    Contender(String name, Batch batch) {
      this(name, batch, null);
    }
  }

  /** Time limits of one workload. */
  record Budget(long warmupMinNs, long warmupMaxNs, long measureNs, int minRounds, int maxRounds,
                long batchNs) {
    static Budget quick() {
      return new Budget(250_000_000L, 600_000_000L, 600_000_000L, 5, 101, 2_000_000L);
    }

    static Budget full() {
      return new Budget(1_000_000_000L, 10_000_000_000L, 4_000_000_000L, 9, 301, 10_000_000L);
    }

    /**
     * The element-wise workloads of a full run: a round of five contenders lasts 50 ms or more, so
     * two seconds give tens of rounds for a steady round-by-round ratio.
     */
    static Budget elementwise() {
      return new Budget(500_000_000L, 6_000_000_000L, 2_000_000_000L, 5, 301, 10_000_000L);
    }

    /**
     * The element-wise workloads of a full run at a million elements and more: one call lasts
     * milliseconds to seconds and the rounds vary little; three rounds of the slowest Java loops there
     * already take ten seconds.
     */
    static Budget large() {
      return new Budget(250_000_000L, 3_000_000_000L, 1_500_000_000L, 3, 301, 10_000_000L);
    }
  }

  /** What warm-up and measurement did. */
  record Outcome(boolean settled, long warmupNs, int warmupRounds, int rounds) {}

  private static final CompilationMXBean JIT = ManagementFactory.getCompilationMXBean();

  private Harness() {}

  private static long compilationMillis() {
    return JIT != null && JIT.isCompilationTimeMonitoringSupported() ? JIT.getTotalCompilationTime() : 0;
  }

  /** Nanoseconds per call of one batch of {@code c}. */
  private static double time(Contender c) {
    if (c.reset == null) {
      long t0 = System.nanoTime();
      c.batch.run(c.reps);
      return (double) (System.nanoTime() - t0) / c.reps;
    }
    long total = 0;
    for (int r = 0; r < c.reps; r++) {
      c.reset.run();
      long t0 = System.nanoTime();
      c.batch.run(1);
      total += System.nanoTime() - t0;
    }
    return (double) total / c.reps;
  }

  /**
   * Probes every contender with one call: a native method the library does not provide yet throws
   * UnsatisfiedLinkError, and that contender is marked unavailable.
   */
  static void probe(List<Contender> contenders) {
    for (Contender c : contenders) {
      try {
        if (c.reset != null) c.reset.run();
        c.batch.run(1);
      } catch (UnsatisfiedLinkError e) {
        c.available = false;
        c.unavailableReason = "native method missing";
      }
    }
  }

  static Outcome measure(List<Contender> all, Budget budget) {
    List<Contender> cs = new ArrayList<>();
    for (Contender c : all) if (c.available) cs.add(c);
    if (cs.isEmpty()) return new Outcome(true, 0, 0, 0);

    // Warm-up and batch calibration.
    long start = System.nanoTime();
    long lastCompilation = compilationMillis();
    int quietRounds = 0;
    int warmupRounds = 0;
    boolean settled = false;
    while (true) {
      boolean resized = false;
      for (Contender c : cs) {
        double perCall = time(c);
        double batch = perCall * c.reps;
        if (batch < budget.batchNs() && c.reps < (1 << 26)) {
          double grow = Math.min(8.0, 1.2 * budget.batchNs() / Math.max(batch, 1.0));
          c.reps = Math.max(c.reps + 1, (int) Math.ceil(c.reps * grow));
          resized = true;
        }
      }
      warmupRounds++;
      long compilation = compilationMillis();
      quietRounds = (compilation == lastCompilation && !resized) ? quietRounds + 1 : 0;
      lastCompilation = compilation;
      long elapsed = System.nanoTime() - start;
      if (quietRounds >= 2 && elapsed >= budget.warmupMinNs()) {
        settled = true;
        break;
      }
      if (elapsed >= budget.warmupMaxNs() && warmupRounds >= 2) break;
    }
    long warmupNs = System.nanoTime() - start;

    // Interleaved measurement, rotating the order.
    long measureStart = System.nanoTime();
    int rounds = 0;
    while (rounds < budget.maxRounds()) {
      for (int k = 0; k < cs.size(); k++) {
        Contender c = cs.get((k + rounds) % cs.size());
        c.samples.add(time(c));
      }
      rounds++;
      long elapsed = System.nanoTime() - measureStart;
      if (rounds >= budget.minRounds() && elapsed >= budget.measureNs()) break;
      // Very slow contenders (seconds per call): stop at the minimum rounds once far over budget.
      if (rounds >= 3 && elapsed >= 2 * budget.measureNs() && rounds >= budget.minRounds() / 2) break;
    }
    return new Outcome(settled, warmupNs, warmupRounds, rounds);
  }
}
