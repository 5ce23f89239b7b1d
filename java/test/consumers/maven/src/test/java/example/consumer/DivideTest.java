package example.consumer;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import org.junit.jupiter.api.Test;
import vantrel.FloatMath;
import vantrel.JNIAltivec;
import vantrel.NativeLoader;

class DivideTest {
  @Test
  void theDependencyLoadsTheLibraryItCarriesAndDividesOnBothPaths() {
    assertTrue(NativeLoader.isAvailable(), () -> NativeLoader.loadError().orElseThrow().getMessage());
    assertEquals(NativeLoader.Origin.JAR, NativeLoader.loaded().origin());
    float[] a = {1f, 3f, -7f, 5f};
    float[] b = {4f, 8f, 2f, 0f};
    float[] expected = {0.25f, 0.375f, -3.5f, Float.POSITIVE_INFINITY};
    float[] q = new float[4];
    FloatMath.div(a, b, q);
    assertArrayEquals(expected, q);
    JNIAltivec.sdivf(a, b, q);
    assertArrayEquals(expected, q);
  }
}
