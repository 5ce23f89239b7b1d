package vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;

import java.util.Arrays;
import java.util.Random;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

class IntegerKernelsTest {

  interface FloatInt {
    void apply(float[] a, int[] e, float[] c);
  }

  interface Remquo {
    void apply(float[] a, float[] b, int[] q, float[] c);
  }

  interface FloatWord {
    void apply(float[] a, int[] out);
  }

  interface Lookup {
    void apply(int[] indices, long[] table, int[] out);
  }

  static final float INF = Float.POSITIVE_INFINITY;
  static final int[] LENGTHS = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 1001, 65539};

  static Stream<Arguments> scalbPaths() {
    return Stream.of(
        Arguments.of("vscalbf", (FloatInt) JNIAltivec::vscalbf),
        Arguments.of("sscalbf", (FloatInt) JNIAltivec::sscalbf));
  }

  static Stream<Arguments> ipowPaths() {
    return Stream.of(
        Arguments.of("vipowf", (FloatInt) JNIAltivec::vipowf),
        Arguments.of("sipowf", (FloatInt) JNIAltivec::sipowf));
  }

  static Stream<Arguments> floatIntPaths() {
    return Stream.concat(scalbPaths(), ipowPaths());
  }

  static Stream<Arguments> remquoPaths() {
    return Stream.of(
        Arguments.of("vremquof", (Remquo) JNIAltivec::vremquof),
        Arguments.of("sremquof", (Remquo) JNIAltivec::sremquof));
  }

  static Stream<Arguments> classifyPaths() {
    return Stream.of(
        Arguments.of("vclassifyf", (FloatWord) JNIAltivec::vclassifyf),
        Arguments.of("sclassifyf", (FloatWord) JNIAltivec::sclassifyf));
  }

  static Stream<Arguments> signbitPaths() {
    return Stream.of(
        Arguments.of("vsignbitf", (FloatWord) JNIAltivec::vsignbitf),
        Arguments.of("ssignbitf", (FloatWord) JNIAltivec::ssignbitf));
  }

  static Stream<Arguments> floatWordPaths() {
    return Stream.concat(classifyPaths(), signbitPaths());
  }

  static Stream<Arguments> lookupPaths() {
    return Stream.of(
        Arguments.of("vtablelookup", (Lookup) JNIAltivec::vtablelookup),
        Arguments.of("stablelookup", (Lookup) JNIAltivec::stablelookup));
  }

  static void assertBits(float[] want, float[] got, String what) {
    assertEquals(want.length, got.length, what);
    for (int i = 0; i < want.length; i++) {
      if (Float.isNaN(want[i]) && Float.isNaN(got[i])) continue;
      assertEquals(Float.floatToRawIntBits(want[i]), Float.floatToRawIntBits(got[i]),
          what + " at " + i + ": want " + want[i] + ", got " + got[i]);
    }
  }

  static float[] randomFloats(Random rng, int n) {
    float[] v = new float[n];
    for (int i = 0; i < n; i++) v[i] = Float.intBitsToFloat(rng.nextInt());
    return v;
  }

  static float[] filled(int n, float value) {
    float[] v = new float[n];
    Arrays.fill(v, value);
    return v;
  }

  static int[] filled(int n, int value) {
    int[] v = new int[n];
    Arrays.fill(v, value);
    return v;
  }

  // ------------------------------------------------------------------ scalb, ipow

  @ParameterizedTest(name = "{0}")
  @MethodSource("scalbPaths")
  void scalbExactCases(String name, FloatInt scalb) {
    float min = Float.MIN_VALUE;
    Object[][] cases = {
      {1.5f, 3, 12f}, {1.5f, -1, 0.75f}, {1f, 128, INF}, {1f, -149, 1.4e-45f},
      {1f, Integer.MAX_VALUE, INF}, {-1f, Integer.MAX_VALUE, -INF}, {1f, Integer.MIN_VALUE, 0f},
      {-1f, Integer.MIN_VALUE, -0f}, {1f, -150, 0f}, {3f, -150, 2 * min}, {1.5f, -149, 2 * min},
      {Float.MAX_VALUE, -277, min}, {min, 277, INF}, {min, 276, 0x1p127f},
      {min, 300, INF}, {Float.NaN, 5, Float.NaN}, {-INF, -1000, -INF}, {-0f, 1000, -0f},
    };
    float[] a = new float[cases.length];
    int[] e = new int[cases.length];
    float[] want = new float[cases.length];
    for (int i = 0; i < cases.length; i++) {
      a[i] = (Float) cases[i][0];
      e[i] = (Integer) cases[i][1];
      want[i] = (Float) cases[i][2];
      assertEquals(want[i], Math.scalb(a[i], e[i]), "reference for " + a[i] + " * 2^" + e[i]);
    }
    int[] exponents = e.clone();
    float[] c = new float[a.length];
    scalb.apply(a, e, c);
    assertBits(want, c, name);
    assertArrayEquals(exponents, e, name + " exponents unchanged");
    // Each case also in every lane and in the tail, against the scalar path.
    for (int shift = 0; shift < 4; shift++) {
      float[] as = new float[a.length + shift];
      int[] es = new int[a.length + shift];
      System.arraycopy(a, 0, as, shift, a.length);
      System.arraycopy(e, 0, es, shift, e.length);
      float[] cs = new float[as.length];
      scalb.apply(as, es, cs);
      assertBits(want, Arrays.copyOfRange(cs, shift, cs.length), name + " shift " + shift);
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("scalbPaths")
  void scalbIsCorrectlyRoundedOverRandomInputs(String name, FloatInt scalb) {
    Random rng = new Random(17);
    int n = 100_003;
    float[] a = randomFloats(rng, n);
    int[] e = new int[n];
    for (int i = 0; i < n; i++) e[i] = i % 10 == 0 ? rng.nextInt() : rng.nextInt(661) - 330;
    float[] c = new float[n];
    scalb.apply(a, e, c);
    float[] want = new float[n];
    for (int i = 0; i < n; i++) want[i] = Math.scalb(a[i], e[i]);
    assertBits(want, c, name);
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("ipowPaths")
  void ipowExactCases(String name, FloatInt ipow) {
    Object[][] cases = {
      {-2f, 3, -8f}, {2f, -2, 0.25f}, {0f, 0, 1f}, {Float.NaN, 0, 1f}, {-INF, 0, 1f}, {-0f, 0, 1f},
      {-1f, 16777217, -1f}, {-1f, 16777216, 1f}, {-1f, Integer.MAX_VALUE, -1f}, {-1f, Integer.MIN_VALUE, 1f},
      {-0f, 16777217, -0f}, {-0f, -3, -INF}, {0f, -2, INF}, {2f, 128, INF}, {2f, -149, 1.4e-45f},
      {2f, -150, 0f}, {-2f, 127, -0x1p127f}, {3f, 5, 243f}, {-0.5f, 3, -0.125f}, {Float.NaN, 1, Float.NaN},
      {1.0001f, 30000, (float) Math.pow(1.0001f, 30000)},
    };
    float[] a = new float[cases.length];
    int[] e = new int[cases.length];
    float[] want = new float[cases.length];
    for (int i = 0; i < cases.length; i++) {
      a[i] = (Float) cases[i][0];
      e[i] = (Integer) cases[i][1];
      want[i] = (Float) cases[i][2];
    }
    for (int shift = 0; shift < 4; shift++) {
      float[] as = new float[a.length + shift];
      int[] es = new int[a.length + shift];
      System.arraycopy(a, 0, as, shift, a.length);
      System.arraycopy(e, 0, es, shift, e.length);
      float[] c = new float[as.length];
      ipow.apply(as, es, c);
      assertBits(want, Arrays.copyOfRange(c, shift, c.length), name + " shift " + shift);
    }
  }

  @Test
  void ipowLanesEqualTheScalarPathOverRandomInputs() {
    Random rng = new Random(23);
    int n = 100_003;
    float[] a = new float[n];
    int[] e = new int[n];
    for (int i = 0; i < n; i++) {
      switch (i % 3) {
        case 0 -> { a[i] = Float.intBitsToFloat(rng.nextInt()); e[i] = rng.nextInt(121) - 60; }
        // Near ±1 the powers stay finite for huge exponents, odd and even.
        case 1 -> { a[i] = Float.intBitsToFloat(0x3F800000 + rng.nextInt(8001) - 4000) * (rng.nextBoolean() ? 1 : -1);
                    e[i] = rng.nextInt(); }
        default -> { a[i] = 1f + (2 * rng.nextInt(2048) + 1) * 0x1p-12f; e[i] = 2; }  // halfway squares
      }
    }
    float[] v = new float[n];
    float[] s = new float[n];
    JNIAltivec.vipowf(a, e, v);
    JNIAltivec.sipowf(a, e, s);
    assertBits(s, v, "vipowf against sipowf");
    for (int i = 0; i < n; i += 97) {
      float want = (float) StrictMath.pow(a[i], e[i]);
      if (Float.isNaN(want)) {
        assertEquals(true, Float.isNaN(s[i]), "at " + i);
      } else {
        assertEquals(want, s[i], Math.ulp(want), a[i] + "^" + e[i]);
      }
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("floatIntPaths")
  void floatIntLengthsOutputsAndInPlace(String name, FloatInt op) {
    for (int n : LENGTHS) {
      float[] a = new float[n];
      int[] e = new int[n + 3];  // longer exponents: n is |a|
      for (int i = 0; i < n; i++) a[i] = -3.25f + 0.5f * i;
      for (int i = 0; i < n + 3; i++) e[i] = (i % 9) - 4;
      float[] c = filled(n + 2, 42f);
      op.apply(a, e, c);
      float[] want = filled(n + 2, 42f);
      for (int i = 0; i < n; i++) {
        want[i] = name.contains("scalb") ? Math.scalb(a[i], e[i]) : (float) Math.pow(a[i], e[i]);
      }
      assertBits(want, c, name + " n=" + n);
      float[] inPlace = a.clone();
      op.apply(inPlace, e, inPlace);
      assertBits(Arrays.copyOf(want, n), inPlace, name + " in place n=" + n);
    }
    float[] a = {1, 2, 3, 4, 5};
    int[] e = {1, 1, 1, 1, 1};
    float[] shortC = filled(4, 9f);
    op.apply(a, e, shortC);
    op.apply(a, e, null);
    assertArrayEquals(filled(4, 9f), shortC, name + " short output");
    float[] c = filled(5, 9f);
    op.apply(null, e, c);
    op.apply(a, null, c);
    op.apply(null, null, null);
    assertArrayEquals(filled(5, 9f), c, name + " null input");
    assertArrayEquals(new float[] {1, 2, 3, 4, 5}, a, name);
  }

  // ------------------------------------------------------------------ remquo

  @ParameterizedTest(name = "{0}")
  @MethodSource("remquoPaths")
  void remquoQuotientAndRemainderPairs(String name, Remquo op) {
    float[][] cases = {{7, 2, -1, 4}, {-7, 2, 1, -4}, {5, 3, -1, 2}, {10, 3, 1, 3}, {-10, -3, -1, 3},
                       {9, 2, 1, 4}, {11, 2, -1, 6}, {0.75f, 0.5f, -0.25f, 2}, {1, INF, 1, 0}};
    for (int shift = 0; shift < 4; shift++) {
      int n = cases.length + shift;
      float[] a = filled(n, 1f);
      float[] b = filled(n, 1f);
      for (int i = 0; i < cases.length; i++) {
        a[i + shift] = cases[i][0];
        b[i + shift] = cases[i][1];
      }
      int[] q = filled(n, 99);
      float[] c = filled(n, 42f);
      op.apply(a, b, q, c);
      for (int i = 0; i < cases.length; i++) {
        assertEquals(cases[i][2], c[i + shift], name + " remainder " + Arrays.toString(cases[i]));
        assertEquals((int) cases[i][3], q[i + shift], name + " quotient " + Arrays.toString(cases[i]));
      }
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("remquoPaths")
  void remquoAgreesWithIeeeRemainderAndTheRoundedQuotient(String name, Remquo op) {
    Random rng = new Random(5);
    for (int n : LENGTHS) {
      float[] a = new float[n];
      float[] b = new float[n];
      for (int i = 0; i < n; i++) {
        a[i] = (rng.nextFloat() - 0.5f) * 2000f;
        b[i] = (rng.nextFloat() + 0.01f) * (rng.nextBoolean() ? 100f : -0.5f);
      }
      int[] q = new int[n];
      float[] c = filled(n + 1, 42f);
      op.apply(a, b, q, c);
      assertEquals(42f, c[n], name);
      for (int i = 0; i < n; i++) {
        assertEquals((float) Math.IEEEremainder(a[i], b[i]), c[i], name + " " + a[i] + " rem " + b[i]);
        double nearest = Math.rint((double) a[i] / b[i]);
        assertEquals((long) Math.abs(nearest) & 7, Math.abs(q[i]) & 7, name + " quotient bits at " + i);
        // A quotient whose three low bits are all zero is 0 and carries no sign.
        if (((long) Math.abs(nearest) & 7) != 0) {
          assertEquals(nearest < 0, q[i] < 0, name + " quotient sign at " + i);
        }
      }
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("remquoPaths")
  void remquoOutputsNullsAndInPlace(String name, Remquo op) {
    float[] a = {7, -7, 5, 10, 7, -7, 5};
    float[] b = {2, 2, 3, 3, 2, 2, 3};
    int[] quotients = {4, -4, 2, 3, 4, -4, 2};
    // A null or short remainder output: ivn still receives every quotient.
    for (float[] c : new float[][] {null, filled(6, 42f)}) {
      int[] q = filled(7, 99);
      op.apply(a, b, q, c);
      assertArrayEquals(quotients, q, name);
      if (c != null) assertArrayEquals(filled(6, 42f), c, name + " short remainders");
    }
    // A shorter quotient array shrinks n.
    int[] q5 = filled(5, 99);
    float[] c = filled(7, 42f);
    op.apply(a, b, q5, c);
    assertArrayEquals(Arrays.copyOf(quotients, 5), q5, name);
    assertArrayEquals(new float[] {-1, 1, -1, 1, -1, 42, 42}, c, name);
    // Null required arrays: nothing changes.
    int[] q = filled(7, 99);
    c = filled(7, 42f);
    op.apply(null, b, q, c);
    op.apply(a, null, q, c);
    op.apply(a, b, null, c);
    assertArrayEquals(filled(7, 99), q, name);
    assertArrayEquals(filled(7, 42f), c, name);
    // Remainders into the dividends or the divisors.
    float[] intoA = a.clone();
    op.apply(intoA, b, filled(7, 0), intoA);
    assertArrayEquals(new float[] {-1, 1, -1, 1, -1, 1, -1}, intoA, name + " into fvA");
    float[] intoB = b.clone();
    op.apply(a, intoB, filled(7, 0), intoB);
    assertArrayEquals(new float[] {-1, 1, -1, 1, -1, 1, -1}, intoB, name + " into fvB");
  }

  // ------------------------------------------------------------------ classification, sign bit

  static final float[] SPECIALS = {
    Float.NaN, Float.intBitsToFloat(0xFFC00000), INF, -INF, 0f, -0f, Float.MIN_VALUE, -Float.MIN_VALUE,
    Float.MIN_NORMAL - Float.MIN_VALUE, Float.MIN_NORMAL, 1f, -1f, Float.MAX_VALUE, -Float.MAX_VALUE,
    Float.intBitsToFloat(0x7F800001), Float.intBitsToFloat(0xFFFFFFFF),
  };
  static final int[] SPECIAL_CLASSES = {
    JNIAltivec.CLASS_NAN, JNIAltivec.CLASS_NAN, JNIAltivec.CLASS_INFINITE, JNIAltivec.CLASS_INFINITE,
    JNIAltivec.CLASS_ZERO, JNIAltivec.CLASS_ZERO, JNIAltivec.CLASS_SUBNORMAL, JNIAltivec.CLASS_SUBNORMAL,
    JNIAltivec.CLASS_SUBNORMAL, JNIAltivec.CLASS_NORMAL, JNIAltivec.CLASS_NORMAL, JNIAltivec.CLASS_NORMAL,
    JNIAltivec.CLASS_NORMAL, JNIAltivec.CLASS_NORMAL, JNIAltivec.CLASS_NAN, JNIAltivec.CLASS_NAN,
  };

  @ParameterizedTest(name = "{0}")
  @MethodSource("classifyPaths")
  void classificationGivesTheDeclaredCodesInLanesAndTail(String name, FloatWord op) {
    assertEquals(5, Arrays.stream(new int[] {JNIAltivec.CLASS_NAN, JNIAltivec.CLASS_INFINITE,
        JNIAltivec.CLASS_ZERO, JNIAltivec.CLASS_SUBNORMAL, JNIAltivec.CLASS_NORMAL}).distinct().count());
    for (int shift = 0; shift < 4; shift++) {
      float[] a = new float[SPECIALS.length + shift];
      System.arraycopy(SPECIALS, 0, a, shift, SPECIALS.length);
      int[] codes = filled(a.length, -1);
      op.apply(a, codes);
      assertArrayEquals(SPECIAL_CLASSES, Arrays.copyOfRange(codes, shift, codes.length), name + " shift " + shift);
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("signbitPaths")
  void signBitsNonZeroExactlyForNegatives(String name, FloatWord op) {
    float[] negative = {-0f, -1f, -INF, Float.intBitsToFloat(0xFFC00000), -Float.MIN_VALUE};
    float[] positive = {0f, 1f, INF, Float.NaN, Float.MIN_VALUE};
    for (float[] a : new float[][] {negative, positive}) {
      int[] flags = filled(a.length, 7);
      op.apply(a, flags);
      for (int i = 0; i < a.length; i++) {
        if (a == negative) {
          assertNotEquals(0, flags[i], name + " " + a[i]);
        } else {
          assertEquals(0, flags[i], name + " " + a[i]);
        }
      }
    }
  }

  @Test
  void floatWordTailsEqualTheScalarPathAtEveryLength() {
    Random rng = new Random(3);
    for (int n : LENGTHS) {
      float[] a = new float[n];
      for (int i = 0; i < n; i++) a[i] = i % 2 == 0 ? SPECIALS[rng.nextInt(SPECIALS.length)] : Float.intBitsToFloat(rng.nextInt());
      int[] vc = filled(n + 1, -5);
      int[] sc = filled(n + 1, -5);
      JNIAltivec.vclassifyf(a, vc);
      JNIAltivec.sclassifyf(a, sc);
      assertArrayEquals(sc, vc, "classify n=" + n);
      int[] vs = filled(n + 1, -5);
      int[] ss = filled(n + 1, -5);
      JNIAltivec.vsignbitf(a, vs);
      JNIAltivec.ssignbitf(a, ss);
      assertArrayEquals(ss, vs, "signbit n=" + n);
      assertEquals(-5, vc[n]);
      assertEquals(-5, vs[n]);
      for (int i = 0; i < n; i++) assertEquals(Float.floatToRawIntBits(a[i]) < 0, vs[i] != 0, "sign at " + i);
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("floatWordPaths")
  void floatWordNullAndShortOutputs(String name, FloatWord op) {
    float[] a = {1, -2, 0, Float.NaN, 5};
    int[] shortOut = filled(4, 9);
    op.apply(a, shortOut);
    op.apply(a, null);
    op.apply(null, shortOut);
    assertArrayEquals(filled(4, 9), shortOut, name);
    int[] longer = filled(7, 9);
    op.apply(a, longer);
    assertEquals(9, longer[5], name);
    assertEquals(9, longer[6], name);
  }

  // ------------------------------------------------------------------ table lookup

  // Long m: upper half 0x1000 + m, lower half 0x2000 + m.
  static long[] table(int longs) {
    long[] t = new long[longs];
    for (int m = 0; m < longs; m++) t[m] = ((long) (0x1000 + m) << 32) | (0x2000 + m);
    return t;
  }

  static int word(int w) {
    return w % 2 == 0 ? 0x1000 + w / 2 : 0x2000 + w / 2;
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("lookupPaths")
  void eightIndicesAndAFiveLongTable(String name, Lookup op) {
    // n = 5: one quad (base word 0) and one tail element (base word 4).
    int[] indices = {0, 1, 9, 6, -3, 100, 100, 100};
    int[] out = filled(8, -1);
    op.apply(indices, table(5), out);
    assertArrayEquals(new int[] {word(0), word(1), word(9), word(6), word(1), -1, -1, -1}, out, name);
    // Halves are raw bits, sign bits included.
    int[] halves = filled(4, 0);
    op.apply(new int[] {0, 1, 2, 3}, new long[] {0xFEDCBA9876543210L, -1L, 0, 0}, halves);
    assertArrayEquals(new int[] {0xFEDCBA98, 0x76543210, -1, -1}, halves, name);
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("lookupPaths")
  void movingBaseAtEveryLengthAndInPlace(String name, Lookup op) {
    for (int n : LENGTHS) {
      long[] t = table(n + 4);
      int[] indices = new int[n];
      int[] want = filled(n + 1, -1);
      for (int k = 0; k < n; k++) {
        int base = k / 4 * 4;
        int target = (k * 5 + 3) % (2 * t.length);
        indices[k] = target - base;
        want[k] = word(target);
      }
      int[] out = filled(n + 1, -1);
      op.apply(indices, t, out);
      assertArrayEquals(want, out, name + " n=" + n);
      int[] inPlace = indices.clone();
      op.apply(inPlace, t, inPlace);
      assertArrayEquals(Arrays.copyOf(want, n), inPlace, name + " in place n=" + n);
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("lookupPaths")
  void anyWordOutsideTheTableDeliversNothing(String name, Lookup op) {
    int[][] bad = {{-1, 0, 0, 0, 0}, {0, 0, 10, 0, 0}, {0, 0, 0, 0, 6}, {0, 0, 0, 0, -5},
                   {Integer.MAX_VALUE, 0, 0, 0, 0}, {0, Integer.MIN_VALUE, 0, 0, 0}, {0, 0, 0, 0, Integer.MAX_VALUE}};
    for (int[] indices : bad) {
      int[] out = filled(5, -1);
      op.apply(indices, table(5), out);
      assertArrayEquals(filled(5, -1), out, name + " " + Arrays.toString(indices));
    }
    int[] edges = filled(5, -1);
    op.apply(new int[] {9, 0, 0, 0, -4}, table(5), edges);
    assertArrayEquals(new int[] {word(9), word(0), word(0), word(0), word(0)}, edges, name + " edges");
    // Null and short arrays.
    int[] out = filled(3, -1);
    op.apply(null, table(5), out);
    op.apply(new int[] {0, 1, 2}, null, out);
    op.apply(new int[] {0, 1, 2, 3}, table(5), out);
    op.apply(new int[] {0, 1, 2, 3}, table(5), null);
    assertArrayEquals(filled(3, -1), out, name);
  }
}
