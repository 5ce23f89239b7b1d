package vantrel;

import java.util.Arrays;

/** The library's demonstration: asks for the vector unit and divides on both paths. */
public final class Demo {
  private Demo() {}

  /**
   * Runs the demonstration.
   *
   * @param args ignored
   */
  public static void main(String[] args) {
    boolean vector = JNIAltivec.IsAltiVecAvailable();
    System.out.println("vector unit available: " + vector);

    float[] a = {1f, 2f, 3f, 4f, 5f, 6f, 7f};
    float[] b = {2f, 4f, 8f, 16f, 0f, -0f, Float.NaN};
    float[] viaScalar = new float[a.length];
    JNIAltivec.sdivf(a, b, viaScalar);
    System.out.println("a                  = " + Arrays.toString(a));
    System.out.println("b                  = " + Arrays.toString(b));
    System.out.println("sdivf(a, b)        = " + Arrays.toString(viaScalar));
    if (vector) {
      float[] viaVector = new float[a.length];
      JNIAltivec.vdivf(a, b, viaVector);
      System.out.println("vdivf(a, b)        = " + Arrays.toString(viaVector));
      System.out.println("paths agree        : " + Arrays.equals(viaScalar, viaVector));
    }
  }
}
