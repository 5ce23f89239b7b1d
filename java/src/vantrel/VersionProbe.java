package vantrel;

/**
 * Asks a native library file for its version without binding it to this class loader.
 * {@link NativeLoader} defines this class and {@link NativeVersion} once more in a
 * throwaway class loader of their own and calls {@link #loadAndAsk} there, so the file
 * is loaded for that loader alone: a library of another version never gets to serve
 * this loader's native methods. This class refers to nothing but {@link NativeVersion}
 * and {@link System}, so that it links in that loader.
 */
final class VersionProbe {
  private VersionProbe() {}

  /**
   * Loads {@code file} (for the class loader that defined this class) and asks it for
   * its version.
   *
   * @return the version, or null when the library does not report one
   * @throws UnsatisfiedLinkError when the file cannot be loaded
   */
  static String loadAndAsk(String file) {
    System.load(file);
    try {
      return NativeVersion.version();
    } catch (UnsatisfiedLinkError e) {
      return null;
    }
  }
}
