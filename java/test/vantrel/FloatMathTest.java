package vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.nio.Buffer;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.FloatBuffer;
import java.nio.IntBuffer;
import java.nio.LongBuffer;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Random;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Every element-wise operation of FloatMath against the raw layer on both paths: the
 * whole-array, slice and buffer forms give the raw layer's bits for the same elements,
 * and nothing outside a window or past a buffer's written part changes.
 */
class FloatMathTest {

  // ------------------------------------------------------------ one row per operation

  /** The kinds of a row's operands: F float, I int, X table index, L long. */
  record Row(String name, String inputs, String outputs, Raw raw, Whole whole, Slice slice,
      Buffers buffers) {
    @Override
    public String toString() {
      return name;
    }

    int operands() {
      return inputs.length() + outputs.length();
    }

    char kind(int i) {
      return i < inputs.length() ? inputs.charAt(i) : outputs.charAt(i - inputs.length());
    }
  }

  interface Raw {
    void run(boolean vector, Object[] a);
  }

  interface Whole {
    void run(FloatMathPath p, Object[] a);
  }

  interface Slice {
    void run(FloatMathPath p, Object[] a, int[] offsets, int length);
  }

  interface Buffers {
    void run(FloatMathPath p, Buffer[] b);
  }

  interface U1 {
    void run(FloatMathPath p, float[] x, float[] out);
  }

  interface U2 {
    void run(FloatMathPath p, float[] x, int xo, float[] out, int oo, int n);
  }

  interface U3 {
    void run(FloatMathPath p, FloatBuffer x, FloatBuffer out);
  }

  interface UR {
    void run(float[] x, float[] out);
  }

  static Row unary(String name, U1 w, U2 s, U3 b, UR v, UR sc) {
    return new Row(name, "F", "F",
        (vec, a) -> (vec ? v : sc).run((float[]) a[0], (float[]) a[1]),
        (p, a) -> w.run(p, (float[]) a[0], (float[]) a[1]),
        (p, a, o, n) -> s.run(p, (float[]) a[0], o[0], (float[]) a[1], o[1], n),
        (p, bs) -> b.run(p, (FloatBuffer) bs[0], (FloatBuffer) bs[1]));
  }

  interface B1 {
    void run(FloatMathPath p, float[] x, float[] y, float[] out);
  }

  interface B2 {
    void run(FloatMathPath p, float[] x, int xo, float[] y, int yo, float[] out, int oo, int n);
  }

  interface B3 {
    void run(FloatMathPath p, FloatBuffer x, FloatBuffer y, FloatBuffer out);
  }

  interface BR {
    void run(float[] x, float[] y, float[] out);
  }

  static Row binary(String name, B1 w, B2 s, B3 b, BR v, BR sc) {
    return new Row(name, "FF", "F",
        (vec, a) -> (vec ? v : sc).run((float[]) a[0], (float[]) a[1], (float[]) a[2]),
        (p, a) -> w.run(p, (float[]) a[0], (float[]) a[1], (float[]) a[2]),
        (p, a, o, n) -> s.run(p, (float[]) a[0], o[0], (float[]) a[1], o[1], (float[]) a[2], o[2], n),
        (p, bs) -> b.run(p, (FloatBuffer) bs[0], (FloatBuffer) bs[1], (FloatBuffer) bs[2]));
  }

  interface S1 {
    void run(FloatMathPath p, float[] x, int[] n, float[] out);
  }

  interface S2 {
    void run(FloatMathPath p, float[] x, int xo, int[] e, int eo, float[] out, int oo, int n);
  }

  interface S3 {
    void run(FloatMathPath p, FloatBuffer x, IntBuffer n, FloatBuffer out);
  }

  interface SR {
    void run(float[] x, int[] n, float[] out);
  }

  static Row scaled(String name, S1 w, S2 s, S3 b, SR v, SR sc) {
    return new Row(name, "FI", "F",
        (vec, a) -> (vec ? v : sc).run((float[]) a[0], (int[]) a[1], (float[]) a[2]),
        (p, a) -> w.run(p, (float[]) a[0], (int[]) a[1], (float[]) a[2]),
        (p, a, o, n) -> s.run(p, (float[]) a[0], o[0], (int[]) a[1], o[1], (float[]) a[2], o[2], n),
        (p, bs) -> b.run(p, (FloatBuffer) bs[0], (IntBuffer) bs[1], (FloatBuffer) bs[2]));
  }

  interface T1 {
    void run(FloatMathPath p, float[] x, int[] out);
  }

  interface T2 {
    void run(FloatMathPath p, float[] x, int xo, int[] out, int oo, int n);
  }

  interface T3 {
    void run(FloatMathPath p, FloatBuffer x, IntBuffer out);
  }

  interface TR {
    void run(float[] x, int[] out);
  }

  static Row toInt(String name, T1 w, T2 s, T3 b, TR v, TR sc) {
    return new Row(name, "F", "I",
        (vec, a) -> (vec ? v : sc).run((float[]) a[0], (int[]) a[1]),
        (p, a) -> w.run(p, (float[]) a[0], (int[]) a[1]),
        (p, a, o, n) -> s.run(p, (float[]) a[0], o[0], (int[]) a[1], o[1], n),
        (p, bs) -> b.run(p, (FloatBuffer) bs[0], (IntBuffer) bs[1]));
  }

  static Stream<Row> rows() {
    return Stream.of(
        unary("sqrt", FloatMathPath::sqrt, FloatMathPath::sqrt, FloatMathPath::sqrt, JNIAltivec::vsqrtf, JNIAltivec::ssqrtf),
        unary("rsqrt", FloatMathPath::rsqrt, FloatMathPath::rsqrt, FloatMathPath::rsqrt, JNIAltivec::vrsqrtf, JNIAltivec::srsqrtf),
        unary("exp", FloatMathPath::exp, FloatMathPath::exp, FloatMathPath::exp, JNIAltivec::vexpf, JNIAltivec::sexpf),
        unary("expm1", FloatMathPath::expm1, FloatMathPath::expm1, FloatMathPath::expm1, JNIAltivec::vexpm1f, JNIAltivec::sexpm1f),
        unary("log", FloatMathPath::log, FloatMathPath::log, FloatMathPath::log, JNIAltivec::vlogf, JNIAltivec::slogf),
        unary("log1p", FloatMathPath::log1p, FloatMathPath::log1p, FloatMathPath::log1p, JNIAltivec::vlog1pf, JNIAltivec::slog1pf),
        unary("logb", FloatMathPath::logb, FloatMathPath::logb, FloatMathPath::logb, JNIAltivec::vlogbf, JNIAltivec::slogbf),
        unary("abs", FloatMathPath::abs, FloatMathPath::abs, FloatMathPath::abs, JNIAltivec::vfabf, JNIAltivec::sfabf),
        unary("sin", FloatMathPath::sin, FloatMathPath::sin, FloatMathPath::sin, JNIAltivec::vsinf, JNIAltivec::ssinf),
        unary("cos", FloatMathPath::cos, FloatMathPath::cos, FloatMathPath::cos, JNIAltivec::vcosf, JNIAltivec::scosf),
        unary("tan", FloatMathPath::tan, FloatMathPath::tan, FloatMathPath::tan, JNIAltivec::vtanf, JNIAltivec::stanf),
        unary("asin", FloatMathPath::asin, FloatMathPath::asin, FloatMathPath::asin, JNIAltivec::vasinf, JNIAltivec::sasinf),
        unary("acos", FloatMathPath::acos, FloatMathPath::acos, FloatMathPath::acos, JNIAltivec::vacosf, JNIAltivec::sacosf),
        unary("atan", FloatMathPath::atan, FloatMathPath::atan, FloatMathPath::atan, JNIAltivec::vatanf, JNIAltivec::satanf),
        unary("sinh", FloatMathPath::sinh, FloatMathPath::sinh, FloatMathPath::sinh, JNIAltivec::vsinhf, JNIAltivec::ssinhf),
        unary("cosh", FloatMathPath::cosh, FloatMathPath::cosh, FloatMathPath::cosh, JNIAltivec::vcoshf, JNIAltivec::scoshf),
        unary("tanh", FloatMathPath::tanh, FloatMathPath::tanh, FloatMathPath::tanh, JNIAltivec::vtanhf, JNIAltivec::stanhf),
        unary("asinh", FloatMathPath::asinh, FloatMathPath::asinh, FloatMathPath::asinh, JNIAltivec::vasinhf, JNIAltivec::sasinhf),
        unary("acosh", FloatMathPath::acosh, FloatMathPath::acosh, FloatMathPath::acosh, JNIAltivec::vacoshf, JNIAltivec::sacoshf),
        unary("atanh", FloatMathPath::atanh, FloatMathPath::atanh, FloatMathPath::atanh, JNIAltivec::vatanhf, JNIAltivec::satanhf),
        binary("div", FloatMathPath::div, FloatMathPath::div, FloatMathPath::div, JNIAltivec::vdivf, JNIAltivec::sdivf),
        binary("copySign", FloatMathPath::copySign, FloatMathPath::copySign, FloatMathPath::copySign, JNIAltivec::vcopysignf, JNIAltivec::scopysignf),
        binary("nextAfter", FloatMathPath::nextAfter, FloatMathPath::nextAfter, FloatMathPath::nextAfter, JNIAltivec::vnextafterf, JNIAltivec::snextafterf),
        binary("atan2", FloatMathPath::atan2, FloatMathPath::atan2, FloatMathPath::atan2, JNIAltivec::vatan2f, JNIAltivec::satan2f),
        binary("fmod", FloatMathPath::fmod, FloatMathPath::fmod, FloatMathPath::fmod, JNIAltivec::vfmodf, JNIAltivec::sfmodf),
        binary("remainder", FloatMathPath::remainder, FloatMathPath::remainder, FloatMathPath::remainder, JNIAltivec::vremainderf, JNIAltivec::sremainderf),
        binary("pow", FloatMathPath::pow, FloatMathPath::pow, FloatMathPath::pow, JNIAltivec::vpowf, JNIAltivec::spowf),
        scaled("scalb", FloatMathPath::scalb, FloatMathPath::scalb, FloatMathPath::scalb, JNIAltivec::vscalbf, JNIAltivec::sscalbf),
        scaled("ipow", FloatMathPath::ipow, FloatMathPath::ipow, FloatMathPath::ipow, JNIAltivec::vipowf, JNIAltivec::sipowf),
        toInt("classify", FloatMathPath::classify, FloatMathPath::classify, FloatMathPath::classify, JNIAltivec::vclassifyf, JNIAltivec::sclassifyf),
        toInt("signbit", FloatMathPath::signbit, FloatMathPath::signbit, FloatMathPath::signbit, JNIAltivec::vsignbitf, JNIAltivec::ssignbitf),
        new Row("remquo", "FF", "FI",
            (vec, a) -> {
              if (vec) {
                JNIAltivec.vremquof((float[]) a[0], (float[]) a[1], (int[]) a[3], (float[]) a[2]);
              } else {
                JNIAltivec.sremquof((float[]) a[0], (float[]) a[1], (int[]) a[3], (float[]) a[2]);
              }
            },
            (p, a) -> p.remquo((float[]) a[0], (float[]) a[1], (float[]) a[2], (int[]) a[3]),
            (p, a, o, n) -> p.remquo((float[]) a[0], o[0], (float[]) a[1], o[1], (float[]) a[2], o[2],
                (int[]) a[3], o[3], n),
            (p, b) -> p.remquo((FloatBuffer) b[0], (FloatBuffer) b[1], (FloatBuffer) b[2],
                (IntBuffer) b[3])),
        new Row("tableLookup", "XL", "I",
            (vec, a) -> {
              if (vec) {
                JNIAltivec.vtablelookup((int[]) a[0], (long[]) a[1], (int[]) a[2]);
              } else {
                JNIAltivec.stablelookup((int[]) a[0], (long[]) a[1], (int[]) a[2]);
              }
            },
            (p, a) -> p.tableLookup((int[]) a[0], (long[]) a[1], (int[]) a[2]),
            (p, a, o, n) -> p.tableLookup((int[]) a[0], o[0], (long[]) a[1], o[1], (int[]) a[2], o[2], n),
            (p, b) -> p.tableLookup((IntBuffer) b[0], (LongBuffer) b[1], (IntBuffer) b[2])));
  }

  static List<FloatMathPath> paths() {
    List<FloatMathPath> paths = new ArrayList<>(List.of(FloatMath.scalar()));
    if (JNIAltivec.IsAltiVecAvailable()) {
      paths.add(FloatMath.vector());
    }
    return paths;
  }

  static final int[] LENGTHS = {0, 1, 3, 4, 7, 8, 9, 17, 63, 1000, 20_003};

  // ------------------------------------------------------------------ the data

  static final float[] SPECIAL = {0f, -0f, 1f, -1f, 0.5f, 2f, Float.POSITIVE_INFINITY,
    Float.NEGATIVE_INFINITY, Float.NaN, Float.MIN_VALUE, -Float.MIN_VALUE, Float.MAX_VALUE,
    Float.MIN_NORMAL, 1e30f, 88.8f, -104f, 3.1415927f, 7f, 1e-9f};

  static Object fresh(char kind, int n) {
    return switch (kind) {
      case 'F' -> new float[n];
      case 'L' -> new long[n];
      default -> new int[n];
    };
  }

  /** Fills elements [from, from + n) of a with data of its kind, k counted from from. */
  static void fill(Object a, char kind, int from, int n, Random r) {
    for (int k = 0; k < n; k++) {
      int i = from + k;
      switch (kind) {
        case 'F' -> ((float[]) a)[i] = r.nextInt(6) == 0 ? SPECIAL[r.nextInt(SPECIAL.length)]
            : (float) ((r.nextDouble() - 0.5) * Math.pow(2, r.nextInt(40) - 20));
        case 'I' -> ((int[]) a)[i] = r.nextInt(10) == 0
            ? new int[] {Integer.MIN_VALUE, Integer.MAX_VALUE, 128, -149}[r.nextInt(4)]
            : r.nextInt(81) - 40;
        // A word index valid for a table of n longs: 4 * (k / 4) + index in [0, 2n).
        case 'X' -> ((int[]) a)[i] = r.nextInt(2 * n) - 4 * (k / 4);
        case 'L' -> ((long[]) a)[i] = r.nextLong();
        default -> throw new AssertionError(kind);
      }
    }
  }

  static Object copyOf(Object a, int from, int n) {
    if (a instanceof float[] f) {
      return Arrays.copyOfRange(f, from, from + n);
    }
    if (a instanceof int[] i) {
      return Arrays.copyOfRange(i, from, from + n);
    }
    return Arrays.copyOfRange((long[]) a, from, from + n);
  }

  /**
   * Whether FloatMath computes in Java here. Its NaNs then carry the Java engine's sign
   * and payload (the scalar path's domain errors, for one, where the C library picks its
   * own): NaN payloads aside, its results are the raw layer's bits.
   */
  static final boolean JAVA_ENGINE = FloatMath.engine().equals("java");

  /** Bits of a[from .. from + n), NaN payloads included (on the Java engine, every NaN alike). */
  static long[] bits(Object a, int from, int n) {
    long[] b = new long[n];
    for (int k = 0; k < n; k++) {
      b[k] = a instanceof float[] f ? floatBits(f[from + k])
          : a instanceof int[] i ? i[from + k] : ((long[]) a)[from + k];
    }
    return b;
  }

  private static int floatBits(float v) {
    return JAVA_ENGINE && Float.isNaN(v) ? Float.floatToIntBits(v) : Float.floatToRawIntBits(v);
  }

  static long[] bits(Object a) {
    return bits(a, 0, java.lang.reflect.Array.getLength(a));
  }

  /** Inputs of n elements and the raw layer's outputs for them. */
  record Case(Object[] inputs, Object[] expected) {}

  static Case raw(Row row, boolean vector, int n, Random r) {
    Object[] a = new Object[row.operands()];
    for (int i = 0; i < a.length; i++) {
      a[i] = fresh(row.kind(i), n);
      if (i < row.inputs().length()) {
        fill(a[i], row.kind(i), 0, n, r);
      }
    }
    Object[] inputs = Arrays.copyOf(a, row.inputs().length());
    for (int i = 0; i < inputs.length; i++) {
      inputs[i] = copyOf(a[i], 0, n);
    }
    row.raw().run(vector, a);
    return new Case(inputs, Arrays.copyOfRange(a, row.inputs().length(), a.length));
  }

  static void assertSameBits(Object expected, Object actual, int from, int n, String what) {
    assertArrayEquals(bits(expected), bits(actual, from, n), what);
  }

  // ---------------------------------------------------------------------- tests

  @ParameterizedTest
  @MethodSource("rows")
  void wholeArraysGiveTheRawBits(Row row) {
    for (FloatMathPath p : paths()) {
      Random r = new Random(row.name().hashCode());
      for (int n : LENGTHS) {
        Case c = raw(row, p.isVector(), n, r);
        Object[] a = new Object[row.operands()];
        for (int i = 0; i < a.length; i++) {
          a[i] = i < c.inputs().length ? copyOf(c.inputs()[i], 0, n) : fresh(row.kind(i), n);
        }
        row.whole().run(p, a);
        for (int o = 0; o < c.expected().length; o++) {
          assertSameBits(c.expected()[o], a[c.inputs().length + o], 0, n, row + " " + p + " n=" + n);
        }
        for (int i = 0; i < c.inputs().length; i++) {
          assertSameBits(c.inputs()[i], a[i], 0, n, row + " " + p + ": input " + i + " changed");
        }
      }
    }
  }

  @ParameterizedTest
  @MethodSource("rows")
  void slicesGiveTheRawBitsAndLeaveTheirNeighbours(Row row) {
    int[][] offsetSets = {{0, 0, 0, 0}, {1, 3, 0, 1}, {3, 1, 3, 0}, {1, 1, 1, 3}};
    for (FloatMathPath p : paths()) {
      Random r = new Random(row.name().hashCode() * 31L);
      for (int n : new int[] {0, 1, 3, 5, 7, 9, 13, 67, 4099}) {
        for (int[] offsets : offsetSets) {
          Case c = raw(row, p.isVector(), n, r);
          Object[] a = new Object[row.operands()];
          Object[] before = new Object[a.length];
          for (int i = 0; i < a.length; i++) {
            // Neighbours on both sides, 2 to 4 elements after the window.
            a[i] = fresh(row.kind(i), offsets[i] + n + 2 + i);
            fill(a[i], row.kind(i) == 'X' ? 'I' : row.kind(i), 0,
                java.lang.reflect.Array.getLength(a[i]), r);
            if (i < c.inputs().length) {
              System.arraycopy(c.inputs()[i], 0, a[i], offsets[i], n);
            }
            before[i] = copyOf(a[i], 0, java.lang.reflect.Array.getLength(a[i]));
          }
          row.slice().run(p, a, offsets, n);
          String what = row + " " + p + " n=" + n + " offsets=" + Arrays.toString(offsets);
          for (int i = 0; i < a.length; i++) {
            int len = java.lang.reflect.Array.getLength(a[i]);
            Object window = i < c.inputs().length ? c.inputs()[i] : c.expected()[i - c.inputs().length];
            assertSameBits(window, a[i], offsets[i], n, what + ": window of operand " + i);
            assertArrayEquals(bits(before[i], 0, offsets[i]), bits(a[i], 0, offsets[i]),
                what + ": elements before the window of operand " + i);
            int end = offsets[i] + n;
            assertArrayEquals(bits(before[i], end, len - end), bits(a[i], end, len - end),
                what + ": elements after the window of operand " + i);
          }
        }
      }
    }
  }

  /** How a test makes a buffer of n + extra elements whose data starts at position at. */
  enum Storage {
    HEAP, DIRECT, DIRECT_SWAPPED, READ_ONLY_HEAP, READ_ONLY_DIRECT,
    /** Direct, in the platform's order, 1 to 3 bytes past an aligned address. */
    DIRECT_AT_1, DIRECT_AT_2, DIRECT_AT_3;

    int byteOffset() {
      return this == DIRECT_AT_1 ? 1 : this == DIRECT_AT_2 ? 2 : this == DIRECT_AT_3 ? 3 : 0;
    }
  }

  static Buffer buffer(Storage s, char kind, Object data, int at, int extra) {
    int n = java.lang.reflect.Array.getLength(data);
    int size = at + n + extra;
    Buffer b;
    if (s == Storage.HEAP || s == Storage.READ_ONLY_HEAP) {
      b = kind == 'F' ? FloatBuffer.allocate(size) : kind == 'L' ? LongBuffer.allocate(size)
          : IntBuffer.allocate(size);
    } else {
      ByteOrder order = s != Storage.DIRECT_SWAPPED ? ByteOrder.nativeOrder()
          : ByteOrder.nativeOrder() == ByteOrder.BIG_ENDIAN ? ByteOrder.LITTLE_ENDIAN
          : ByteOrder.BIG_ENDIAN;
      ByteBuffer bytes = ByteBuffer.allocateDirect(size * (kind == 'L' ? 8 : 4) + 3)
          .position(s.byteOffset()).slice().order(order);
      b = kind == 'F' ? bytes.asFloatBuffer() : kind == 'L' ? bytes.asLongBuffer()
          : bytes.asIntBuffer();
    }
    b.position(at);
    if (b instanceof FloatBuffer f) {
      f.put(at, (float[]) data);
    } else if (b instanceof IntBuffer i) {
      i.put(at, (int[]) data);
    } else {
      ((LongBuffer) b).put(at, (long[]) data);
    }
    return b;
  }

  static Object contents(Buffer buffer, char kind, int from, int n) {
    Object a = fresh(kind, n);
    Buffer b = buffer.duplicate().limit(buffer.capacity());
    if (b instanceof FloatBuffer f) {
      f.get(from, (float[]) a);
    } else if (b instanceof IntBuffer i) {
      i.get(from, (int[]) a);
    } else {
      ((LongBuffer) b).get(from, (long[]) a);
    }
    return a;
  }

  @ParameterizedTest
  @MethodSource("rows")
  void buffersGiveTheRawBitsFromTheirPositions(Row row) {
    // Inputs and outputs of one storage each; the mixes go through copies.
    Storage[][] mixes = {{Storage.HEAP, Storage.HEAP}, {Storage.DIRECT, Storage.DIRECT},
      {Storage.DIRECT_SWAPPED, Storage.DIRECT}, {Storage.READ_ONLY_HEAP, Storage.HEAP},
      {Storage.DIRECT, Storage.HEAP}, {Storage.READ_ONLY_DIRECT, Storage.DIRECT},
      // Direct memory at every byte address: inputs, outputs, both.
      {Storage.DIRECT_AT_1, Storage.DIRECT}, {Storage.DIRECT_AT_2, Storage.DIRECT},
      {Storage.DIRECT_AT_3, Storage.DIRECT}, {Storage.DIRECT, Storage.DIRECT_AT_1},
      {Storage.DIRECT, Storage.DIRECT_AT_2}, {Storage.DIRECT, Storage.DIRECT_AT_3},
      {Storage.DIRECT_AT_1, Storage.DIRECT_AT_1}, {Storage.DIRECT_AT_3, Storage.DIRECT_AT_2}};
    for (FloatMathPath p : paths()) {
      Random r = new Random(row.name().hashCode() * 17L);
      for (int n : new int[] {0, 3, 9, 1027}) {
        for (Storage[] mix : mixes) {
          Case c = raw(row, p.isVector(), n, r);
          Buffer[] b = new Buffer[row.operands()];
          for (int i = 0; i < b.length; i++) {
            boolean input = i < c.inputs().length;
            char kind = row.kind(i) == 'X' ? 'I' : row.kind(i);
            Object data = input ? c.inputs()[i] : fresh(kind, n);
            fill(data, input ? row.kind(i) : kind, 0, input ? 0 : n, r);
            b[i] = buffer(input ? mix[0] : mix[1], kind, data, 1 + 2 * i, 3);
            if (input) {
              b[i].limit(1 + 2 * i + n);
              if (mix[0] == Storage.READ_ONLY_HEAP || mix[0] == Storage.READ_ONLY_DIRECT) {
                b[i] = readOnly(b[i]);
              }
            }
          }
          Object[] before = new Object[b.length];
          for (int i = 0; i < b.length; i++) {
            before[i] = contents(b[i], row.kind(i) == 'X' ? 'I' : row.kind(i), 0, b[i].capacity());
          }
          row.buffers().run(p, b);
          String what = row + " " + p + " n=" + n + " " + Arrays.toString(mix);
          for (int i = 0; i < b.length; i++) {
            int at = 1 + 2 * i;
            char kind = row.kind(i) == 'X' ? 'I' : row.kind(i);
            assertEquals(at + n, b[i].position(), what + ": position of operand " + i);
            Object expected = i < c.inputs().length ? c.inputs()[i] : c.expected()[i - c.inputs().length];
            assertSameBits(expected, contents(b[i], kind, at, n), 0, n, what + ": operand " + i);
            Object after = contents(b[i], kind, 0, b[i].capacity());
            assertArrayEquals(bits(before[i], 0, at), bits(after, 0, at), what + ": before " + i);
            int end = at + n;
            assertArrayEquals(bits(before[i], end, b[i].capacity() - end),
                bits(after, end, b[i].capacity() - end), what + ": after " + i);
          }
        }
      }
    }
  }

  static Buffer readOnly(Buffer b) {
    if (b instanceof FloatBuffer f) {
      return f.asReadOnlyBuffer();
    }
    if (b instanceof IntBuffer i) {
      return i.asReadOnlyBuffer();
    }
    return ((LongBuffer) b).asReadOnlyBuffer();
  }

  @ParameterizedTest
  @MethodSource("rows")
  void inPlaceEqualsAFreshOutput(Row row) {
    if (row.kind(0) != row.outputs().charAt(0) || row.kind(0) == 'X') {
      return;  // no input of the output's kind to compute in place
    }
    for (FloatMathPath p : paths()) {
      Random r = new Random(5);
      int n = 1001;
      Case c = raw(row, p.isVector(), n, r);
      // Whole arrays: the first output is the first input.
      Object[] a = new Object[row.operands()];
      for (int i = 0; i < a.length; i++) {
        a[i] = i < c.inputs().length ? copyOf(c.inputs()[i], 0, n) : fresh(row.kind(i), n);
      }
      a[c.inputs().length] = a[0];
      row.whole().run(p, a);
      assertSameBits(c.expected()[0], a[0], 0, n, row + " " + p + " whole in place");
      // A slice: the same window of one array.
      Object[] s = new Object[row.operands()];
      int[] offsets = new int[s.length];
      for (int i = 0; i < s.length; i++) {
        s[i] = fresh(row.kind(i), n + 2);
        offsets[i] = 2;
        if (i < c.inputs().length) {
          System.arraycopy(c.inputs()[i], 0, s[i], 2, n);
        }
      }
      s[c.inputs().length] = s[0];
      row.slice().run(p, s, offsets, n);
      assertSameBits(c.expected()[0], s[0], 2, n, row + " " + p + " slice in place");
    }
  }

  /**
   * A lookup of many quads whose indices reach from the quad before their own to the quad
   * after it: on both paths, every form delivers the selected words, and one bad index
   * anywhere (in the first quad, beside a good reach-back, deep inside, at the last
   * element) is the one named, with nothing delivered; of two bad ones, the first.
   */
  @Test
  void oneBadIndexAmongManyNeighbourhoodIndicesIsNamedAndNothingIsDelivered() {
    int n = 1203;
    int words = 2 * n;
    Random r = new Random(27);
    long[] table = new long[n];
    for (int m = 0; m < n; m++) table[m] = r.nextLong();
    int[] good = new int[n];
    for (int k = 0; k < n; k++) {
      int base = k & ~3;
      good[k] = Math.max(0, Math.min(words - 1, base - 4 + r.nextInt(12))) - base;
    }
    int lastBase = (n - 1) & ~3;
    int[][] bad = {{1, -1}, {5, -5}, {255, -260}, {256, words - 256}, {700, Integer.MIN_VALUE},
      {701, Integer.MAX_VALUE}, {n - 1, words - lastBase}};
    int pad = 3;
    for (FloatMathPath p : new FloatMathPath[] {FloatMath.vector(), FloatMath.scalar()}) {
      int[] out = new int[n];
      p.tableLookup(good, table, out);
      for (int k = 0; k < n; k++) {
        int word = (k & ~3) + good[k];
        long pair = table[word >> 1];
        assertEquals((word & 1) == 0 ? (int) (pair >>> 32) : (int) pair, out[k], p + " at " + k);
      }
      for (int[] b : bad) {
        for (int[] second : new int[][] {null, {n - 2, Integer.MIN_VALUE}}) {
          int[] indices = new int[pad + n];
          System.arraycopy(good, 0, indices, pad, n);
          indices[pad + b[0]] = b[1];
          if (second != null && second[0] > b[0]) indices[pad + second[0]] = second[1];
          String what = p + " index " + b[1] + " at " + b[0] + (second == null ? "" : ", another later");
          int[] fill = new int[n];
          Arrays.fill(fill, 0x5a5a5a5a);
          int[] slice = fill.clone();
          IndexOutOfBoundsException e = assertThrows(IndexOutOfBoundsException.class,
              () -> p.tableLookup(indices, pad, table, 0, slice, 0, n), what);
          assertTrue(e.getMessage().startsWith("indices[" + (pad + b[0]) + "] = " + b[1] + " "),
              what + ": " + e.getMessage());
          assertArrayEquals(fill, slice, what + ": delivered");
          IntBuffer o = IntBuffer.wrap(fill.clone());
          IntBuffer in = IntBuffer.wrap(indices, pad, n).slice();
          e = assertThrows(IndexOutOfBoundsException.class,
              () -> p.tableLookup(in, LongBuffer.wrap(table), o), what + " (buffers)");
          assertTrue(e.getMessage().startsWith("indices element " + b[0] + " past the position = "
              + b[1] + " "), what + " (buffers): " + e.getMessage());
          assertArrayEquals(fill, o.array(), what + " (buffers): delivered");
        }
      }
    }
  }

  @Test
  void everyUnaryAndBinaryOperationOfTheListHasARow() {
    List<String> missing = new ArrayList<>(OperationList.javaNames(OperationList.UNARY));
    missing.addAll(OperationList.javaNames(OperationList.BINARY));
    missing.removeAll(rows().map(Row::name).toList());
    assertEquals(List.of(), missing, "operations of the list without a row here");
  }
}
