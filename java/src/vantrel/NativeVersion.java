package vantrel;

/**
 * The version the native library was built as. {@link NativeLoader} compares it with
 * the version of the Java side right after loading, so a jar never runs against a
 * library of another build.
 */
final class NativeVersion {
  private NativeVersion() {}

  /**
   * The native library's version, such as {@code "1.0.0"}.
   *
   * @return the version string compiled into the library
   */
  static native String version();

  /**
   * How many lanes the element-wise vector paths compute at a time on this machine:
   * 8 where the CPU has AVX2 with FMA, else 4, for every vector path.
   *
   * @return 8 or 4
   */
  static native int vectorLanes();
}
