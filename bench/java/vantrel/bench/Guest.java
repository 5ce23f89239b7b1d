package vantrel.bench;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;
import java.util.SplittableRandom;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicLong;
import vantrel.FloatMath;
import vantrel.JNIAltivec;

/**
 * How the library behaves as a guest in a JVM with other threads: one experiment per JVM, started
 * by {@link GuestSection}, its record printed as one tab-separated line.
 *
 * <pre>
 *   Guest stall WORKLOAD SECONDS      java-pow | vpowf | fm-pow | fm-sqrt | texture | profiles; 16 Mi floats
 *   Guest memory METHOD               peak resident growth of one call at 16 Mi
 *   Guest threads FUNCTION THREADS SECONDS   vsinf | vdivf on 1 Mi arrays per thread
 *   Guest calls METHOD N ROUNDS       median ns per element of one method (as in memory) at n
 * </pre>
 */
public final class Guest {
  static final int BIG = 1 << 24;
  static final int ALLOCATIONS = 16;
  static final int ALLOCATION_BYTES = 64 * 1024;
  static final long STALL_NS = 50_000_000L;
  static final int PEAKS = 8388;

  private Guest() {}

  public static void main(String[] args) throws Exception {
    switch (args[0]) {
      case "stall" -> stall(args[1], Double.parseDouble(args[2]));
      case "memory" -> memory(args[1]);
      case "threads" -> threads(args[1], Integer.parseInt(args[2]), Double.parseDouble(args[3]));
      case "calls" -> calls(args[1], Integer.parseInt(args[2]), Integer.parseInt(args[3]));
      default -> throw new IllegalArgumentException(args[0]);
    }
  }

  static volatile Object sink;

  // ------------------------------------------------------------------ allocation stalls

  /** Calls the workload in a loop on one thread while another allocates and times itself. */
  static void stall(String workload, double seconds) throws InterruptedException {
    Runnable work = workload(workload);
    work.run();  // warm up, and the arrays exist before timing starts
    AtomicBoolean stop = new AtomicBoolean();
    AtomicLong calls = new AtomicLong();
    Thread caller = new Thread(() -> {
      while (!stop.get()) {
        work.run();
        calls.incrementAndGet();
      }
    });
    caller.setDaemon(true);
    caller.start();
    long iterations = 0;
    long over = 0;
    long worst = 0;
    long end = System.nanoTime() + (long) (seconds * 1e9);
    byte[][] keep = new byte[ALLOCATIONS][];
    for (long t0 = System.nanoTime(); t0 < end; ) {
      for (int k = 0; k < ALLOCATIONS; k++) keep[k] = new byte[ALLOCATION_BYTES];
      sink = keep;
      long t1 = System.nanoTime();
      long took = t1 - t0;
      iterations++;
      if (took > STALL_NS) over++;
      worst = Math.max(worst, took);
      t0 = t1;
    }
    stop.set(true);
    caller.join();
    System.out.printf(Locale.ROOT, "STALL\t%s\t%d\t%d\t%.1f\t%d%n", workload, iterations, over, worst / 1e6,
        calls.get());
  }

  static float[] ramp(int n, float from, float step, long seed) {
    SplittableRandom rng = new SplittableRandom(seed);
    float[] v = new float[n];
    for (int i = 0; i < n; i++) v[i] = from + step * (float) rng.nextDouble();
    return v;
  }

  static Runnable workload(String name) {
    switch (name) {
      case "java-pow", "vpowf", "fm-pow", "fm-sqrt" -> {
        float[] a = ramp(BIG, 0.5f, 2f, 1);
        float[] b = ramp(BIG, -3f, 6f, 2);
        float[] c = new float[BIG];
        if (name.equals("vpowf")) return () -> JNIAltivec.vpowf(a, b, c);
        // FloatMath on the route of this JDK (critical downcalls on JDK 22 and later)
        if (name.equals("fm-pow")) return () -> FloatMath.pow(a, 0, b, 0, c, 0, BIG);
        if (name.equals("fm-sqrt")) return () -> FloatMath.sqrt(a, 0, c, 0, BIG);
        return () -> {
          for (int i = 0; i < BIG; i++) c[i] = (float) Math.pow(a[i], b[i]);
        };
      }
      case "texture" -> {
        float[] omega = ramp(BIG, 0f, 90f, 3);
        float[] chi = ramp(BIG, 0f, 90f, 4);
        float[] phi = ramp(BIG, 0f, 360f, 5);
        float[] eta = ramp(BIG, -30f, 60f, 6);
        float[] sample = {10f, 20f, 1f};
        return () -> JNIAltivec.vComputeTextureAngles(omega, chi, phi, eta, sample, 40f);
      }
      case "profiles" -> {
        Profiles p = new Profiles(BIG, PEAKS);
        return () -> JNIAltivec.vpseudovoigts(p.x, p.f, p.lo, p.hi, p.intensity, p.eta, p.hwhm, p.position);
      }
      default -> throw new IllegalArgumentException(name);
    }
  }

  /** A pattern of `points` abscissae with `peaks` peaks, each over its own stretch of the pattern. */
  static final class Profiles {
    final float[] x;
    final float[] f;
    final int[] lo;
    final int[] hi;
    final float[] intensity;
    final float[] eta;
    final float[] hwhm;
    final float[] position;

    Profiles(int points, int peaks) {
      x = new float[points];
      for (int i = 0; i < points; i++) x[i] = i * 0.001f;
      f = new float[points];
      lo = new int[peaks];
      hi = new int[peaks];
      intensity = new float[peaks];
      eta = new float[peaks];
      hwhm = new float[peaks];
      position = new float[peaks];
      int stretch = points / peaks;
      for (int p = 0; p < peaks; p++) {
        lo[p] = p * stretch;
        hi[p] = lo[p] + stretch;
        position[p] = x[lo[p] + stretch / 2];
        hwhm[p] = stretch * 0.001f / 30;
        intensity[p] = 1 + p % 7;
        eta[p] = 0.4f;
      }
    }
  }

  // --------------------------------------------------------------------- native memory

  /** Peak resident set growth of one call at 16 Mi, the heap touched beforehand. */
  static void memory(String method) throws IOException {
    memoryCall(method, 1 << 12).run();  // the code of the call paged in
    Runnable call = memoryCall(method, BIG);
    long before = residentKiB("VmRSS");
    Files.writeString(Path.of("/proc/self/clear_refs"), "5");  // the peak starts again from here
    long base = residentKiB("VmHWM");
    call.run();
    long peak = residentKiB("VmHWM");
    System.out.printf(Locale.ROOT, "MEMORY\t%s\t%.2f\t%.1f%n", method, (peak - Math.max(base, before)) / 1024.0,
        before / 1024.0);
  }

  static long residentKiB(String field) throws IOException {
    for (String line : Files.readAllLines(Path.of("/proc/self/status"), StandardCharsets.UTF_8)) {
      if (line.startsWith(field + ":")) return Long.parseLong(line.replaceAll("[^0-9]", ""));
    }
    return -1;
  }

  static Runnable memoryCall(String method, int n) {
    float[] a = ramp(n, 0.5f, 2f, 1);
    float[] b = ramp(n, 0.5f, 2f, 2);
    float[] c = new float[n];
    int[] ints = new int[n];
    Arrays.fill(ints, 1);
    switch (method) {
      case "vsinf": return () -> JNIAltivec.vsinf(a, c);
      case "ssinf": return () -> JNIAltivec.ssinf(a, c);
      case "vfabf": return () -> JNIAltivec.vfabf(a, c);
      case "vcopysignf": return () -> JNIAltivec.vcopysignf(a, b, c);
      case "vpowf": return () -> JNIAltivec.vpowf(a, b, c);
      case "spowf": return () -> JNIAltivec.spowf(a, b, c);
      case "sdivf": return () -> JNIAltivec.sdivf(a, b, c);
      case "vdivf": return () -> JNIAltivec.vdivf(a, b, c);
      case "vscalbf": return () -> JNIAltivec.vscalbf(a, ints, c);
      case "vremquof": return () -> JNIAltivec.vremquof(a, b, ints, c);
      case "vclassifyf": return () -> JNIAltivec.vclassifyf(a, ints);
      case "vtablelookup": {
        int[] index = new int[n];
        long[] table = new long[n];
        return () -> JNIAltivec.vtablelookup(index, table, ints);
      }
      case "vdivfA": return () -> JNIAltivec.vdivfA(a, b, c);
      case "vdivf2": return () -> JNIAltivec.vdivf2(a, b, c);
      case "vdivfF": return () -> JNIAltivec.vdivfF(a, b, c);
      case "vpseudovoigt": return () -> sink = JNIAltivec.vpseudovoigt(a, 0, n, 1f, 0.4f, 0.05f, 1f);
      case "spseudovoigt": return () -> sink = JNIAltivec.spseudovoigt(a, 0, n, 1f, 0.4f, 0.05f, 1f);
      case "vpseudovoigts": {
        Profiles p = new Profiles(n, Math.max(2, n / 2000));
        return () -> JNIAltivec.vpseudovoigts(p.x, p.f, p.lo, p.hi, p.intensity, p.eta, p.hwhm, p.position);
      }
      case "spseudovoigts": {
        Profiles p = new Profiles(n, Math.max(2, n / 2000));
        return () -> JNIAltivec.spseudovoigts(p.x, p.f, p.lo, p.hi, p.intensity, p.eta, p.hwhm, p.position);
      }
      case "vComputeTextureAngles": {
        float[] d = ramp(n, 0f, 90f, 3);
        float[] e = ramp(n, 0f, 90f, 4);
        return () -> JNIAltivec.vComputeTextureAngles(a, b, d, e, new float[] {10f, 20f, 1f}, 40f);
      }
      case "sComputeTextureAngles": {
        float[] d = ramp(n, 0f, 90f, 3);
        float[] e = ramp(n, 0f, 90f, 4);
        return () -> JNIAltivec.sComputeTextureAngles(a, b, d, e, new float[] {10f, 20f, 1f}, 40f);
      }
      default: throw new IllegalArgumentException(method);
    }
  }

  static final String[] MEMORY_METHODS = {
    "vsinf", "vdivf", "vscalbf", "vremquof", "vclassifyf", "vtablelookup", "vdivfA", "vdivf2", "vdivfF",
    "vpseudovoigt", "spseudovoigt", "vpseudovoigts", "vComputeTextureAngles"
  };

  // -------------------------------------------------------------------------- calls

  /** Median over rounds of the ns per element of calls of one method, batches of at least 20 ms. */
  static void calls(String method, int n, int rounds) {
    Runnable call = memoryCall(method, n);
    long warm = System.nanoTime() + 2_000_000_000L;
    int batch = 1;
    while (System.nanoTime() < warm) {
      long t0 = System.nanoTime();
      for (int k = 0; k < batch; k++) call.run();
      if (System.nanoTime() - t0 < 20_000_000L) batch *= 2;
    }
    double[] ns = new double[rounds];
    for (int r = 0; r < rounds; r++) {
      long t0 = System.nanoTime();
      for (int k = 0; k < batch; k++) call.run();
      ns[r] = (System.nanoTime() - t0) / (double) batch / n;
    }
    Arrays.sort(ns);
    System.out.printf(Locale.ROOT, "CALLS\t%s\t%d\t%.4f\t%.4f%n", method, n, ns[rounds / 2], ns[0]);
  }

  // ------------------------------------------------------------------------ threads

  /** Aggregate elements per ns of `threads` threads, each on its own 1 Mi arrays. */
  static void threads(String function, int threads, double seconds) throws InterruptedException {
    int n = 1 << 20;
    AtomicLong elements = new AtomicLong();
    AtomicBoolean stop = new AtomicBoolean();
    CountDownLatch ready = new CountDownLatch(threads);
    CountDownLatch go = new CountDownLatch(1);
    List<Thread> all = new ArrayList<>();
    for (int t = 0; t < threads; t++) {
      float[] a = ramp(n, 0.5f, 100f, t);
      float[] b = ramp(n, 0.5f, 2f, t + 100);
      float[] c = new float[n];
      Runnable call = function.equals("vsinf") ? () -> JNIAltivec.vsinf(a, c) : () -> JNIAltivec.vdivf(a, b, c);
      Thread th = new Thread(() -> {
        for (int k = 0; k < 20; k++) call.run();
        ready.countDown();
        try {
          go.await();
        } catch (InterruptedException e) {
          return;
        }
        long done = 0;
        while (!stop.get()) {
          call.run();
          done += n;
        }
        elements.addAndGet(done);
      });
      all.add(th);
      th.start();
    }
    ready.await();
    long t0 = System.nanoTime();
    go.countDown();
    Thread.sleep((long) (seconds * 1000));
    stop.set(true);
    for (Thread th : all) th.join();
    double ns = System.nanoTime() - t0;
    System.out.printf(Locale.ROOT, "THREADS\t%s\t%d\t%.4f%n", function, threads, elements.get() / ns);
  }
}
