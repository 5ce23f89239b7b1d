package vantrel;

import java.nio.Buffer;

/**
 * The engine behind {@link FloatMathPath}: every computation of {@link FloatMath} reaches
 * its kernels through one object of this type, {@link #CHOSEN}. The methods take the
 * arguments of the entry points of {@link FloatMathNatives} (and of the profile and texture
 * methods of {@link JNIAltivec}), with {@code vector} choosing the path, and return their
 * statuses ({@link FloatMathNatives#DONE} and the others).
 *
 * <p>The caller has checked every argument: windows inside their arrays, outputs apart
 * from the inputs or exactly them, direct buffers in the platform's byte order.
 */
interface Kernels {

  /** The engine of this JVM, chosen once. */
  Kernels CHOSEN = EngineChoice.kernels();

  int unary(boolean vector, int op, float[] x, int xOffset, float[] out, int outOffset,
      int length);

  int unaryDirect(boolean vector, int op, Buffer x, int xIndex, Buffer out, int outIndex,
      int length);

  int binary(boolean vector, int op, float[] x, int xOffset, float[] y, int yOffset,
      float[] out, int outOffset, int length);

  int binaryDirect(boolean vector, int op, Buffer x, int xIndex, Buffer y, int yIndex,
      Buffer out, int outIndex, int length);

  int scaled(boolean vector, int op, float[] x, int xOffset, int[] n, int nOffset,
      float[] out, int outOffset, int length);

  int scaledDirect(boolean vector, int op, Buffer x, int xIndex, Buffer n, int nIndex,
      Buffer out, int outIndex, int length);

  int remquo(boolean vector, float[] x, int xOffset, float[] y, int yOffset, float[] out,
      int outOffset, int[] quotients, int quotientsOffset, int length);

  int remquoDirect(boolean vector, Buffer x, int xIndex, Buffer y, int yIndex, Buffer out,
      int outIndex, Buffer quotients, int quotientsIndex, int length);

  int toInt(boolean vector, int op, float[] x, int xOffset, int[] out, int outOffset,
      int length);

  int toIntDirect(boolean vector, int op, Buffer x, int xIndex, Buffer out, int outIndex,
      int length);

  int tableLookup(boolean vector, int[] indices, int indicesOffset, long[] table,
      int tableOffset, int[] out, int outOffset, int length);

  int tableLookupDirect(boolean vector, Buffer indices, int indicesIndex, Buffer table,
      int tableIndex, Buffer out, int outIndex, int length);

  /** The profile of one peak over {@code x[from]} to {@code x[to - 1]}; null for no storage. */
  float[] pseudoVoigt(boolean vector, float[] x, int from, int to, float intensity, float eta,
      float hwhm, float position);

  /** Adds the peaks to {@code f}; 0, or 1 for no storage. */
  int pseudoVoigts(boolean vector, float[] x, float[] f, int[] fromIndex, int[] toIndex,
      float[] intensity, float[] eta, float[] hwhm, float[] position);

  /** The texture angles, in place in {@code omega} and {@code chi}; 0, or 1 for no storage. */
  int textureAngles(boolean vector, float[] omega, float[] chi, float[] phi, float[] eta,
      float[] sampleAngles, float twoTheta);
}
