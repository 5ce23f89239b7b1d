package vantrel;

/**
 * A native that misuses JNI on purpose, so that the test run can show that checked
 * JNI's warning reaches its output and that the pattern the Java tests fail on finds
 * it (CTest {@code jni_warning_filter}). Not a test class; run with the probe
 * library's path as its only argument.
 */
final class JniCheckProbe {
  private JniCheckProbe() {}

  /** Throws IllegalStateException, then calls a JNI function with it pending. */
  static native void callWithExceptionPending();

  public static void main(String[] args) {
    System.load(args[0]);
    try {
      callWithExceptionPending();
      System.out.println("probe: no exception came back");
      System.exit(1);
    } catch (IllegalStateException expected) {
      System.out.println("probe: the exception came back");
    }
  }
}
