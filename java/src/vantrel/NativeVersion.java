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
   * How many lanes the vector paths compute at a time on this machine: those of the
   * target {@link #vectorTarget()} names (16, 8 or 4).
   *
   * @return 16, 8 or 4
   */
  static native int vectorLanes();

  /**
   * The vector target the library chose for this process: {@code "avx512"}, {@code
   * "avx2"} or {@code "sse2"} on x86-64, {@code "neon"} on aarch64.
   *
   * @return the target's name
   */
  static native String vectorTarget();
}
