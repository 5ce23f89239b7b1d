package vantrel.bench;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;
import java.util.SplittableRandom;
import vantrel.FloatMath;
import vantrel.JNIAltivec;
import vantrel.JavaEngineCalls;

/** Element-wise workloads: one kernel at one array length, every contender side by side. */
final class Elementwise {

  /** The arrays a kernel reads and writes, by the types of its arguments. */
  enum Shape {
    /** float a → float b. */
    UNARY(true, false),
    /** float a, float b → float c. */
    BINARY(true, false),
    /** float a, int i → float c. */
    SCALED(true, false),
    /** float a, float b → int j (quotients), float c (remainders). */
    QUOTIENT(true, true),
    /** float a → int j. */
    TEST(false, true),
    /** int i (word indices), long t (the table) → int j. */
    LOOKUP(false, true);

    final boolean floatResult;
    final boolean intResult;

    Shape(boolean floatResult, boolean intResult) {
      this.floatResult = floatResult;
      this.intResult = intResult;
    }
  }

  /** The inputs and outputs of one kernel at one length; only the arrays its shape uses exist. */
  static final class Data {
    final float[] a;
    final float[] b;
    final float[] c;
    final int[] i;
    final int[] j;
    final long[] t;

    Data(Shape shape, int n) {
      boolean floatIn = shape != Shape.LOOKUP;
      a = floatIn ? new float[n] : null;
      b = shape == Shape.UNARY || shape == Shape.BINARY || shape == Shape.QUOTIENT ? new float[n] : null;
      c = shape == Shape.BINARY || shape == Shape.SCALED || shape == Shape.QUOTIENT ? new float[n] : null;
      i = shape == Shape.SCALED || shape == Shape.LOOKUP ? new int[n] : null;
      j = shape.intResult ? new int[n] : null;
      t = shape == Shape.LOOKUP ? new long[n] : null;
    }

    int length() {
      return a != null ? a.length : i.length;
    }

    /** The float results: b for one float argument, else c. */
    float[] floatOut(Shape shape) {
      return shape == Shape.UNARY ? b : c;
    }
  }

  /**
   * The kernels measured, with their input ranges and exact references. {@code original} marks the
   * thirteen measured at every length; the others run at the two large lengths only.
   */
  enum Op {
    SQRT("sqrt", Shape.UNARY, true, "vsqrtf, ssqrtf", "[0, 1000)"),
    DIV("div", Shape.BINARY, true, "vdivf, sdivf", "a in [-100, 100), |b| in [0.5, 100)"),
    EXP("exp", Shape.UNARY, true, "vexpf, sexpf", "[-80, 80)"),
    LOG("log", Shape.UNARY, true, "vlogf, slogf", "2^[-20, 20)"),
    SIN("sin", Shape.UNARY, true, "vsinf, ssinf", "[-100, 100)"),
    COS("cos", Shape.UNARY, true, "vcosf, scosf", "[-100, 100)"),
    TAN("tan", Shape.UNARY, true, "vtanf, stanf", "[-100, 100)"),
    ACOS("acos", Shape.UNARY, true, "vacosf, sacosf", "[-1, 1)"),
    ATAN("atan", Shape.UNARY, true, "vatanf, satanf", "[-100, 100)"),
    SINH("sinh", Shape.UNARY, true, "vsinhf, ssinhf", "[-10, 10)"),
    TANH("tanh", Shape.UNARY, true, "vtanhf, stanhf", "[-10, 10)"),
    ATAN2("atan2", Shape.BINARY, true, "vatan2f, satan2f", "y, x in [-10, 10)"),
    POW("pow", Shape.BINARY, true, "vpowf, spowf", "base in [0.01, 10), exponent in [-10, 10)"),
    RSQRT("rsqrt", Shape.UNARY, false, "vrsqrtf, srsqrtf", "2^[-20, 20)"),
    LOGB("logb", Shape.UNARY, false, "vlogbf, slogbf", "±2^[-140, 100), subnormals included"),
    FAB("fab", Shape.UNARY, false, "vfabf, sfabf", "[-100, 100)"),
    COSH("cosh", Shape.UNARY, false, "vcoshf, scoshf", "[-10, 10)"),
    LOG1P("log1p", Shape.UNARY, false, "vlog1pf, slog1pf", "[-0.5, 10)"),
    EXPM1("expm1", Shape.UNARY, false, "vexpm1f, sexpm1f", "[-10, 10)"),
    ASINH("asinh", Shape.UNARY, false, "vasinhf, sasinhf", "[-100, 100)"),
    ACOSH("acosh", Shape.UNARY, false, "vacoshf, sacoshf", "[1, 100)"),
    ATANH("atanh", Shape.UNARY, false, "vatanhf, satanhf", "[-1, 1)"),
    ASIN("asin", Shape.UNARY, false, "vasinf, sasinf", "[-1, 1)"),
    COPYSIGN("copysign", Shape.BINARY, false, "vcopysignf, scopysignf", "a, b in [-100, 100)"),
    NEXTAFTER("nextafter", Shape.BINARY, false, "vnextafterf, snextafterf", "a, b in [-100, 100)"),
    FMOD("fmod", Shape.BINARY, false, "vfmodf, sfmodf", "a in [-1000, 1000), |b| in [0.1, 10)"),
    REMAINDER("remainder", Shape.BINARY, false, "vremainderf, sremainderf",
        "a in [-1000, 1000), |b| in [0.1, 10)"),
    DIV_A("divA", Shape.BINARY, false, "vdivfA", "as div"),
    DIV_2("div2", Shape.BINARY, false, "vdivf2", "as div"),
    DIV_F("divF", Shape.BINARY, false, "vdivfF", "as div"),
    SCALB("scalb", Shape.SCALED, false, "vscalbf, sscalbf", "x in [-100, 100), k in [-40, 40]"),
    IPOW("ipow", Shape.SCALED, false, "vipowf, sipowf", "|x| in [0.5, 4), k in [-16, 16]"),
    REMQUO("remquo", Shape.QUOTIENT, false, "vremquof, sremquof", "a in [-100, 100), |b| in [0.5, 10)"),
    CLASSIFY("classify", Shape.TEST, false, "vclassifyf, sclassifyf",
        "an eighth each ±0, ±inf, NaN, subnormal; the rest normal, random bits"),
    SIGNBIT("signbit", Shape.TEST, false, "vsignbitf, ssignbitf", "as classify"),
    TABLELOOKUP("tablelookup", Shape.LOOKUP, false, "vtablelookup, stablelookup",
        "a table of n longs (2n words); each index picks a word from the quad before to the quad after its own");

    final String key;
    final Shape shape;
    final boolean original;
    final String natives;
    final String range;

    Op(String key, Shape shape, boolean original, String natives, String range) {
      this.key = key;
      this.shape = shape;
      this.original = original;
      this.natives = natives;
      this.range = range;
    }

    static Op of(String key) {
      for (Op op : values()) if (op.key.equals(key)) return op;
      throw new IllegalArgumentException("unknown function " + key);
    }

    private static float uniform(SplittableRandom r, double lo, double hi) {
      return (float) (lo + (hi - lo) * r.nextDouble());
    }

    private static float signed(SplittableRandom r, double lo, double hi) {
      return (r.nextBoolean() ? 1 : -1) * uniform(r, lo, hi);
    }

    /** A float of a random class (see CLASSIFY's range), its sign at random; NaNs are quiet. */
    private static float anyClass(SplittableRandom r) {
      int sign = r.nextBoolean() ? 0x8000_0000 : 0;
      int bits = switch (r.nextInt(8)) {
        case 0 -> 0;
        case 1 -> 0x7f80_0000;
        case 2 -> 0x7fc0_0000 | r.nextInt(0x40_0000);
        case 3 -> 1 + r.nextInt(0x7f_ffff);
        default -> (1 + r.nextInt(254)) << 23 | r.nextInt(0x80_0000);
      };
      return Float.intBitsToFloat(sign | bits);
    }

    /** Fills the inputs of {@code d}. */
    void fill(SplittableRandom r, Data d) {
      int n = d.length();
      if (this == TABLELOOKUP) {
        for (int k = 0; k < d.t.length; k++) d.t[k] = r.nextLong();
        int words = 2 * d.t.length;
        for (int k = 0; k < n; k++) {
          int quad = k & ~3;
          int word = Math.max(0, Math.min(words - 1, quad - 4 + r.nextInt(12)));
          d.i[k] = word - quad;
        }
        return;
      }
      for (int k = 0; k < n; k++) {
        switch (this) {
          case SQRT -> d.a[k] = uniform(r, 0, 1000);
          case DIV, DIV_A, DIV_2, DIV_F -> {
            d.a[k] = uniform(r, -100, 100);
            d.b[k] = signed(r, 0.5, 100);
          }
          case EXP -> d.a[k] = uniform(r, -80, 80);
          case LOG, RSQRT -> d.a[k] = (float) Math.pow(2, uniform(r, -20, 20));
          case SIN, COS, TAN, ATAN, FAB, ASINH -> d.a[k] = uniform(r, -100, 100);
          case ACOS, ASIN, ATANH -> d.a[k] = uniform(r, -1, 1);
          case SINH, TANH, COSH, EXPM1 -> d.a[k] = uniform(r, -10, 10);
          case LOG1P -> d.a[k] = uniform(r, -0.5, 10);
          case ACOSH -> d.a[k] = uniform(r, 1, 100);
          case LOGB -> d.a[k] = (r.nextBoolean() ? 1 : -1) * (float) Math.pow(2, uniform(r, -140, 100));
          case ATAN2 -> {
            d.a[k] = uniform(r, -10, 10);
            d.b[k] = uniform(r, -10, 10);
          }
          case POW -> {
            d.a[k] = uniform(r, 0.01, 10);
            d.b[k] = uniform(r, -10, 10);
          }
          case COPYSIGN, NEXTAFTER -> {
            d.a[k] = uniform(r, -100, 100);
            d.b[k] = uniform(r, -100, 100);
          }
          case FMOD, REMAINDER -> {
            d.a[k] = uniform(r, -1000, 1000);
            d.b[k] = signed(r, 0.1, 10);
          }
          case SCALB -> {
            d.a[k] = uniform(r, -100, 100);
            d.i[k] = r.nextInt(-40, 41);
          }
          case IPOW -> {
            d.a[k] = signed(r, 0.5, 4);
            d.i[k] = r.nextInt(-16, 17);
          }
          case REMQUO -> {
            d.a[k] = uniform(r, -100, 100);
            d.b[k] = signed(r, 0.5, 10);
          }
          case CLASSIFY, SIGNBIT -> d.a[k] = anyClass(r);
          case TABLELOOKUP -> throw new AssertionError();
        }
      }
    }

    /**
     * The exact float result of element {@code k} in double precision: StrictMath (the same on every
     * JVM), or an exact operation on the float arguments; the inverse hyperbolic functions by their
     * log1p forms, which keep their accuracy near zero.
     */
    double reference(Data d, int k) {
      float a = d.a[k];
      return switch (this) {
        case SQRT -> StrictMath.sqrt(a);
        case DIV, DIV_A, DIV_2, DIV_F -> (double) a / d.b[k];
        case EXP -> StrictMath.exp(a);
        case LOG -> StrictMath.log(a);
        case SIN -> StrictMath.sin(a);
        case COS -> StrictMath.cos(a);
        case TAN -> StrictMath.tan(a);
        case ACOS -> StrictMath.acos(a);
        case ATAN -> StrictMath.atan(a);
        case SINH -> StrictMath.sinh(a);
        case TANH -> StrictMath.tanh(a);
        case ATAN2 -> StrictMath.atan2(a, d.b[k]);
        case POW -> StrictMath.pow(a, d.b[k]);
        case RSQRT -> 1 / StrictMath.sqrt(a);
        case LOGB -> a == 0 ? Double.NEGATIVE_INFINITY
            : Float.isInfinite(a) ? Double.POSITIVE_INFINITY
            : Float.isNaN(a) ? Double.NaN
            : Math.getExponent((double) a);
        case FAB -> Math.abs((double) a);
        case COSH -> StrictMath.cosh(a);
        case LOG1P -> StrictMath.log1p(a);
        case EXPM1 -> StrictMath.expm1(a);
        case ASINH -> {
          double x = Math.abs((double) a);
          yield Math.copySign(StrictMath.log1p(x + x * x / (1 + StrictMath.sqrt(1 + x * x))), a);
        }
        case ACOSH -> {
          double x = a;
          yield StrictMath.log1p((x - 1) + StrictMath.sqrt((x - 1) * (x + 1)));
        }
        case ATANH -> 0.5 * StrictMath.log1p(2.0 * a / (1.0 - a));
        case ASIN -> StrictMath.asin(a);
        case COPYSIGN -> Math.copySign((double) a, (double) d.b[k]);
        case NEXTAFTER -> Math.nextAfter(a, (double) d.b[k]);
        case FMOD -> (double) a % (double) d.b[k];
        case REMAINDER, REMQUO -> StrictMath.IEEEremainder(a, d.b[k]);
        case SCALB -> Math.scalb((double) a, d.i[k]);
        case IPOW -> StrictMath.pow(a, d.i[k]);
        case CLASSIFY, SIGNBIT, TABLELOOKUP -> throw new AssertionError(this + " has no float result");
      };
    }

    /** Whether {@code got} is the right integer result of element {@code k}. */
    boolean intMatches(Data d, int k, int got) {
      switch (this) {
        case CLASSIFY -> {
          int bits = Float.floatToRawIntBits(d.a[k]);
          int exponent = (bits >>> 23) & 0xff;
          int fraction = bits & 0x7f_ffff;
          int code = exponent == 0xff ? (fraction != 0 ? JNIAltivec.CLASS_NAN : JNIAltivec.CLASS_INFINITE)
              : exponent == 0 ? (fraction == 0 ? JNIAltivec.CLASS_ZERO : JNIAltivec.CLASS_SUBNORMAL)
              : JNIAltivec.CLASS_NORMAL;
          return got == code;
        }
        case SIGNBIT -> {
          return got == Float.floatToRawIntBits(d.a[k]) >>> 31;
        }
        case TABLELOOKUP -> {
          int word = (k & ~3) + d.i[k];
          long pair = d.t[word >> 1];
          return got == ((word & 1) == 0 ? (int) (pair >>> 32) : (int) pair);
        }
        case REMQUO -> {
          // The integral quotient (a - r) / b is exact in double over this range. What must agree:
          // its three low bits and, where those are not all zero, its sign.
          double a = d.a[k];
          double b = d.b[k];
          long q = (long) ((a - StrictMath.IEEEremainder(a, b)) / b);
          long low = Math.abs(q) & 7;
          if ((Math.abs((long) got) & 7) != low) return false;
          return low == 0 || Long.signum(got) == Long.signum(q);
        }
        default -> throw new AssertionError(this + " has no integer result");
      }
    }
  }

  /** Runs one contender {@code reps} times on the arrays of {@code d}. */
  interface Kernel {
    void run(int reps, Data d);
  }

  record Named(String name, Kernel kernel) {}

  static final int ULP_SAMPLE = 1 << 16;

  /** The contenders that are the library's own paths. */
  static boolean isLibrary(String contender) {
    return contender.equals("v") || contender.equals("s") || contender.equals("fm");
  }

  /**
   * FloatMath's static methods on the same arrays, as windows of all n elements (the form that
   * reaches the kernels through the route of the JDK: JNI before JDK 22, critical downcalls from
   * JDK 22 on), on the path FloatMath chose ({@link FloatMath#path()}, the vector path by default).
   * It is measured only when {@code vantrel.bench.contenders} names it: the tables of a full run
   * have no column for it.
   */
  static final String FLOAT_MATH = "fm";

  private Elementwise() {}

  /**
   * The contenders of {@code op}. Every kernel is its own lambda with the repetition loop inside and a
   * direct static call in it, so that each is compiled on its own and none shares a call site. A
   * contender the Vector API has no operation for is left out (its cells read "n/a"). So is the
   * 128-bit species where the loop reinterprets or converts lanes (copysign, signbit, ipow): on JDK 17
   * those steps lose their intrinsics once two species have run in one JVM, which would slow the
   * preferred species down too. {@code fm} (see {@link #FLOAT_MATH}) stands beside {@code v} for every
   * kernel FloatMath has; the division variants have no FloatMath form.
   */
  static List<Named> contenders(Op op) {
    List<Named> l = new ArrayList<>();
    switch (op) {
      case SQRT -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vsqrtf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.sqrt(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.ssqrtf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.sqrt(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.sqrt(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.sqrt(d.a, d.b); }));
      }
      case DIV -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vdivf(d.a, d.b, d.c); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.div(d.a, 0, d.b, 0, d.c, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.sdivf(d.a, d.b, d.c); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.div(d.a, d.b, d.c); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.div(d.a, d.b, d.c); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.div(d.a, d.b, d.c); }));
      }
      case EXP -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vexpf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.exp(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.sexpf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.exp(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.exp(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.exp(d.a, d.b); }));
      }
      case LOG -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vlogf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.log(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.slogf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.log(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.log(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.log(d.a, d.b); }));
      }
      case SIN -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vsinf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.sin(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.ssinf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.sin(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.sin(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.sin(d.a, d.b); }));
      }
      case COS -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vcosf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.cos(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.scosf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.cos(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.cos(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.cos(d.a, d.b); }));
      }
      case TAN -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vtanf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.tan(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.stanf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.tan(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.tan(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.tan(d.a, d.b); }));
      }
      case ACOS -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vacosf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.acos(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.sacosf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.acos(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.acos(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.acos(d.a, d.b); }));
      }
      case ATAN -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vatanf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.atan(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.satanf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.atan(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.atan(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.atan(d.a, d.b); }));
      }
      case SINH -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vsinhf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.sinh(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.ssinhf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.sinh(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.sinh(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.sinh(d.a, d.b); }));
      }
      case TANH -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vtanhf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.tanh(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.stanhf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.tanh(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.tanh(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.tanh(d.a, d.b); }));
      }
      case ATAN2 -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vatan2f(d.a, d.b, d.c); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.atan2(d.a, 0, d.b, 0, d.c, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.satan2f(d.a, d.b, d.c); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.atan2(d.a, d.b, d.c); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.atan2(d.a, d.b, d.c); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.atan2(d.a, d.b, d.c); }));
      }
      case POW -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vpowf(d.a, d.b, d.c); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.pow(d.a, 0, d.b, 0, d.c, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.spowf(d.a, d.b, d.c); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.pow(d.a, d.b, d.c); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.pow(d.a, d.b, d.c); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.pow(d.a, d.b, d.c); }));
      }
      case RSQRT -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vrsqrtf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.rsqrt(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.srsqrtf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.rsqrt(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.rsqrt(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.rsqrt(d.a, d.b); }));
      }
      case LOGB -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vlogbf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.logb(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.slogbf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.logb(d.a, d.b); }));
      }
      case FAB -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vfabf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.abs(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.sfabf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.abs(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.abs(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.abs(d.a, d.b); }));
      }
      case COSH -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vcoshf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.cosh(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.scoshf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.cosh(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.cosh(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.cosh(d.a, d.b); }));
      }
      case LOG1P -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vlog1pf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.log1p(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.slog1pf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.log1p(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.log1p(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.log1p(d.a, d.b); }));
      }
      case EXPM1 -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vexpm1f(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.expm1(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.sexpm1f(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.expm1(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.expm1(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.expm1(d.a, d.b); }));
      }
      case ASINH -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vasinhf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.asinh(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.sasinhf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.asinh(d.a, d.b); }));
      }
      case ACOSH -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vacoshf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.acosh(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.sacoshf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.acosh(d.a, d.b); }));
      }
      case ATANH -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vatanhf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.atanh(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.satanhf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.atanh(d.a, d.b); }));
      }
      case ASIN -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vasinf(d.a, d.b); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.asin(d.a, 0, d.b, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.sasinf(d.a, d.b); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.asin(d.a, d.b); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.asin(d.a, d.b); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.asin(d.a, d.b); }));
      }
      case COPYSIGN -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vcopysignf(d.a, d.b, d.c); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.copySign(d.a, 0, d.b, 0, d.c, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.scopysignf(d.a, d.b, d.c); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.copysign(d.a, d.b, d.c); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.copysign(d.a, d.b, d.c); }));
      }
      case NEXTAFTER -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vnextafterf(d.a, d.b, d.c); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.nextAfter(d.a, 0, d.b, 0, d.c, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.snextafterf(d.a, d.b, d.c); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.nextafter(d.a, d.b, d.c); }));
      }
      case FMOD -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vfmodf(d.a, d.b, d.c); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.fmod(d.a, 0, d.b, 0, d.c, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.sfmodf(d.a, d.b, d.c); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.fmod(d.a, d.b, d.c); }));
      }
      case REMAINDER -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vremainderf(d.a, d.b, d.c); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.remainder(d.a, 0, d.b, 0, d.c, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.sremainderf(d.a, d.b, d.c); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.remainder(d.a, d.b, d.c); }));
      }
      case DIV_A -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vdivfA(d.a, d.b, d.c); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.div(d.a, d.b, d.c); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.div(d.a, d.b, d.c); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.div(d.a, d.b, d.c); }));
      }
      case DIV_2 -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vdivf2(d.a, d.b, d.c); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.div(d.a, d.b, d.c); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.div(d.a, d.b, d.c); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.div(d.a, d.b, d.c); }));
      }
      case DIV_F -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vdivfF(d.a, d.b, d.c); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.div(d.a, d.b, d.c); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.div(d.a, d.b, d.c); }));
        l.add(new Named("vec128", (r, d) -> { for (int k = 0; k < r; k++) Vec128.div(d.a, d.b, d.c); }));
      }
      case SCALB -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vscalbf(d.a, d.i, d.c); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.scalb(d.a, 0, d.i, 0, d.c, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.sscalbf(d.a, d.i, d.c); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.scalb(d.a, d.i, d.c); }));
      }
      case IPOW -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vipowf(d.a, d.i, d.c); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.ipow(d.a, 0, d.i, 0, d.c, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.sipowf(d.a, d.i, d.c); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.ipow(d.a, d.i, d.c); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.ipow(d.a, d.i, d.c); }));
      }
      case REMQUO -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vremquof(d.a, d.b, d.j, d.c); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.remquo(d.a, 0, d.b, 0, d.c, 0, d.j, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.sremquof(d.a, d.b, d.j, d.c); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.remquo(d.a, d.b, d.j, d.c); }));
      }
      case CLASSIFY -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vclassifyf(d.a, d.j); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.classify(d.a, 0, d.j, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.sclassifyf(d.a, d.j); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.classify(d.a, d.j); }));
      }
      case SIGNBIT -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vsignbitf(d.a, d.j); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.signbit(d.a, 0, d.j, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.ssignbitf(d.a, d.j); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.signbit(d.a, d.j); }));
        l.add(new Named("vecP", (r, d) -> { for (int k = 0; k < r; k++) VecPreferred.signbit(d.a, d.j); }));
      }
      case TABLELOOKUP -> {
        l.add(new Named("v", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.vtablelookup(d.i, d.t, d.j); }));
        l.add(new Named(FLOAT_MATH, (r, d) -> { int n = d.length(); for (int k = 0; k < r; k++) FloatMath.tableLookup(d.i, 0, d.t, 0, d.j, 0, n); }));
        l.add(new Named("s", (r, d) -> { for (int k = 0; k < r; k++) JNIAltivec.stablelookup(d.i, d.t, d.j); }));
        l.add(new Named("java", (r, d) -> { for (int k = 0; k < r; k++) JavaLoops.tablelookup(d.i, d.t, d.j); }));
      }
    }
    // The Java engine of FloatMath (the vector path's bits in Java), where it has the kernel.
    JavaEngineCalls.Call engine = JavaEngineCalls.of(op.key);
    if (engine != null) {
      l.add(new Named("java-engine",
          (r, d) -> { for (int k = 0; k < r; k++) engine.run(d.a, d.b, d.c, d.i, d.j, d.t); }));
    }
    return l;
  }

  /** The bare JNI call with the same float arrays as the library's kernel of {@code op}; null for others. */
  static Named floor(Op op) {
    return switch (op.shape) {
      case UNARY -> new Named("jni", (r, d) -> { for (int k = 0; k < r; k++) JniFloor.call2(d.a, d.b); });
      case BINARY -> new Named("jni", (r, d) -> { for (int k = 0; k < r; k++) JniFloor.call3(d.a, d.b, d.c); });
      default -> null;
    };
  }

  /**
   * What one contender got wrong over the sample: for a float result its worst error in ULP; for an
   * integer result "exact" or the number of wrong elements; the remainder with quotient gives both.
   */
  static String error(Op op, Data sample, double[] ref) {
    int n = sample.length();
    StringBuilder s = new StringBuilder();
    if (op.shape.floatResult) {
      float[] got = sample.floatOut(op.shape);
      double worst = 0;
      for (int k = 0; k < n; k++) worst = Math.max(worst, Ulp.error(got[k], ref[k]));
      s.append(String.format(Locale.ROOT, "%.2f", worst));
    }
    if (op.shape.intResult) {
      int wrong = 0;
      for (int k = 0; k < n; k++) if (!op.intMatches(sample, k, sample.j[k])) wrong++;
      if (s.length() > 0) s.append(", q ");
      s.append(wrong == 0 ? "exact" : wrong + " wrong");
    }
    return s.toString();
  }

  /**
   * The contenders named by the system property {@code vantrel.bench.contenders} (comma-separated),
   * or all when it is not set ({@code fm} only when named).
   */
  static List<String> selected() {
    String p = System.getProperty("vantrel.bench.contenders", "");
    return p.isEmpty() ? null : Arrays.asList(p.split(","));
  }

  /**
   * Measures {@code op} at length {@code n}. When none of the library's paths exists the workload is
   * reported as not available and nothing is timed. With {@code withFloor} the bare JNI call joins.
   */
  static void run(Op op, int n, Harness.Budget budget, boolean withFloor, Report.Sink out) {
    String workload = op.key;
    Data data = new Data(op.shape, n);
    op.fill(new SplittableRandom(0x5eed_0000L + op.ordinal()), data);

    List<Named> named = contenders(op);
    Named floor = floor(op);
    if (withFloor && floor != null) named.add(floor);
    List<String> keep = selected();
    if (keep != null) named.removeIf(k -> !keep.contains(k.name()));
    else named.removeIf(k -> k.name().equals(FLOAT_MATH));
    if (named.stream().anyMatch(k -> k.name().equals(FLOAT_MATH))) {
      out.info("floatMathPath", FloatMath.path().toString());
      out.info("floatMathEngine", FloatMath.engine());
    }
    List<Harness.Contender> cs = new ArrayList<>();
    for (Named k : named) {
      Elementwise.Kernel kernel = k.kernel();
      cs.add(new Harness.Contender(k.name(), reps -> kernel.run(reps, data)));
    }
    Harness.probe(cs);
    boolean library = cs.stream().anyMatch(c -> c.available && isLibrary(c.name));
    if (!library && !Workload.BASELINES) {
      out.notAvailable(workload, n, op.natives);
      return;
    }
    Harness.Outcome outcome = Harness.measure(cs, budget);

    // Errors of each contender over a fixed sample of the same distribution.
    Data sample = new Data(op.shape, ULP_SAMPLE);
    op.fill(new SplittableRandom(0xacc0_0000L + op.ordinal()), sample);
    double[] ref = new double[ULP_SAMPLE];
    if (op.shape.floatResult) for (int k = 0; k < ULP_SAMPLE; k++) ref[k] = op.reference(sample, k);

    out.setup(workload, n, n, "element", outcome);
    for (int k = 0; k < cs.size(); k++) {
      Harness.Contender h = cs.get(k);
      String error = "";
      if (h.available && !h.name.equals("jni")) {
        // Outputs a contender leaves unwritten count as wrong, not as the previous contender's.
        if (op.shape.floatResult) Arrays.fill(sample.floatOut(op.shape), Float.NaN);
        if (op.shape.intResult) Arrays.fill(sample.j, Integer.MIN_VALUE);
        named.get(k).kernel().run(1, sample);
        error = error(op, sample, ref);
      }
      out.contender(workload, n, h, error);
    }
  }
}
