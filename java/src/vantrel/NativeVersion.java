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
}
