package vantrel.demo;

import java.io.PrintStream;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;
import java.util.Random;
import java.util.function.BiConsumer;
import vantrel.JNIAltivec;

/**
 * A short table of speeds: the vector path, the scalar path and a plain Java loop of
 * a few kernels on one array, in nanoseconds per element. Each contender is warmed up
 * first; then the contenders take turns, batch after batch, and the median batch is
 * reported. The benchmark program measures with more care; this is a first look.
 */
final class SpeedTable {
  private SpeedTable() {}

  /** One kernel: its name, its inputs, and the three ways to compute it. */
  private record Kernel(String name, double lo, double hi,
      BiConsumer<float[], float[]> vector, BiConsumer<float[], float[]> scalar,
      BiConsumer<float[], float[]> java) {}

  private static final List<Kernel> KERNELS = List.of(
      new Kernel("sqrt", 0, 1e6, JNIAltivec::vsqrtf, JNIAltivec::ssqrtf, (a, b) -> {
        for (int i = 0; i < a.length; i++) {
          b[i] = (float) Math.sqrt(a[i]);
        }
      }),
      new Kernel("exp", -80, 80, JNIAltivec::vexpf, JNIAltivec::sexpf, (a, b) -> {
        for (int i = 0; i < a.length; i++) {
          b[i] = (float) Math.exp(a[i]);
        }
      }),
      new Kernel("log", 1e-6, 1e6, JNIAltivec::vlogf, JNIAltivec::slogf, (a, b) -> {
        for (int i = 0; i < a.length; i++) {
          b[i] = (float) Math.log(a[i]);
        }
      }),
      new Kernel("sin", -100, 100, JNIAltivec::vsinf, JNIAltivec::ssinf, (a, b) -> {
        for (int i = 0; i < a.length; i++) {
          b[i] = (float) Math.sin(a[i]);
        }
      }),
      new Kernel("div", -1, 1, (a, b) -> JNIAltivec.vdivf(a, a, b),
          (a, b) -> JNIAltivec.sdivf(a, a, b), (a, b) -> {
            for (int i = 0; i < a.length; i++) {
              b[i] = a[i] / a[i];
            }
          }));

  /** Runs the table on arrays of {@code n} floats and prints it. */
  static void run(PrintStream out, int n, boolean vectorUnit, long budgetNanosPerKernel) {
    out.printf(Locale.ROOT, "    %-6s %12s %12s %12s   (ns per element, n = %d; median of the batches)%n",
        "kernel", "v path", "s path", "Java loop", n);
    Random random = new Random(1);
    for (Kernel k : KERNELS) {
      float[] a = new float[n];
      for (int i = 0; i < n; i++) {
        a[i] = (float) (k.lo + (k.hi - k.lo) * random.nextDouble());
      }
      float[] b = new float[n];
      List<BiConsumer<float[], float[]>> contenders = new ArrayList<>();
      contenders.add(vectorUnit ? k.vector : null);
      contenders.add(k.scalar);
      contenders.add(k.java);
      double[] ns = measure(contenders, a, b, budgetNanosPerKernel);
      StringBuilder line = new StringBuilder(String.format(Locale.ROOT, "    %-6s", k.name));
      for (int c = 0; c < 3; c++) {
        line.append(String.format(Locale.ROOT, " %12s", contenders.get(c) == null ? "-"
            : String.format(Locale.ROOT, "%.3f", ns[c])));
      }
      if (vectorUnit) {
        line.append(String.format(Locale.ROOT, "   v is %.1fx the Java loop", ns[2] / ns[0]));
      }
      out.println(line);
    }
  }

  private static double[] measure(List<BiConsumer<float[], float[]>> contenders, float[] a,
      float[] b, long budget) {
    int count = contenders.size();
    // warm up, and size a batch to about a fiftieth of the budget
    int[] reps = new int[count];
    for (int c = 0; c < count; c++) {
      BiConsumer<float[], float[]> k = contenders.get(c);
      if (k == null) {
        continue;
      }
      long end = System.nanoTime() + budget / (5L * count);
      int calls = 0;
      long start = System.nanoTime();
      do {
        k.accept(a, b);
        calls++;
      } while (System.nanoTime() < end);
      double perCall = (System.nanoTime() - start) / (double) calls;
      reps[c] = (int) Math.max(1, Math.min(1_000_000, budget / 50.0 / count / perCall));
    }
    int batches = 31;
    double[][] samples = new double[count][batches];
    for (int r = 0; r < batches; r++) {
      for (int c = 0; c < count; c++) {
        BiConsumer<float[], float[]> k = contenders.get(c);
        if (k == null) {
          continue;
        }
        long start = System.nanoTime();
        for (int i = 0; i < reps[c]; i++) {
          k.accept(a, b);
        }
        samples[c][r] = (System.nanoTime() - start) / ((double) reps[c] * a.length);
      }
    }
    double[] median = new double[count];
    for (int c = 0; c < count; c++) {
      Arrays.sort(samples[c]);
      median[c] = samples[c][batches / 2];
    }
    return median;
  }
}
