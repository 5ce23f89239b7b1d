package vantrel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeFalse;

import java.io.IOException;
import java.lang.management.ManagementFactory;
import java.lang.management.MemoryMXBean;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Random;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicLong;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;

/**
 * Many threads call a mix of every native method, on arrays of their own and
 * on input arrays shared by all threads, while other threads allocate garbage and
 * call System.gc(). Every result must equal the single-threaded result bit for bit,
 * the shared inputs must not change, and the process must not grow.
 */
class StressTest {

  static final int LENGTH = 1531; // whole quads and a tail of 3
  static final long WARMUP_MS = 500;
  static final long STRESS_MS = 2500;
  static final long GROWTH_LIMIT = 32L << 20;
  /** The child JVM runs for about 3 s; beyond this it is hung and is killed. */
  static final long CHILD_LIMIT_S = 120;

  /**
   * One call: its arguments, which of them the call writes (each thread gets its own
   * copy of those; the others are shared by every thread), and the result of the
   * call made alone.
   */
  static final class Workload {
    final Method method;
    final Object[] template;
    final boolean[] written;
    Object expectedResult;
    Object[] expectedWritten;

    Workload(Method method, Object[] template, boolean[] written) {
      this.method = method;
      this.template = template;
      this.written = written;
    }

    Object[] freshArgs() {
      Object[] a = template.clone();
      for (int i = 0; i < a.length; i++) if (written[i]) a[i] = copy(a[i]);
      return a;
    }

    Object invoke(Object[] args) throws IllegalAccessException, InvocationTargetException {
      return method.invoke(null, args);
    }

    /** Makes the call alone; a method without its native side fails the run. */
    void record() throws IllegalAccessException {
      Object[] args = freshArgs();
      try {
        expectedResult = invoke(args);
      } catch (InvocationTargetException e) {
        throw new AssertionError(method.getName() + " threw", e.getCause());
      }
      expectedWritten = args;
    }

    /** Null when the call gave the recorded results, else what differed. */
    String check(Object result, Object[] args) {
      if (!deepBitsEqual(expectedResult, result)) return method.getName() + ": different result";
      for (int i = 0; i < args.length; i++) {
        if (written[i] && !deepBitsEqual(expectedWritten[i], args[i])) {
          return method.getName() + ": argument " + i + " differs from the single-threaded call";
        }
      }
      return null;
    }
  }

  static Object copy(Object o) {
    if (o instanceof float[] f) return f.clone();
    if (o instanceof int[] v) return v.clone();
    if (o instanceof long[] v) return v.clone();
    return o;
  }

  static boolean deepBitsEqual(Object a, Object b) {
    if (a instanceof float[] x && b instanceof float[] y) {
      if (x.length != y.length) return false;
      for (int i = 0; i < x.length; i++) {
        if (Float.floatToRawIntBits(x[i]) != Float.floatToRawIntBits(y[i])) return false;
      }
      return true;
    }
    if (a instanceof int[] x && b instanceof int[] y) return Arrays.equals(x, y);
    if (a instanceof long[] x && b instanceof long[] y) return Arrays.equals(x, y);
    return a == null ? b == null : a.equals(b);
  }

  static float[] randomFloats(Random r, int n, float lo, float hi) {
    float[] v = new float[n];
    for (int i = 0; i < n; i++) v[i] = lo + (hi - lo) * r.nextFloat();
    return v;
  }

  static int[] randomInts(Random r, int n, int lo, int hi) {
    int[] v = new int[n];
    for (int i = 0; i < n; i++) v[i] = lo + r.nextInt(hi - lo);
    return v;
  }

  /**
   * Arguments for a good call of each method; methods this table does not know get
   * arrays of random values, all written per thread, so that a new method is covered
   * at once.
   */
  static Workload workload(Method m, Random r) {
    String name = m.getName();
    Class<?>[] types = m.getParameterTypes();
    Object[] a = new Object[types.length];
    boolean[] w = new boolean[types.length];
    String family = name.substring(1);
    switch (family) {
      case "pseudovoigt" -> {
        a = new Object[] {randomFloats(r, LENGTH, -20, 20), 7, LENGTH - 2, 3f, 0.4f, 1.5f, 2f};
        return new Workload(m, a, new boolean[7]);
      }
      case "pseudovoigts" -> {
        int peaks = 12;
        int[] min = randomInts(r, peaks, 0, LENGTH / 2);
        int[] max = new int[peaks];
        for (int p = 0; p < peaks; p++) max[p] = min[p] + r.nextInt(LENGTH - min[p]);
        a = new Object[] {randomFloats(r, LENGTH, -20, 20), randomFloats(r, LENGTH, 0, 1), min, max,
          randomFloats(r, peaks, 1, 5), randomFloats(r, peaks, 0, 1), randomFloats(r, peaks, 0.5f, 3),
          randomFloats(r, peaks, -20, 20)};
        w[1] = true;
        return new Workload(m, a, w);
      }
      case "ComputeTextureAngles" -> {
        a = new Object[] {randomFloats(r, LENGTH, -3, 3), randomFloats(r, LENGTH, -3, 3),
          randomFloats(r, LENGTH, -3, 3), randomFloats(r, LENGTH, -3, 3), new float[] {10f, 20f, 5f}, 40f};
        w[0] = true;
        w[1] = true;
        return new Workload(m, a, w);
      }
      case "tablelookup" -> {
        a = new Object[] {randomInts(r, LENGTH, 0, 4), new long[LENGTH], new int[LENGTH]};
        long[] table = (long[]) a[1];
        for (int i = 0; i < table.length; i++) table[i] = r.nextLong();
        w[2] = true;
        return new Workload(m, a, w);
      }
      default -> { }
    }
    // Element-wise methods: the last array receives results; remquo's quotients too.
    // The division variants take whole quads.
    int n = name.matches("vdivf[A2F]") ? LENGTH + 1 : LENGTH;
    int lastArray = -1;
    for (int i = 0; i < types.length; i++) {
      if (types[i] == float[].class) a[i] = randomFloats(r, n, -4, 4);
      else if (types[i] == int[].class) a[i] = randomInts(r, n, -6, 7);
      else if (types[i] == long[].class) a[i] = new long[n];
      else if (types[i] == int.class) a[i] = 3;
      else if (types[i] == float.class) a[i] = 0.5f;
      if (types[i].isArray()) lastArray = i;
    }
    boolean known = name.matches("[vs](.*f|divfA|divf2|divfF)");
    for (int i = 0; i < types.length; i++) {
      w[i] = types[i].isArray() && (!known || i == lastArray || (family.equals("remquof") && i == 2));
    }
    return new Workload(m, a, w);
  }

  static long rssBytes() throws IOException {
    for (String line : Files.readAllLines(Path.of("/proc/self/status"))) {
      if (line.startsWith("VmRSS:")) return Long.parseLong(line.replaceAll("[^0-9]", "")) * 1024;
    }
    throw new IOException("no VmRSS in /proc/self/status");
  }

  static long javaCommittedBytes() {
    MemoryMXBean mx = ManagementFactory.getMemoryMXBean();
    return mx.getHeapMemoryUsage().getCommitted() + mx.getNonHeapMemoryUsage().getCommitted();
  }

  /** Memory of the process outside what the JVM reports as committed for Java. */
  static long nativeBytes() throws IOException {
    System.gc();
    return rssBytes() - javaCommittedBytes();
  }

  /** One thread allocating and dropping arrays, one calling System.gc() every 15 ms. */
  static List<Thread> gcPressure(AtomicBoolean running, long seed) {
    Thread allocator = new Thread(() -> {
      Random ar = new Random(seed);
      List<float[]> keep = new ArrayList<>();
      while (running.get()) {
        keep.add(new float[1 + ar.nextInt(1 << 16)]);
        if (keep.size() > 64) keep.subList(0, 32).clear();
      }
    }, "stress-allocator");
    Thread collector = new Thread(() -> {
      while (running.get()) {
        System.gc();
        try {
          Thread.sleep(15);
        } catch (InterruptedException e) {
          return;
        }
      }
    }, "stress-gc");
    List<Thread> threads = List.of(allocator, collector);
    threads.forEach(Thread::start);
    return threads;
  }

  static void stop(AtomicBoolean running, List<Thread> threads) throws InterruptedException {
    running.set(false);
    for (Thread t : threads) t.join();
  }

  /** What one stress run saw. */
  record Report(List<String> faults, long calls, int methods, long nativeGrowth) {}

  /**
   * Runs every native method from many threads under GC pressure: a warm-up, then
   * the measured phase; native memory is read before and after the measured phase.
   */
  static Report runStress(long warmupMs, long stressMs) throws Exception {
    Random r = new Random(20240917);
    List<Workload> workloads = new ArrayList<>();
    List<Method> natives = new ArrayList<>();
    for (Method m : JNIAltivec.class.getDeclaredMethods()) {
      if (Modifier.isNative(m.getModifiers())) natives.add(m);
    }
    natives.sort(Comparator.comparing(Method::getName));
    for (Method m : natives) {
      Workload w = workload(m, r);
      w.record();
      workloads.add(w);
    }
    List<Object[]> sharedBefore = new ArrayList<>();
    for (Workload w : workloads) {
      Object[] s = new Object[w.template.length];
      for (int a = 0; a < s.length; a++) s[a] = copy(w.template[a]);
      sharedBefore.add(s);
    }

    int workers = Math.max(4, Math.min(12, 2 * Runtime.getRuntime().availableProcessors()));
    ConcurrentLinkedQueue<String> faults = new ConcurrentLinkedQueue<>();
    AtomicLong calls = new AtomicLong();
    // phase 0: warm-up; phase 1: measured stress.
    CyclicBarrier start = new CyclicBarrier(workers + 1);
    CyclicBarrier end = new CyclicBarrier(workers + 1);
    List<Thread> threads = new ArrayList<>();
    for (int t = 0; t < workers; t++) {
      long seed = 1000 + t;
      threads.add(new Thread(() -> {
        Random tr = new Random(seed);
        try {
          for (long phaseMs : new long[] {warmupMs, stressMs}) {
            start.await(60, TimeUnit.SECONDS);
            long stop = System.nanoTime() + phaseMs * 1_000_000;
            while (System.nanoTime() < stop && faults.isEmpty()) {
              Workload w = workloads.get(tr.nextInt(workloads.size()));
              try {
                Object[] args = w.freshArgs();
                String fault = w.check(w.invoke(args), args);
                if (fault != null) faults.add(fault);
              } catch (Exception | Error e) {
                // An OutOfMemoryError too: a fault of this run, and the thread goes on
                // to the barriers, so that the others do not wait for it.
                Throwable thrown = e instanceof InvocationTargetException i ? i.getCause() : e;
                faults.add(w.method.getName() + ": " + thrown);
              }
              calls.incrementAndGet();
            }
            end.await(60, TimeUnit.SECONDS);
          }
        } catch (Exception e) {
          faults.add("worker: " + e);
        }
      }, "stress-worker-" + t));
    }
    AtomicBoolean pressure = new AtomicBoolean(true);
    List<Thread> gc = gcPressure(pressure, 7);
    threads.forEach(Thread::start);

    start.await(60, TimeUnit.SECONDS); // warm-up
    end.await(60, TimeUnit.SECONDS);
    stop(pressure, gc);
    long before = nativeBytes();
    long callsBefore = calls.get();
    pressure = new AtomicBoolean(true);
    gc = gcPressure(pressure, 8);
    start.await(60, TimeUnit.SECONDS); // stress
    end.await(60, TimeUnit.SECONDS);
    stop(pressure, gc);
    for (Thread t : threads) t.join();
    long after = nativeBytes();

    List<String> all = new ArrayList<>(faults);
    if (calls.get() - callsBefore <= workloads.size()) all.add("only " + (calls.get() - callsBefore) + " calls");
    for (int i = 0; i < workloads.size(); i++) {
      Workload w = workloads.get(i);
      for (int a = 0; a < w.template.length; a++) {
        if (!w.written[a] && !deepBitsEqual(sharedBefore.get(i)[a], w.template[a])) {
          all.add(w.method.getName() + ": shared argument " + a + " changed");
        }
      }
    }
    return new Report(all, calls.get() - callsBefore, workloads.size(), after - before);
  }

  /**
   * The stress runs in a child JVM of its own, whose heap is fixed and touched from the
   * start: 256 MiB, where a run keeps at most some 20 MiB (the garbage thread's 64
   * arrays of up to 256 KiB, a few KiB per call), whatever the rest of the suite holds
   * and however loaded the machine. While threads are inside critical sections, an
   * allocation that needs a collection waits for them, and after a couple of tries
   * JDK 17 gives up with OutOfMemoryError although the heap is nearly empty; a dozen
   * threads that call the library back to back, on two cores, can keep it waiting that
   * long. The child lets an allocation wait as many times as it takes.
   */
  static List<String> childCommand() {
    List<String> command = new ArrayList<>();
    command.add(ChildJvm.java());
    for (String arg : ManagementFactory.getRuntimeMXBean().getInputArguments()) {
      if (arg.startsWith("-Xcheck") || arg.startsWith("-D" + JNIAltivec.LIBRARY_PROPERTY)
          || arg.startsWith("-D" + JniWarnings.PROPERTY)) {
        command.add(arg);
      }
    }
    command.addAll(List.of("-Xms256m", "-Xmx256m", "-XX:+AlwaysPreTouch",
        // (a flag of JDK 17 that later JDKs, which pin regions instead, no longer know)
        "-XX:+UnlockDiagnosticVMOptions", "-XX:+IgnoreUnrecognizedVMOptions",
        "-XX:GCLockerRetryAllocationCount=1000000", "-cp",
        ChildJvm.location(StressTest.class) + java.io.File.pathSeparator + ChildJvm.location(JNIAltivec.class)
            + java.io.File.pathSeparator + ChildJvm.location(org.junit.jupiter.api.Test.class)
            + java.io.File.pathSeparator + ChildJvm.location(org.opentest4j.AssertionFailedError.class),
        StressTest.class.getName(), Long.toString(WARMUP_MS), Long.toString(STRESS_MS)));
    return command;
  }

  private static ChildJvm.Outcome child;

  /** The outcome of the child JVM's run, run once for the tests below. */
  static synchronized ChildJvm.Outcome child() throws Exception {
    if (child == null) {
      child = ChildJvm.run(childCommand(), CHILD_LIMIT_S);
    }
    return child;
  }

  @Test
  void manyThreadsUnderGcPressureGetTheSingleThreadedResults() throws Exception {
    ChildJvm.Outcome child = child();
    String output = child.output();
    List<String> faults = output.lines().filter(l -> l.startsWith("fault: ")).toList();
    assertTrue(faults.isEmpty(), () -> faults.size() + " fault(s), first: " + faults.get(0) + "\n" + output);
    assertEquals(0, child.exitValue(), () -> "child JVM failed:\n" + output);
    List<String> warnings = JniWarnings.in(output);
    assertTrue(warnings.isEmpty(), () -> warnings.size() + " JNI warning(s) in the child JVM, first: "
        + warnings.get(0) + "\n" + output);
  }

  /**
   * The growth of the child's resident memory over the measured phase is native
   * memory: what the library, the JNI layer and the threads allocate outside the Java
   * heap. Not under an emulator, whose code translated on the fly grows the process too.
   */
  @Test
  @Tag("native-memory")  // left out under a sanitizer, whose allocator keeps freed blocks in quarantine
  void theProcessDoesNotGrow() throws Exception {
    assumeFalse(ChildJvm.emulated(), "the child JVM runs under an emulator");
    ChildJvm.Outcome child = child();
    String output = child.output();
    assertEquals(0, child.exitValue(), () -> "child JVM failed:\n" + output);
    java.util.regex.Matcher m = java.util.regex.Pattern.compile("growth (-?\\d+) calls (\\d+) methods (\\d+)")
        .matcher(output);
    assertTrue(m.find(), () -> "no report from the child JVM:\n" + output);
    long growth = Long.parseLong(m.group(1));
    assertTrue(growth < GROWTH_LIMIT, "native memory grew by " + (growth >> 20) + " MiB over " + m.group(2)
        + " calls of " + m.group(3) + " methods");
  }

  /** The child JVM of the tests above: args warm-up and stress milliseconds. */
  public static void main(String[] args) throws Exception {
    Report report = runStress(Long.parseLong(args[0]), Long.parseLong(args[1]));
    for (String f : report.faults()) System.out.println("fault: " + f);
    System.out.println("growth " + report.nativeGrowth() + " calls " + report.calls() + " methods " + report.methods());
    System.exit(report.faults().isEmpty() ? 0 : 1);
  }
}
