package vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.Arrays;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.ValueSource;

class DivisionVariantsTest {

  static float[] ramp(int n, float start) {
    float[] v = new float[n];
    for (int i = 0; i < n; i++) v[i] = start + i * 0.75f;
    return v;
  }

  static float[] orNull(int n, float start) {
    return n < 0 ? null : ramp(n, start);
  }

  // fvC with the whole quads of n = a.length divided, the rest as it was.
  static float[] wholeQuads(float[] a, float[] b, float[] c) {
    float[] want = c.clone();
    for (int i = 0; i < a.length / 4 * 4; i++) want[i] = a[i] / b[i];
    return want;
  }

  static void assertBits(float[] want, float[] got, String what) {
    assertEquals(want.length, got.length, what);
    for (int i = 0; i < want.length; i++) {
      assertEquals(Float.floatToRawIntBits(want[i]), Float.floatToRawIntBits(got[i]), what + " at " + i);
    }
  }

  @ParameterizedTest(name = "vdivf2 lengths {0},{1},{2} -> {3}")
  @CsvSource({
    "8, 8, 8, 0", "0, 0, 0, 0", "12, 12, 12, 0", "6, 6, 6, 2", "8, 8, 12, 2", "8, 4, 8, 2",
    "8, 12, 8, 2", "8, 8, 4, 2", "8, 8, -1, 1", "-1, 8, 8, 1", "8, -1, 8, 1", "-1, -1, -1, 1",
  })
  void vdivf2Statuses(int na, int nb, int nc, int status) {
    float[] a = orNull(na, 1f);
    float[] b = orNull(nb, -2f);
    float[] c = orNull(nc, 30f);
    assertEquals(status, JNIAltivec.vdivf2(a, b, c));
    if (c != null) {
      float[] want = status == 0 ? wholeQuads(a, b, ramp(nc, 30f)) : ramp(nc, 30f);
      assertBits(want, c, "vdivf2");
    }
  }

  @ParameterizedTest(name = "vdivfF lengths {0},{1},{2} -> {3}")
  @CsvSource({
    "6, 6, 6, 0", "0, 0, 0, 0", "8, 8, 8, 0", "7, 9, 10, 0", "3, 3, 3, 0", "8, 7, 8, 2", "8, 8, 7, 2",
    "6, 4, 8, 2", "-1, 8, 8, 1", "8, -1, 8, 1", "8, 8, -1, 1",
  })
  void vdivfFStatusesAndTheTailKept(int na, int nb, int nc, int status) {
    float[] a = orNull(na, 1f);
    float[] b = orNull(nb, -2f);
    float[] c = orNull(nc, 30f);
    assertEquals(status, JNIAltivec.vdivfF(a, b, c));
    if (c != null) {
      float[] want = status == 0 ? wholeQuads(a, b, ramp(nc, 30f)) : ramp(nc, 30f);
      assertBits(want, c, "vdivfF");
    }
  }

  @Test
  void vdivfFSixElementsFillFourAndKeepTwo() {
    float[] c = {9, 9, 9, 9, 9, 9};
    assertEquals(0, JNIAltivec.vdivfF(new float[] {1, 2, 3, 4, 5, 6}, new float[] {2, 2, 2, 2, 2, 2}, c));
    assertArrayEquals(new float[] {0.5f, 1, 1.5f, 2, 9, 9}, c);
  }

  @ParameterizedTest(name = "vdivfA n={0}")
  @ValueSource(ints = {0, 1, 3, 4, 5, 7, 8, 13, 65539})
  void vdivfAWholeQuadsOnly(int n) {
    float[] a = ramp(n, -3.5f);
    float[] b = ramp(n + 1, 1.25f);
    float[] c = ramp(n + 2, 50f);
    JNIAltivec.vdivfA(a, b, c);
    assertBits(wholeQuads(a, b, ramp(n + 2, 50f)), c, "vdivfA n=" + n);
  }

  @Test
  void vdivfAWithEightElementsEqualsVdivf() {
    float[] a = ramp(8, -3.5f);
    float[] b = ramp(8, 1.25f);
    float[] fromA = new float[8];
    float[] fromDivf = new float[8];
    JNIAltivec.vdivfA(a, b, fromA);
    JNIAltivec.vdivf(a, b, fromDivf);
    assertBits(fromDivf, fromA, "vdivfA against vdivf");
  }

  @ParameterizedTest(name = "vdivfA lengths {0},{1},{2}: no effect")
  @CsvSource({"8, 7, 8", "8, 8, 7", "8, 8, -1", "-1, 8, 8", "8, -1, 8", "5, 4, 5", "-1, -1, -1"})
  void vdivfABadArgumentsHaveNoEffect(int na, int nb, int nc) {
    float[] a = orNull(na, 1f);
    float[] b = orNull(nb, -2f);
    float[] c = orNull(nc, 30f);
    JNIAltivec.vdivfA(a, b, c);
    if (c != null) assertBits(ramp(nc, 30f), c, "vdivfA");
    if (a != null) assertBits(ramp(na, 1f), a, "vdivfA dividends");
  }

  @Test
  void everyVariantGivesIeeeQuotientsForSpecialDivisorsAndLongArrays() {
    float inf = Float.POSITIVE_INFINITY;
    float[] special = {1, -1, 0, inf, 1, Float.NaN, -0f, 3, 1, -1, 0, -inf};
    float[] divisors = {0, 0, 0, inf, -0f, 1, 5, Float.NaN, -0f, -0f, -0f, 2};
    int n = 65536 + 12;
    float[] a = Arrays.copyOf(special, n);
    float[] b = Arrays.copyOf(divisors, n);
    for (int i = special.length; i < n; i++) {
      a[i] = (i % 1000) - 500.5f;
      b[i] = (i % 37) + 0.125f;
    }
    float[] want = new float[n];
    for (int i = 0; i < n; i++) want[i] = a[i] / b[i];
    float[] c2 = new float[n];
    float[] cF = new float[n];
    float[] cA = new float[n];
    assertEquals(0, JNIAltivec.vdivf2(a, b, c2));
    assertEquals(0, JNIAltivec.vdivfF(a, b, cF));
    JNIAltivec.vdivfA(a, b, cA);
    assertArrayEquals(want, c2, "vdivf2");
    assertArrayEquals(want, cF, "vdivfF");
    assertArrayEquals(want, cA, "vdivfA");
  }

  @Test
  void inPlaceDivisionIntoEitherInput() {
    float[] a = ramp(16, 1f);
    float[] b = ramp(16, 3f);
    float[] want = wholeQuads(a, b, new float[16]);
    float[] a2 = a.clone();
    assertEquals(0, JNIAltivec.vdivf2(a2, b, a2));
    assertBits(want, a2, "vdivf2 into fvA");
    float[] bF = b.clone();
    assertEquals(0, JNIAltivec.vdivfF(a, bF, bF));
    assertBits(want, bF, "vdivfF into fvB");
    float[] aA = a.clone();
    JNIAltivec.vdivfA(aA, b, aA);
    assertBits(want, aA, "vdivfA into fvA");
  }
}
