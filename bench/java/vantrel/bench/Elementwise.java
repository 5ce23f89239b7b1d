package vantrel.bench;

import java.util.ArrayList;
import java.util.List;
import java.util.SplittableRandom;
import vantrel.JNIAltivec;

/** Element-wise workloads: one function at one array length, every contender side by side. */
final class Elementwise {

  /** The functions measured, with their input ranges and double-precision references. */
  enum Op {
    SQRT("sqrt", 1, "[0, 1000)"),
    DIV("div", 2, "a in [-100, 100), |b| in [0.5, 100)"),
    EXP("exp", 1, "[-80, 80)"),
    LOG("log", 1, "2^[-20, 20)"),
    SIN("sin", 1, "[-100, 100)"),
    COS("cos", 1, "[-100, 100)"),
    TAN("tan", 1, "[-100, 100)"),
    ACOS("acos", 1, "[-1, 1)"),
    ATAN("atan", 1, "[-100, 100)"),
    SINH("sinh", 1, "[-10, 10)"),
    TANH("tanh", 1, "[-10, 10)"),
    ATAN2("atan2", 2, "y, x in [-10, 10)"),
    POW("pow", 2, "base in [0.01, 10), exponent in [-10, 10)");

    final String key;
    final int arity;
    final String range;

    Op(String key, int arity, String range) {
      this.key = key;
      this.arity = arity;
      this.range = range;
    }

    static Op of(String key) {
      for (Op op : values()) if (op.key.equals(key)) return op;
      throw new IllegalArgumentException("unknown function " + key);
    }

    private static float uniform(SplittableRandom r, double lo, double hi) {
      return (float) (lo + (hi - lo) * r.nextDouble());
    }

    /** Fills the inputs (b only for two-argument functions). */
    void fill(SplittableRandom r, float[] a, float[] b) {
      for (int i = 0; i < a.length; i++) {
        switch (this) {
          case SQRT -> a[i] = uniform(r, 0, 1000);
          case DIV -> {
            a[i] = uniform(r, -100, 100);
            b[i] = (r.nextBoolean() ? 1 : -1) * uniform(r, 0.5, 100);
          }
          case EXP -> a[i] = uniform(r, -80, 80);
          case LOG -> a[i] = (float) Math.pow(2, uniform(r, -20, 20));
          case SIN, COS, TAN, ATAN -> a[i] = uniform(r, -100, 100);
          case ACOS -> a[i] = uniform(r, -1, 1);
          case SINH, TANH -> a[i] = uniform(r, -10, 10);
          case ATAN2 -> {
            a[i] = uniform(r, -10, 10);
            b[i] = uniform(r, -10, 10);
          }
          case POW -> {
            a[i] = uniform(r, 0.01, 10);
            b[i] = uniform(r, -10, 10);
          }
        }
      }
    }

    /** The exact function in double precision (StrictMath: the same on every JVM). */
    double reference(float a, float b) {
      return switch (this) {
        case SQRT -> StrictMath.sqrt(a);
        case DIV -> (double) a / b;
        case EXP -> StrictMath.exp(a);
        case LOG -> StrictMath.log(a);
        case SIN -> StrictMath.sin(a);
        case COS -> StrictMath.cos(a);
        case TAN -> StrictMath.tan(a);
        case ACOS -> StrictMath.acos(a);
        case ATAN -> StrictMath.atan(a);
        case SINH -> StrictMath.sinh(a);
        case TANH -> StrictMath.tanh(a);
        case ATAN2 -> StrictMath.atan2(a, b);
        case POW -> StrictMath.pow(a, b);
      };
    }
  }

  /** Runs one contender {@code reps} times on (a, b) into the output (b for one argument, c for two). */
  interface Kernel {
    void run(int reps, float[] a, float[] b, float[] c);
  }

  record Named(String name, Kernel kernel) {}

  static final int ULP_SAMPLE = 1 << 16;

  private Elementwise() {}

  /**
   * The contenders of {@code op}. Every kernel is its own lambda with the repetition loop inside and a
   * direct static call in it, so that each is compiled on its own and none shares a call site.
   */
  static List<Named> contenders(Op op) {
    List<Named> l = new ArrayList<>();
    switch (op) {
      case SQRT -> {
        l.add(new Named("v", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.vsqrtf(a, b); }));
        l.add(new Named("s", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.ssqrtf(a, b); }));
        l.add(new Named("java", (r, a, b, c) -> { for (int k = 0; k < r; k++) JavaLoops.sqrt(a, b); }));
        l.add(new Named("vecP", (r, a, b, c) -> { for (int k = 0; k < r; k++) VecPreferred.sqrt(a, b); }));
        l.add(new Named("vec128", (r, a, b, c) -> { for (int k = 0; k < r; k++) Vec128.sqrt(a, b); }));
      }
      case DIV -> {
        l.add(new Named("v", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.vdivf(a, b, c); }));
        l.add(new Named("s", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.sdivf(a, b, c); }));
        l.add(new Named("java", (r, a, b, c) -> { for (int k = 0; k < r; k++) JavaLoops.div(a, b, c); }));
        l.add(new Named("vecP", (r, a, b, c) -> { for (int k = 0; k < r; k++) VecPreferred.div(a, b, c); }));
        l.add(new Named("vec128", (r, a, b, c) -> { for (int k = 0; k < r; k++) Vec128.div(a, b, c); }));
      }
      case EXP -> {
        l.add(new Named("v", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.vexpf(a, b); }));
        l.add(new Named("s", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.sexpf(a, b); }));
        l.add(new Named("java", (r, a, b, c) -> { for (int k = 0; k < r; k++) JavaLoops.exp(a, b); }));
        l.add(new Named("vecP", (r, a, b, c) -> { for (int k = 0; k < r; k++) VecPreferred.exp(a, b); }));
        l.add(new Named("vec128", (r, a, b, c) -> { for (int k = 0; k < r; k++) Vec128.exp(a, b); }));
      }
      case LOG -> {
        l.add(new Named("v", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.vlogf(a, b); }));
        l.add(new Named("s", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.slogf(a, b); }));
        l.add(new Named("java", (r, a, b, c) -> { for (int k = 0; k < r; k++) JavaLoops.log(a, b); }));
        l.add(new Named("vecP", (r, a, b, c) -> { for (int k = 0; k < r; k++) VecPreferred.log(a, b); }));
        l.add(new Named("vec128", (r, a, b, c) -> { for (int k = 0; k < r; k++) Vec128.log(a, b); }));
      }
      case SIN -> {
        l.add(new Named("v", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.vsinf(a, b); }));
        l.add(new Named("s", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.ssinf(a, b); }));
        l.add(new Named("java", (r, a, b, c) -> { for (int k = 0; k < r; k++) JavaLoops.sin(a, b); }));
        l.add(new Named("vecP", (r, a, b, c) -> { for (int k = 0; k < r; k++) VecPreferred.sin(a, b); }));
        l.add(new Named("vec128", (r, a, b, c) -> { for (int k = 0; k < r; k++) Vec128.sin(a, b); }));
      }
      case COS -> {
        l.add(new Named("v", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.vcosf(a, b); }));
        l.add(new Named("s", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.scosf(a, b); }));
        l.add(new Named("java", (r, a, b, c) -> { for (int k = 0; k < r; k++) JavaLoops.cos(a, b); }));
        l.add(new Named("vecP", (r, a, b, c) -> { for (int k = 0; k < r; k++) VecPreferred.cos(a, b); }));
        l.add(new Named("vec128", (r, a, b, c) -> { for (int k = 0; k < r; k++) Vec128.cos(a, b); }));
      }
      case TAN -> {
        l.add(new Named("v", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.vtanf(a, b); }));
        l.add(new Named("s", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.stanf(a, b); }));
        l.add(new Named("java", (r, a, b, c) -> { for (int k = 0; k < r; k++) JavaLoops.tan(a, b); }));
        l.add(new Named("vecP", (r, a, b, c) -> { for (int k = 0; k < r; k++) VecPreferred.tan(a, b); }));
        l.add(new Named("vec128", (r, a, b, c) -> { for (int k = 0; k < r; k++) Vec128.tan(a, b); }));
      }
      case ACOS -> {
        l.add(new Named("v", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.vacosf(a, b); }));
        l.add(new Named("s", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.sacosf(a, b); }));
        l.add(new Named("java", (r, a, b, c) -> { for (int k = 0; k < r; k++) JavaLoops.acos(a, b); }));
        l.add(new Named("vecP", (r, a, b, c) -> { for (int k = 0; k < r; k++) VecPreferred.acos(a, b); }));
        l.add(new Named("vec128", (r, a, b, c) -> { for (int k = 0; k < r; k++) Vec128.acos(a, b); }));
      }
      case ATAN -> {
        l.add(new Named("v", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.vatanf(a, b); }));
        l.add(new Named("s", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.satanf(a, b); }));
        l.add(new Named("java", (r, a, b, c) -> { for (int k = 0; k < r; k++) JavaLoops.atan(a, b); }));
        l.add(new Named("vecP", (r, a, b, c) -> { for (int k = 0; k < r; k++) VecPreferred.atan(a, b); }));
        l.add(new Named("vec128", (r, a, b, c) -> { for (int k = 0; k < r; k++) Vec128.atan(a, b); }));
      }
      case SINH -> {
        l.add(new Named("v", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.vsinhf(a, b); }));
        l.add(new Named("s", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.ssinhf(a, b); }));
        l.add(new Named("java", (r, a, b, c) -> { for (int k = 0; k < r; k++) JavaLoops.sinh(a, b); }));
        l.add(new Named("vecP", (r, a, b, c) -> { for (int k = 0; k < r; k++) VecPreferred.sinh(a, b); }));
        l.add(new Named("vec128", (r, a, b, c) -> { for (int k = 0; k < r; k++) Vec128.sinh(a, b); }));
      }
      case TANH -> {
        l.add(new Named("v", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.vtanhf(a, b); }));
        l.add(new Named("s", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.stanhf(a, b); }));
        l.add(new Named("java", (r, a, b, c) -> { for (int k = 0; k < r; k++) JavaLoops.tanh(a, b); }));
        l.add(new Named("vecP", (r, a, b, c) -> { for (int k = 0; k < r; k++) VecPreferred.tanh(a, b); }));
        l.add(new Named("vec128", (r, a, b, c) -> { for (int k = 0; k < r; k++) Vec128.tanh(a, b); }));
      }
      case ATAN2 -> {
        l.add(new Named("v", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.vatan2f(a, b, c); }));
        l.add(new Named("s", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.satan2f(a, b, c); }));
        l.add(new Named("java", (r, a, b, c) -> { for (int k = 0; k < r; k++) JavaLoops.atan2(a, b, c); }));
        l.add(new Named("vecP", (r, a, b, c) -> { for (int k = 0; k < r; k++) VecPreferred.atan2(a, b, c); }));
        l.add(new Named("vec128", (r, a, b, c) -> { for (int k = 0; k < r; k++) Vec128.atan2(a, b, c); }));
      }
      case POW -> {
        l.add(new Named("v", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.vpowf(a, b, c); }));
        l.add(new Named("s", (r, a, b, c) -> { for (int k = 0; k < r; k++) JNIAltivec.spowf(a, b, c); }));
        l.add(new Named("java", (r, a, b, c) -> { for (int k = 0; k < r; k++) JavaLoops.pow(a, b, c); }));
        l.add(new Named("vecP", (r, a, b, c) -> { for (int k = 0; k < r; k++) VecPreferred.pow(a, b, c); }));
        l.add(new Named("vec128", (r, a, b, c) -> { for (int k = 0; k < r; k++) Vec128.pow(a, b, c); }));
      }
    }
    return l;
  }

  /** The bare JNI call with the same arrays as the library's kernel of {@code op}. */
  static Named floor(Op op) {
    return op.arity == 1
        ? new Named("jni", (r, a, b, c) -> { for (int k = 0; k < r; k++) JniFloor.call2(a, b); })
        : new Named("jni", (r, a, b, c) -> { for (int k = 0; k < r; k++) JniFloor.call3(a, b, c); });
  }

  /**
   * Measures {@code op} at length {@code n}. When neither library path exists the workload is
   * reported as not available and nothing is timed. With {@code withFloor} the bare JNI call joins.
   */
  static void run(Op op, int n, Harness.Budget budget, boolean withFloor, Report.Sink out) {
    String workload = op.key;
    float[] a = new float[n];
    float[] b = new float[n];
    float[] c = new float[n];
    op.fill(new SplittableRandom(0x5eed_0000L + op.ordinal()), a, b);

    List<Named> named = contenders(op);
    if (withFloor) named.add(floor(op));
    List<Harness.Contender> cs = new ArrayList<>();
    for (Named k : named) {
      Elementwise.Kernel kernel = k.kernel();
      cs.add(new Harness.Contender(k.name(), reps -> kernel.run(reps, a, b, c)));
    }
    Harness.probe(cs);
    if (!cs.get(0).available && !cs.get(1).available && !Workload.BASELINES) {
      out.notAvailable(workload, n, "v" + op.key + "f, s" + op.key + "f");
      return;
    }
    Harness.Outcome outcome = Harness.measure(cs, budget);

    // Worst error of each contender over a fixed sample of the same distribution.
    float[] sa = new float[ULP_SAMPLE];
    float[] sb = new float[ULP_SAMPLE];
    float[] sc = new float[ULP_SAMPLE];
    op.fill(new SplittableRandom(0xacc0_0000L + op.ordinal()), sa, sb);
    double[] ref = new double[ULP_SAMPLE];
    for (int i = 0; i < ULP_SAMPLE; i++) ref[i] = op.reference(sa[i], sb[i]);
    float[] sOut = op.arity == 1 ? new float[ULP_SAMPLE] : sc;

    out.setup(workload, n, n, "element", outcome);
    for (int i = 0; i < cs.size(); i++) {
      Harness.Contender h = cs.get(i);
      String error = "";
      if (h.available && !h.name.equals("jni")) {
        float[] in2 = op.arity == 1 ? sOut : sb;
        named.get(i).kernel().run(1, sa, in2, sc);
        double worst = 0;
        for (int j = 0; j < ULP_SAMPLE; j++) worst = Math.max(worst, Ulp.error(sOut[j], ref[j]));
        error = String.format(java.util.Locale.ROOT, "%.2f", worst);
      }
      out.contender(workload, n, h, error);
    }
  }
}
