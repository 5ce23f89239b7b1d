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
import java.nio.ReadOnlyBufferException;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Random;
import java.util.function.Consumer;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.EnumSource;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The rules of the buffer forms where buffers share memory: an output over an input, in
 * any manner and in every kind of memory, gives the results of the inputs as they were;
 * the same buffer as input and output computes in place and advances once; remquo's two
 * outputs over one memory are refused; windows that only touch are computed where they
 * are; a read-only output is refused whatever its memory.
 */
class BufferRulesTest {

  /** Memory that several buffers can view. */
  enum Memory {
    /** A float[] or int[]: views of its own element type only. */
    HEAP_ARRAY,
    /** Direct, in the platform's byte order: processed where it is. */
    DIRECT,
    /** Direct, in the other byte order. */
    DIRECT_SWAPPED,
    /** A heap byte buffer: views without an accessible array. */
    HEAP_BYTES;

    ByteOrder order() {
      ByteOrder other = ByteOrder.nativeOrder() == ByteOrder.BIG_ENDIAN
          ? ByteOrder.LITTLE_ENDIAN : ByteOrder.BIG_ENDIAN;
      return this == DIRECT_SWAPPED ? other : ByteOrder.nativeOrder();
    }
  }

  /**
   * One memory of {@code elements} 4-byte elements and views of it. A view through
   * {@link #at} has its position at the element and its limit n later; one through
   * {@link #slice} starts at position 0 over the same elements.
   */
  static final class Shared {
    final Memory memory;
    final ByteBuffer bytes;
    final Object array;

    Shared(Memory memory, char kind, int elements) {
      this.memory = memory;
      this.bytes = switch (memory) {
        case HEAP_ARRAY -> null;
        case HEAP_BYTES -> ByteBuffer.allocate(4 * elements);
        default -> ByteBuffer.allocateDirect(4 * elements);
      };
      this.array = memory != Memory.HEAP_ARRAY ? null : kind == 'F' ? new float[elements]
          : new int[elements];
    }

    Buffer at(char kind, int element, int n) {
      Buffer b;
      if (array != null) {
        b = array instanceof float[] f ? FloatBuffer.wrap(f) : IntBuffer.wrap((int[]) array);
      } else {
        ByteBuffer v = bytes.duplicate().order(memory.order());
        b = kind == 'F' ? v.asFloatBuffer() : v.asIntBuffer();
      }
      return b.position(element).limit(element + n);
    }

    Buffer slice(char kind, int element, int n) {
      return at(kind, element, n).slice();
    }
  }

  static char storageKind(char kind) {
    return kind == 'X' ? 'I' : kind;
  }

  static Buffer heap(char kind, int n) {
    return kind == 'F' ? FloatBuffer.allocate(n) : kind == 'L' ? LongBuffer.allocate(n)
        : IntBuffer.allocate(n);
  }

  static void put(Buffer b, Object data) {
    if (b instanceof FloatBuffer f) {
      f.put(f.position(), (float[]) data);
    } else if (b instanceof IntBuffer i) {
      i.put(i.position(), (int[]) data);
    } else {
      ((LongBuffer) b).put(b.position(), (long[]) data);
    }
  }

  /** Elements [from, from + n) of b, whatever its position. */
  static Object read(Buffer b, int from, int n) {
    Buffer d = b.duplicate().clear();
    if (d instanceof FloatBuffer f) {
      float[] a = new float[n];
      f.get(from, a);
      return a;
    }
    if (d instanceof IntBuffer i) {
      int[] a = new int[n];
      i.get(from, a);
      return a;
    }
    long[] a = new long[n];
    ((LongBuffer) d).get(from, a);
    return a;
  }

  static final int N = 37;  // whole quads of eight and four lanes, and a tail
  static final int BASE = 8;

  /**
   * Every row, every output over every input of 4-byte elements, in every memory,
   * shifted by a few elements either way, the same elements through another buffer,
   * and the same buffer object: the results are the raw layer's for the inputs as they
   * were, and every buffer's position advances by n, once.
   */
  @ParameterizedTest
  @MethodSource("vantrel.FloatMathTest#rows")
  void anOutputOverAnInputGivesTheResultsOfTheInputsAsTheyWere(FloatMathTest.Row row) {
    int inputs = row.inputs().length();
    for (FloatMathPath p : FloatMathTest.paths()) {
      Random r = new Random(row.name().hashCode() * 7L);
      for (int o = inputs; o < row.operands(); o++) {
        for (int i = 0; i < inputs; i++) {
          char ki = storageKind(row.kind(i));
          char ko = storageKind(row.kind(o));
          if (ki == 'L' || ko == 'L') {
            continue;  // no output of 8-byte elements; the table is not written over
          }
          for (Memory m : Memory.values()) {
            if (m == Memory.HEAP_ARRAY && ki != ko) {
              continue;  // a float[] has no int view
            }
            for (Integer shift : new Integer[] {-5, -1, 0, 1, 3, null}) {
              if (shift == null && ki != ko) {
                continue;  // the same object needs the same element type
              }
              FloatMathTest.Case c = FloatMathTest.raw(row, p.isVector(), N, r);
              Shared shared = new Shared(m, ki, 2 * N + 2 * BASE);
              Buffer[] b = new Buffer[row.operands()];
              for (int k = 0; k < inputs; k++) {
                b[k] = k == i ? shared.at(ki, BASE, N) : heap(storageKind(row.kind(k)), N);
                put(b[k], c.inputs()[k]);
              }
              for (int k = inputs; k < b.length; k++) {
                b[k] = k != o ? heap(storageKind(row.kind(k)), N)
                    : shift == null ? b[i] : shared.slice(ko, BASE + shift, N);
              }
              int[] start = new int[b.length];
              for (int k = 0; k < b.length; k++) {
                start[k] = b[k].position();
              }
              row.buffers().run(p, b);
              String what = row + " " + p + " " + m + ": output " + o + " over input " + i
                  + (shift == null ? ", the same buffer" : ", shifted by " + shift);
              for (int k = inputs; k < b.length; k++) {
                FloatMathTest.assertSameBits(c.expected()[k - inputs],
                    read(b[k], start[k], N), 0, N, what + ": operand " + k);
              }
              for (int k = 0; k < b.length; k++) {
                assertEquals(start[k] + N, b[k].position(), what + ": position of operand " + k);
              }
            }
          }
        }
      }
    }
  }

  @ParameterizedTest
  @EnumSource(Memory.class)
  void theSameBufferAsEveryOperandComputesInPlace(Memory m) {
    for (FloatMathPath p : FloatMathTest.paths()) {
      Shared shared = new Shared(m, 'F', N + 2);
      FloatBuffer b = (FloatBuffer) shared.at('F', 1, N);
      float[] x = new float[N];
      for (int i = 0; i < N; i++) {
        x[i] = i % 5 == 0 ? -0.75f * (i + 1) : 0.5f + i;  // no zero: 0/0 has no one NaN
      }
      float[] quotients = new float[N];
      float[] squares = new float[N];
      for (int i = 0; i < N; i++) {
        quotients[i] = x[i] / x[i];
      }
      if (p.isVector()) {
        JNIAltivec.vpowf(x, x, squares);
      } else {
        JNIAltivec.spowf(x, x, squares);
      }
      b.put(1, x);
      p.div(b, b, b);
      assertEquals(1 + N, b.position(), p + " " + m + ": div(b, b, b) advances once");
      FloatMathTest.assertSameBits(quotients, read(b, 1, N), 0, N, p + " " + m + ": div(b, b, b)");
      b.position(1).put(1, x);
      p.pow(b, b, b);
      assertEquals(1 + N, b.position(), p + " " + m + ": pow(b, b, b) advances once");
      FloatMathTest.assertSameBits(squares, read(b, 1, N), 0, N, p + " " + m + ": pow(b, b, b)");
    }
  }

  // ------------------------------------------------- remquo's two outputs

  /** remquo's operands, its two outputs over one memory. */
  record Remquo(float[] x, float[] y, FloatBuffer xb, FloatBuffer yb, Shared outputs,
      FloatBuffer out, IntBuffer quotients) {
    void run(FloatMathPath p) {
      p.remquo(xb, yb, out, quotients);
    }

    /** The bytes of the outputs' memory, through a view of its own. */
    int[] memory() {
      return (int[]) read(outputs.at('I', 0, 3 * N), 0, 3 * N);
    }
  }

  /** Inputs in one memory; out at element N of another, quotients shift elements from it. */
  static Remquo remquo(Memory inputs, Memory outputs, int shift) {
    Random r = new Random(shift);
    float[] x = new float[N];
    float[] y = new float[N];
    for (int i = 0; i < N; i++) {
      x[i] = (r.nextFloat() - 0.5f) * 100;
      y[i] = 0.5f + r.nextFloat() * 3;
    }
    FloatBuffer xb = (FloatBuffer) new Shared(inputs, 'F', N).at('F', 0, N);
    FloatBuffer yb = (FloatBuffer) new Shared(inputs, 'F', N).at('F', 0, N);
    xb.put(0, x);
    yb.put(0, y);
    Shared shared = new Shared(outputs, 'F', 3 * N);
    for (int i = 0; i < 3 * N; i++) {
      ((IntBuffer) shared.at('I', 0, 3 * N)).put(i, 0x5EED0000 + i);
    }
    return new Remquo(x, y, xb, yb, shared, (FloatBuffer) shared.at('F', N, N),
        (IntBuffer) shared.slice('I', N + shift, N));
  }

  static List<Memory[]> remquoMixes() {
    List<Memory[]> mixes = new ArrayList<>();
    for (Memory in : new Memory[] {Memory.HEAP_ARRAY, Memory.DIRECT}) {
      for (Memory out : new Memory[] {Memory.DIRECT, Memory.DIRECT_SWAPPED, Memory.HEAP_BYTES}) {
        mixes.add(new Memory[] {in, out});
      }
    }
    return mixes;
  }

  @Test
  void remquosOutputsOverOneMemoryAreRefusedWithTheirPositions() {
    for (FloatMathPath p : FloatMathTest.paths()) {
      for (Memory[] mix : remquoMixes()) {
        for (int shift : new int[] {0, 1, -3, N - 1, 1 - N}) {
          String what = p + " " + Arrays.toString(mix) + ", quotients shifted by " + shift;
          Remquo c = remquo(mix[0], mix[1], shift);
          int[] before = c.memory();
          IllegalArgumentException e = assertThrows(IllegalArgumentException.class,
              () -> c.run(p), what);
          assertTrue(e.getMessage().startsWith("out (positions " + N + " to " + 2 * N
              + ") and quotients (positions 0 to " + N + ")"), what + ": " + e.getMessage());
          assertArrayEquals(before, c.memory(), what + ": the outputs' memory changed");
          assertEquals(0, c.xb().position(), what);
          assertEquals(0, c.yb().position(), what);
          assertEquals(N, c.out().position(), what);
          assertEquals(0, c.quotients().position(), what);
        }
      }
    }
  }

  @Test
  void remquosOutputsSideBySideInOneMemoryAreComputed() {
    for (FloatMathPath p : FloatMathTest.paths()) {
      for (Memory[] mix : remquoMixes()) {
        for (int shift : new int[] {N, -N}) {
          String what = p + " " + Arrays.toString(mix) + ", quotients shifted by " + shift;
          Remquo c = remquo(mix[0], mix[1], shift);
          float[] remainders = new float[N];
          int[] quotients = new int[N];
          if (p.isVector()) {
            JNIAltivec.vremquof(c.x(), c.y(), quotients, remainders);
          } else {
            JNIAltivec.sremquof(c.x(), c.y(), quotients, remainders);
          }
          c.run(p);
          FloatMathTest.assertSameBits(remainders, read(c.out(), N, N), 0, N, what + ": remainders");
          FloatMathTest.assertSameBits(quotients, read(c.quotients(), 0, N), 0, N, what + ": quotients");
          assertEquals(2 * N, c.out().position(), what);
          assertEquals(N, c.quotients().position(), what);
        }
      }
    }
  }

  // ------------------------------------------------------ touching windows

  /**
   * Windows of one direct buffer that end where the other begins share no element: the
   * native side computes them where they are (one element more, and it refuses them).
   */
  @Test
  void touchingWindowsOfDirectMemoryAreComputedWhereTheyAre() {
    for (boolean vector : new boolean[] {true, false}) {
      if (vector && !JNIAltivec.IsAltiVecAvailable()) {
        continue;
      }
      for (int[] windows : new int[][] {{0, N}, {N, 0}, {0, N - 1}, {N - 1, 0}}) {
        int in = windows[0];
        int out = windows[1];
        boolean meet = Math.abs(in - out) < N;
        FloatBuffer b = ByteBuffer.allocateDirect(4 * (2 * N)).order(ByteOrder.nativeOrder())
            .asFloatBuffer();
        float[] x = new float[N];
        for (int i = 0; i < N; i++) {
          x[i] = 1.5f + i;
        }
        b.put(in, x);
        float[] before = (float[]) read(b, 0, 2 * N);
        int status = vector
            ? FloatMathNatives.vunaryDirect(FloatMathNatives.SQRT, b, in, b, out, N)
            : FloatMathNatives.sunaryDirect(FloatMathNatives.SQRT, b, in, b, out, N);
        int status2 = vector
            ? FloatMathNatives.vbinaryDirect(FloatMathNatives.DIV, b, in, b, in, b, out, N)
            : FloatMathNatives.sbinaryDirect(FloatMathNatives.DIV, b, in, b, in, b, out, N);
        String what = (vector ? "vector" : "scalar") + ": in at " + in + ", out at " + out;
        if (meet) {
          assertEquals(FloatMathNatives.OVERLAP, status, what);
          assertEquals(FloatMathNatives.OVERLAP, status2, what);
          assertArrayEquals(before, (float[]) read(b, 0, 2 * N), what + ": changed");
        } else {
          assertEquals(FloatMathNatives.DONE, status, what);
          assertEquals(FloatMathNatives.DONE, status2, what);
          float[] ones = new float[N];
          Arrays.fill(ones, 1f);
          assertArrayEquals(ones, (float[]) read(b, out, N), what);
          assertArrayEquals(x, (float[]) read(b, in, N), what + ": the input changed");
        }
      }
    }
  }

  @Test
  void touchingWindowsOfOneArrayAreComputed() {
    for (FloatMathPath p : FloatMathTest.paths()) {
      float[] a = new float[2 * N];
      for (int i = 0; i < N; i++) {
        a[i] = 4f * (i + 1) * (i + 1);
      }
      p.sqrt(a, 0, a, N, N);
      p.div(a, N, a, N, a, 0, N);
      for (int i = 0; i < N; i++) {
        assertEquals(2f * (i + 1), a[N + i], p + " sqrt at " + i);
        assertEquals(1f, a[i], p + " div at " + i);
      }
      assertThrows(IllegalArgumentException.class, () -> p.sqrt(a, 0, a, N - 1, N), p.toString());
      assertThrows(IllegalArgumentException.class, () -> p.sqrt(a, N - 1, a, 0, N), p.toString());
    }
  }

  // --------------------------------------------------------- read-only outputs

  /** A read-only output in direct memory of the platform's byte order is refused too. */
  @Test
  void aReadOnlyDirectOutputIsRefusedAndNothingChanges() {
    for (FloatMathPath p : FloatMathTest.paths()) {
      FloatBuffer x = (FloatBuffer) new Shared(Memory.DIRECT, 'F', N).at('F', 0, N);
      for (int i = 0; i < N; i++) {
        x.put(i, 2f + i);
      }
      IntBuffer indices = (IntBuffer) new Shared(Memory.DIRECT, 'I', N).at('I', 0, N);
      LongBuffer table = ByteBuffer.allocateDirect(8 * N).order(ByteOrder.nativeOrder())
          .asLongBuffer();
      Shared floats = new Shared(Memory.DIRECT, 'F', N);
      Shared ints = new Shared(Memory.DIRECT, 'I', N);
      FloatBuffer out = ((FloatBuffer) floats.at('F', 0, N)).asReadOnlyBuffer();
      IntBuffer codes = ((IntBuffer) ints.at('I', 0, N)).asReadOnlyBuffer();
      FloatBuffer writable = (FloatBuffer) new Shared(Memory.DIRECT, 'F', N).at('F', 0, N);
      IntBuffer writableInts = (IntBuffer) new Shared(Memory.DIRECT, 'I', N).at('I', 0, N);
      List<Runnable> calls = List.of(
          () -> p.sqrt(x, out),
          () -> p.div(x, x, out),
          () -> p.scalb(x, indices, out),
          () -> p.remquo(x, x, out, writableInts),
          () -> p.remquo(x, x, writable, codes),
          () -> p.classify(x, codes),
          () -> p.tableLookup(indices, table, codes));
      for (int k = 0; k < calls.size(); k++) {
        Runnable call = calls.get(k);
        assertThrows(ReadOnlyBufferException.class, call::run, p + " call " + k);
        assertArrayEquals(new float[N], (float[]) read(out, 0, N), p + " call " + k + ": written");
        assertArrayEquals(new int[N], (int[]) read(codes, 0, N), p + " call " + k + ": written");
        for (Buffer b : new Buffer[] {x, indices, table, out, codes, writable, writableInts}) {
          assertEquals(0, b.position(), p + " call " + k + ": a position moved");
        }
      }
    }
  }
}
