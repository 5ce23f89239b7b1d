package vantrel;

import java.nio.Buffer;

/**
 * The native library as the engine of {@link FloatMath}, through JNI. On JDK 22 and later
 * the class of the same name under {@code META-INF/versions/22/} of the jar takes its
 * place (java/src22).
 */
final class NativeKernels implements Kernels {

  /** How this class reaches the kernels: {@code "JNI"}. */
  static String route() {
    return "JNI";
  }

  @Override
  public int unary(boolean vector, int op, float[] x, int xOffset, float[] out, int outOffset,
      int length) {
    return vector
        ? FloatMathNatives.vunary(op, x, xOffset, out, outOffset, length)
        : FloatMathNatives.sunary(op, x, xOffset, out, outOffset, length);
  }

  @Override
  public int unaryDirect(boolean vector, int op, Buffer x, int xIndex, Buffer out, int outIndex,
      int length) {
    return vector
        ? FloatMathNatives.vunaryDirect(op, x, xIndex, out, outIndex, length)
        : FloatMathNatives.sunaryDirect(op, x, xIndex, out, outIndex, length);
  }

  @Override
  public int binary(boolean vector, int op, float[] x, int xOffset, float[] y, int yOffset,
      float[] out, int outOffset, int length) {
    return vector
        ? FloatMathNatives.vbinary(op, x, xOffset, y, yOffset, out, outOffset, length)
        : FloatMathNatives.sbinary(op, x, xOffset, y, yOffset, out, outOffset, length);
  }

  @Override
  public int binaryDirect(boolean vector, int op, Buffer x, int xIndex, Buffer y, int yIndex,
      Buffer out, int outIndex, int length) {
    return vector
        ? FloatMathNatives.vbinaryDirect(op, x, xIndex, y, yIndex, out, outIndex, length)
        : FloatMathNatives.sbinaryDirect(op, x, xIndex, y, yIndex, out, outIndex, length);
  }

  @Override
  public int scaled(boolean vector, int op, float[] x, int xOffset, int[] n, int nOffset,
      float[] out, int outOffset, int length) {
    return vector
        ? FloatMathNatives.vscaled(op, x, xOffset, n, nOffset, out, outOffset, length)
        : FloatMathNatives.sscaled(op, x, xOffset, n, nOffset, out, outOffset, length);
  }

  @Override
  public int scaledDirect(boolean vector, int op, Buffer x, int xIndex, Buffer n, int nIndex,
      Buffer out, int outIndex, int length) {
    return vector
        ? FloatMathNatives.vscaledDirect(op, x, xIndex, n, nIndex, out, outIndex, length)
        : FloatMathNatives.sscaledDirect(op, x, xIndex, n, nIndex, out, outIndex, length);
  }

  @Override
  public int remquo(boolean vector, float[] x, int xOffset, float[] y, int yOffset, float[] out,
      int outOffset, int[] quotients, int quotientsOffset, int length) {
    return vector
        ? FloatMathNatives.vremquo(x, xOffset, y, yOffset, out, outOffset, quotients,
            quotientsOffset, length)
        : FloatMathNatives.sremquo(x, xOffset, y, yOffset, out, outOffset, quotients,
            quotientsOffset, length);
  }

  @Override
  public int remquoDirect(boolean vector, Buffer x, int xIndex, Buffer y, int yIndex, Buffer out,
      int outIndex, Buffer quotients, int quotientsIndex, int length) {
    return vector
        ? FloatMathNatives.vremquoDirect(x, xIndex, y, yIndex, out, outIndex, quotients,
            quotientsIndex, length)
        : FloatMathNatives.sremquoDirect(x, xIndex, y, yIndex, out, outIndex, quotients,
            quotientsIndex, length);
  }

  @Override
  public int toInt(boolean vector, int op, float[] x, int xOffset, int[] out, int outOffset,
      int length) {
    return vector
        ? FloatMathNatives.vtoInt(op, x, xOffset, out, outOffset, length)
        : FloatMathNatives.stoInt(op, x, xOffset, out, outOffset, length);
  }

  @Override
  public int toIntDirect(boolean vector, int op, Buffer x, int xIndex, Buffer out, int outIndex,
      int length) {
    return vector
        ? FloatMathNatives.vtoIntDirect(op, x, xIndex, out, outIndex, length)
        : FloatMathNatives.stoIntDirect(op, x, xIndex, out, outIndex, length);
  }

  @Override
  public int tableLookup(boolean vector, int[] indices, int indicesOffset, long[] table,
      int tableOffset, int[] out, int outOffset, int length) {
    return vector
        ? FloatMathNatives.vtableLookup(indices, indicesOffset, table, tableOffset, out,
            outOffset, length)
        : FloatMathNatives.stableLookup(indices, indicesOffset, table, tableOffset, out,
            outOffset, length);
  }

  @Override
  public int tableLookupDirect(boolean vector, Buffer indices, int indicesIndex, Buffer table,
      int tableIndex, Buffer out, int outIndex, int length) {
    return vector
        ? FloatMathNatives.vtableLookupDirect(indices, indicesIndex, table, tableIndex, out,
            outIndex, length)
        : FloatMathNatives.stableLookupDirect(indices, indicesIndex, table, tableIndex, out,
            outIndex, length);
  }

  @Override
  public float[] pseudoVoigt(boolean vector, float[] x, int from, int to, float intensity,
      float eta, float hwhm, float position) {
    return vector
        ? JNIAltivec.vpseudovoigt(x, from, to, intensity, eta, hwhm, position)
        : JNIAltivec.spseudovoigt(x, from, to, intensity, eta, hwhm, position);
  }

  @Override
  public int pseudoVoigts(boolean vector, float[] x, float[] f, int[] fromIndex, int[] toIndex,
      float[] intensity, float[] eta, float[] hwhm, float[] position) {
    return vector
        ? JNIAltivec.vpseudovoigts(x, f, fromIndex, toIndex, intensity, eta, hwhm, position)
        : JNIAltivec.spseudovoigts(x, f, fromIndex, toIndex, intensity, eta, hwhm, position);
  }

  @Override
  public int textureAngles(boolean vector, float[] omega, float[] chi, float[] phi, float[] eta,
      float[] sampleAngles, float twoTheta) {
    return vector
        ? JNIAltivec.vComputeTextureAngles(omega, chi, phi, eta, sampleAngles, twoTheta)
        : JNIAltivec.sComputeTextureAngles(omega, chi, phi, eta, sampleAngles, twoTheta);
  }
}
