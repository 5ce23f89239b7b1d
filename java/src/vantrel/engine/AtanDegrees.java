package vantrel.engine;

/**
 * The arc tangent of a float in degrees, rounded to float once: the Java twin of {@code
 * native/JNIAltivec/vector/wide/atan_degrees.h}, the texture transform's azimuth step.
 *
 * <p>The native lanes compute {@code atan(r) * PITODEG} in double within a proven relative
 * error of 2^-49 and keep the float of that double where every double within 2^-47 of it
 * rounds to the same float ("settled"); the other lanes take the C library's {@code atan}.
 * The test is made so that a settled lane equals the float of {@code atan(r) * PITODEG}
 * for any {@code atan} within 1 ulp. {@link StrictMath#atan} is within 1 ulp, so {@code
 * (float) (StrictMath.atan(r) * PITODEG)} gives every settled lane's bits, and in the
 * others (one in several million) both sides take their library's double: they differ
 * only where those round to different floats. A change to the native bounds that breaks
 * this reasoning shows in the Java engine's equality test of the texture angles.
 */
public final class AtanDegrees {
  private AtanDegrees() {}

  /** Radians to degrees: the double quotient 180 / PI of the native constants. */
  public static final double PITODEG = Double.longBitsToDouble(0x404CA5DC1A63BFE5L);

  /**
   * The arc tangent of {@code ratio} in degrees, rounded once.
   *
   * @param ratio the tangent
   * @return {@code (float) (atan(ratio) * PITODEG)}
   */
  public static float of(float ratio) {
    return (float) (StrictMath.atan(ratio) * PITODEG);
  }
}
