package vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.Arrays;
import java.util.stream.Stream;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.params.provider.ValueSource;

class DivisionTest {

  interface Divide {
    void apply(float[] a, float[] b, float[] c);
  }

  static Stream<Arguments> paths() {
    return Stream.of(
        Arguments.of("vdivf", (Divide) JNIAltivec::vdivf),
        Arguments.of("sdivf", (Divide) JNIAltivec::sdivf));
  }

  static float[] ramp(int n, float start) {
    float[] v = new float[n];
    for (int i = 0; i < n; i++) v[i] = start + i * 0.75f;
    return v;
  }

  static float[] filled(int n, float value) {
    float[] v = new float[n];
    Arrays.fill(v, value);
    return v;
  }

  static void assertBits(float[] want, float[] got, String what) {
    assertEquals(want.length, got.length, what);
    for (int i = 0; i < want.length; i++) {
      assertEquals(Float.floatToRawIntBits(want[i]), Float.floatToRawIntBits(got[i]), what + " at " + i);
    }
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("paths")
  void everyLengthFromEmptyToSeveralQuadsAndALongArray(String name, Divide div) {
    for (int n : new int[] {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 15, 1001, 65539}) {
      float[] a = ramp(n, -3.5f);
      float[] b = ramp(n, 1.25f);
      float[] c = filled(n + 2, 42f);
      div.apply(a, b, c);
      float[] want = filled(n + 2, 42f);
      for (int i = 0; i < n; i++) want[i] = a[i] / b[i];
      assertBits(want, c, name + " n=" + n);
    }
  }

  // 96 MiB of arrays: more than the last-level cache of the machines we run on, so the
  // vector path writes its quotients past the caches; they are Java's quotients all the same.
  // Under an emulator both calls take a minute or more (tag beyond-the-caches, left out
  // there; every target's stores past the caches are checked natively).
  @Test
  @Tag("beyond-the-caches")
  void aCallLargerThanTheCachesGivesJavasQuotients() {
    assertJavasQuotientsBeyondTheCaches("vdivf", JNIAltivec::vdivf);
  }

  // The scalar path stores plainly at every size: the same call, for its quotients. The
  // sanitizer's JVM leaves it out as well (tag long-scalar-call): under checked JNI each
  // of its many slices copies the three 32 MiB arrays through the sanitizer's allocator,
  // over a minute for what the small calls here and the sanitized native long calls show.
  @Test
  @Tag("beyond-the-caches")
  @Tag("long-scalar-call")
  void aScalarCallLargerThanTheCachesGivesJavasQuotients() {
    assertJavasQuotientsBeyondTheCaches("sdivf", JNIAltivec::sdivf);
  }

  private static void assertJavasQuotientsBeyondTheCaches(String name, Divide div) {
    int n = (1 << 23) + 5;
    float[] a = new float[n];
    float[] b = new float[n];
    for (int i = 0; i < n; i++) {
      a[i] = Float.intBitsToFloat(i * 0x9E3779B1);  // every kind of float, NaNs included
      b[i] = Float.intBitsToFloat(0x3f800000 + (i * 0x2545F491 >>> 9)) * (i % 3 - 1);  // in (-2, 2), zeros
    }
    float[] c = filled(n + 3, 42f);
    div.apply(a, b, c);
    int wrong = -1;
    for (int i = 0; i < n + 3 && wrong < 0; i++) {
      float want = i < n ? a[i] / b[i] : 42f;
      boolean same = Float.isNaN(want) ? Float.isNaN(c[i])
          : Float.floatToRawIntBits(want) == Float.floatToRawIntBits(c[i]);
      if (!same) wrong = i;
    }
    assertEquals(-1, wrong, () -> name + ": first wrong element");
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("paths")
  void specialDivisorsGiveIeeeQuotients(String name, Divide div) {
    float inf = Float.POSITIVE_INFINITY;
    float[] a = {1, -1, 0, inf, 1, Float.NaN, -0f, 3, 1, -1, 0};
    float[] b = {0, 0, 0, inf, -0f, 1, 5, Float.NaN, 0, -0f, 0};
    float[] c = new float[a.length];
    div.apply(a, b, c);
    float[] want = new float[a.length];
    for (int i = 0; i < a.length; i++) want[i] = a[i] / b[i];
    assertArrayEquals(want, c, name);
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("paths")
  void unequalInputsUseTheShorter(String name, Divide div) {
    float[] a = ramp(9, 1f);
    float[] b = ramp(6, 2f);
    float[] c = filled(9, -1f);
    div.apply(a, b, c);
    for (int i = 0; i < 6; i++) assertEquals(a[i] / b[i], c[i], name);
    for (int i = 6; i < 9; i++) assertEquals(-1f, c[i], name);
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("paths")
  void nullOrShortArraysChangeNothing(String name, Divide div) {
    float[] a = ramp(7, 1f);
    float[] b = ramp(7, 2f);
    float[] shortC = filled(6, 5f);
    div.apply(a, b, shortC);
    assertArrayEquals(filled(6, 5f), shortC, name + " short output");
    div.apply(a, b, null);
    float[] c = filled(7, 5f);
    div.apply(null, b, c);
    div.apply(a, null, c);
    div.apply(null, null, null);
    assertArrayEquals(filled(7, 5f), c, name + " null input");
    assertArrayEquals(ramp(7, 1f), a, name + " inputs unchanged");
    assertArrayEquals(ramp(7, 2f), b, name + " inputs unchanged");
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("paths")
  void inPlaceEqualsSeparateOutput(String name, Divide div) {
    float[] a = ramp(13, 1f);
    float[] b = ramp(13, 3f);
    float[] separate = new float[13];
    div.apply(a, b, separate);
    float[] inA = a.clone();
    div.apply(inA, b, inA);
    assertBits(separate, inA, name + " into the dividends");
    float[] inB = b.clone();
    div.apply(a, inB, inB);
    assertBits(separate, inB, name + " into the divisors");
  }

  @ParameterizedTest
  @ValueSource(ints = {1, 2, 3})
  void vectorAndScalarPathsAgreeOnArraysOffsetFromTheirQuads(int offset) {
    // Division is exact on both paths, so a slice at any offset must agree.
    float[] a = Arrays.copyOfRange(ramp(40, 0.5f), offset, 40);
    float[] b = Arrays.copyOfRange(ramp(40, -7f), offset, 40);
    float[] v = new float[a.length];
    float[] s = new float[a.length];
    JNIAltivec.vdivf(a, b, v);
    JNIAltivec.sdivf(a, b, s);
    assertBits(s, v, "offset " + offset);
  }
}
