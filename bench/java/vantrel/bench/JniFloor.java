package vantrel.bench;

/**
 * The bare cost of a JNI call: native methods (in the benchmark's own small library) that read the
 * lengths of their arrays, take critical access to each and release them again, as the library's
 * element-wise frame does, and compute nothing.
 */
final class JniFloor {
  /** System property naming the floor library file. */
  static final String LIBRARY_PROPERTY = "vantrel.bench.floor.library";

  static {
    System.load(System.getProperty(LIBRARY_PROPERTY));
  }

  private JniFloor() {}

  /** Two arrays: one read (released with JNI_ABORT), one written (released with mode 0). */
  static native void call2(float[] a, float[] b);

  /** Three arrays: two read, one written. */
  static native void call3(float[] a, float[] b, float[] c);
}
