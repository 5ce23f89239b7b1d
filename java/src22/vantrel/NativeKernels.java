package vantrel;

import static java.lang.foreign.ValueLayout.ADDRESS;
import static java.lang.foreign.ValueLayout.JAVA_INT;
import static java.lang.foreign.ValueLayout.JAVA_LONG;

import java.lang.foreign.FunctionDescriptor;
import java.lang.foreign.Linker;
import java.lang.foreign.MemoryLayout;
import java.lang.foreign.MemorySegment;
import java.lang.invoke.MethodHandle;
import java.nio.Buffer;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/**
 * The native library as the engine of {@link FloatMath}, on JDK 22 and later: the
 * element-wise kernels through critical downcalls of the foreign function interface,
 * the profiles and the texture angles through JNI (they have no plain entry point).
 *
 * <p>Each row of each family has a plain entry point per path, whose address the
 * library hands out once, in a table read through {@link FloatMathNatives#ENTRY_POINTS}.
 * Arrays go to it as heap segments (the garbage collector cannot move them while the
 * downcall runs) and direct buffers as native segments. A downcall keeps the garbage
 * collector waiting until it returns, as JNI critical access does, so a long call goes as parts cut as the JNI frame
 * cuts its slices under critical access: the first of the row's first slice (about a
 * millisecond on the slowest CPU), each later one sized from the time the one before
 * took (about a quarter of a millisecond), each its own downcall. The parts are
 * multiples of the widest lane count, so the results are the same bits as one pass.
 *
 * <p>The arguments are those of the entry points of {@link FloatMathNatives}, and so
 * are the statuses: what the native side refuses before reading anything (a window
 * outside its array or buffer) is refused here, and an absent or unusable operand
 * reaches it as a null address, for it to decide as the JNI entry points do.
 */
final class NativeKernels implements Kernels {

  /** How this class reaches the kernels: {@code "FFM"}, critical downcalls. */
  static String route() {
    return "FFM";
  }

  private static final int DONE = FloatMathNatives.DONE;
  private static final int REFUSED = FloatMathNatives.REFUSED;
  private static final int OVERLAP = FloatMathNatives.OVERLAP;

  // The rows in the order of the table: each family by op code.
  private static final int UNARY_ROWS = 0;
  private static final int BINARY_ROWS = UNARY_ROWS + FloatMathNatives.UNARY_KERNELS;
  private static final int SCALED_ROWS = BINARY_ROWS + FloatMathNatives.BINARY_KERNELS;
  private static final int TO_INT_ROWS = SCALED_ROWS + FloatMathNatives.SCALED_KERNELS;
  private static final int REMQUO_ROW = TO_INT_ROWS + FloatMathNatives.TO_INT_KERNELS;
  private static final int LOOKUP_ROW = REMQUO_ROW + 1;
  private static final int ROWS = LOOKUP_ROW + 1;
  // Slot 0 the number of slots, slots 1 to 4 the frame's rule for the slices after
  // the first (nextSlice); per row the vector and scalar entry points, then the vector
  // and scalar first slices.
  private static final int HEADER_SLOTS = 5;
  private static final int SLOTS_PER_ROW = 4;
  private static final int SLOTS = HEADER_SLOTS + ROWS * SLOTS_PER_ROW;

  private static final MemorySegment[] VECTOR = new MemorySegment[ROWS];
  private static final MemorySegment[] SCALAR = new MemorySegment[ROWS];
  private static final int[] VECTOR_SLICE = new int[ROWS];
  private static final int[] SCALAR_SLICE = new int[ROWS];
  private static final long SLICE_NANOS;
  private static final int SHORTEST_SLICE;
  private static final int LONGEST_SLICE;
  private static final int SLICE_GRANULE;

  static {
    ByteBuffer table = ByteBuffer.allocateDirect(SLOTS * Long.BYTES).order(ByteOrder.nativeOrder());
    int status = FloatMathNatives.vtoIntDirect(FloatMathNatives.ENTRY_POINTS, null, 0, table, 0,
        table.capacity());
    if (status != DONE || table.getLong(0) != SLOTS) {
      throw new UnsatisfiedLinkError("the native library gave no table of its entry points (status "
          + status + ", " + table.getLong(0) + " slots where " + SLOTS + " were expected)");
    }
    SLICE_NANOS = table.getLong(Long.BYTES);
    SHORTEST_SLICE = Math.toIntExact(table.getLong(2 * Long.BYTES));
    LONGEST_SLICE = Math.toIntExact(table.getLong(3 * Long.BYTES));
    SLICE_GRANULE = Math.toIntExact(table.getLong(4 * Long.BYTES));
    for (int row = 0; row < ROWS; row++) {
      int at = HEADER_SLOTS + row * SLOTS_PER_ROW;
      VECTOR[row] = MemorySegment.ofAddress(table.getLong(at * Long.BYTES));
      SCALAR[row] = MemorySegment.ofAddress(table.getLong((at + 1) * Long.BYTES));
      VECTOR_SLICE[row] = Math.toIntExact(table.getLong((at + 2) * Long.BYTES));
      SCALAR_SLICE[row] = Math.toIntExact(table.getLong((at + 3) * Long.BYTES));
    }
  }

  // One handle per shape, taking the entry point as its first argument.
  // The last argument of the element-wise shapes: the bytes the whole call goes through in
  // place, for its parts to store past the caches when it is larger than they are (0: the
  // part is the call).
  private static final MethodHandle UNARY = handle(ADDRESS, ADDRESS, JAVA_INT, JAVA_LONG);
  private static final MethodHandle BINARY = handle(ADDRESS, ADDRESS, ADDRESS, JAVA_INT, JAVA_LONG);
  private static final MethodHandle REMQUO =
      handle(ADDRESS, ADDRESS, ADDRESS, ADDRESS, JAVA_INT, JAVA_LONG);
  private static final MethodHandle LOOKUP =
      handle(ADDRESS, ADDRESS, JAVA_INT, ADDRESS, JAVA_INT, JAVA_INT);

  // Restricted: the JVM needs native access for this module (--enable-native-access on
  // JDK 24 and later, or a warning), as it does for loading the library itself.
  @SuppressWarnings("restricted")
  private static MethodHandle handle(MemoryLayout... arguments) {
    return Linker.nativeLinker().downcallHandle(FunctionDescriptor.of(JAVA_INT, arguments),
        Linker.Option.critical(true));
  }

  private static MemorySegment entry(boolean vector, int row) {
    return vector ? VECTOR[row] : SCALAR[row];
  }

  private static int slice(boolean vector, int row) {
    return vector ? VECTOR_SLICE[row] : SCALAR_SLICE[row];
  }

  // ---------------------------------------------------------------- operands

  // Whether a window of an array lies inside it (a null array is no operand).
  private static boolean fits(Object array, int arrayLength, int offset, int length) {
    return array == null || (offset >= 0 && (long) offset + length <= arrayLength);
  }

  private static boolean fits(float[] a, int offset, int length) {
    return fits(a, a == null ? 0 : a.length, offset, length);
  }

  private static boolean fits(int[] a, int offset, int length) {
    return fits(a, a == null ? 0 : a.length, offset, length);
  }

  private static boolean fits(long[] a, int offset, int length) {
    return fits(a, a == null ? 0 : a.length, offset, length);
  }

  // The window of an array that fits, as a heap segment; NULL for no array.
  private static MemorySegment heap(float[] a, int offset, int length) {
    return a == null ? MemorySegment.NULL
        : MemorySegment.ofArray(a).asSlice(offset * 4L, length * 4L);
  }

  private static MemorySegment heap(int[] a, int offset, int length) {
    return a == null ? MemorySegment.NULL
        : MemorySegment.ofArray(a).asSlice(offset * 4L, length * 4L);
  }

  private static MemorySegment heap(long[] a, int offset, int length) {
    return a == null ? MemorySegment.NULL
        : MemorySegment.ofArray(a).asSlice(offset * 8L, length * 8L);
  }

  // length elements of elementBytes each from element index on of a direct buffer, as
  // a native segment; NULL when the buffer is null, not direct, or does not hold the
  // window within its capacity (the rule of the JNI entry points).
  private static MemorySegment direct(Buffer b, int index, int length, int elementBytes) {
    if (b == null || !b.isDirect() || index < 0 || length < 0
        || (long) index + length > b.capacity()) {
      return MemorySegment.NULL;
    }
    int position = b.position();
    if (index < position || index + length > b.limit()) {
      b = b.duplicate().clear();
      position = 0;
    }
    return MemorySegment.ofBuffer(b)
        .asSlice((long) (index - position) * elementBytes, (long) length * elementBytes);
  }

  // The part of count elements from element first of an operand's window.
  private static MemorySegment part(MemorySegment window, int first, int count, int elementBytes) {
    return window == MemorySegment.NULL ? window
        : window.asSlice((long) first * elementBytes, (long) count * elementBytes);
  }

  // Whether memory written through w meets the memory of o without being the same
  // elements read in place: a call cut into parts would then read results as
  // arguments. The native side checks each part; this checks a whole call first.
  private static boolean meets(MemorySegment w, MemorySegment o, boolean oWritten) {
    if (w == MemorySegment.NULL || o == MemorySegment.NULL || w.byteSize() == 0
        || o.byteSize() == 0) {
      return false;
    }
    long w0 = w.address();
    long o0 = o.address();
    boolean meet = w0 < o0 + o.byteSize() && o0 < w0 + w.byteSize();
    boolean inPlace = w0 == o0 && w.byteSize() == o.byteSize() && !oWritten;
    return meet && !inPlace;
  }

  // The bytes a call goes through in place, as the frame counts them: every present
  // operand's window, or 0 when one is native memory at an address that is not a
  // multiple of its element size (such a call goes through blocks on the stack).
  private static long inPlace(MemorySegment... operands) {
    long bytes = 0;
    for (MemorySegment s : operands) {
      if (s == MemorySegment.NULL) {
        continue;
      }
      if (s.isNative() && s.address() % 4 != 0) {
        return 0;
      }
      bytes += s.byteSize();
    }
    return bytes;
  }

  private static RuntimeException unexpected(Throwable t) {
    if (t instanceof RuntimeException r) {
      throw r;
    }
    if (t instanceof Error e) {
      throw e;
    }
    return new IllegalStateException(t);
  }

  // ------------------------------------------------------- the downcalls in parts

  /** One part of a call: count elements from element first, as one downcall. */
  private interface Part {
    int call(int first, int count) throws Throwable;
  }

  // The parts of a call of length elements, as the frame cuts its slices: the first
  // of the row's first slice, each later one sized from the time the one before took.
  // The first part that does not return DONE ends the call with its status (the
  // parts before it were delivered).
  private static int inParts(int firstSlice, int length, Part part) {
    int step = firstSlice;
    int first = 0;
    do {
      int count = Math.min(step, length - first);
      long start = System.nanoTime();
      int status;
      try {
        status = part.call(first, count);
      } catch (Throwable t) {
        throw unexpected(t);
      }
      if (status != DONE) {
        return status;
      }
      step = nextSlice(count, System.nanoTime() - start);
      first += count;
    } while (first < length);
    return DONE;
  }

  // The frame's rule for the slice after count elements took nanos.
  static int nextSlice(int count, long nanos) {
    double atPace = (double) count * SLICE_NANOS / Math.max(nanos, 1);
    if (!(atPace < LONGEST_SLICE)) {
      return LONGEST_SLICE;
    }
    int next = (int) atPace / SLICE_GRANULE * SLICE_GRANULE;
    return Math.max(next, SHORTEST_SLICE);
  }

  private static int unaryParts(MemorySegment fn, int slice, MemorySegment x, MemorySegment out,
      int length) {
    if (length <= slice) {  // one part: the windows as they are
      try {
        return (int) UNARY.invokeExact(fn, x, out, length, 0L);
      } catch (Throwable t) {
        throw unexpected(t);
      }
    }
    long bytes = inPlace(x, out);
    return inParts(slice, length, (first, count) -> (int) UNARY.invokeExact(fn,
        part(x, first, count, 4), part(out, first, count, 4), count, bytes));
  }

  private static int binaryParts(MemorySegment fn, int slice, MemorySegment x, MemorySegment y,
      MemorySegment out, int length) {
    if (length <= slice) {
      try {
        return (int) BINARY.invokeExact(fn, x, y, out, length, 0L);
      } catch (Throwable t) {
        throw unexpected(t);
      }
    }
    long bytes = inPlace(x, y, out);
    return inParts(slice, length, (first, count) -> (int) BINARY.invokeExact(fn,
        part(x, first, count, 4), part(y, first, count, 4), part(out, first, count, 4), count,
        bytes));
  }

  private static int remquoParts(MemorySegment fn, int slice, MemorySegment x, MemorySegment y,
      MemorySegment out, MemorySegment quotients, int length) {
    return inParts(slice, length, (first, count) -> (int) REMQUO.invokeExact(fn,
        part(x, first, count, 4), part(y, first, count, 4), part(out, first, count, 4),
        part(quotients, first, count, 4), count, 0L));
  }

  // The whole table goes with every part: an index selects a word counted from the
  // base of its quad in the whole lookup.
  private static int lookupParts(MemorySegment fn, int slice, MemorySegment indices,
      MemorySegment table, MemorySegment out, int length) {
    int tableLength = (int) (table.byteSize() / Long.BYTES);
    return inParts(slice, length, (first, count) -> (int) LOOKUP.invokeExact(fn,
        part(indices, first, count, 4), table, tableLength, part(out, first, count, 4), count,
        first));
  }

  // -------------------------------------------------------------- the families

  @Override
  public int unary(boolean vector, int op, float[] x, int xOffset, float[] out, int outOffset,
      int length) {
    if (op < 0 || op >= FloatMathNatives.UNARY_KERNELS || length < 0 || x == null
        || !fits(x, xOffset, length) || !fits(out, outOffset, length)) {
      return REFUSED;
    }
    int row = UNARY_ROWS + op;
    return unaryParts(entry(vector, row), slice(vector, row), heap(x, xOffset, length),
        heap(out, outOffset, length), length);
  }

  @Override
  public int unaryDirect(boolean vector, int op, Buffer x, int xIndex, Buffer out, int outIndex,
      int length) {
    if (op < 0 || op >= FloatMathNatives.UNARY_KERNELS || length < 0) {
      return REFUSED;
    }
    int row = UNARY_ROWS + op;
    MemorySegment xs = direct(x, xIndex, length, 4);
    MemorySegment outs = direct(out, outIndex, length, 4);
    int slice = slice(vector, row);
    if (length > slice && meets(outs, xs, false)) {
      return OVERLAP;
    }
    return unaryParts(entry(vector, row), slice, xs, outs, length);
  }

  @Override
  public int binary(boolean vector, int op, float[] x, int xOffset, float[] y, int yOffset,
      float[] out, int outOffset, int length) {
    if (op < 0 || op >= FloatMathNatives.BINARY_KERNELS || length < 0 || x == null || y == null
        || !fits(x, xOffset, length) || !fits(y, yOffset, length)
        || !fits(out, outOffset, length)) {
      return REFUSED;
    }
    int row = BINARY_ROWS + op;
    return binaryParts(entry(vector, row), slice(vector, row), heap(x, xOffset, length),
        heap(y, yOffset, length), heap(out, outOffset, length), length);
  }

  @Override
  public int binaryDirect(boolean vector, int op, Buffer x, int xIndex, Buffer y, int yIndex,
      Buffer out, int outIndex, int length) {
    if (op < 0 || op >= FloatMathNatives.BINARY_KERNELS || length < 0) {
      return REFUSED;
    }
    int row = BINARY_ROWS + op;
    MemorySegment xs = direct(x, xIndex, length, 4);
    MemorySegment ys = direct(y, yIndex, length, 4);
    MemorySegment outs = direct(out, outIndex, length, 4);
    int slice = slice(vector, row);
    if (length > slice && (meets(outs, xs, false) || meets(outs, ys, false))) {
      return OVERLAP;
    }
    return binaryParts(entry(vector, row), slice, xs, ys, outs, length);
  }

  @Override
  public int scaled(boolean vector, int op, float[] x, int xOffset, int[] n, int nOffset,
      float[] out, int outOffset, int length) {
    if (op < 0 || op >= FloatMathNatives.SCALED_KERNELS || length < 0 || x == null || n == null
        || !fits(x, xOffset, length) || !fits(n, nOffset, length)
        || !fits(out, outOffset, length)) {
      return REFUSED;
    }
    int row = SCALED_ROWS + op;
    return binaryParts(entry(vector, row), slice(vector, row), heap(x, xOffset, length),
        heap(n, nOffset, length), heap(out, outOffset, length), length);
  }

  @Override
  public int scaledDirect(boolean vector, int op, Buffer x, int xIndex, Buffer n, int nIndex,
      Buffer out, int outIndex, int length) {
    if (op < 0 || op >= FloatMathNatives.SCALED_KERNELS || length < 0) {
      return REFUSED;
    }
    int row = SCALED_ROWS + op;
    MemorySegment xs = direct(x, xIndex, length, 4);
    MemorySegment ns = direct(n, nIndex, length, 4);
    MemorySegment outs = direct(out, outIndex, length, 4);
    int slice = slice(vector, row);
    if (length > slice && (meets(outs, xs, false) || meets(outs, ns, false))) {
      return OVERLAP;
    }
    return binaryParts(entry(vector, row), slice, xs, ns, outs, length);
  }

  @Override
  public int remquo(boolean vector, float[] x, int xOffset, float[] y, int yOffset, float[] out,
      int outOffset, int[] quotients, int quotientsOffset, int length) {
    if (length < 0 || x == null || y == null || quotients == null || !fits(x, xOffset, length)
        || !fits(y, yOffset, length) || !fits(out, outOffset, length)
        || !fits(quotients, quotientsOffset, length)) {
      return REFUSED;
    }
    return remquoParts(entry(vector, REMQUO_ROW), slice(vector, REMQUO_ROW),
        heap(x, xOffset, length), heap(y, yOffset, length), heap(out, outOffset, length),
        heap(quotients, quotientsOffset, length), length);
  }

  @Override
  public int remquoDirect(boolean vector, Buffer x, int xIndex, Buffer y, int yIndex, Buffer out,
      int outIndex, Buffer quotients, int quotientsIndex, int length) {
    if (length < 0) {
      return REFUSED;
    }
    MemorySegment xs = direct(x, xIndex, length, 4);
    MemorySegment ys = direct(y, yIndex, length, 4);
    MemorySegment outs = direct(out, outIndex, length, 4);
    MemorySegment qs = direct(quotients, quotientsIndex, length, 4);
    int slice = slice(vector, REMQUO_ROW);
    if (length > slice && (meets(outs, xs, false) || meets(outs, ys, false)
        || meets(outs, qs, true) || meets(qs, xs, false) || meets(qs, ys, false))) {
      return OVERLAP;
    }
    return remquoParts(entry(vector, REMQUO_ROW), slice, xs, ys, outs, qs, length);
  }

  @Override
  public int toInt(boolean vector, int op, float[] x, int xOffset, int[] out, int outOffset,
      int length) {
    if (op < 0 || op >= FloatMathNatives.TO_INT_KERNELS || length < 0 || x == null
        || !fits(x, xOffset, length) || !fits(out, outOffset, length)) {
      return REFUSED;
    }
    int row = TO_INT_ROWS + op;
    return unaryParts(entry(vector, row), slice(vector, row), heap(x, xOffset, length),
        heap(out, outOffset, length), length);
  }

  @Override
  public int toIntDirect(boolean vector, int op, Buffer x, int xIndex, Buffer out, int outIndex,
      int length) {
    if (op < 0 || op >= FloatMathNatives.TO_INT_KERNELS || length < 0) {
      return REFUSED;
    }
    int row = TO_INT_ROWS + op;
    MemorySegment xs = direct(x, xIndex, length, 4);
    MemorySegment outs = direct(out, outIndex, length, 4);
    int slice = slice(vector, row);
    if (length > slice && meets(outs, xs, false)) {
      return OVERLAP;
    }
    return unaryParts(entry(vector, row), slice, xs, outs, length);
  }

  @Override
  public int tableLookup(boolean vector, int[] indices, int indicesOffset, long[] table,
      int tableOffset, int[] out, int outOffset, int length) {
    // Results stored over indices not yet read would select words outside the table.
    if (out != null && out == indices && outOffset != indicesOffset && length > 0
        && outOffset < (long) indicesOffset + length && indicesOffset < (long) outOffset + length) {
      return OVERLAP;
    }
    if (length < 0 || indices == null || table == null || !fits(indices, indicesOffset, length)
        || !fits(table, tableOffset, length) || !fits(out, outOffset, length)) {
      return REFUSED;
    }
    return lookupParts(entry(vector, LOOKUP_ROW), slice(vector, LOOKUP_ROW),
        heap(indices, indicesOffset, length), heap(table, tableOffset, length),
        heap(out, outOffset, length), length);
  }

  @Override
  public int tableLookupDirect(boolean vector, Buffer indices, int indicesIndex, Buffer table,
      int tableIndex, Buffer out, int outIndex, int length) {
    if (length < 0) {
      return REFUSED;
    }
    MemorySegment is = direct(indices, indicesIndex, length, 4);
    MemorySegment ts = direct(table, tableIndex, length, 8);
    MemorySegment outs = direct(out, outIndex, length, 4);
    if (is == MemorySegment.NULL || ts == MemorySegment.NULL) {
      return REFUSED;
    }
    int slice = slice(vector, LOOKUP_ROW);
    if (length > slice && (meets(outs, is, false) || meets(outs, ts, false))) {
      return OVERLAP;
    }
    return lookupParts(entry(vector, LOOKUP_ROW), slice, is, ts, outs, length);
  }

  // ------------------------------------------------- profiles and texture: JNI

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
