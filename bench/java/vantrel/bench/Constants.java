package vantrel.bench;

/** The library's numeric constants, bit for bit, for the Java implementations of its formulas. */
final class Constants {
  private Constants() {}

  /** sqrt(ln 2 / pi) to 11 decimals. */
  static final double SQRTLN2PI = Double.longBitsToDouble(0x3FDE0FDEC4951C92L);
  /** Minus ln 2 to 11 decimals. */
  static final double LN2 = Double.longBitsToDouble(0xBFE62E42FEFA3BDCL);
  /** pi to 11 decimals. */
  static final double PI = Double.longBitsToDouble(0x400921FB54442EEAL);
  static final double DEGTOPI = Double.longBitsToDouble(0x3F91DF46A2529E83L);
  static final double PITODEG = Double.longBitsToDouble(0x404CA5DC1A63BFE5L);
  static final float FLN2 = (float) LN2;
  static final float FPITODEG = (float) PITODEG;
}
