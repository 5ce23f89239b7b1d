package vantrel;

import java.nio.Buffer;
import java.nio.FloatBuffer;
import java.nio.IntBuffer;
import java.nio.LongBuffer;
import vantrel.engine.IntegerKernels;
import vantrel.engine.LaneFunction;
import vantrel.engine.PseudoVoigt;
import vantrel.engine.TextureAngles;

/**
 * The Java engine of {@link FloatMath}: every kernel computed in Java with the native
 * vector path's bits on whole lanes (the twins in {@code vantrel.engine} and {@link
 * JavaElementwise}), on any JVM, without the native library.
 *
 * <p>Arrays are computed where they are. Direct buffers go through their own absolute
 * bulk {@code get} and {@code put} methods, a block of {@value #BLOCK} elements at a
 * time, so a call's extra memory is constant; a block is a whole number of quads, so the
 * lanes and the tail are those of the whole call. A call longer than one block whose
 * direct output shares memory with an input without being its elements is refused with
 * {@link FloatMathNatives#OVERLAP}, as the native side refuses it (the caller then
 * computes through copies); so are remquo's two outputs over one memory. Standard Java
 * cannot tell where a direct buffer's memory is, so the first and last element of each
 * output window are changed for a moment while each input window is read twice, and put
 * back. A call of one block reads all its inputs before it stores anything, and needs no
 * such test.
 */
final class JavaKernels implements Kernels {

  /** Elements per block of a direct buffer: a multiple of eight. */
  static final int BLOCK = 512;

  private static final int DONE = FloatMathNatives.DONE;
  private static final int REFUSED = FloatMathNatives.REFUSED;
  private static final int OVERLAP = FloatMathNatives.OVERLAP;

  /** The exponential's lanes, for the profiles. */
  private static final LaneFunction EXP =
      (x, out, n) -> JavaElementwise.unary(true, FloatMathNatives.EXP, x, 0, out, 0, n);

  /** The sine's, cosine's and arc cosine's lanes, for the texture angles. */
  private static final TextureAngles.Lanes TRIG = new TextureAngles.Lanes(
      (x, out, n) -> JavaElementwise.unary(true, FloatMathNatives.SIN, x, 0, out, 0, n),
      (x, out, n) -> JavaElementwise.unary(true, FloatMathNatives.COS, x, 0, out, 0, n),
      (x, out, n) -> JavaElementwise.unary(true, FloatMathNatives.ACOS, x, 0, out, 0, n));

  // ------------------------------------------------------------ element-wise floats

  @Override
  public int unary(boolean vector, int op, float[] x, int xOffset, float[] out, int outOffset,
      int length) {
    return JavaElementwise.unary(vector, op, x, xOffset, out, outOffset, length);
  }

  @Override
  public int unaryDirect(boolean vector, int op, Buffer x, int xIndex, Buffer out, int outIndex,
      int length) {
    if (op < 0 || op >= FloatMathNatives.UNARY_KERNELS || length < 0) {
      return REFUSED;
    }
    if (overlaps(out, outIndex, length, x, xIndex)) {
      return OVERLAP;
    }
    FloatBuffer in = (FloatBuffer) x;
    FloatBuffer to = (FloatBuffer) out;
    float[] a = new float[block(length)];
    for (int i = 0; i < length; i += BLOCK) {
      int m = Math.min(BLOCK, length - i);
      in.get(xIndex + i, a, 0, m);
      int status = JavaElementwise.unary(vector, op, a, 0, a, 0, m);
      if (status != DONE) {
        return status;
      }
      to.put(outIndex + i, a, 0, m);
    }
    return DONE;
  }

  @Override
  public int binary(boolean vector, int op, float[] x, int xOffset, float[] y, int yOffset,
      float[] out, int outOffset, int length) {
    return JavaElementwise.binary(vector, op, x, xOffset, y, yOffset, out, outOffset, length);
  }

  @Override
  public int binaryDirect(boolean vector, int op, Buffer x, int xIndex, Buffer y, int yIndex,
      Buffer out, int outIndex, int length) {
    if (op < 0 || op >= FloatMathNatives.BINARY_KERNELS || length < 0) {
      return REFUSED;
    }
    if (overlaps(out, outIndex, length, x, xIndex) || overlaps(out, outIndex, length, y, yIndex)) {
      return OVERLAP;
    }
    FloatBuffer xs = (FloatBuffer) x;
    FloatBuffer ys = (FloatBuffer) y;
    FloatBuffer to = (FloatBuffer) out;
    float[] a = new float[block(length)];
    float[] b = new float[a.length];
    for (int i = 0; i < length; i += BLOCK) {
      int m = Math.min(BLOCK, length - i);
      xs.get(xIndex + i, a, 0, m);
      ys.get(yIndex + i, b, 0, m);
      int status = JavaElementwise.binary(vector, op, a, 0, b, 0, a, 0, m);
      if (status != DONE) {
        return status;
      }
      to.put(outIndex + i, a, 0, m);
    }
    return DONE;
  }

  // ------------------------------------------------------------ the integer family

  @Override
  public int scaled(boolean vector, int op, float[] x, int xOffset, int[] n, int nOffset,
      float[] out, int outOffset, int length) {
    if ((op != FloatMathNatives.SCALB && op != FloatMathNatives.IPOW) || length < 0) {
      return REFUSED;  // an op without a twin here
    }
    IntegerKernels.scaled(op == FloatMathNatives.IPOW, vector, x, xOffset, n, nOffset, out,
        outOffset, length);
    return DONE;
  }

  @Override
  public int scaledDirect(boolean vector, int op, Buffer x, int xIndex, Buffer n, int nIndex,
      Buffer out, int outIndex, int length) {
    if ((op != FloatMathNatives.SCALB && op != FloatMathNatives.IPOW) || length < 0) {
      return REFUSED;  // an op without a twin here
    }
    if (overlaps(out, outIndex, length, x, xIndex) || overlaps(out, outIndex, length, n, nIndex)) {
      return OVERLAP;
    }
    float[] a = new float[block(length)];
    int[] e = new int[a.length];
    for (int i = 0; i < length; i += BLOCK) {
      int m = Math.min(BLOCK, length - i);
      ((FloatBuffer) x).get(xIndex + i, a, 0, m);
      ((IntBuffer) n).get(nIndex + i, e, 0, m);
      IntegerKernels.scaled(op == FloatMathNatives.IPOW, vector, a, 0, e, 0, a, 0, m);
      ((FloatBuffer) out).put(outIndex + i, a, 0, m);
    }
    return DONE;
  }

  @Override
  public int remquo(boolean vector, float[] x, int xOffset, float[] y, int yOffset, float[] out,
      int outOffset, int[] quotients, int quotientsOffset, int length) {
    if (length < 0) {
      return REFUSED;
    }
    IntegerKernels.remquo(x, xOffset, y, yOffset, out, outOffset, quotients, quotientsOffset,
        length);
    return DONE;
  }

  @Override
  public int remquoDirect(boolean vector, Buffer x, int xIndex, Buffer y, int yIndex, Buffer out,
      int outIndex, Buffer quotients, int quotientsIndex, int length) {
    if (length < 0) {
      return REFUSED;
    }
    if (overlaps(out, outIndex, length, x, xIndex) || overlaps(out, outIndex, length, y, yIndex)
        || overlaps(quotients, quotientsIndex, length, x, xIndex)
        || overlaps(quotients, quotientsIndex, length, y, yIndex)
        || sharesMemory(quotients, quotientsIndex, length, out, outIndex)) {
      return OVERLAP;
    }
    float[] a = new float[block(length)];
    float[] b = new float[a.length];
    int[] q = new int[a.length];
    for (int i = 0; i < length; i += BLOCK) {
      int m = Math.min(BLOCK, length - i);
      ((FloatBuffer) x).get(xIndex + i, a, 0, m);
      ((FloatBuffer) y).get(yIndex + i, b, 0, m);
      IntegerKernels.remquo(a, 0, b, 0, a, 0, q, 0, m);
      ((IntBuffer) quotients).put(quotientsIndex + i, q, 0, m);
      if (out != null) {
        ((FloatBuffer) out).put(outIndex + i, a, 0, m);
      }
    }
    return DONE;
  }

  @Override
  public int toInt(boolean vector, int op, float[] x, int xOffset, int[] out, int outOffset,
      int length) {
    if ((op != FloatMathNatives.CLASSIFY && op != FloatMathNatives.SIGNBIT) || length < 0) {
      return REFUSED;  // an op without a twin here
    }
    IntegerKernels.toInt(op == FloatMathNatives.SIGNBIT, x, xOffset, out, outOffset, length);
    return DONE;
  }

  @Override
  public int toIntDirect(boolean vector, int op, Buffer x, int xIndex, Buffer out, int outIndex,
      int length) {
    if ((op != FloatMathNatives.CLASSIFY && op != FloatMathNatives.SIGNBIT) || length < 0) {
      return REFUSED;  // an op without a twin here
    }
    if (overlaps(out, outIndex, length, x, xIndex)) {
      return OVERLAP;
    }
    float[] a = new float[block(length)];
    int[] r = new int[a.length];
    for (int i = 0; i < length; i += BLOCK) {
      int m = Math.min(BLOCK, length - i);
      ((FloatBuffer) x).get(xIndex + i, a, 0, m);
      IntegerKernels.toInt(op == FloatMathNatives.SIGNBIT, a, 0, r, 0, m);
      ((IntBuffer) out).put(outIndex + i, r, 0, m);
    }
    return DONE;
  }

  @Override
  public int tableLookup(boolean vector, int[] indices, int indicesOffset, long[] table,
      int tableOffset, int[] out, int outOffset, int length) {
    if (length < 0) {
      return REFUSED;
    }
    return IntegerKernels.tableLookup(indices, indicesOffset, table, tableOffset, out, outOffset,
        length) ? DONE : REFUSED;
  }

  @Override
  public int tableLookupDirect(boolean vector, Buffer indices, int indicesIndex, Buffer table,
      int tableIndex, Buffer out, int outIndex, int length) {
    if (length < 0) {
      return REFUSED;
    }
    if (overlaps(out, outIndex, length, indices, indicesIndex)
        || overlaps(out, outIndex, length, table, tableIndex)) {
      return OVERLAP;
    }
    IntBuffer in = (IntBuffer) indices;
    LongBuffer words = (LongBuffer) table;
    int[] k = new int[block(length)];
    // Every index is checked before anything is stored.
    for (int i = 0; i < length; i += BLOCK) {
      int m = Math.min(BLOCK, length - i);
      in.get(indicesIndex + i, k, 0, m);
      if (!IntegerKernels.inTable(k, 0, i, m, length)) {
        return REFUSED;
      }
    }
    int[] r = new int[k.length];
    for (int i = 0; i < length; i += BLOCK) {
      int m = Math.min(BLOCK, length - i);
      in.get(indicesIndex + i, k, 0, m);
      for (int j = 0; j < m; j++) {
        long w = IntegerKernels.selectedWord(i + j, k[j]);
        if (w < 0 || w >= 2L * length) {
          return REFUSED;  // an index changed by another thread since the check
        }
        long v = words.get(tableIndex + (int) (w >>> 1));
        r[j] = (w & 1) == 0 ? (int) (v >>> 32) : (int) v;
      }
      ((IntBuffer) out).put(outIndex + i, r, 0, m);
    }
    return DONE;
  }

  // ------------------------------------------------------------ profiles, texture

  @Override
  public float[] pseudoVoigt(boolean vector, float[] x, int from, int to, float intensity,
      float eta, float hwhm, float position) {
    return PseudoVoigt.single(vector, EXP, x, from, to, intensity, eta, hwhm, position);
  }

  @Override
  public int pseudoVoigts(boolean vector, float[] x, float[] f, int[] fromIndex, int[] toIndex,
      float[] intensity, float[] eta, float[] hwhm, float[] position) {
    return PseudoVoigt.summed(vector, EXP, x, f, fromIndex, toIndex, intensity, eta, hwhm,
        position);
  }

  @Override
  public int textureAngles(boolean vector, float[] omega, float[] chi, float[] phi, float[] eta,
      float[] sampleAngles, float twoTheta) {
    return TextureAngles.transform(vector, TRIG, omega, chi, phi, eta, sampleAngles, twoTheta);
  }

  // ------------------------------------------------------------ direct memory

  private static int block(int length) {
    return Math.max(4, Math.min(BLOCK, (length + 3) & ~3));
  }

  /**
   * Whether results stored into the window of {@code out} could change elements of {@code
   * in} not yet read: a call of one block reads every input before it stores anything, so
   * only a longer one asks {@link #sharesMemory}.
   */
  static boolean overlaps(Buffer out, int outIndex, int length, Buffer in, int inIndex) {
    return length > BLOCK && sharesMemory(out, outIndex, length, in, inIndex);
  }

  /**
   * Whether the window of {@code length} elements of {@code out} from {@code outIndex}
   * shares memory with that of {@code in} from {@code inIndex} without being its very
   * elements. The same buffer object at the same index is the same elements. Otherwise
   * the first and the last element of the output window (the whole window reaches the
   * input's memory only through one of them) are set to one value while a block of the
   * input is read and to another while it is read again: any difference between the two
   * readings means shared memory. Both output elements are put back as they were.
   */
  static boolean sharesMemory(Buffer out, int outIndex, int length, Buffer in, int inIndex) {
    if (out == null || in == null || length == 0 || (out == in && outIndex == inIndex)) {
      return false;
    }
    int last = outIndex + length - 1;
    long firstWas = bits(out, outIndex);
    long lastWas = bits(out, last);
    long[] a = new long[block(length)];
    long[] b = new long[a.length];
    boolean shared = false;
    boolean sameElements = true;
    try {
      for (int i = 0; i < length; i += BLOCK) {
        int m = Math.min(BLOCK, length - i);
        probe(out, outIndex, last, 0x3f800000L);
        read(in, inIndex + i, a, m);
        probe(out, outIndex, last, 0x40400000L);
        read(in, inIndex + i, b, m);
        for (int j = 0; j < m; j++) {
          if (a[j] != b[j]) {
            shared = true;
            int k = i + j;
            sameElements &= (k == 0 || k == length - 1) && sameType(out, in);
          }
        }
      }
    } finally {
      putBits(out, last, lastWas);
      putBits(out, outIndex, firstWas);
    }
    // Exactly the same window changes exactly the first and last elements.
    return shared && !(sameElements && changedAtEnds(out, outIndex, last, in, inIndex, length));
  }

  // With both ends shared as the same elements, every element between them is too.
  private static boolean changedAtEnds(Buffer out, int outIndex, int last, Buffer in, int inIndex,
      int length) {
    long firstWas = bits(out, outIndex);
    long lastWas = bits(out, last);
    try {
      probe(out, outIndex, last, 0x3f800000L);
      boolean ends = bits(in, inIndex) == 0x3f800000L && bits(in, inIndex + length - 1) == 0x3f800000L;
      probe(out, outIndex, last, 0x40400000L);
      return ends && bits(in, inIndex) == 0x40400000L
          && bits(in, inIndex + length - 1) == 0x40400000L;
    } finally {
      putBits(out, last, lastWas);
      putBits(out, outIndex, firstWas);
    }
  }

  private static boolean sameType(Buffer a, Buffer b) {
    return (a instanceof FloatBuffer && b instanceof FloatBuffer)
        || (a instanceof IntBuffer && b instanceof IntBuffer);
  }

  private static void probe(Buffer out, int first, int last, long value) {
    putBits(out, first, value);
    putBits(out, last, value);
  }

  private static void read(Buffer in, int from, long[] to, int m) {
    for (int j = 0; j < m; j++) {
      to[j] = bits(in, from + j);
    }
  }

  private static long bits(Buffer b, int i) {
    if (b instanceof FloatBuffer f) {
      return Float.floatToRawIntBits(f.get(i)) & 0xffffffffL;
    }
    if (b instanceof IntBuffer n) {
      return n.get(i) & 0xffffffffL;
    }
    return ((LongBuffer) b).get(i);
  }

  private static void putBits(Buffer b, int i, long v) {
    if (b instanceof FloatBuffer f) {
      f.put(i, Float.intBitsToFloat((int) v));
    } else {
      ((IntBuffer) b).put(i, (int) v);
    }
  }
}
