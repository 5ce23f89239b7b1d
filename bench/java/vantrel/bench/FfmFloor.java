package vantrel.bench;

/**
 * The bare cost of a critical downcall of the foreign function interface, on JDK 22 and later
 * (bench/java22, in META-INF/versions/22 of the benchmark's jar); before JDK 22 there is none.
 */
final class FfmFloor {
  private FfmFloor() {}

  /** Whether this JDK has the downcall. */
  static boolean available() {
    return false;
  }

  /** Two arrays as heap segments and their length to a native function that does nothing. */
  static int call2(float[] a, float[] b) {
    throw new UnsupportedOperationException("no foreign function interface before JDK 22");
  }

  /** Three arrays as heap segments and their length to a native function that does nothing. */
  static int call3(float[] a, float[] b, float[] c) {
    throw new UnsupportedOperationException("no foreign function interface before JDK 22");
  }
}
