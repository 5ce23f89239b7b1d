package vantrel;

/**
 * The child JVM of {@link ProcessSettingsTest}: uses the library as a program would,
 * under the settings the test gives it, and prints one line per answer ("key: value").
 */
public final class SettingsProbe {
  private SettingsProbe() {}

  public static void main(String[] args) {
    System.out.println("available: " + NativeLoader.isAvailable());
    System.out.println("error: " + NativeLoader.loadError().map(SettingsProbe::chain).orElse("none"));
    for (int i = 1; i <= 2; i++) {
      float[] out = new float[1];
      try {
        FloatMath.sqrt(new float[] {16f}, out);
        System.out.println("use " + i + ": " + out[0]);
      } catch (Throwable t) {
        System.out.println("use " + i + ": " + chain(t));
      }
    }
    try {
      System.out.println("path: " + FloatMath.path());
    } catch (Throwable t) {
      System.out.println("path: " + chain(t));
    }
    float[] out = new float[1];
    FloatMath.scalar().sqrt(new float[] {9f}, out);
    System.out.println("scalar: " + out[0]);
    System.out.println("lanes: " + NativeLoader.vectorLanes());
  }

  /** A throwable and its causes on one line. */
  static String chain(Throwable t) {
    StringBuilder s = new StringBuilder();
    for (Throwable c = t; c != null; c = c.getCause()) {
      s.append(s.length() == 0 ? "" : " <- ").append(c.getClass().getName()).append(": ")
          .append(String.valueOf(c.getMessage()).replace(System.lineSeparator(), " | "));
    }
    return s.toString();
  }
}
