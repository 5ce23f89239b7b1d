package vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.FloatBuffer;
import java.nio.IntBuffer;
import java.util.Arrays;
import java.util.Random;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The Java engine against the native library, bit for bit (NaN payloads aside), for the
 * integer family, the profiles and the texture angles: random bit patterns, each
 * operation's interesting ranges and the special values, on whole lanes of the vector path
 * and, where both compute exactly, on its tail and on the scalar path. A change to an
 * algorithm on one side only fails here. The direct-buffer route of the Java engine is
 * checked against its own array route.
 */
class JavaEngineEqualityTest {
  static final Kernels NATIVE = new NativeKernels();
  static final Kernels JAVA = new JavaKernels();

  static final float[] SPECIAL = {0f, -0f, 1f, -1f, 0.5f, -0.5f, 2f, 3f, 1e-9f, 9.99999971718e-10f,
    Float.POSITIVE_INFINITY, Float.NEGATIVE_INFINITY, Float.NaN, Float.intBitsToFloat(0xffc00001),
    Float.MIN_VALUE, -Float.MIN_VALUE, Float.MIN_NORMAL, -Float.MIN_NORMAL, Float.MAX_VALUE,
    -Float.MAX_VALUE, Math.nextDown(1f), Math.nextUp(1f), 0x1p-126f * 0.75f, 7f, 1e30f};

  static final int N = 4099;  // whole quads and a tail of three

  /** Random bits, a special value, or a value from the operation's own range. */
  interface Range {
    float next(Random r);
  }

  static float[] floats(Random r, int n, Range range) {
    float[] a = new float[n];
    for (int i = 0; i < n; i++) {
      int pick = r.nextInt(8);
      a[i] = pick == 0 ? Float.intBitsToFloat(r.nextInt())
          : pick == 1 ? SPECIAL[r.nextInt(SPECIAL.length)] : range.next(r);
    }
    return a;
  }

  /** Equal floats: the same bits, or both NaN. */
  static void assertFloats(float[] want, float[] got, int from, int to, String what) {
    for (int i = from; i < to; i++) {
      boolean same = Float.floatToRawIntBits(want[i]) == Float.floatToRawIntBits(got[i])
          || (Float.isNaN(want[i]) && Float.isNaN(got[i]));
      if (!same) {
        throw new AssertionError(what + " at " + i + ": native " + want[i] + " ("
            + Integer.toHexString(Float.floatToRawIntBits(want[i])) + "), Java " + got[i] + " ("
            + Integer.toHexString(Float.floatToRawIntBits(got[i])) + ")");
      }
    }
  }

  static boolean[] paths() {
    return JNIAltivec.IsAltiVecAvailable() ? new boolean[] {true, false} : new boolean[] {false};
  }

  // ------------------------------------------------------------ the integer family

  interface IntRange {
    int next(Random r);
  }

  /** A float-and-int row: its op, its float range, its exponent range, and whether the scalar path is exact. */
  record Scaled(String name, int op, Range x, IntRange n, boolean exactScalar) {
    @Override
    public String toString() {
      return name;
    }
  }

  static Stream<Scaled> scaledRows() {
    int[] edges = {Integer.MIN_VALUE, Integer.MAX_VALUE, 0, 1, -1, 149, -149, 150, -150, 277, 320,
      -320, 321, -321, 64, -64, 65, -65, 63, 127, 128, -126};
    return Stream.of(
        new Scaled("scalb", FloatMathNatives.SCALB, r -> (float) ((r.nextDouble() - 0.5) * 1e6),
            r -> r.nextBoolean() ? edges[r.nextInt(edges.length)] : r.nextInt(801) - 400, true),
        // Bases near one (the chain's rounding boundaries), moderate bases, small and large exponents.
        new Scaled("ipow", FloatMathNatives.IPOW,
            r -> r.nextBoolean() ? 1f + (float) r.nextGaussian() * 0x1p-10f
                : (float) ((r.nextDouble() - 0.5) * 8),
            r -> r.nextInt(4) == 0 ? edges[r.nextInt(edges.length)]
                : r.nextInt(4) == 0 ? r.nextInt() : r.nextInt(141) - 70,
            false));
  }

  @ParameterizedTest
  @MethodSource("scaledRows")
  void scaledRowsEqualNative(Scaled row) {
    Random r = new Random(row.name().hashCode());
    for (int round = 0; round < 8; round++) {
      float[] x = floats(r, N, row.x());
      int[] n = new int[N];
      for (int i = 0; i < N; i++) {
        n[i] = row.n().next(r);
      }
      // The power's chain rounds to another float than pow here (found by search): only
      // the recheck near rounding boundaries gives pow's.
      float[] pinned = {0x1.9c577ap-1f, -0x1.9c577ap-1f};
      for (int i = 0; i < pinned.length; i++) {
        x[8 * i + round] = pinned[i];
        n[8 * i + round] = 60;
      }
      for (boolean vector : paths()) {
        float[] want = new float[N];
        float[] got = new float[N];
        assertEquals(0, NATIVE.scaled(vector, row.op(), x, 0, n, 0, want, 0, N));
        assertEquals(0, JAVA.scaled(vector, row.op(), x, 0, n, 0, got, 0, N));
        int compared = vector && !row.exactScalar() ? N & ~3 : N;
        if (vector || row.exactScalar()) {
          assertFloats(want, got, 0, compared, row + (vector ? " vector" : " scalar"));
        }
      }
    }
  }

  @Test
  void remquoEqualsNative() {
    Random r = new Random(11);
    for (int round = 0; round < 8; round++) {
      float[] x = floats(r, N, q -> (float) ((q.nextDouble() - 0.5) * Math.pow(2, q.nextInt(60) - 20)));
      float[] y = floats(r, N, q -> (float) ((q.nextDouble() - 0.5) * Math.pow(2, q.nextInt(40) - 20)));
      for (int i = 0; i < N; i += 5) {
        // quotients near halves and small integers: the rounding steps
        y[i] = x[i] / (r.nextInt(17) - 8 + (r.nextBoolean() ? 0.5f : 0f));
      }
      for (boolean vector : paths()) {
        float[] want = new float[N];
        float[] got = new float[N];
        int[] wq = new int[N];
        int[] gq = new int[N];
        assertEquals(0, NATIVE.remquo(vector, x, 0, y, 0, want, 0, wq, 0, N));
        assertEquals(0, JAVA.remquo(vector, x, 0, y, 0, got, 0, gq, 0, N));
        assertFloats(want, got, 0, N, "remquo " + vector);
        assertArrayEquals(wq, gq, "remquo quotients " + vector);
      }
    }
  }

  @Test
  void classifyAndSignbitEqualNative() {
    Random r = new Random(12);
    float[] x = floats(r, N, q -> Float.intBitsToFloat(q.nextInt() & 0x80ffffff));  // subnormals
    for (int op : new int[] {FloatMathNatives.CLASSIFY, FloatMathNatives.SIGNBIT}) {
      for (boolean vector : paths()) {
        int[] want = new int[N];
        int[] got = new int[N];
        assertEquals(0, NATIVE.toInt(vector, op, x, 0, want, 0, N));
        assertEquals(0, JAVA.toInt(vector, op, x, 0, got, 0, N));
        assertArrayEquals(want, got, "op " + op + " " + vector);
      }
    }
  }

  @Test
  void tableLookupEqualsNativeAndRefusesTheSameIndices() {
    Random r = new Random(13);
    long[] table = r.longs(N).toArray();
    int[] indices = new int[N];
    for (int k = 0; k < N; k++) {
      indices[k] = r.nextInt(2 * N) - 4 * (k / 4);
    }
    for (boolean vector : paths()) {
      int[] want = new int[N];
      int[] got = new int[N];
      assertEquals(0, NATIVE.tableLookup(vector, indices, 0, table, 0, want, 0, N));
      assertEquals(0, JAVA.tableLookup(vector, indices, 0, table, 0, got, 0, N));
      assertArrayEquals(want, got, "tableLookup " + vector);
      // One word past the table (at the last element): both deliver nothing.
      int[] bad = indices.clone();
      bad[N - 1] = 2 * N - 4 * ((N - 1) / 4);
      int[] untouched = new int[N];
      int[] javaOut = new int[N];
      assertEquals(NATIVE.tableLookup(vector, bad, 0, table, 0, untouched, 0, N),
          JAVA.tableLookup(vector, bad, 0, table, 0, javaOut, 0, N));
      assertArrayEquals(new int[N], javaOut, "nothing delivered");
    }
  }

  // ------------------------------------------------------------ profiles

  /** Peaks whose elements reach every branch: centre, wings, the subnormal band, far out. */
  static float[][] peaks(Random r, int count) {
    float[][] p = new float[count][];
    for (int i = 0; i < count; i++) {
      float eta = i % 5 == 0 ? 0f : i % 5 == 1 ? 1f : r.nextFloat();
      float hwhm = (float) Math.pow(10, r.nextDouble() * 4 - 3);
      p[i] = new float[] {(float) Math.pow(10, r.nextDouble() * 6 - 3), eta, hwhm,
        (float) (r.nextDouble() * 100)};
    }
    return p;
  }

  static float[] abscissae(Random r, int n) {
    float[] x = new float[n];
    for (int i = 0; i < n; i++) {
      x[i] = i % 97 == 0 ? SPECIAL[r.nextInt(SPECIAL.length)] : (float) (r.nextDouble() * 100);
    }
    Arrays.sort(x, 0, n / 2);  // half a sorted scan, half scattered
    return x;
  }

  @Test
  void singleProfileEqualsNative() {
    Random r = new Random(21);
    float[] x = abscissae(r, N);
    for (float[] p : peaks(r, 24)) {
      for (boolean vector : paths()) {
        for (int[] range : new int[][] {{0, N}, {3, N - 2}, {1, 6}}) {
          float[] want = NATIVE.pseudoVoigt(vector, x, range[0], range[1], p[0], p[1], p[2], p[3]);
          float[] got = JAVA.pseudoVoigt(vector, x, range[0], range[1], p[0], p[1], p[2], p[3]);
          // The vector path's whole quads; its tail and the scalar path take each
          // side's exp, which may round differently.
          int lanes = vector ? want.length & ~3 : 0;
          assertEquals(want.length, got.length);
          assertFloats(want, got, 0, lanes, "pseudoVoigt " + Arrays.toString(p));
        }
      }
    }
  }

  @Test
  void summedProfilesEqualNative() {
    Random r = new Random(22);
    int n = 2001;  // the shorter array ends inside a quad
    float[] x = abscissae(r, n + 3);
    float[][] p = peaks(r, 150);
    int[] lo = new int[p.length];
    int[] hi = new int[p.length];
    float[][] columns = new float[4][p.length];
    for (int i = 0; i < p.length; i++) {
      lo[i] = r.nextInt(n);
      hi[i] = i % 5 == 0 ? n : Math.min(n, lo[i] + r.nextInt(700));
      for (int c = 0; c < 4; c++) {
        columns[c][i] = p[i][c];
      }
    }
    lo[1] = 7;
    hi[1] = 3;  // a reversed range adds nothing
    if (JNIAltivec.IsAltiVecAvailable()) {
      float[] want = new float[n];
      float[] got = new float[n];
      assertEquals(0, NATIVE.pseudoVoigts(true, x, want, lo, hi, columns[0], columns[1], columns[2], columns[3]));
      assertEquals(0, JAVA.pseudoVoigts(true, x, got, lo, hi, columns[0], columns[1], columns[2], columns[3]));
      assertFloats(want, got, 0, n, "pseudoVoigts vector");
    }
    // Refusals leave f unchanged on both: a range past the end of the shorter array.
    hi[p.length - 1] = n + 1;
    float[] f = new float[n];
    assertEquals(1, JAVA.pseudoVoigts(true, x, f, lo, hi, columns[0], columns[1], columns[2], columns[3]));
    assertEquals(1, NATIVE.pseudoVoigts(true, x, f, lo, hi, columns[0], columns[1], columns[2], columns[3]));
    assertArrayEquals(new float[n], f);
  }

  // ------------------------------------------------------------ texture

  @Test
  void textureAnglesEqualNative() {
    Random r = new Random(31);
    float[][] sampleSets = {{0f, 0f, 0f}, {90f, 0f, 0f}, {0f, 90f, 0f}, {12.5f, -33f, 4f},
      {180f, 45f, -90f}};
    for (float[] sample : sampleSets) {
      for (float twoTheta : new float[] {0f, 38.2f, 90f, 179.9f}) {
        float[][] a = new float[4][N];
        for (int i = 0; i < N; i++) {
          for (int k = 0; k < 4; k++) {
            int pick = r.nextInt(10);
            a[k][i] = pick == 0 ? SPECIAL[r.nextInt(SPECIAL.length)]
                : pick == 1 ? (float) (Math.PI / 2 * r.nextInt(5))  // poles, zero components
                : pick == 2 ? 0f : (float) ((r.nextDouble() - 0.5) * 4 * Math.PI);
          }
        }
        for (boolean vector : paths()) {
          float[][] want = {a[0].clone(), a[1].clone()};
          float[][] got = {a[0].clone(), a[1].clone()};
          assertEquals(0, NATIVE.textureAngles(vector, want[0], want[1], a[2], a[3], sample, twoTheta));
          assertEquals(0, JAVA.textureAngles(vector, got[0], got[1], a[2], a[3], sample, twoTheta));
          int lanes = vector ? N & ~3 : 0;
          String what = "texture " + Arrays.toString(sample) + " 2theta=" + twoTheta;
          assertFloats(want[0], got[0], 0, lanes, what + " polar");
          assertFloats(want[1], got[1], 0, lanes, what + " azimuth");
        }
      }
    }
  }

  // ------------------------------------------------------------ direct buffers

  static FloatBuffer directFloats(float[] a, int byteOffset) {
    ByteBuffer b = ByteBuffer.allocateDirect(4 * a.length + 4).position(byteOffset).slice()
        .order(ByteOrder.nativeOrder());
    FloatBuffer f = b.asFloatBuffer();
    f.put(0, a);
    return f;
  }

  static IntBuffer directInts(int[] a) {
    IntBuffer b = ByteBuffer.allocateDirect(4 * a.length).order(ByteOrder.nativeOrder()).asIntBuffer();
    b.put(0, a);
    return b;
  }

  @Test
  void directBuffersGiveTheArrayBitsAcrossBlocks() {
    Random r = new Random(41);
    for (int n : new int[] {0, 3, JavaKernels.BLOCK - 1, JavaKernels.BLOCK + 5, 3 * JavaKernels.BLOCK + 2}) {
      float[] x = floats(r, n, q -> (float) q.nextGaussian() * 10);
      float[] y = floats(r, n, q -> (float) q.nextGaussian() * 3);
      int[] e = r.ints(n, -70, 70).toArray();
      for (boolean vector : paths()) {
        for (int at : new int[] {0, 1, 3}) {
          float[] want = new float[n];
          JAVA.scaled(vector, FloatMathNatives.IPOW, x, 0, e, 0, want, 0, n);
          FloatBuffer out = directFloats(new float[n], at);
          assertEquals(0, JAVA.scaledDirect(vector, FloatMathNatives.IPOW, directFloats(x, at), 0,
              directInts(e), 0, out, 0, n));
          float[] got = new float[n];
          out.get(0, got);
          assertFloats(want, got, 0, n, "ipow direct n=" + n + " at " + at);

          float[] rem = new float[n];
          int[] quo = new int[n];
          JAVA.remquo(vector, x, 0, y, 0, rem, 0, quo, 0, n);
          FloatBuffer remOut = directFloats(new float[n], at);
          IntBuffer quoOut = directInts(new int[n]);
          assertEquals(0, JAVA.remquoDirect(vector, directFloats(x, 0), 0, directFloats(y, at), 0,
              remOut, 0, quoOut, 0, n));
          int[] gotQ = new int[n];
          quoOut.get(0, gotQ);
          assertArrayEquals(quo, gotQ);
        }
      }
    }
  }

  @Test
  void directMemorySharedWithAnInputIsRefusedUnlessItIsTheSameElements() {
    int n = 2 * JavaKernels.BLOCK + 9;
    ByteBuffer bytes = ByteBuffer.allocateDirect(4 * n + 64).order(ByteOrder.nativeOrder());
    float[] x = new float[n];
    Arrays.fill(x, 5f);
    bytes.asFloatBuffer().put(0, x);
    FloatBuffer in = bytes.asFloatBuffer();
    int[] e = new int[n];
    // Shifted by whole elements either way, by a byte, by the whole window less one element.
    for (int[] shift : new int[][] {{0, 1}, {1, 0}, {0, JavaKernels.BLOCK / 2}, {JavaKernels.BLOCK / 2, 0}}) {
      FloatBuffer out = bytes.asFloatBuffer();
      int length = n - Math.max(shift[0], shift[1]);
      assertEquals(FloatMathNatives.OVERLAP, JAVA.scaledDirect(true, FloatMathNatives.SCALB, in,
          shift[0], directInts(e), 0, out, shift[1], length), Arrays.toString(shift));
    }
    FloatBuffer byteShifted = bytes.duplicate().position(1).slice().order(ByteOrder.nativeOrder()).asFloatBuffer();
    assertEquals(FloatMathNatives.OVERLAP,
        JAVA.scaledDirect(true, FloatMathNatives.SCALB, in, 0, directInts(e), 0, byteShifted, 0, n));
    FloatBuffer before = bytes.asFloatBuffer();
    float[] now = new float[n];
    before.get(0, now);
    assertArrayEquals(x, now, "the probes put everything back");
    // A duplicate over the very elements computes in place; apart buffers compute.
    assertEquals(0, JAVA.scaledDirect(true, FloatMathNatives.SCALB, in, 0, directInts(e), 0,
        in.duplicate(), 0, n));
    assertEquals(0, JAVA.scaledDirect(true, FloatMathNatives.SCALB, in, 0, directInts(e), 0,
        directFloats(new float[n], 0), 0, n));
    in.get(0, now);
    assertArrayEquals(x, now);
    // A call of one block reads its inputs before it stores: shifted windows are computed.
    int m = JavaKernels.BLOCK;
    float[] ramp = new float[m + 1];
    for (int i = 0; i <= m; i++) {
      ramp[i] = i;
    }
    in.put(0, ramp);
    int[] ones = new int[m];
    Arrays.fill(ones, 1);
    assertEquals(0, JAVA.scaledDirect(true, FloatMathNatives.SCALB, in, 0, directInts(ones), 0,
        bytes.asFloatBuffer(), 1, m));
    float[] got = new float[m];
    in.get(1, got);
    for (int i = 0; i < m; i++) {
      assertEquals(2f * i, got[i], "element " + i);
    }
  }
}
