package vantrel;

import java.nio.Buffer;

/**
 * The native entry points behind {@link FloatMath} for slices of arrays and for direct
 * buffers. Each family of element-wise kernels has one entry point per path ({@code v}
 * vector, {@code s} scalar) and per kind of operand: arrays with an offset per operand,
 * or direct buffers with an element index per operand ({@code ...Direct}). The
 * {@code op} argument selects the kernel of the family by the codes below.
 *
 * <p>Every entry point computes {@code length} elements, reading and writing nothing
 * outside the windows it is given, and returns a status. The Java side checks every
 * argument before it calls; the native side checks them again and refuses what does not
 * fit, so no argument reaches memory outside its window.
 */
final class FloatMathNatives {
  static {
    NativeLoader.load();
  }

  private FloatMathNatives() {}

  /** Status: computed and delivered. */
  static final int DONE = 0;
  /** Status: an argument was refused (null, an unknown op, a window outside its storage); nothing changed. */
  static final int REFUSED = 1;
  /** Status: the JVM provided no storage for an array or buffer; nothing changed. */
  static final int NO_STORAGE = 2;
  /** Status: two windows overlap without being the same elements; nothing changed. */
  static final int OVERLAP = 3;

  // Unary kernels, out[i] = f(x[i]).
  static final int SQRT = 0;
  static final int RSQRT = 1;
  static final int EXP = 2;
  static final int EXPM1 = 3;
  static final int LOG = 4;
  static final int LOG1P = 5;
  static final int LOGB = 6;
  static final int ABS = 7;
  static final int SIN = 8;
  static final int COS = 9;
  static final int TAN = 10;
  static final int ASIN = 11;
  static final int ACOS = 12;
  static final int ATAN = 13;
  static final int SINH = 14;
  static final int COSH = 15;
  static final int TANH = 16;
  static final int ASINH = 17;
  static final int ACOSH = 18;
  static final int ATANH = 19;
  /** Number of unary kernels. */
  static final int UNARY_KERNELS = 20;

  // Binary kernels, out[i] = f(x[i], y[i]).
  static final int DIV = 0;
  static final int COPYSIGN = 1;
  static final int NEXTAFTER = 2;
  static final int ATAN2 = 3;
  static final int FMOD = 4;
  static final int REMAINDER = 5;
  static final int POW = 6;
  /** Number of binary kernels. */
  static final int BINARY_KERNELS = 7;

  // Float with an int operand, out[i] = f(x[i], n[i]).
  static final int SCALB = 0;
  static final int IPOW = 1;
  /** Number of kernels of a float and an int operand. */
  static final int SCALED_KERNELS = 2;

  // Float to int, out[i] = f(x[i]).
  static final int CLASSIFY = 0;
  static final int SIGNBIT = 1;
  /** Number of kernels from float to int. */
  static final int TO_INT_KERNELS = 2;

  /**
   * Op code of no kernel: {@code toIntDirect} (either path) with it writes the table of
   * the entry points that JDK 22 and later call directly (as longs in the platform's byte
   * order) into {@code out}, a direct buffer of {@code length} bytes from {@code outIndex}
   * 0; {@code x} is not read.
   */
  static final int ENTRY_POINTS = 0x454e5452;

  static native int vunary(int op, float[] x, int xOffset, float[] out, int outOffset, int length);

  static native int sunary(int op, float[] x, int xOffset, float[] out, int outOffset, int length);

  static native int vunaryDirect(int op, Buffer x, int xIndex, Buffer out, int outIndex, int length);

  static native int sunaryDirect(int op, Buffer x, int xIndex, Buffer out, int outIndex, int length);

  static native int vbinary(int op, float[] x, int xOffset, float[] y, int yOffset,
      float[] out, int outOffset, int length);

  static native int sbinary(int op, float[] x, int xOffset, float[] y, int yOffset,
      float[] out, int outOffset, int length);

  static native int vbinaryDirect(int op, Buffer x, int xIndex, Buffer y, int yIndex,
      Buffer out, int outIndex, int length);

  static native int sbinaryDirect(int op, Buffer x, int xIndex, Buffer y, int yIndex,
      Buffer out, int outIndex, int length);

  static native int vscaled(int op, float[] x, int xOffset, int[] n, int nOffset,
      float[] out, int outOffset, int length);

  static native int sscaled(int op, float[] x, int xOffset, int[] n, int nOffset,
      float[] out, int outOffset, int length);

  static native int vscaledDirect(int op, Buffer x, int xIndex, Buffer n, int nIndex,
      Buffer out, int outIndex, int length);

  static native int sscaledDirect(int op, Buffer x, int xIndex, Buffer n, int nIndex,
      Buffer out, int outIndex, int length);

  static native int vremquo(float[] x, int xOffset, float[] y, int yOffset,
      float[] out, int outOffset, int[] quotients, int quotientsOffset, int length);

  static native int sremquo(float[] x, int xOffset, float[] y, int yOffset,
      float[] out, int outOffset, int[] quotients, int quotientsOffset, int length);

  static native int vremquoDirect(Buffer x, int xIndex, Buffer y, int yIndex,
      Buffer out, int outIndex, Buffer quotients, int quotientsIndex, int length);

  static native int sremquoDirect(Buffer x, int xIndex, Buffer y, int yIndex,
      Buffer out, int outIndex, Buffer quotients, int quotientsIndex, int length);

  static native int vtoInt(int op, float[] x, int xOffset, int[] out, int outOffset, int length);

  static native int stoInt(int op, float[] x, int xOffset, int[] out, int outOffset, int length);

  static native int vtoIntDirect(int op, Buffer x, int xIndex, Buffer out, int outIndex, int length);

  static native int stoIntDirect(int op, Buffer x, int xIndex, Buffer out, int outIndex, int length);

  static native int vtableLookup(int[] indices, int indicesOffset, long[] table, int tableOffset,
      int[] out, int outOffset, int length);

  static native int stableLookup(int[] indices, int indicesOffset, long[] table, int tableOffset,
      int[] out, int outOffset, int length);

  static native int vtableLookupDirect(Buffer indices, int indicesIndex, Buffer table, int tableIndex,
      Buffer out, int outIndex, int length);

  static native int stableLookupDirect(Buffer indices, int indicesIndex, Buffer table, int tableIndex,
      Buffer out, int outIndex, int length);
}
