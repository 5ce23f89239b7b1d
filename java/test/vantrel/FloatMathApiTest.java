package vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.lang.reflect.Array;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.Buffer;
import java.nio.BufferOverflowException;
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
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * FloatMath's contract beyond the bits of its kernels: every exception, named and
 * thrown before anything changes; the choice of the path; the static methods against
 * the path they use; the profiles and the texture transform against the raw layer.
 */
class FloatMathApiTest {

  // ------------------------------------------------------------------ exceptions

  /** A call that must throw, the argument its message names, and an array it must leave alone. */
  record Bad(String what, Class<? extends Throwable> type, String named, float[] watched,
      Executable call) {
    @Override
    public String toString() {
      return what;
    }
  }

  static float[] ramp(int n) {
    float[] a = new float[n];
    for (int i = 0; i < n; i++) {
      a[i] = 0.25f + i;
    }
    return a;
  }

  static Stream<Bad> badCalls() {
    float[] x6 = ramp(6);
    float[] out6 = ramp(6);
    float[] out4 = ramp(4);
    int[] i6 = new int[6];
    long[] l6 = new long[6];
    FloatMathPath p = FloatMath.path();
    FloatBuffer in = FloatBuffer.wrap(ramp(6));
    FloatBuffer in3 = FloatBuffer.wrap(ramp(3));
    float[] small = ramp(3);
    FloatBuffer outSmall = FloatBuffer.wrap(small);
    float[] roBacking = ramp(6);
    FloatBuffer readOnly = FloatBuffer.wrap(roBacking).asReadOnlyBuffer();
    float[] pattern = ramp(8);
    int[] tableIndices = {0, 1, 2, 100};
    long[] table4 = new long[4];
    int[] tableOut = new int[4];
    return Stream.of(
        new Bad("null input", NullPointerException.class, "x", out6, () -> p.sin(null, out6)),
        new Bad("null output", NullPointerException.class, "out", null, () -> p.sin(x6, null)),
        new Bad("null second operand", NullPointerException.class, "y", out6, () -> p.pow(x6, null, out6)),
        new Bad("null sign", NullPointerException.class, "sign", out6, () -> p.copySign(x6, null, out6)),
        new Bad("null exponents", NullPointerException.class, "scaleFactor", out6, () -> p.scalb(x6, null, out6)),
        new Bad("null quotients", NullPointerException.class, "quotients", out6, () -> p.remquo(x6, x6, out6, null)),
        new Bad("null table", NullPointerException.class, "table", null, () -> p.tableLookup(i6, null, i6)),
        new Bad("null slice", NullPointerException.class, "x", out6, () -> p.sqrt(null, 0, out6, 0, 1)),
        new Bad("null buffer", NullPointerException.class, "out", null, () -> p.sqrt(in, null)),
        new Bad("short output", IllegalArgumentException.class, "out", out4, () -> p.sqrt(x6, out4)),
        new Bad("long output", IllegalArgumentException.class, "out", out6, () -> p.sqrt(ramp(4), out6)),
        new Bad("operands of two lengths", IllegalArgumentException.class, "y", out6, () -> p.div(x6, ramp(5), out6)),
        new Bad("exponents of another length", IllegalArgumentException.class, "exponent", out6, () -> p.ipow(x6, new int[5], out6)),
        new Bad("quotients of another length", IllegalArgumentException.class, "quotients", out6, () -> p.remquo(x6, x6, out6, new int[7])),
        new Bad("codes of another length", IllegalArgumentException.class, "out", null, () -> p.classify(x6, new int[5])),
        new Bad("table of another length", IllegalArgumentException.class, "table", null, () -> p.tableLookup(i6, new long[5], i6)),
        new Bad("negative offset", IndexOutOfBoundsException.class, "x", out6, () -> p.exp(x6, -1, out6, 0, 2)),
        new Bad("window past the end", IndexOutOfBoundsException.class, "out", out6, () -> p.exp(x6, 0, out6, 3, 4)),
        new Bad("negative length", IndexOutOfBoundsException.class, "x", out6, () -> p.exp(x6, 0, out6, 0, -1)),
        new Bad("offset overflowing with the length", IndexOutOfBoundsException.class, "x", out6,
            () -> p.atan2(x6, 0, x6, Integer.MAX_VALUE, out6, 0, 2)),
        new Bad("shifted overlap of output and input", IllegalArgumentException.class, "out", out6,
            () -> p.sin(out6, 0, out6, 1, 4)),
        new Bad("shifted overlap of output and second operand", IllegalArgumentException.class, "out", out6,
            () -> p.div(x6, 0, out6, 2, out6, 1, 3)),
        new Bad("index outside the table", IndexOutOfBoundsException.class, "indices[3]", null,
            () -> p.tableLookup(tableIndices, table4, tableOut)),
        new Bad("negative index", IndexOutOfBoundsException.class, "indices[1]", null,
            () -> p.tableLookup(new int[] {0, -2, 0, 0}, table4, tableOut)),
        new Bad("buffers with different numbers remaining", IllegalArgumentException.class, "y", null,
            () -> p.fmod(in, in3, FloatBuffer.allocate(6))),
        new Bad("output buffer with too little room", BufferOverflowException.class, null, small,
            () -> p.sin(in, outSmall)),
        new Bad("read-only output buffer", ReadOnlyBufferException.class, null, roBacking,
            () -> p.sin(in, readOnly)),
        new Bad("hwhm zero", IllegalArgumentException.class, "hwhm", null,
            () -> p.pseudoVoigt(x6, 1, 0.5f, 0, 2)),
        new Bad("hwhm negative", IllegalArgumentException.class, "hwhm", null,
            () -> p.pseudoVoigt(x6, 1, 0.5f, -1, 2)),
        new Bad("hwhm infinite", IllegalArgumentException.class, "hwhm", null,
            () -> p.pseudoVoigt(x6, 1, 0.5f, Float.POSITIVE_INFINITY, 2)),
        new Bad("hwhm NaN", IllegalArgumentException.class, "hwhm", null,
            () -> p.pseudoVoigt(x6, 1, 0.5f, Float.NaN, 2)),
        new Bad("eta above 1", IllegalArgumentException.class, "eta", null,
            () -> p.pseudoVoigt(x6, 1, 1.5f, 1, 2)),
        new Bad("eta below 0", IllegalArgumentException.class, "eta", null,
            () -> p.pseudoVoigt(x6, 1, -0.1f, 1, 2)),
        new Bad("eta NaN", IllegalArgumentException.class, "eta", null,
            () -> p.pseudoVoigt(x6, 1, Float.NaN, 1, 2)),
        new Bad("profile window past the end", IndexOutOfBoundsException.class, "x", null,
            () -> p.pseudoVoigt(x6, 4, 3, 1, 0.5f, 1, 2)),
        new Bad("pattern of another length", IllegalArgumentException.class, "f", pattern,
            () -> p.addPseudoVoigts(ramp(7), pattern, new int[1], new int[1], new float[1],
                new float[1], new float[] {1}, new float[1])),
        new Bad("pattern that is the abscissae", IllegalArgumentException.class, "f", pattern,
            () -> p.addPseudoVoigts(pattern, pattern, new int[1], new int[1], new float[1],
                new float[1], new float[] {1}, new float[1])),
        new Bad("per-peak arrays of two lengths", IllegalArgumentException.class, "intensity", pattern,
            () -> p.addPseudoVoigts(ramp(8), pattern, new int[2], new int[2], new float[1],
                new float[2], new float[] {1, 1}, new float[2])),
        new Bad("reversed peak range", IllegalArgumentException.class, "fromIndex[1]", pattern,
            () -> p.addPseudoVoigts(ramp(8), pattern, new int[] {0, 5}, new int[] {8, 4},
                new float[] {1, 1}, new float[2], new float[] {1, 1}, new float[2])),
        new Bad("peak range past the pattern", IllegalArgumentException.class, "toIndex[0]", pattern,
            () -> p.addPseudoVoigts(ramp(8), pattern, new int[] {2}, new int[] {9}, new float[] {1},
                new float[1], new float[] {1}, new float[1])),
        new Bad("peak range below 0", IllegalArgumentException.class, "fromIndex[0]", pattern,
            () -> p.addPseudoVoigts(ramp(8), pattern, new int[] {-1}, new int[] {3}, new float[] {1},
                new float[1], new float[] {1}, new float[1])),
        new Bad("peak width zero", IllegalArgumentException.class, "hwhm[1]", pattern,
            () -> p.addPseudoVoigts(ramp(8), pattern, new int[2], new int[2], new float[2],
                new float[2], new float[] {1, 0}, new float[2])),
        new Bad("peak fraction above 1", IllegalArgumentException.class, "eta[0]", pattern,
            () -> p.addPseudoVoigts(ramp(8), pattern, new int[1], new int[1], new float[1],
                new float[] {2}, new float[] {1}, new float[1])),
        new Bad("two sample angles", IllegalArgumentException.class, "sampleAngles", out6,
            () -> p.textureAngles(out6, ramp(6), ramp(6), ramp(6), new float[2], 30)),
        new Bad("four sample angles", IllegalArgumentException.class, "sampleAngles", out6,
            () -> p.textureAngles(out6, ramp(6), ramp(6), ramp(6), new float[4], 30)),
        new Bad("chi of another length", IllegalArgumentException.class, "chi", out6,
            () -> p.textureAngles(out6, ramp(5), ramp(6), ramp(6), new float[3], 30)),
        new Bad("eta of another length", IllegalArgumentException.class, "eta", out6,
            () -> p.textureAngles(out6, ramp(6), ramp(6), ramp(7), new float[3], 30)),
        new Bad("chi that is omega", IllegalArgumentException.class, "chi", out6,
            () -> p.textureAngles(out6, out6, ramp(6), ramp(6), new float[3], 30)),
        new Bad("null sample angles", NullPointerException.class, "sampleAngles", out6,
            () -> p.textureAngles(out6, ramp(6), ramp(6), ramp(6), null, 30)));
  }

  @ParameterizedTest
  @MethodSource("badCalls")
  void badArgumentsThrowBeforeAnythingChanges(Bad bad) {
    float[] before = bad.watched() == null ? null : bad.watched().clone();
    Throwable t = assertThrows(bad.type(), bad.call());
    if (bad.named() != null) {
      assertNotNull(t.getMessage(), bad.what());
      assertTrue(t.getMessage().startsWith(bad.named()) || t.getMessage().contains(" " + bad.named()),
          bad.what() + ": \"" + t.getMessage() + "\" should name " + bad.named());
    }
    if (before != null) {
      assertArrayEquals(before, bad.watched(), bad.what() + ": changed");
    }
  }

  @Test
  void badBufferArgumentsLeaveThePositions() {
    FloatBuffer x = FloatBuffer.wrap(ramp(8)).position(2);
    FloatBuffer y = FloatBuffer.wrap(ramp(8)).position(3);
    FloatBuffer out = FloatBuffer.allocate(8).position(1);
    assertThrows(IllegalArgumentException.class, () -> FloatMath.pow(x, y, out));
    assertEquals(2, x.position());
    assertEquals(3, y.position());
    assertEquals(1, out.position());
  }

  @Test
  void directBuffersOverThemselvesGiveTheResultsOfTheInputsAsTheyWere() {
    ByteBuffer bytes = ByteBuffer.allocateDirect(64).order(ByteOrder.nativeOrder());
    FloatBuffer all = bytes.asFloatBuffer();
    float[] before = new float[16];
    for (int i = 0; i < 16; i++) {
      before[i] = (i + 1) * (i + 1);
    }
    FloatBuffer shifted = bytes.position(4).slice().order(ByteOrder.nativeOrder()).asFloatBuffer();
    for (FloatMathPath p : paths()) {
      all.put(0, before);
      FloatBuffer in = all.duplicate().limit(12);
      FloatBuffer out = shifted.duplicate();
      p.sqrt(in, out);  // out[k] is in[k + 1]: a shifted overlap
      assertEquals(12, in.position());
      assertEquals(12, out.position());
      assertEquals(1f, all.get(0));
      for (int k = 0; k < 12; k++) {
        assertEquals(k + 1, all.get(k + 1), p + " at " + k);
      }
      assertEquals(before[13], all.get(13));
      // The same elements: in place.
      all.put(0, before);
      FloatBuffer same = all.duplicate();
      p.sqrt(all.duplicate(), same);
      assertEquals(16, same.position());
      assertEquals(16f, all.get(15));
    }
  }

  /** The special powers where FloatMath follows IEEE 754 and Math.pow does not. */
  @Test
  void powOfOneAndMinusOneFollowsIeeeWhereMathPowGivesNaN() {
    float inf = Float.POSITIVE_INFINITY;
    float[] x = {1, 1, 1, 1, -1, -1, 1};
    float[] y = {Float.NaN, inf, -inf, -Float.NaN, inf, -inf, Float.intBitsToFloat(0x7f800001)};
    for (int i = 0; i < x.length; i++) {
      assertTrue(Double.isNaN(Math.pow(x[i], y[i])), "Math.pow at " + i);
    }
    float[] ones = new float[x.length];
    Arrays.fill(ones, 1f);
    for (FloatMathPath p : paths()) {
      float[] out = new float[x.length];
      p.pow(x, y, out);
      assertArrayEquals(ones, out, p.toString());
    }
  }

  // ---------------------------------------------------------------------- paths

  static List<FloatMathPath> paths() {
    List<FloatMathPath> paths = new ArrayList<>(List.of(FloatMath.scalar()));
    if (JNIAltivec.IsAltiVecAvailable()) {
      paths.add(FloatMath.vector());
    }
    return paths;
  }

  @Test
  void thePathIsChosenOnceFromTheVectorUnitOrTheProperty() {
    boolean available = JNIAltivec.IsAltiVecAvailable();
    FloatMathPath auto = available ? FloatMath.vector() : FloatMath.scalar();
    if (System.getProperty(FloatMath.PATH_PROPERTY) == null) {
      assertSame(auto, FloatMath.path());
    }
    if (available) {
      assertTrue(FloatMath.vector().isVector());
      assertEquals("vector", FloatMath.vector().toString());
    } else {
      assertThrows(UnsupportedOperationException.class, FloatMath::vector);
    }
    assertEquals("scalar", FloatMath.scalar().toString());
    assertTrue(!FloatMath.scalar().isVector());
    // The rule itself, for a machine with and without a vector unit.
    for (boolean unit : new boolean[] {true, false}) {
      FloatMathPath expected = unit ? FloatMathPath.VECTOR : FloatMathPath.SCALAR;
      assertSame(expected, FloatMath.chosenPath(null, unit));
      assertSame(expected, FloatMath.chosenPath("auto", unit));
      assertSame(expected, FloatMath.chosenPath(" ", unit));
      assertSame(FloatMathPath.SCALAR, FloatMath.chosenPath("scalar", unit));
      assertSame(FloatMathPath.SCALAR, FloatMath.chosenPath(" Scalar ", unit));
      assertSame(expected, FloatMath.chosenPath("AUTO", unit));
      for (String bad : new String[] {"fast", "bogus", "vectors", "scalar,vector"}) {
        IllegalStateException e = assertThrows(IllegalStateException.class,
            () -> FloatMath.chosenPath(bad, unit));
        assertTrue(e.getMessage().startsWith("-D" + FloatMath.PATH_PROPERTY + "=" + bad + " ")
            && e.getMessage().contains("vector, scalar or auto"), e.getMessage());
      }
    }
    assertSame(FloatMathPath.VECTOR, FloatMath.chosenPath("vector", true));
    assertSame(FloatMathPath.VECTOR, FloatMath.chosenPath("VECTOR", true));
    IllegalStateException none = assertThrows(IllegalStateException.class,
        () -> FloatMath.chosenPath("vector", false));
    assertTrue(none.getMessage().contains("no vector unit"), none.getMessage());
  }

  /**
   * Every public static method of FloatMath does what the method of the same signature
   * does on FloatMath.path(): the same outputs, bit for bit, from the same arguments.
   */
  @Test
  void everyStaticMethodIsThePathsMethod() throws Exception {
    int compared = 0;
    for (Method m : FloatMath.class.getDeclaredMethods()) {
      if (!Modifier.isPublic(m.getModifiers()) || m.getParameterCount() == 0) {
        continue;
      }
      Method onPath = FloatMathPath.class.getMethod(m.getName(), m.getParameterTypes());
      Object[] a = arguments(m);
      Object[] b = deepCopy(a);
      Object ra = invoke(m, null, a);
      Object rb = invoke(onPath, FloatMath.path(), b);
      for (int i = 0; i < a.length; i++) {
        assertEquals(Arrays.deepToString(new Object[] {contents(a[i])}),
            Arrays.deepToString(new Object[] {contents(b[i])}), m + ": argument " + i);
      }
      assertEquals(Arrays.deepToString(new Object[] {ra}), Arrays.deepToString(new Object[] {rb}), m.toString());
      compared++;
    }
    // Three forms of each operation (whole arrays, windows, buffers): the unary and
    // binary ones of the list and the six with int operands or results; and four others.
    int operations = OperationList.UNARY.size() + OperationList.BINARY.size() + 6;
    assertEquals(operations * 3 + 4, compared);
  }

  static Object invoke(Method m, Object target, Object[] args) throws Exception {
    try {
      return m.invoke(target, args);
    } catch (InvocationTargetException e) {
      throw new AssertionError(m + " threw", e.getCause());
    }
  }

  // Arguments that every method accepts: nine elements per array (three angles where
  // the texture transform wants them), offsets 1 and length 6 for slices, zero word
  // indices, profile parameters inside their ranges.
  static Object[] arguments(Method m) {
    Class<?>[] types = m.getParameterTypes();
    Object[] args = new Object[types.length];
    Random r = new Random(m.toString().hashCode());
    boolean peaks = m.getName().contains("Voigt") || m.getName().equals("textureAngles");
    int ints = 0;
    for (int i = 0; i < types.length; i++) {
      Class<?> t = types[i];
      int n = m.getName().equals("textureAngles") && i == 4 ? 3 : 9;
      if (t == float[].class) {
        float[] f = new float[n];
        for (int k = 0; k < n; k++) {
          f[k] = peaks ? 0.25f + 0.05f * k : (float) r.nextGaussian() * 3;
        }
        args[i] = f;
      } else if (t == int[].class) {
        args[i] = new int[n];
      } else if (t == long[].class) {
        args[i] = r.longs(n).toArray();
      } else if (t == int.class) {
        boolean length = i == types.length - 1 || m.getName().equals("pseudoVoigt") && i == 2;
        args[i] = length ? 6 : 1 + (ints++ % 2);
      } else if (t == float.class) {
        args[i] = 0.5f;
      } else if (t == FloatBuffer.class) {
        args[i] = FloatBuffer.wrap((float[]) arguments1(float[].class, r));
      } else if (t == IntBuffer.class) {
        args[i] = IntBuffer.allocate(9);
      } else if (t == LongBuffer.class) {
        args[i] = LongBuffer.wrap(r.longs(9).toArray());
      } else {
        throw new AssertionError(m + ": " + t);
      }
    }
    return args;
  }

  static Object arguments1(Class<?> type, Random r) {
    float[] f = new float[9];
    for (int k = 0; k < 9; k++) {
      f[k] = (float) r.nextGaussian() * 3;
    }
    return f;
  }

  static Object[] deepCopy(Object[] a) {
    Object[] b = a.clone();
    for (int i = 0; i < a.length; i++) {
      if (a[i] != null && a[i].getClass().isArray()) {
        b[i] = cloneArray(a[i]);
      } else if (a[i] instanceof FloatBuffer f) {
        b[i] = FloatBuffer.wrap(f.array().clone());
      } else if (a[i] instanceof IntBuffer x) {
        b[i] = IntBuffer.wrap(x.array().clone());
      } else if (a[i] instanceof LongBuffer l) {
        b[i] = LongBuffer.wrap(l.array().clone());
      }
    }
    return b;
  }

  static Object cloneArray(Object a) {
    int n = Array.getLength(a);
    Object c = Array.newInstance(a.getClass().getComponentType(), n);
    System.arraycopy(a, 0, c, 0, n);
    return c;
  }

  static Object contents(Object a) {
    return a instanceof Buffer b ? b.position() + ":" + Arrays.deepToString(new Object[] {b.array()}) : a;
  }

  // ------------------------------------------------------- profiles and texture

  @Test
  void profilesAndTextureGiveTheRawResults() {
    Random r = new Random(3);
    float[] x = new float[203];
    for (int i = 0; i < x.length; i++) {
      x[i] = 20 + 0.05f * i;
    }
    for (FloatMathPath p : paths()) {
      boolean v = p.isVector();
      float[] whole = p.pseudoVoigt(x, 2, 0.4f, 0.3f, 25);
      float[] raw = v ? JNIAltivec.vpseudovoigt(x, 0, x.length, 2, 0.4f, 0.3f, 25)
          : JNIAltivec.spseudovoigt(x, 0, x.length, 2, 0.4f, 0.3f, 25);
      assertArrayEquals(raw, whole, p + " pseudoVoigt");
      float[] window = p.pseudoVoigt(x, 7, 101, 2, 1, 0.3f, 25);
      float[] rawWindow = v ? JNIAltivec.vpseudovoigt(x, 7, 108, 2, 1, 0.3f, 25)
          : JNIAltivec.spseudovoigt(x, 7, 108, 2, 1, 0.3f, 25);
      assertArrayEquals(rawWindow, window, p + " pseudoVoigt window");
      assertEquals(0, p.pseudoVoigt(x, 5, 0, 1, 0, 1, 0).length);

      int[] from = {0, 17, 101, 150, 203};
      int[] to = {40, 60, 101, 203, 203};
      float[] intensity = {1, 2, 3, 0.5f, 1};
      float[] eta = {0, 0.5f, 1, 0.25f, 0.5f};
      float[] hwhm = {0.1f, 0.2f, 0.3f, 0.05f, 1};
      float[] position = {21, 22.5f, 25, 28, 30};
      float[] f = new float[x.length];
      Arrays.fill(f, 0.125f);
      float[] fRaw = f.clone();
      p.addPseudoVoigts(x, f, from, to, intensity, eta, hwhm, position);
      assertEquals(0, v ? JNIAltivec.vpseudovoigts(x, fRaw, from, to, intensity, eta, hwhm, position)
          : JNIAltivec.spseudovoigts(x, fRaw, from, to, intensity, eta, hwhm, position));
      assertArrayEquals(fRaw, f, p + " addPseudoVoigts");

      int n = 37;
      float[][] angles = new float[4][n];
      for (float[] a : angles) {
        for (int i = 0; i < n; i++) {
          a[i] = (float) (r.nextDouble() * 2 * Math.PI - Math.PI);
        }
      }
      float[] sample = {5, 10, 15};
      float[][] mine = {angles[0].clone(), angles[1].clone()};
      float[][] theirs = {angles[0].clone(), angles[1].clone()};
      p.textureAngles(mine[0], mine[1], angles[2], angles[3], sample, 40);
      assertEquals(0, v
          ? JNIAltivec.vComputeTextureAngles(theirs[0], theirs[1], angles[2], angles[3], sample, 40)
          : JNIAltivec.sComputeTextureAngles(theirs[0], theirs[1], angles[2], angles[3], sample, 40));
      assertArrayEquals(theirs[0], mine[0], p + " polar angles");
      assertArrayEquals(theirs[1], mine[1], p + " azimuths");
      for (int i = 0; i < n; i++) {
        assertTrue(mine[0][i] >= 0 && mine[0][i] <= 90, "polar angle " + mine[0][i]);
        assertTrue(mine[1][i] >= 0 && mine[1][i] <= 360, "azimuth " + mine[1][i]);
      }
    }
  }
}
