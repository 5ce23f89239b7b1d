package vantrel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assumptions.assumeFalse;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.FloatBuffer;
import org.junit.jupiter.api.AfterAll;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * Buffer calls through more memory than the last-level cache, whose vector paths store
 * their results past the caches: direct buffers at every byte address, inputs, output
 * and both unaligned, give Java's square roots and quotients, and the bytes around the
 * output stay as they were. One size just above the cache, two operations, the memory
 * allocated once. Not under an emulator, where each call takes seconds (the stores are
 * the same code there as for the small calls of the other buffer tests).
 */
class LargeBuffersTest {

  /** Two operands of N floats go through more than the cache. */
  static final int N = (int) Math.min(1 << 27, Host.lastLevelCacheBytes() / 8 + 1029);
  /** Guard bytes before and after each window. */
  static final int GUARD = 16;
  static final byte FILL = 0x5A;

  private static ByteBuffer[] memory;

  /** Three memories of N floats and their guards, allocated at the first use. */
  static synchronized ByteBuffer memory(int k) {
    if (memory == null) {
      memory = new ByteBuffer[3];
      for (int i = 0; i < 3; i++) {
        memory[i] = ByteBuffer.allocateDirect(4 * N + 2 * GUARD + 3);
      }
    }
    return memory[k];
  }

  @AfterAll
  static synchronized void release() {
    memory = null;
  }

  /** N floats of memory k from byte GUARD + at, in the platform's order. */
  static FloatBuffer view(int k, int at) {
    ByteBuffer m = memory(k);
    for (int i = 0; i < m.capacity(); i++) {
      m.put(i, FILL);
    }
    return m.duplicate().position(GUARD + at).limit(GUARD + at + 4 * N).slice()
        .order(ByteOrder.nativeOrder()).asFloatBuffer();
  }

  static void assertGuards(int k, int at, String what) {
    ByteBuffer m = memory(k);
    int end = GUARD + at + 4 * N;
    for (int i = 0; i < m.capacity(); i++) {
      if (i == GUARD + at) {
        i = end;
      }
      if (i < m.capacity() && m.get(i) != FILL) {
        assertEquals(FILL, m.get(i), what + ": byte " + i + " around the output changed");
      }
    }
  }

  @ParameterizedTest(name = "inputs at byte {0}, output at byte {1}")
  @CsvSource({"0, 0", "1, 0", "2, 0", "3, 0", "0, 1", "0, 2", "0, 3", "1, 1", "2, 2", "3, 3", "1, 3"})
  void unalignedDirectBuffersLargerThanTheCacheGiveJavasResults(int inAt, int outAt) {
    assumeFalse(ChildJvm.emulated(), "calls larger than the cache take seconds under an emulator");
    FloatBuffer x = view(0, inAt);
    FloatBuffer y = view(1, inAt);
    for (int i = 0; i < N; i++) {
      x.put(i, Float.intBitsToFloat(0x00800000 + ((i * 0x9E3779B1) >>> 2) % 0x7E000000));
      y.put(i, Float.intBitsToFloat(0x3f000000 + ((i * 0x2545F491) >>> 9)) * (i % 2 == 0 ? 1 : -1));
    }
    for (FloatMathPath p : FloatMathTest.paths()) {
      String what = p + ", inputs at byte " + inAt + ", output at byte " + outAt;
      FloatBuffer out = view(2, outAt);
      p.sqrt(x.duplicate(), out);
      assertEquals(N, out.position(), what);
      int wrong = -1;
      for (int i = 0; i < N && wrong < 0; i++) {
        if (Float.floatToRawIntBits(out.get(i)) != Float.floatToRawIntBits((float) Math.sqrt(x.get(i)))) {
          wrong = i;
        }
      }
      assertEquals(-1, wrong, what + ": first wrong square root");
      assertGuards(2, outAt, what + " sqrt");
      out = view(2, outAt);
      p.div(x.duplicate(), y.duplicate(), out);
      for (int i = 0; i < N && wrong < 0; i++) {
        if (Float.floatToRawIntBits(out.get(i)) != Float.floatToRawIntBits(x.get(i) / y.get(i))) {
          wrong = i;
        }
      }
      assertEquals(-1, wrong, what + ": first wrong quotient");
      assertGuards(2, outAt, what + " div");
    }
  }
}
