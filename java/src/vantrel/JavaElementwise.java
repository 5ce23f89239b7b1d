package vantrel;

/**
 * TEMPORARY STAND-IN, NOT FOR MAIN: the Java engine's element-wise functions are written
 * on another branch as a class of this name and these signatures; this stand-in only lets
 * JavaKernels compile and be tested on this branch until that class is merged over it.
 * It hands the call to the native library where that loads, and refuses otherwise.
 */
final class JavaElementwise {
  private JavaElementwise() {}

  static int unary(boolean vector, int op, float[] x, int xOffset, float[] out, int outOffset,
      int length) {
    requireLibrary();
    return vector
        ? FloatMathNatives.vunary(op, x, xOffset, out, outOffset, length)
        : FloatMathNatives.sunary(op, x, xOffset, out, outOffset, length);
  }

  static int binary(boolean vector, int op, float[] x, int xOffset, float[] y, int yOffset,
      float[] out, int outOffset, int length) {
    requireLibrary();
    return vector
        ? FloatMathNatives.vbinary(op, x, xOffset, y, yOffset, out, outOffset, length)
        : FloatMathNatives.sbinary(op, x, xOffset, y, yOffset, out, outOffset, length);
  }

  private static void requireLibrary() {
    try {
      NativeLoader.load();
    } catch (UnsatisfiedLinkError e) {
      throw new UnsupportedOperationException(
          "temporary stand-in: the Java element-wise functions are not merged yet", e);
    }
  }
}
