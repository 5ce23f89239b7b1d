package vantrel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeSet;
import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.TestFactory;

/**
 * What every native method does with bad input: null, short, long, reversed or
 * out-of-range arguments, NaN and infinities. One table row per method family; each
 * row expands into cases for the methods of the family. A method without its native
 * side fails. docs/bad-input.md lists the same table. NaN, the infinities, the zeros
 * and the domain edges of the unary and binary functions are in the one table of
 * each family, {@link UnaryKernelsTest} and {@link BinaryKernelsTest}, which also
 * requires every function's rows to hold them.
 */
class BadInputTest {

  static final float NAN = Float.NaN;
  static final float INF = Float.POSITIVE_INFINITY;

  /** The native methods of the class, by name. */
  static final Map<String, Method> NATIVES = new LinkedHashMap<>();

  static {
    for (Method m : JNIAltivec.class.getDeclaredMethods()) {
      if (Modifier.isNative(m.getModifiers())) NATIVES.put(m.getName(), m);
    }
  }

  /** Calls a native method; a method without its native side fails the case. */
  static Object call(String name, Object... args) {
    Method m = NATIVES.get(name);
    assertNotNull(m, name + " is not a native method");
    try {
      return m.invoke(null, args);
    } catch (InvocationTargetException e) {
      if (e.getCause() instanceof UnsatisfiedLinkError) {
        throw new AssertionError(name + " has no native side in this library", e.getCause());
      }
      throw new AssertionError(name + " threw", e.getCause());
    } catch (IllegalAccessException e) {
      throw new AssertionError(e);
    }
  }

  // ------------------------------------------------------------------ checks

  /** Copies every array argument, so that changes can be found after the call. */
  static Object[] snapshot(Object[] args) {
    Object[] copy = args.clone();
    for (int i = 0; i < copy.length; i++) {
      if (copy[i] instanceof float[] f) copy[i] = f.clone();
      else if (copy[i] instanceof int[] v) copy[i] = v.clone();
      else if (copy[i] instanceof long[] v) copy[i] = v.clone();
    }
    return copy;
  }

  static long bits(Object array, int i) {
    if (array instanceof float[] f) return Float.floatToRawIntBits(f[i]);
    if (array instanceof int[] v) return v[i];
    return ((long[]) array)[i];
  }

  static int length(Object array) {
    if (array instanceof float[] f) return f.length;
    if (array instanceof int[] v) return v.length;
    return ((long[]) array).length;
  }

  /**
   * Asserts that no array argument changed, except elements {@code from .. to-1} of
   * argument {@code except} (pass -1 for none).
   */
  static void assertUnchanged(String what, Object[] before, Object[] after, int except, int from, int to) {
    for (int a = 0; a < before.length; a++) {
      if (before[a] == null || !before[a].getClass().isArray()) continue;
      for (int i = 0; i < length(before[a]); i++) {
        if (a == except && i >= from && i < to) continue;
        if (bits(before[a], i) != bits(after[a], i)) {
          fail(what + ": argument " + a + " changed at element " + i);
        }
      }
    }
  }

  static void assertFloat(String what, float want, float got, int ulps) {
    if (Float.isNaN(want)) {
      assertTrue(Float.isNaN(got), what + ": want NaN, got " + got);
    } else if (ulps == 0 || Float.isInfinite(want) || want == 0) {
      assertEquals(Float.floatToRawIntBits(want), Float.floatToRawIntBits(got), what + ": want " + want + ", got " + got);
    } else {
      assertTrue(Math.abs(want - got) <= ulps * Math.ulp(want), what + ": want " + want + ", got " + got);
    }
  }

  /** One case: arguments, and what the call must leave. */
  interface Check {
    void verify(String what, Object[] before, Object[] after, Object result);
  }

  record Case(String method, String what, Supplier<Object[]> args, Check check) {
    void run() {
      Object[] args = args().get();
      Object[] before = snapshot(args);
      Object result = call(method, args);
      check.verify(method + ": " + what, before, args, result);
    }
  }

  /** Nothing changes; a void method, or the given status. */
  static Check noEffect(Integer status) {
    return (what, before, after, result) -> {
      assertEquals(status, result, what + ": result");
      assertUnchanged(what, before, after, -1, 0, 0);
    };
  }

  /** Only elements {@code 0 .. n-1} of argument {@code out} may change. */
  static Check deliversOnlyBelow(int out, int n, Integer status) {
    return (what, before, after, result) -> {
      assertEquals(status, result, what + ": result");
      assertUnchanged(what, before, after, out, 0, n);
    };
  }

  /** Only elements {@code from .. to-1} of argument {@code out} may change. */
  static Check deliversOnly(int out, int from, int to, Integer status) {
    return (what, before, after, result) -> {
      assertEquals(status, result, what + ": result");
      assertUnchanged(what, before, after, out, from, to);
    };
  }

  static Check returnsNull() {
    return (what, before, after, result) -> {
      assertNull(result, what + ": result");
      assertUnchanged(what, before, after, -1, 0, 0);
    };
  }

  // ------------------------------------------------------------------ helpers

  static float[] ramp(int n, float start) {
    float[] v = new float[n];
    for (int i = 0; i < n; i++) v[i] = start + 0.25f * i;
    return v;
  }

  static float[] filled(int n, float value) {
    float[] v = new float[n];
    Arrays.fill(v, value);
    return v;
  }

  static int[] ints(int n, int value) {
    int[] v = new int[n];
    Arrays.fill(v, value);
    return v;
  }

  static Object[] args(Object... a) {
    return a;
  }

  /** The raw pairs of the list's unary operations: {@code v<name>} and {@code s<name>}. */
  static final List<String> UNARY = rawFloatNames(OperationList.UNARY);

  /** The two-argument functions of the list, division included. */
  static final List<String> BINARY = rawFloatNames(OperationList.BINARY);

  static List<String> rawFloatNames(List<OperationList.Operation> operations) {
    List<String> names = new ArrayList<>();
    for (String raw : OperationList.rawNames(operations)) names.add(raw + "f");
    return names;
  }

  // ------------------------------------------------------------------ the table

  static List<Case> cases() {
    List<Case> cases = new ArrayList<>();
    for (String p : new String[] {"v", "s"}) {
      for (String f : UNARY) unaryFloat(cases, p + f);
      for (String f : BINARY) binaryFloat(cases, p + f);
      scaling(cases, p);
      remquo(cases, p + "remquof");
      perElementInt(cases, p + "classifyf");
      perElementInt(cases, p + "signbitf");
      tableLookup(cases, p + "tablelookup");
      profile(cases, p + "pseudovoigt");
      profiles(cases, p + "pseudovoigts");
      texture(cases, p + "ComputeTextureAngles");
    }
    divisionVariants(cases);
    cases.add(new Case("IsAltiVecAvailable", "no arguments: this host's answer", () -> args(),
        (what, before, after, result) -> assertEquals(Host.hasVectorUnit(), result, what)));
    return cases;
  }

  /** Rules every element-wise method shares, for output argument {@code out}. */
  static void outputRules(List<Case> cases, String m, Supplier<Object[]> withOutputOf, int out, int n,
      Supplier<Object> shortOut, Supplier<Object> longOut) {
    cases.add(new Case(m, "null output: nothing delivered", () -> {
      Object[] a = withOutputOf.get();
      a[out] = null;
      return a;
    }, noEffect(null)));
    cases.add(new Case(m, "short output: nothing delivered", () -> {
      Object[] a = withOutputOf.get();
      a[out] = shortOut.get();
      return a;
    }, noEffect(null)));
    cases.add(new Case(m, "long output: elements from n on kept", () -> {
      Object[] a = withOutputOf.get();
      a[out] = longOut.get();
      return a;
    }, deliversOnlyBelow(out, n, null)));
  }

  static void nullInputs(List<Case> cases, String m, Supplier<Object[]> good, int[] required, Integer status) {
    for (int r : required) {
      cases.add(new Case(m, "null argument " + r + ": no effect", () -> {
        Object[] a = good.get();
        a[r] = null;
        return a;
      }, noEffect(status)));
    }
  }

  /** Special values in a whole quad (elements 0..3) and in the scalar tail (element 4). */
  static Check specialValues(int out, float want, int ulps) {
    return (what, before, after, result) -> {
      float[] c = (float[]) after[out];
      for (int i = 0; i < c.length; i++) assertFloat(what + " at " + i, want, c[i], ulps);
      for (int a = 0; a < before.length; a++) {
        if (a != out) assertUnchanged(what, new Object[] {before[a]}, new Object[] {after[a]}, -1, 0, 0);
      }
    };
  }

  static void unaryFloat(List<Case> cases, String m) {
    nullInputs(cases, m, () -> args(ramp(7, 0.5f), filled(7, 9f)), new int[] {0}, null);
    outputRules(cases, m, () -> args(ramp(7, 0.5f), null), 1, 7, () -> filled(6, 9f), () -> filled(10, 9f));
    cases.add(new Case(m, "empty input: nothing changes", () -> args(new float[0], filled(3, 9f)), noEffect(null)));
  }

  static void binaryFloat(List<Case> cases, String m) {
    Supplier<Object[]> good = () -> args(ramp(7, 1f), ramp(7, 2f), filled(7, 9f));
    nullInputs(cases, m, good, new int[] {0, 1}, null);
    outputRules(cases, m, () -> args(ramp(7, 1f), ramp(9, 2f), null), 2, 7, () -> filled(6, 9f),
        () -> filled(12, 9f));
    cases.add(new Case(m, "unequal inputs: n is the shorter", () -> args(ramp(9, 1f), ramp(5, 2f), filled(9, 9f)),
        deliversOnlyBelow(2, 5, null)));
  }

  static void scaling(List<Case> cases, String p) {
    int max = Integer.MAX_VALUE;
    int min = Integer.MIN_VALUE;
    Object[][] rows = {
      {"scalbf", new float[][] {{1, 128, INF}, {1, -149, Float.MIN_VALUE}, {1, max, INF}, {1, min, 0},
          {NAN, 0, NAN}, {INF, -1000, INF}, {0, 1000, 0}, {-1, 200, -INF}}},
      {"ipowf", new float[][] {{NAN, 0, 1}, {0, 0, 1}, {-2, 3, -8}, {2, -2, 0.25f}, {0, -1, INF},
          {NAN, 1, NAN}, {INF, -1, 0}, {2, max, INF}}},
    };
    for (Object[] r : rows) {
      String m = p + r[0];
      Supplier<Object[]> good = () -> args(ramp(7, 1f), ints(7, 2), filled(7, 9f));
      nullInputs(cases, m, good, new int[] {0, 1}, null);
      outputRules(cases, m, () -> args(ramp(7, 1f), ints(8, 2), null), 2, 7, () -> filled(6, 9f),
          () -> filled(11, 9f));
      for (float[] s : (float[][]) r[1]) {
        int e = s[1] == max ? max : s[1] == min ? min : (int) s[1];
        cases.add(new Case(m, "f(" + s[0] + ", " + e + ") = " + s[2],
            () -> args(filled(5, s[0]), ints(5, e), filled(5, 42f)), specialValues(2, s[2], 0)));
      }
    }
  }

  static void remquo(List<Case> cases, String m) {
    Supplier<Object[]> good = () -> args(ramp(7, 5f), ramp(7, 1f), ints(7, 99), filled(7, 9f));
    nullInputs(cases, m, good, new int[] {0, 1, 2}, null);
    cases.add(new Case(m, "null remainders: quotients still delivered",
        () -> args(ramp(7, 5f), ramp(7, 1f), ints(7, 99), null), deliversOnlyBelow(2, 7, null)));
    cases.add(new Case(m, "short remainders: quotients still delivered",
        () -> args(ramp(7, 5f), ramp(7, 1f), ints(7, 99), filled(6, 9f)), deliversOnlyBelow(2, 7, null)));
    cases.add(new Case(m, "quotient array shorter than the inputs limits n", () -> {
      return args(ramp(9, 5f), ramp(9, 1f), ints(5, 99), filled(9, 9f));
    }, (what, before, after, result) -> {
      assertUnchanged(what, new Object[] {before[3]}, new Object[] {after[3]}, 0, 0, 5);
      assertUnchanged(what, new Object[] {before[0], before[1]}, new Object[] {after[0], after[1]}, -1, 0, 0);
    }));
    float[][] specials = {{1, 0, NAN}, {INF, 1, NAN}, {NAN, 2, NAN}, {7, 2, -1}, {-7, 2, 1}};
    for (float[] s : specials) {
      cases.add(new Case(m, "remainder(" + s[0] + ", " + s[1] + ") = " + s[2],
          () -> args(filled(5, s[0]), filled(5, s[1]), ints(5, 99), filled(5, 42f)),
          (what, before, after, result) -> {
            for (float c : (float[]) after[3]) assertFloat(what, s[2], c, 0);
            if (s[0] == 7) for (int q : (int[]) after[2]) assertEquals(4, q & 7, what + ": quotient");
            if (s[0] == -7) for (int q : (int[]) after[2]) assertTrue(q < 0 && (-q & 7) == 4, what + ": quotient " + q);
          }));
    }
  }

  static void perElementInt(List<Case> cases, String m) {
    nullInputs(cases, m, () -> args(ramp(7, 1f), ints(7, 99)), new int[] {0}, null);
    outputRules(cases, m, () -> args(ramp(7, 1f), null), 1, 7, () -> ints(6, 99), () -> ints(10, 99));
    boolean classify = m.contains("classify");
    float negativeNan = Float.intBitsToFloat(0xffc00000);
    float[] values = {NAN, negativeNan, INF, -INF, 0f, -0f, Float.MIN_VALUE, -1f};
    int[] classes = {JNIAltivec.CLASS_NAN, JNIAltivec.CLASS_NAN, JNIAltivec.CLASS_INFINITE,
      JNIAltivec.CLASS_INFINITE, JNIAltivec.CLASS_ZERO, JNIAltivec.CLASS_ZERO, JNIAltivec.CLASS_SUBNORMAL,
      JNIAltivec.CLASS_NORMAL};
    for (int k = 0; k < values.length; k++) {
      float v = values[k];
      int want = classify ? classes[k] : ((Float.floatToRawIntBits(v) < 0) ? 1 : 0);
      cases.add(new Case(m, "f(" + Integer.toHexString(Float.floatToRawIntBits(v)) + ")",
          () -> args(filled(5, v), ints(5, 99)), (what, before, after, result) -> {
            for (int c : (int[]) after[1]) {
              if (classify) assertEquals(want, c, what);
              else assertEquals(want != 0, c != 0, what + ": sign flag " + c);
            }
          }));
    }
  }

  static void tableLookup(List<Case> cases, String m) {
    Supplier<Object[]> good = () -> args(new int[] {0, 1, 2, 3, 0, 1, 2, 3}, new long[] {1, 2, 3, 4, 5}, ints(8, 99));
    nullInputs(cases, m, good, new int[] {0, 1}, null);
    outputRules(cases, m, () -> args(new int[] {0, 1, 2, 3, 0, 1}, new long[] {1, 2, 3, 4, 5}, null), 2, 5,
        () -> ints(4, 99), () -> ints(9, 99));
    // Element k selects word 4*(k/4) + index[k]; a table of 5 longs has words 0..9.
    int[][] outside = {{0, -1}, {0, 10}, {0, Integer.MAX_VALUE}, {0, Integer.MIN_VALUE}, {4, 6}, {4, -5},
      {4, Integer.MAX_VALUE}};
    for (int[] o : outside) {
      cases.add(new Case(m, "element " + o[0] + " selects word " + o[0] + (o[1] < 0 ? "" : "+") + o[1]
          + ", outside the table: nothing delivered", () -> {
            int[] idx = {0, 1, 2, 3, 0};
            idx[o[0]] = o[1];
            return args(idx, new long[] {1, 2, 3, 4, 5}, ints(5, 99));
          }, noEffect(null)));
    }
    cases.add(new Case(m, "8 indices, 5 longs: n = 5",
        () -> args(new int[] {0, 1, 2, 3, 0, 1, 2, 3}, new long[] {1L << 32 | 2, 3L << 32 | 4, 5, 6, 7}, ints(8, 99)),
        (what, before, after, result) -> {
          int[] c = (int[]) after[2];
          assertEquals(1, c[0], what);
          assertEquals(2, c[1], what);
          assertEquals(3, c[2], what);
          assertEquals(4, c[3], what);
          assertEquals(0, c[4], what + ": word 4 (upper half of element 2)");
          for (int i = 5; i < 8; i++) assertEquals(99, c[i], what + " at " + i);
        }));
  }

  static void divisionVariants(List<Case> cases) {
    Supplier<Object[]> good = () -> args(ramp(8, 1f), ramp(8, 2f), filled(8, 9f));
    nullInputs(cases, "vdivfA", good, new int[] {0, 1, 2}, null);
    cases.add(new Case("vdivfA", "short divisors: no effect", () -> args(ramp(8, 1f), ramp(7, 2f), filled(8, 9f)),
        noEffect(null)));
    cases.add(new Case("vdivfA", "short output: no effect", () -> args(ramp(8, 1f), ramp(8, 2f), filled(7, 9f)),
        noEffect(null)));
    cases.add(new Case("vdivfA", "n = 6: the last 2 elements kept",
        () -> args(ramp(6, 1f), ramp(6, 2f), filled(6, 9f)), deliversOnlyBelow(2, 4, null)));
    cases.add(new Case("vdivfA", "n = 3: nothing changes", () -> args(ramp(3, 1f), ramp(3, 2f), filled(3, 9f)),
        noEffect(null)));

    nullInputs(cases, "vdivf2", good, new int[] {0, 1, 2}, 1);
    int[][] refused = {{6, 6, 6}, {8, 8, 12}, {8, 4, 8}, {8, 12, 8}, {8, 8, 4}, {1, 1, 1}};
    for (int[] l : refused) {
      cases.add(new Case("vdivf2", "lengths " + Arrays.toString(l) + ": 2",
          () -> args(ramp(l[0], 1f), ramp(l[1], 2f), filled(l[2], 9f)), noEffect(2)));
    }
    cases.add(new Case("vdivf2", "three empty arrays: 0", () -> args(new float[0], new float[0], new float[0]),
        noEffect(0)));

    nullInputs(cases, "vdivfF", good, new int[] {0, 1, 2}, 1);
    cases.add(new Case("vdivfF", "short divisors: 2", () -> args(ramp(8, 1f), ramp(7, 2f), filled(8, 9f)),
        noEffect(2)));
    cases.add(new Case("vdivfF", "short output: 2", () -> args(ramp(8, 1f), ramp(8, 2f), filled(5, 9f)),
        noEffect(2)));
    cases.add(new Case("vdivfF", "n = 6: 0, elements 4 and 5 kept",
        () -> args(ramp(6, 1f), ramp(6, 2f), filled(6, 9f)), deliversOnlyBelow(2, 4, 0)));
  }

  static void profile(List<Case> cases, String m) {
    int[][] badRanges = {{-1, 3}, {0, 11}, {5, 4}, {Integer.MIN_VALUE, 2}, {2, Integer.MAX_VALUE},
      {Integer.MAX_VALUE, Integer.MIN_VALUE}, {11, 12}};
    cases.add(new Case(m, "null x: null", () -> args(null, 0, 3, 1f, 0.5f, 1f, 0f), returnsNull()));
    for (int[] r : badRanges) {
      cases.add(new Case(m, "range [" + r[0] + ", " + r[1] + ") of 10 abscissae: null",
          () -> args(ramp(10, -1f), r[0], r[1], 1f, 0.5f, 1f, 0f), returnsNull()));
    }
    cases.add(new Case(m, "empty range: an empty array", () -> args(ramp(10, -1f), 4, 4, 1f, 0.5f, 1f, 0f),
        (what, before, after, result) -> assertEquals(0, ((float[]) result).length, what)));
    cases.add(new Case(m, "range ending at the last abscissa: every value",
        () -> args(ramp(10, -1f), 3, 10, 1f, 0.5f, 1f, 0f),
        (what, before, after, result) -> assertEquals(7, ((float[]) result).length, what)));
    cases.add(new Case(m, "infinite abscissae give 0, NaN gives NaN",
        () -> args(new float[] {INF, -INF, NAN, INF, -INF, NAN}, 0, 6, 2f, 0.5f, 1f, 0f),
        (what, before, after, result) -> {
          float[] v = (float[]) result;
          for (int i = 0; i < 6; i++) {
            if (i % 3 == 2) assertTrue(Float.isNaN(v[i]), what + " at " + i);
            else assertEquals(0f, Math.abs(v[i]), what + " at " + i);
          }
          assertUnchanged(what, before, after, -1, 0, 0);
        }));
  }

  static Object[] peaks(int points, int[] min, int[] max) {
    int n = min.length;
    return args(ramp(points, -2f), filled(points, 0.5f), min, max, filled(n, 1f), filled(n, 0.5f), filled(n, 1f),
        filled(n, 0f));
  }

  static void profiles(List<Case> cases, String m) {
    Supplier<Object[]> good = () -> peaks(12, new int[] {1, 6}, new int[] {5, 9});
    nullInputs(cases, m, good, new int[] {0, 1, 2, 3, 4, 5, 6, 7}, 1);
    for (int a = 3; a <= 7; a++) {
      int arg = a;
      cases.add(new Case(m, "per-peak argument " + a + " shorter than minindex: 1", () -> {
        Object[] p = good.get();
        p[arg] = arg == 3 ? new int[] {5} : new float[] {1f};
        return p;
      }, noEffect(1)));
    }
    int[][] badRanges = {{-1, 3}, {2, 13}, {Integer.MIN_VALUE, 2}, {0, Integer.MAX_VALUE}};
    for (int[] r : badRanges) {
      cases.add(new Case(m, "range [" + r[0] + ", " + r[1] + ") of 12 points: 1",
          () -> peaks(12, new int[] {1, r[0]}, new int[] {5, r[1]}), noEffect(1)));
    }
    cases.add(new Case(m, "range beyond the shorter of x and f: 1", () -> {
      Object[] p = peaks(12, new int[] {1}, new int[] {11});
      p[0] = ramp(10, -2f);
      return p;
    }, noEffect(1)));
    for (int[] r : new int[][] {{5, 5}, {6, 5}, {0, 0}, {12, 12}}) {
      cases.add(new Case(m, "empty or reversed range [" + r[0] + ", " + r[1] + "): 0, nothing touched",
          () -> peaks(12, new int[] {r[0]}, new int[] {r[1]}), noEffect(0)));
    }
    cases.add(new Case(m, "no peaks: 0, nothing touched", () -> peaks(12, new int[0], new int[0]), noEffect(0)));
    cases.add(new Case(m, "range ending in a partial quad at the end: 0, nothing past the arrays",
        () -> peaks(10, new int[] {5}, new int[] {10}), deliversOnly(1, 4, 10, 0)));
    cases.add(new Case(m, "an infinite abscissa gets no contribution", () -> {
      Object[] p = peaks(8, new int[] {0}, new int[] {8});
      ((float[]) p[0])[5] = INF;
      return p;
    }, (what, before, after, result) -> {
      assertEquals(0, result, what);
      assertEquals(0.5f, ((float[]) after[1])[5], what);
    }));
  }

  static Object[] angles(int n, int chi, int phi, int eta, int sample) {
    return args(ramp(n, 0.1f), ramp(chi, 0.2f), ramp(phi, 0.3f), ramp(eta, 0.05f), ramp(sample, 1f), 30f);
  }

  static void texture(List<Case> cases, String m) {
    Supplier<Object[]> good = () -> angles(7, 7, 7, 7, 3);
    nullInputs(cases, m, good, new int[] {0, 1, 2, 3, 4}, 1);
    int[][] shortOnes = {{7, 6, 7, 7, 3}, {7, 7, 6, 7, 3}, {7, 7, 7, 6, 3}, {7, 7, 7, 7, 2}, {7, 7, 7, 7, 0}};
    for (int[] l : shortOnes) {
      cases.add(new Case(m, "lengths " + Arrays.toString(l) + ": 1", () -> angles(l[0], l[1], l[2], l[3], l[4]),
          noEffect(1)));
    }
    cases.add(new Case(m, "no points: 0, nothing changes", () -> angles(0, 0, 0, 0, 3), noEffect(0)));
    cases.add(new Case(m, "longer chi, phi, eta: 0, elements from n on kept", () -> angles(5, 9, 9, 9, 4),
        (what, before, after, result) -> {
          assertEquals(0, result, what);
          assertUnchanged(what, new Object[] {before[1]}, new Object[] {after[1]}, 0, 0, 5);
          assertUnchanged(what, new Object[] {before[2], before[3], before[4]},
              new Object[] {after[2], after[3], after[4]}, -1, 0, 0);
        }));
    cases.add(new Case(m, "NaN and infinite angles: NaN where they stand, no other point changes", () -> {
      Object[] a = angles(7, 7, 7, 7, 3);
      ((float[]) a[0])[1] = NAN;
      ((float[]) a[0])[5] = INF;
      return a;
    }, (what, before, after, result) -> {
      assertEquals(0, result, what);
      float[] omega = (float[]) after[0];
      float[] chi = (float[]) after[1];
      for (int i : new int[] {1, 5}) {
        assertTrue(Float.isNaN(omega[i]) && Float.isNaN(chi[i]), what + " at " + i);
      }
      for (int i : new int[] {0, 2, 3, 4, 6}) {
        assertTrue(omega[i] >= 0 && omega[i] <= 90 && chi[i] >= 0 && chi[i] <= 360, what + " at " + i);
      }
    }));
  }

  // ------------------------------------------------------------------ tests

  @TestFactory
  Stream<DynamicTest> everyMethodOnBadInput() {
    return cases().stream().map(c -> DynamicTest.dynamicTest(c.method() + ": " + c.what(), c::run));
  }

  @Test
  void everyNativeMethodHasRows() {
    TreeSet<String> covered = new TreeSet<>();
    for (Case c : cases()) {
      assertTrue(NATIVES.containsKey(c.method()), "a row names no native method: " + c.method());
      covered.add(c.method());
    }
    TreeSet<String> missing = new TreeSet<>(NATIVES.keySet());
    missing.removeAll(covered);
    assertTrue(missing.isEmpty(), "native methods without bad-input rows: " + missing);
  }
}
