package vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import java.nio.Buffer;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.ArrayList;
import java.util.List;
import java.util.SplittableRandom;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The route of each JDK, and the same bits on both: on JDK 22 and later FloatMath reaches
 * the kernels through the multi-release jar's NativeKernels (critical downcalls), whose
 * every row and path is compared here with the JNI entry points of FloatMathNatives on
 * the same operands: statuses, results and the memory around them. Arrays whole and as
 * windows, direct buffers at byte addresses 0 to 3, lengths around the lanes and the
 * blocks, and per family one call longer than any slice, which the downcalls make in
 * parts (a table lookup's indices there reach back over the start of a part).
 */
class RoutesTest {

  static final String JNI = "JNI";
  static final String FFM = "FFM";

  /** The route this JDK must take: named by the build, else by the JDK's version. */
  static String expectedRoute() {
    String named = System.getProperty("vantrel.test.route");
    if (named != null && !named.isEmpty()) {
      return named;
    }
    return Runtime.version().feature() >= 22 ? FFM : JNI;
  }

  @Test
  void eachJdkTakesItsRoute() {
    assertEquals(expectedRoute(), NativeKernels.route());
  }

  /**
   * The table of the downcall entry points, which every JDK may ask for: one length of
   * buffer is accepted, the table's own (slot 0 counts its slots), every other request
   * is refused and writes nothing; every row's entry points are addresses, its slices
   * positive multiples of the frame's granule.
   */
  @Test
  void theTableOfEntryPointsFillsExactlyItsBuffer() {
    int capacity = 4096;
    int accepted = -1;
    for (int length = 0; length <= capacity; length += 4) {
      ByteBuffer b = ByteBuffer.allocateDirect(capacity).order(ByteOrder.nativeOrder());
      int status = FloatMathNatives.vtoIntDirect(FloatMathNatives.ENTRY_POINTS, null, 0, b, 0, length);
      if (status == FloatMathNatives.DONE) {
        assertEquals(-1, accepted, "a second length accepted: " + length);
        accepted = length;
        assertEquals(length, 8 * b.getLong(0), "slot 0 counts the slots");
        for (int i = length; i < capacity; i++) {
          assertEquals(0, b.get(i), "byte " + i + " past the table");
        }
        long granule = b.getLong(32);
        for (int slot = 5; slot + 3 < length / 8; slot += 4) {
          assertTrue(b.getLong(8 * slot) != 0 && b.getLong(8 * slot + 8) != 0, "entry points of slot " + slot);
          for (int k = 2; k < 4; k++) {
            long slice = b.getLong(8 * (slot + k));
            assertTrue(slice > 0 && slice % granule == 0, "slice " + slice + " at slot " + (slot + k));
          }
        }
      } else {
        assertEquals(FloatMathNatives.REFUSED, status, "length " + length);
        for (int i = 0; i < capacity; i++) {
          assertEquals(0, b.get(i), "byte " + i + " after a refused request of " + length);
        }
      }
    }
    assertTrue(accepted > 0, "no length accepted");
    ByteBuffer heap = ByteBuffer.allocate(capacity);
    ByteBuffer small = ByteBuffer.allocateDirect(accepted - 8);
    ByteBuffer room = ByteBuffer.allocateDirect(capacity);
    assertEquals(FloatMathNatives.REFUSED,
        FloatMathNatives.vtoIntDirect(FloatMathNatives.ENTRY_POINTS, null, 0, heap, 0, accepted));
    assertEquals(FloatMathNatives.REFUSED,
        FloatMathNatives.stoIntDirect(FloatMathNatives.ENTRY_POINTS, null, 0, small, 0, accepted));
    assertEquals(FloatMathNatives.REFUSED,
        FloatMathNatives.vtoIntDirect(FloatMathNatives.ENTRY_POINTS, null, 0, room, 8, accepted));
    assertEquals(FloatMathNatives.REFUSED,
        FloatMathNatives.vtoIntDirect(FloatMathNatives.ENTRY_POINTS, null, 0, null, 0, accepted));
  }

  enum Kind {
    FLOAT(4), INT(4), LONG(8);

    final int bytes;

    Kind(int bytes) {
      this.bytes = bytes;
    }
  }

  interface ArrayCall {
    int call(boolean vector, int op, Object[] a, int[] offset, int length);
  }

  interface BufferCall {
    int call(boolean vector, int op, Buffer[] b, int[] index, int length);
  }

  /**
   * A family: its kinds of operand in argument order, which of them receive results,
   * the number of ops, and its entry points on each route for arrays and for buffers.
   */
  record Family(String name, Kind[] kinds, boolean[] written, int ops, ArrayCall jni,
      ArrayCall ffm, BufferCall jniDirect, BufferCall ffmDirect) {}

  static final NativeKernels FFM_KERNELS = new NativeKernels();

  static final Kind F = Kind.FLOAT;
  static final Kind I = Kind.INT;
  static final Kind L = Kind.LONG;

  static float[] f(Object o) {
    return (float[]) o;
  }

  static int[] i(Object o) {
    return (int[]) o;
  }

  static final Family UNARY = new Family("unary", new Kind[] {F, F},
      new boolean[] {false, true}, FloatMathNatives.UNARY_KERNELS,
      (v, op, a, o, n) -> v ? FloatMathNatives.vunary(op, f(a[0]), o[0], f(a[1]), o[1], n)
          : FloatMathNatives.sunary(op, f(a[0]), o[0], f(a[1]), o[1], n),
      (v, op, a, o, n) -> FFM_KERNELS.unary(v, op, f(a[0]), o[0], f(a[1]), o[1], n),
      (v, op, b, x, n) -> v ? FloatMathNatives.vunaryDirect(op, b[0], x[0], b[1], x[1], n)
          : FloatMathNatives.sunaryDirect(op, b[0], x[0], b[1], x[1], n),
      (v, op, b, x, n) -> FFM_KERNELS.unaryDirect(v, op, b[0], x[0], b[1], x[1], n));

  static final Family BINARY = new Family("binary", new Kind[] {F, F, F},
      new boolean[] {false, false, true}, FloatMathNatives.BINARY_KERNELS,
      (v, op, a, o, n) -> v
          ? FloatMathNatives.vbinary(op, f(a[0]), o[0], f(a[1]), o[1], f(a[2]), o[2], n)
          : FloatMathNatives.sbinary(op, f(a[0]), o[0], f(a[1]), o[1], f(a[2]), o[2], n),
      (v, op, a, o, n) -> FFM_KERNELS.binary(v, op, f(a[0]), o[0], f(a[1]), o[1], f(a[2]), o[2],
          n),
      (v, op, b, x, n) -> v
          ? FloatMathNatives.vbinaryDirect(op, b[0], x[0], b[1], x[1], b[2], x[2], n)
          : FloatMathNatives.sbinaryDirect(op, b[0], x[0], b[1], x[1], b[2], x[2], n),
      (v, op, b, x, n) -> FFM_KERNELS.binaryDirect(v, op, b[0], x[0], b[1], x[1], b[2], x[2], n));

  static final Family SCALED = new Family("scaled", new Kind[] {F, I, F},
      new boolean[] {false, false, true}, FloatMathNatives.SCALED_KERNELS,
      (v, op, a, o, n) -> v
          ? FloatMathNatives.vscaled(op, f(a[0]), o[0], i(a[1]), o[1], f(a[2]), o[2], n)
          : FloatMathNatives.sscaled(op, f(a[0]), o[0], i(a[1]), o[1], f(a[2]), o[2], n),
      (v, op, a, o, n) -> FFM_KERNELS.scaled(v, op, f(a[0]), o[0], i(a[1]), o[1], f(a[2]), o[2],
          n),
      (v, op, b, x, n) -> v
          ? FloatMathNatives.vscaledDirect(op, b[0], x[0], b[1], x[1], b[2], x[2], n)
          : FloatMathNatives.sscaledDirect(op, b[0], x[0], b[1], x[1], b[2], x[2], n),
      (v, op, b, x, n) -> FFM_KERNELS.scaledDirect(v, op, b[0], x[0], b[1], x[1], b[2], x[2], n));

  static final Family TO_INT = new Family("toInt", new Kind[] {F, I},
      new boolean[] {false, true}, FloatMathNatives.TO_INT_KERNELS,
      (v, op, a, o, n) -> v ? FloatMathNatives.vtoInt(op, f(a[0]), o[0], i(a[1]), o[1], n)
          : FloatMathNatives.stoInt(op, f(a[0]), o[0], i(a[1]), o[1], n),
      (v, op, a, o, n) -> FFM_KERNELS.toInt(v, op, f(a[0]), o[0], i(a[1]), o[1], n),
      (v, op, b, x, n) -> v ? FloatMathNatives.vtoIntDirect(op, b[0], x[0], b[1], x[1], n)
          : FloatMathNatives.stoIntDirect(op, b[0], x[0], b[1], x[1], n),
      (v, op, b, x, n) -> FFM_KERNELS.toIntDirect(v, op, b[0], x[0], b[1], x[1], n));

  static final Family REMQUO = new Family("remquo", new Kind[] {F, F, F, I},
      new boolean[] {false, false, true, true}, 1,
      (v, op, a, o, n) -> v
          ? FloatMathNatives.vremquo(f(a[0]), o[0], f(a[1]), o[1], f(a[2]), o[2], i(a[3]), o[3], n)
          : FloatMathNatives.sremquo(f(a[0]), o[0], f(a[1]), o[1], f(a[2]), o[2], i(a[3]), o[3], n),
      (v, op, a, o, n) -> FFM_KERNELS.remquo(v, f(a[0]), o[0], f(a[1]), o[1], f(a[2]), o[2],
          i(a[3]), o[3], n),
      (v, op, b, x, n) -> v
          ? FloatMathNatives.vremquoDirect(b[0], x[0], b[1], x[1], b[2], x[2], b[3], x[3], n)
          : FloatMathNatives.sremquoDirect(b[0], x[0], b[1], x[1], b[2], x[2], b[3], x[3], n),
      (v, op, b, x, n) -> FFM_KERNELS.remquoDirect(v, b[0], x[0], b[1], x[1], b[2], x[2], b[3],
          x[3], n));

  static final Family LOOKUP = new Family("tableLookup", new Kind[] {I, L, I},
      new boolean[] {false, false, true}, 1,
      (v, op, a, o, n) -> v
          ? FloatMathNatives.vtableLookup(i(a[0]), o[0], (long[]) a[1], o[1], i(a[2]), o[2], n)
          : FloatMathNatives.stableLookup(i(a[0]), o[0], (long[]) a[1], o[1], i(a[2]), o[2], n),
      (v, op, a, o, n) -> FFM_KERNELS.tableLookup(v, i(a[0]), o[0], (long[]) a[1], o[1],
          i(a[2]), o[2], n),
      (v, op, b, x, n) -> v
          ? FloatMathNatives.vtableLookupDirect(b[0], x[0], b[1], x[1], b[2], x[2], n)
          : FloatMathNatives.stableLookupDirect(b[0], x[0], b[1], x[1], b[2], x[2], n),
      (v, op, b, x, n) -> FFM_KERNELS.tableLookupDirect(v, b[0], x[0], b[1], x[1], b[2], x[2],
          n));

  static final Family[] FAMILIES = {UNARY, BINARY, SCALED, TO_INT, REMQUO, LOOKUP};

  /** One row of a family on one path. */
  record Row(Family family, int op, boolean vector) {
    @Override
    public String toString() {
      return family.name + " " + op + (vector ? " v" : " s");
    }
  }

  static Stream<Row> rows() {
    List<Row> rows = new ArrayList<>();
    for (Family family : FAMILIES) {
      for (int op = 0; op < family.ops; op++) {
        rows.add(new Row(family, op, true));
        rows.add(new Row(family, op, false));
      }
    }
    return rows.stream();
  }

  /** Around the lanes (4 and 8), the tails, a block of the frame (1024) and beyond. */
  static final int[] LENGTHS = {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 33, 1023, 1029};
  /** Longer than the longest slice of any row (256 Ki): every route cuts it. */
  static final int LONG = (1 << 18) + 3 * 8 + 5;

  static float nextFloat(SplittableRandom r, boolean ordinary) {
    switch (ordinary ? 1 : r.nextInt(4)) {
      case 0:
        return Float.intBitsToFloat(r.nextInt());  // NaNs, infinities, subnormals, zeros
      case 1:
        return (float) (r.nextDouble(-4, 4) * Math.pow(10, r.nextInt(-2, 3)));
      case 2:
        return (float) r.nextDouble(-1.5, 1.5);
      default:
        float[] special = {0f, -0f, Float.POSITIVE_INFINITY, Float.NEGATIVE_INFINITY, Float.NaN,
            Float.MIN_VALUE, Float.MIN_NORMAL, Float.MAX_VALUE, 1, -1, 2, 0.5f};
        return special[r.nextInt(special.length)];
    }
  }

  /**
   * The elements of operand k of a call of n elements: inputs drawn for the family, the
   * outputs a fill that must be overwritten (as int bits, longs for a table).
   */
  static long[] elements(Family family, int k, int n, SplittableRandom r, boolean ordinary) {
    long[] e = new long[n];
    Kind kind = family.kinds[k];
    for (int j = 0; j < n; j++) {
      if (family.written[k]) {
        e[j] = 0x7fc0_0000L + r.nextInt(1 << 20);  // NaNs no result can be bit for bit
      } else if (family == LOOKUP && k == 0) {
        // An index selects word 4 floor(j/4) + index of the 2n words: negative ones
        // reach back from the base of their quad.
        int base = 4 * (j / 4);
        e[j] = -base + r.nextInt(2 * n);
      } else if (kind == Kind.LONG) {
        e[j] = r.nextLong();
      } else if (kind == Kind.INT) {
        e[j] = r.nextInt(4) == 0 ? r.nextInt() : r.nextInt(-300, 300);
      } else {
        e[j] = Float.floatToRawIntBits(nextFloat(r, ordinary));
      }
    }
    return e;
  }

  /** Operand k's array: its elements from offset on, fill around them. */
  static Object array(Kind kind, long[] e, int offset, int pad) {
    int size = offset + e.length + pad;
    switch (kind) {
      case FLOAT: {
        float[] a = new float[size];
        java.util.Arrays.fill(a, Float.intBitsToFloat(0x7fbadbad));
        for (int j = 0; j < e.length; j++) {
          a[offset + j] = Float.intBitsToFloat((int) e[j]);
        }
        return a;
      }
      case INT: {
        int[] a = new int[size];
        java.util.Arrays.fill(a, 0x5a5a5a5a);
        for (int j = 0; j < e.length; j++) {
          a[offset + j] = (int) e[j];
        }
        return a;
      }
      default: {
        long[] a = new long[size];
        java.util.Arrays.fill(a, 0x5a5a5a5a5a5a5a5aL);
        System.arraycopy(e, 0, a, offset, e.length);
        return a;
      }
    }
  }

  /** Every element of an array, as bits. */
  static long[] bits(Object a) {
    if (a instanceof float[] x) {
      long[] b = new long[x.length];
      for (int j = 0; j < x.length; j++) {
        b[j] = Float.floatToRawIntBits(x[j]);
      }
      return b;
    }
    if (a instanceof int[] x) {
      long[] b = new long[x.length];
      for (int j = 0; j < x.length; j++) {
        b[j] = x[j];
      }
      return b;
    }
    return ((long[]) a).clone();
  }

  /** A direct buffer's view and all of its storage, the guards included. */
  record Direct(Buffer view, ByteBuffer memory) {
    byte[] bytes() {
      byte[] b = new byte[memory.capacity()];
      memory.get(0, b);
      return b;
    }
  }

  /**
   * Operand k as a direct buffer whose storage starts at byte address `at` past an
   * 8-byte boundary, its elements from element index 2 on, guard bytes around them.
   * With position set, its position is that index, else 0.
   */
  static Direct buffer(Kind kind, long[] e, int at, boolean position) {
    int index = 2;
    ByteBuffer memory = ByteBuffer.allocateDirect((e.length + index + 3) * kind.bytes + 16);
    for (int j = 0; j < memory.capacity(); j++) {
      memory.put(j, (byte) 0xa5);
    }
    int shift = (at - memory.alignmentOffset(0, 8) + 8) % 8;
    ByteBuffer b = memory.duplicate().position(shift).slice().order(ByteOrder.nativeOrder());
    for (int j = 0; j < e.length; j++) {
      int p = (index + j) * kind.bytes;
      if (kind == Kind.LONG) {
        b.putLong(p, e[j]);
      } else {
        b.putInt(p, (int) e[j]);
      }
    }
    Buffer view = kind == Kind.FLOAT ? b.asFloatBuffer() : kind == Kind.INT ? b.asIntBuffer()
        : b.asLongBuffer();
    return new Direct(position ? view.position(index) : view, memory);
  }

  /** A call of n elements, arrays and windows of them, on both routes. */
  static void compareArrays(Row row, int n, boolean window, SplittableRandom r, boolean ordinary) {
    Family fam = row.family;
    int count = fam.kinds.length;
    Object[] jni = new Object[count];
    Object[] ffm = new Object[count];
    int[] offset = new int[count];
    for (int k = 0; k < count; k++) {
      long[] e = elements(fam, k, n, r, ordinary);
      offset[k] = window ? 1 + 2 * k : 0;
      int pad = window ? 3 : 0;
      jni[k] = array(fam.kinds[k], e, offset[k], pad);
      ffm[k] = array(fam.kinds[k], e, offset[k], pad);
    }
    int expected = fam.jni.call(row.vector, row.op, jni, offset, n);
    int actual = fam.ffm.call(row.vector, row.op, ffm, offset, n);
    String what = row + " on arrays" + (window ? " (windows)" : "") + ", n = " + n;
    assertEquals(FloatMathNatives.DONE, expected, what + ": JNI status");
    assertEquals(expected, actual, what + ": status");
    for (int k = 0; k < count; k++) {
      assertArrayEquals(bits(jni[k]), bits(ffm[k]), what + ": operand " + k);
    }
  }

  /** A call of n elements on direct buffers at byte address `at`, on both routes. */
  static void compareBuffers(Row row, int n, int at, SplittableRandom r, boolean ordinary) {
    Family fam = row.family;
    int count = fam.kinds.length;
    Direct[] jni = new Direct[count];
    Direct[] ffm = new Direct[count];
    Buffer[] jniViews = new Buffer[count];
    Buffer[] ffmViews = new Buffer[count];
    int[] index = new int[count];
    for (int k = 0; k < count; k++) {
      long[] e = elements(fam, k, n, r, ordinary);
      // Operands at different addresses: an odd one beside an aligned one.
      int address = (at + k) % 4;
      boolean position = (at + k) % 2 == 0;
      jni[k] = buffer(fam.kinds[k], e, address, position);
      ffm[k] = buffer(fam.kinds[k], e, address, position);
      jniViews[k] = jni[k].view;
      ffmViews[k] = ffm[k].view;
      index[k] = 2;
    }
    int expected = fam.jniDirect.call(row.vector, row.op, jniViews, index, n);
    int actual = fam.ffmDirect.call(row.vector, row.op, ffmViews, index, n);
    String what = row + " on direct buffers from byte " + at + ", n = " + n;
    assertEquals(FloatMathNatives.DONE, expected, what + ": JNI status");
    assertEquals(expected, actual, what + ": status");
    for (int k = 0; k < count; k++) {
      assertArrayEquals(jni[k].bytes(), ffm[k].bytes(), what + ": operand " + k);
    }
  }

  @ParameterizedTest
  @MethodSource("rows")
  void sameBitsOnBothRoutes(Row row) {
    assumeTrue(NativeKernels.route().equals(FFM), "one route on this JDK");
    SplittableRandom r = new SplittableRandom(row.toString().hashCode());
    for (int n : LENGTHS) {
      compareArrays(row, n, false, r, false);
      compareArrays(row, n, true, r, false);
      for (int at = 0; at < 4; at++) {
        compareBuffers(row, n, at, r, false);
      }
    }
  }

  @ParameterizedTest
  @MethodSource("families")
  void sameBitsOnBothRoutesInParts(Family family) {
    assumeTrue(NativeKernels.route().equals(FFM), "one route on this JDK");
    SplittableRandom r = new SplittableRandom(family.name.hashCode());
    for (boolean vector : new boolean[] {true, false}) {
      // The family's last row: the same parts as every other (the cheapest rows have
      // the longest slices, and LONG exceeds them all).
      Row row = new Row(family, family.ops - 1, vector);
      compareArrays(row, LONG, true, r, true);
      compareBuffers(row, LONG, 1, r, true);
    }
  }

  static Stream<Family> families() {
    return Stream.of(FAMILIES);
  }

  /** A call the native side refuses, or computes, the same way on both routes. */
  record Refusal(String name, int length, int xAt, int outAt, int op) {
    @Override
    public String toString() {
      return name;
    }
  }

  static Stream<Refusal> refusals() {
    return Stream.of(
        new Refusal("negative length", -1, 0, 0, FloatMathNatives.SQRT),
        new Refusal("unknown op", 8, 0, 0, FloatMathNatives.UNARY_KERNELS),
        new Refusal("negative op", 8, 0, 0, -1),
        new Refusal("x past the capacity", 64, 1000 - 32, 0, FloatMathNatives.SQRT),
        new Refusal("out past the capacity", 64, 0, 1000 - 32, FloatMathNatives.SQRT),
        new Refusal("in place, short", 64, 10, 10, FloatMathNatives.SQRT),
        new Refusal("shifted over x, short", 64, 10, 12, FloatMathNatives.SQRT),
        new Refusal("in place, in parts", 300_000, 10, 10, FloatMathNatives.SQRT),
        new Refusal("shifted over x far, in parts", 300_000, 0, 280_000, FloatMathNatives.SQRT),
        new Refusal("shifted over x by one, in parts", 300_000, 1, 0, FloatMathNatives.SQRT));
  }

  /** sqrt on two views of one direct buffer of 600 000 floats, on both routes. */
  @ParameterizedTest
  @MethodSource("refusals")
  void sameRefusalsOnBothRoutes(Refusal c) {
    assumeTrue(NativeKernels.route().equals(FFM), "one route on this JDK");
    int capacity = c.length > 1000 ? 600_000 : 1000;
    SplittableRandom r = new SplittableRandom(c.name.hashCode());
    long[] e = new long[capacity];
    for (int j = 0; j < capacity; j++) {
      e[j] = Float.floatToRawIntBits((float) r.nextDouble(0, 100));
    }
    int[] results = new int[2];
    byte[][] memory = new byte[2][];
    for (int route = 0; route < 2; route++) {
      ByteBuffer b = ByteBuffer.allocateDirect(4 * capacity).order(ByteOrder.nativeOrder());
      for (int j = 0; j < capacity; j++) {
        b.putInt(4 * j, (int) e[j]);
      }
      Buffer x = b.asFloatBuffer();
      Buffer out = b.asFloatBuffer();
      results[route] = route == 0
          ? FloatMathNatives.vunaryDirect(c.op, x, c.xAt, out, c.outAt, c.length)
          : FFM_KERNELS.unaryDirect(true, c.op, x, c.xAt, out, c.outAt, c.length);
      memory[route] = new byte[b.capacity()];
      b.get(0, memory[route]);
    }
    assertEquals(results[0], results[1], "status");
    assertArrayEquals(memory[0], memory[1], "memory");
  }
}
