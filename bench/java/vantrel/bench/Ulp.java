package vantrel.bench;

/** Error of a float result against a double-precision reference, in units in the last place. */
final class Ulp {
  private Ulp() {}

  /**
   * |got − ref| divided by the spacing of floats at |ref| (the ulp of the largest float not above
   * |ref|). Matching NaNs and equal infinities count 0; a NaN against a number, or the reverse,
   * counts infinity. An infinite result is measured as ±2^128, the first value past the float range.
   */
  static double error(float got, double ref) {
    if (Double.isNaN(ref) || Float.isNaN(got)) {
      return Double.isNaN(ref) && Float.isNaN(got) ? 0 : Double.POSITIVE_INFINITY;
    }
    if (got == ref) return 0;
    double g = Float.isInfinite(got) ? Math.copySign(0x1p128, got) : got;
    double r = Double.isInfinite(ref) ? Math.copySign(0x1p128, ref) : ref;
    double mag = Math.min(Math.abs(r), Float.MAX_VALUE);
    float below = (float) mag;
    if (below > mag) below = Math.nextDown(below);
    return Math.abs(g - r) / Math.ulp(below);
  }
}
