package vantrel;

import java.util.Locale;

/**
 * Which engine computes for {@link FloatMath}: the native library through JNI ({@link
 * NativeKernels}) or the Java engine ({@link JavaKernels}, the vector path's bits on any
 * JVM). The system property {@value #PROPERTY} chooses: {@code native}, {@code java} or
 * {@code auto} (the default: the native library where it loads, else Java), in any case,
 * spaces around it ignored. A value it does not know, or {@code native} where the library
 * does not load, leaves the automatic choice in place for {@link FloatMath#vector()} and
 * {@link FloatMath#scalar()}, while FloatMath's static methods throw an {@link
 * IllegalStateException} that names the property, the value and the values accepted, as
 * for {@value FloatMath#PATH_PROPERTY}.
 */
final class EngineChoice {
  private EngineChoice() {}

  /** The system property that forces the engine. */
  static final String PROPERTY = "vantrel.floatmath.engine";

  private static final String GIVEN = System.getProperty(PROPERTY);

  /** The engine of this JVM: {@link Kernels#CHOSEN} is this object. */
  static Kernels kernels() {
    return switch (value(GIVEN)) {
      case "java" -> new JavaKernels();
      case "native" -> new NativeKernels();
      default -> libraryLoads() ? new NativeKernels() : new JavaKernels();
    };
  }

  private static String value(String given) {
    return given == null ? "auto" : given.trim().toLowerCase(Locale.ROOT);
  }

  private static boolean libraryLoads() {
    try {
      NativeLoader.load();
      return true;
    } catch (UnsatisfiedLinkError e) {
      return false;  // NativeLoader.loadError() keeps the reason
    }
  }

  /**
   * Throws the error of a property value that chooses no engine this JVM has; returns
   * when the value is absent or good.
   */
  static void checkProperty() {
    String v = value(GIVEN);
    switch (v) {
      case "", "auto", "java":
        return;
      case "native":
        if (!libraryLoads()) {
          throw new IllegalStateException("-D" + PROPERTY + "=" + GIVEN
              + " asks for the native library, which did not load (see"
              + " NativeLoader.loadError()); accepted here: java or auto");
        }
        return;
      default:
        throw new IllegalStateException("-D" + PROPERTY + "=" + GIVEN
            + " is not an engine; accepted values: native, java or auto (in any case)");
    }
  }

  /** Whether the chosen engine has the vector path: Java always, native on a vector unit. */
  static boolean vectorUnit() {
    if (isJava()) {
      return true;
    }
    try {
      return JNIAltivec.IsAltiVecAvailable();
    } catch (UnsatisfiedLinkError e) {
      return false;  // native forced without the library: checkProperty() says so
    }
  }

  static boolean isJava() {
    return Kernels.CHOSEN instanceof JavaKernels;
  }

  /** The chosen engine's name: {@code "native"} or {@code "java"}. */
  static String name() {
    return isJava() ? "java" : "native";
  }

  /** One line for the self-check: the engine, and why where it is not the default. */
  static String describe() {
    try {
      checkProperty();
    } catch (IllegalStateException e) {
      return "FloatMath's static methods cannot compute: " + e.getMessage();
    }
    if (!isJava()) {
      return "native (FloatMath computes in the native library)";
    }
    return "java (FloatMath computes in Java, the vector path's bits; "
        + (GIVEN == null || value(GIVEN).equals("auto") ? "the native library did not load)"
            : "-D" + PROPERTY + "=" + GIVEN + ")");
  }
}
