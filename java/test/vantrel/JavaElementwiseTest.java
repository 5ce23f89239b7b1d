package vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.fail;

import com.sun.management.HotSpotDiagnosticMXBean;
import java.lang.management.ManagementFactory;
import java.util.ArrayList;
import java.util.List;
import java.util.Random;
import java.util.stream.IntStream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The Java engine's element-wise kernels against the native library. On the vector path
 * every element of the whole quads has the native lanes' bits (NaN payloads aside), over
 * one input set per function: every 4099th float, random bit patterns, the function's own
 * ranges and the floats next to its edges, and the special values; for the binary kernels
 * a grid of all pairs of a value list, random pairs and the function's own ranges. The
 * exact kernels agree in the tail and on the scalar path too; the others compute the tail
 * as the scalar path does.
 *
 * <p>Where this JVM's {@code Math.fma} is not the processor's instruction (an x86-64 without
 * FMA, such as the emulated baseline CPU), the JDK computes every fused multiply-add through
 * BigDecimal, some thousand times slower: there the input sets keep their special values,
 * edges and a few dozen samples. Under an emulator the sets leave out the sweep of every
 * 4099th float.
 */
class JavaElementwiseTest {

  static final boolean HARDWARE_FMA = hardwareFma();

  static boolean hardwareFma() {
    final HotSpotDiagnosticMXBean vm = ManagementFactory.getPlatformMXBean(HotSpotDiagnosticMXBean.class);
    try {
      return vm == null || !"false".equals(vm.getVMOption("UseFMA").getValue());
    } catch (IllegalArgumentException notThisVm) {
      return true;
    }
  }

  /**
   * Whether the input sets hold every 4099th float: natively, with fused multiply-adds in
   * hardware (an emulator, whose JVM takes about fifteen times as long, runs the rest).
   */
  static final boolean SWEEP = HARDWARE_FMA && !ChildJvm.emulated();

  /** Random samples: many where fused multiply-adds are cheap, a few where they are not. */
  static int samples(int many) {
    return HARDWARE_FMA ? many : Math.max(8, many >> 10);
  }

  static final float INF = Float.POSITIVE_INFINITY;

  /** Values every function meets: zeros, infinities, NaNs, the extremes, small integers. */
  static final float[] SPECIAL = {
    0f, -0f, INF, -INF, Float.NaN, Float.intBitsToFloat(0xffc00001), Float.intBitsToFloat(0x7f800001),
    Float.MIN_VALUE, -Float.MIN_VALUE, Float.MIN_NORMAL, -Float.MIN_NORMAL, Float.MAX_VALUE,
    -Float.MAX_VALUE, 1, -1, 0.5f, -0.5f, 2, -2, 3, -3, 0x1p-126f * 0.75f, 0x1p24f, -0x1p24f,
    0x1p23f + 1, 0.25f, 10, -10, 100, -100,
  };

  /** A function's own ranges (lo, hi pairs sampled uniformly) and edges (with neighbours). */
  record Inputs(float[] ranges, float[] edges) {}

  static Inputs unaryInputs(int op) {
    final float pi = (float) Math.PI;
    switch (op) {
      case FloatMathNatives.SQRT:
      case FloatMathNatives.RSQRT:
        return new Inputs(new float[] {1, 4, 0, 1e-30f, 1e30f, Float.MAX_VALUE},
            new float[] {1, 4, Float.MIN_NORMAL});
      case FloatMathNatives.EXP:
        return new Inputs(new float[] {-104, 89, -1, 1, -0x1p-20f, 0x1p-20f},
            new float[] {-104, 89, 88.72f, -87.33f, -103.97f, 0});
      case FloatMathNatives.EXPM1:
        return new Inputs(new float[] {-40, 89, -0.4f, 0.4f, -1e-6f, 1e-6f},
            new float[] {-40, 89, 88.72f, -17.33f, 0.35f, -0.35f});
      case FloatMathNatives.LOG:
        return new Inputs(new float[] {0.5f, 2, 0, 1e-30f, 1, 0x1p65f},
            new float[] {1, 0x1p-63f, 0x1p65f, 0x1p-126f, 0.7071068f});
      case FloatMathNatives.LOG1P:
        return new Inputs(new float[] {-1, 1, -1e-6f, 1e-6f, 1, 1e30f},
            new float[] {-1, 0, 0x1p-24f, -0x1p-24f, 0x1p65f, 0x1p126f, 0x1p24f});
      case FloatMathNatives.LOGB:
      case FloatMathNatives.ABS:
        return new Inputs(new float[] {-0x1p-126f, 0x1p-126f, -1e30f, 1e30f},
            new float[] {Float.MIN_NORMAL, 1, 0x1p-149f});
      case FloatMathNatives.SIN:
      case FloatMathNatives.COS:
      case FloatMathNatives.TAN:
        return new Inputs(new float[] {-10, 10, -1e5f, 1e5f, 0x1p17f, 0x1p19f, -1e38f, 1e38f},
            new float[] {0x1p18f, -0x1p18f, pi / 4, pi / 2, pi, 3 * pi / 2, 0x1p16f, 0x1p22f,
              201.06194f, 0x1p95f});
      case FloatMathNatives.ASIN:
      case FloatMathNatives.ACOS:
        return new Inputs(new float[] {-1, 1, -0.5f, 0.5f, -1e-4f, 1e-4f},
            new float[] {0.5f, -0.5f, 1, -1});
      case FloatMathNatives.ATAN:
        return new Inputs(new float[] {-4, 4, -1e-3f, 1e-3f, 1e6f, 1e30f},
            new float[] {0.5f, -0.5f, 2, -2, 1, 0x1p64f, 0x1p-75f});
      case FloatMathNatives.SINH:
      case FloatMathNatives.COSH:
        return new Inputs(new float[] {-90, 90, -0.4f, 0.4f, 89, 90},
            new float[] {89.41599f, -89.41599f, 0.3466f, 90});
      case FloatMathNatives.TANH:
        return new Inputs(new float[] {-10, 10, -0.01f, 0.01f}, new float[] {9.01f, 10, 0.1733f});
      case FloatMathNatives.ASINH:
        return new Inputs(new float[] {-10, 10, -1e-3f, 1e-3f, 1e30f, 1e38f}, new float[] {1});
      case FloatMathNatives.ACOSH:
        return new Inputs(new float[] {1, 2, 1, 10, 0x1p26f, 1e38f}, new float[] {1, 0x1p26f});
      case FloatMathNatives.ATANH:
        return new Inputs(new float[] {-1, 1, -1e-3f, 1e-3f, 0.99f, 1}, new float[] {1, -1, 0.5f});
      default:
        throw new IllegalArgumentException("no inputs for unary op " + op);
    }
  }

  static Inputs binaryInputs(int op) {
    switch (op) {
      case FloatMathNatives.POW:
        return new Inputs(new float[] {0.5f, 2, -50, 50, -4, 4, -30, 30, 1e-30f, 1e30f, -1, 1},
            new float[] {1, -1, 0.5f, 2, 3});
      case FloatMathNatives.ATAN2:
        return new Inputs(new float[] {-2, 2, -2, 2, -1e-38f, 1e-38f, -1e38f, 1e38f},
            new float[] {1, 0.5f, 2});
      case FloatMathNatives.FMOD:
      case FloatMathNatives.REMAINDER:
        return new Inputs(new float[] {-1e30f, 1e30f, -1e-30f, 1e-30f, -100, 100, -3, 3},
            new float[] {1, 0.5f, 1.5f, 3});
      default:
        return new Inputs(new float[] {-4, 4, -4, 4}, new float[] {1, 0, 0x1p-126f});
    }
  }

  /** Every 4099th float bit pattern. */
  static float[] strided() {
    final int count = (int) ((1L << 32) / 4099) + 1;
    final float[] out = new float[count];
    for (int i = 0; i < count; i++) {
      out[i] = Float.intBitsToFloat((int) (i * 4099L));
    }
    return out;
  }

  static void addUniform(List<Float> to, Random random, float[] ranges, int count) {
    for (int r = 0; r + 1 < ranges.length; r += 2) {
      final double lo = ranges[r];
      final double hi = ranges[r + 1];
      for (int i = 0; i < count; i++) {
        to.add((float) (lo + (hi - lo) * random.nextDouble()));
      }
    }
  }

  static void addNeighbours(List<Float> to, float[] edges) {
    for (float edge : edges) {
      for (float sign : new float[] {1, -1}) {
        float up = sign * edge;
        float down = up;
        to.add(up);
        for (int k = 0; k < 6; k++) {
          up = Math.nextUp(up);
          down = Math.nextDown(down);
          to.add(up);
          to.add(down);
        }
      }
    }
  }

  /** The input set of a unary op, padded with zeros to whole quads. */
  static float[] unaryInputSet(int op) {
    final Random random = new Random(0x5eed + op);
    final List<Float> values = new ArrayList<>();
    for (float s : SPECIAL) values.add(s);
    for (int i = 0; i < samples(1 << 16); i++) values.add(Float.intBitsToFloat(random.nextInt()));
    final Inputs inputs = unaryInputs(op);
    addUniform(values, random, inputs.ranges(), samples(1 << 14));
    addNeighbours(values, inputs.edges());
    final float[] stride = SWEEP ? strided() : new float[0];
    final float[] out = new float[(values.size() + stride.length + 3) & ~3];
    for (int i = 0; i < values.size(); i++) out[i] = values.get(i);
    System.arraycopy(stride, 0, out, values.size(), stride.length);
    return out;
  }

  /** The pairs of a binary op, x and y, padded with zeros to whole quads. */
  static float[][] binaryInputSet(int op) {
    final Random random = new Random(0xb1ad + op);
    final List<Float> grid = new ArrayList<>();
    for (float s : SPECIAL) grid.add(s);
    final Inputs inputs = binaryInputs(op);
    if (HARDWARE_FMA) {
      for (int i = 0; i < 200; i++) grid.add(Float.intBitsToFloat(random.nextInt()));
      addUniform(grid, random, inputs.ranges(), 40);
      addNeighbours(grid, inputs.edges());
    }
    final List<float[]> pairs = new ArrayList<>();
    for (float a : grid) {
      for (float b : grid) pairs.add(new float[] {a, b});
    }
    for (int i = 0; i < samples(1 << 16); i++) {
      pairs.add(new float[] {Float.intBitsToFloat(random.nextInt()), Float.intBitsToFloat(random.nextInt())});
    }
    // Operands of one range each, drawn from the op's own ranges in turn.
    final float[] r = inputs.ranges();
    for (int k = 0; k + 3 < r.length; k += 4) {
      for (int i = 0; i < samples(1 << 14); i++) {
        pairs.add(new float[] {
          (float) (r[k] + (r[k + 1] - r[k]) * random.nextDouble()),
          (float) (r[k + 2] + (r[k + 3] - r[k + 2]) * random.nextDouble())});
      }
    }
    if (op == FloatMathNatives.POW) {
      // negative bases with integer exponents, odd and even
      for (int i = 0; i < samples(1 << 12); i++) {
        pairs.add(new float[] {(float) (-4 * random.nextDouble()), random.nextInt(61) - 30});
      }
    }
    final int n = (pairs.size() + 3) & ~3;
    final float[][] xy = new float[2][n];
    for (int i = 0; i < pairs.size(); i++) {
      xy[0][i] = pairs.get(i)[0];
      xy[1][i] = pairs.get(i)[1];
    }
    return xy;
  }

  /** Fails on the first elements whose bits differ, unless both are NaN. */
  static void assertSameBits(String what, float[] expected, float[] actual, float[]... inputs) {
    int shown = 0;
    int differing = 0;
    final StringBuilder message = new StringBuilder();
    for (int i = 0; i < expected.length; i++) {
      final boolean same = Float.floatToRawIntBits(expected[i]) == Float.floatToRawIntBits(actual[i])
          || (Float.isNaN(expected[i]) && Float.isNaN(actual[i]));
      if (same) continue;
      differing++;
      if (shown++ < 8) {
        message.append(String.format("%n  [%d]", i));
        for (float[] in : inputs) message.append(String.format(" %s (%08x)", in[i], Float.floatToRawIntBits(in[i])));
        message.append(String.format(": native %s (%08x), java %s (%08x)", expected[i],
            Float.floatToRawIntBits(expected[i]), actual[i], Float.floatToRawIntBits(actual[i])));
      }
    }
    if (differing != 0) {
      fail(what + ": " + differing + " of " + expected.length + " elements differ:" + message);
    }
  }

  static IntStream unaryOps() {
    return IntStream.range(0, FloatMathNatives.UNARY_KERNELS);
  }

  static IntStream binaryOps() {
    return IntStream.range(0, FloatMathNatives.BINARY_KERNELS);
  }

  @ParameterizedTest(name = "unary op {0}")
  @MethodSource("unaryOps")
  void unaryVectorPathHasTheNativeBits(int op) {
    final float[] x = unaryInputSet(op);
    final float[] expected = new float[x.length];
    final float[] actual = new float[x.length];
    assertEquals(FloatMathNatives.DONE, FloatMathNatives.vunary(op, x, 0, expected, 0, x.length));
    assertEquals(FloatMathNatives.DONE, JavaElementwise.unary(true, op, x, 0, actual, 0, x.length));
    assertSameBits("unary op " + op, expected, actual, x);
  }

  @ParameterizedTest(name = "binary op {0}")
  @MethodSource("binaryOps")
  void binaryVectorPathHasTheNativeBits(int op) {
    final float[][] xy = binaryInputSet(op);
    final int n = xy[0].length;
    final float[] expected = new float[n];
    final float[] actual = new float[n];
    assertEquals(FloatMathNatives.DONE,
        FloatMathNatives.vbinary(op, xy[0], 0, xy[1], 0, expected, 0, n));
    assertEquals(FloatMathNatives.DONE,
        JavaElementwise.binary(true, op, xy[0], 0, xy[1], 0, actual, 0, n));
    assertSameBits("binary op " + op, expected, actual, xy[0], xy[1]);
  }

  /** The kernels whose per-element computation is exact: the same bits in every element. */
  static final int[] EXACT_UNARY = {
    FloatMathNatives.SQRT, FloatMathNatives.RSQRT, FloatMathNatives.LOGB, FloatMathNatives.ABS
  };
  static final int[] EXACT_BINARY = {
    FloatMathNatives.DIV, FloatMathNatives.COPYSIGN, FloatMathNatives.NEXTAFTER,
    FloatMathNatives.FMOD, FloatMathNatives.REMAINDER
  };

  /** Calls of 0 to 7 elements past the input set's first quads, so each has a tail. */
  static final int[] TAIL_LENGTHS = {0, 1, 2, 3, 5, 6, 7, 4099};

  @Test
  void exactKernelsAgreeWithTheNativeLibraryInEveryElementOnBothPaths() {
    for (int op : EXACT_UNARY) {
      final float[] x = unaryInputSet(op);
      for (boolean vector : new boolean[] {true, false}) {
        for (int length : TAIL_LENGTHS) {
          length = Math.min(length, x.length - 1);
          final float[] expected = new float[length];
          final float[] actual = new float[length];
          final int status = vector
              ? FloatMathNatives.vunary(op, x, 1, expected, 0, length)
              : FloatMathNatives.sunary(op, x, 1, expected, 0, length);
          assertEquals(FloatMathNatives.DONE, status);
          assertEquals(FloatMathNatives.DONE, JavaElementwise.unary(vector, op, x, 1, actual, 0, length));
          assertSameBits("unary op " + op + (vector ? " vector" : " scalar") + " n=" + length,
              expected, actual);
        }
      }
    }
    for (int op : EXACT_BINARY) {
      final float[][] xy = binaryInputSet(op);
      for (boolean vector : new boolean[] {true, false}) {
        for (int length : new int[] {3, 7, xy[0].length - 1}) {
          final float[] expected = new float[length];
          final float[] actual = new float[length];
          final int status = vector
              ? FloatMathNatives.vbinary(op, xy[0], 1, xy[1], 0, expected, 0, length)
              : FloatMathNatives.sbinary(op, xy[0], 1, xy[1], 0, expected, 0, length);
          assertEquals(FloatMathNatives.DONE, status);
          assertEquals(FloatMathNatives.DONE,
              JavaElementwise.binary(vector, op, xy[0], 1, xy[1], 0, actual, 0, length));
          assertSameBits("binary op " + op + (vector ? " vector" : " scalar") + " n=" + length,
              expected, actual);
        }
      }
    }
  }

  /** Whether two floats are the same bits, or both NaN. */
  static boolean same(float a, float b) {
    return Float.floatToRawIntBits(a) == Float.floatToRawIntBits(b) || (Float.isNaN(a) && Float.isNaN(b));
  }

  /** Candidates for an input whose lane and scalar results differ: the op's ranges. */
  static float[][] probes(boolean unary, int code) {
    final Random random = new Random(0x7a11 + code);
    final Inputs inputs = unary ? unaryInputs(code) : binaryInputs(code);
    final List<Float> x = new ArrayList<>();
    addUniform(x, random, inputs.ranges(), HARDWARE_FMA ? 1 << 10 : 16);
    final float[][] xy = new float[2][x.size()];
    for (int i = 0; i < x.size(); i++) {
      xy[0][i] = x.get(i);
      xy[1][i] = x.get(random.nextInt(x.size()));
    }
    return xy;
  }

  /**
   * The vector path's last length % 4 elements are the scalar path's, and the quads before
   * them the lanes' own. Each kernel is called on copies of one input whose lane result
   * and scalar result differ (the exact kernels have none), at lengths with every tail.
   */
  @Test
  void vectorPathSplitsACallAsTheNativeOneDoes() {
    final int[] lengths = {1, 2, 3, 4, 5, 6, 7, 4 * 1001 + 1, 4 * 1001 + 2, 4 * 1001 + 3};
    final List<String> withoutDifference = new ArrayList<>();
    for (int op = 0; op < FloatMathNatives.UNARY_KERNELS + FloatMathNatives.BINARY_KERNELS; op++) {
      final boolean unary = op < FloatMathNatives.UNARY_KERNELS;
      final int code = unary ? op : op - FloatMathNatives.UNARY_KERNELS;
      final float[][] in = probes(unary, code);
      final int n = in[0].length;
      final float[] lanes = new float[n];
      final float[] scalar = new float[n];
      if (unary) {
        JavaElementwise.unary(true, code, in[0], 0, lanes, 0, n);
        JavaElementwise.unary(false, code, in[0], 0, scalar, 0, n);
      } else {
        JavaElementwise.binary(true, code, in[0], 0, in[1], 0, lanes, 0, n);
        JavaElementwise.binary(false, code, in[0], 0, in[1], 0, scalar, 0, n);
      }
      final int k = IntStream.range(0, n).filter(i -> !same(lanes[i], scalar[i])).findFirst().orElse(-1);
      final String name = (unary ? "unary op " : "binary op ") + code;
      if (k < 0) {
        withoutDifference.add(name);
        continue;
      }
      for (int length : lengths) {
        final float[] x = new float[length];
        final float[] y = new float[length];
        java.util.Arrays.fill(x, in[0][k]);
        java.util.Arrays.fill(y, unary ? 0 : in[1][k]);
        final float[] out = new float[length];
        assertEquals(FloatMathNatives.DONE, unary
            ? JavaElementwise.unary(true, code, x, 0, out, 0, length)
            : JavaElementwise.binary(true, code, x, 0, y, 0, out, 0, length));
        for (int i = 0; i < length; i++) {
          final float expected = i < (length & ~3) ? lanes[k] : scalar[k];
          if (!same(expected, out[i])) {
            fail(name + ", n=" + length + ", element " + i + ": " + out[i] + ", not " + expected);
          }
        }
      }
    }
    // The kernels in float arithmetic, within 1 ULP, differ from the scalar path often:
    // each of them is tried (but among the few probes of a JVM without hardware FMA). The
    // exact ones and those rounding a double once rarely do.
    for (String floatLanes : List.of("unary op " + FloatMathNatives.EXP,
        "unary op " + FloatMathNatives.LOG, "unary op " + FloatMathNatives.LOG1P,
        "unary op " + FloatMathNatives.SIN, "unary op " + FloatMathNatives.COS,
        "unary op " + FloatMathNatives.ASIN, "unary op " + FloatMathNatives.ACOS,
        "unary op " + FloatMathNatives.ATAN, "binary op " + FloatMathNatives.ATAN2)) {
      assertFalse(HARDWARE_FMA && withoutDifference.contains(floatLanes), floatLanes + " untried");
    }
  }

  /** out exactly an input: every element read before its result is stored. */
  @Test
  void inPlaceGivesTheResultsOfSeparateArrays() {
    final Random random = new Random(7);
    final float[] x = new float[103];
    final float[] y = new float[103];
    for (int i = 0; i < x.length; i++) {
      x[i] = (float) (4 * random.nextDouble() - 1);
      y[i] = (float) (4 * random.nextDouble() - 2);
    }
    for (boolean vector : new boolean[] {true, false}) {
      for (int op = 0; op < FloatMathNatives.UNARY_KERNELS; op++) {
        final float[] apart = new float[x.length];
        JavaElementwise.unary(vector, op, x, 2, apart, 2, 99);
        final float[] inPlace = x.clone();
        assertEquals(FloatMathNatives.DONE, JavaElementwise.unary(vector, op, inPlace, 2, inPlace, 2, 99));
        System.arraycopy(x, 0, apart, 0, 2);
        System.arraycopy(x, 101, apart, 101, 2);
        assertArrayEquals(apart, inPlace, "unary op " + op);
      }
      for (int op = 0; op < FloatMathNatives.BINARY_KERNELS; op++) {
        final float[] apart = new float[x.length];
        JavaElementwise.binary(vector, op, x, 0, y, 0, apart, 0, x.length);
        final float[] intoX = x.clone();
        JavaElementwise.binary(vector, op, intoX, 0, y, 0, intoX, 0, x.length);
        assertArrayEquals(apart, intoX, "binary op " + op + " into x");
        final float[] intoY = y.clone();
        JavaElementwise.binary(vector, op, x, 0, intoY, 0, intoY, 0, x.length);
        assertArrayEquals(apart, intoY, "binary op " + op + " into y");
      }
    }
  }

  /** An unknown op or a negative length is refused as the native entry points refuse it. */
  @Test
  void unknownOpsAndNegativeLengthsAreRefusedWithNothingWritten() {
    final float[] x = {1, 2, 3, 4};
    final float[] out = {9, 9, 9, 9};
    for (boolean vector : new boolean[] {true, false}) {
      for (int op : new int[] {-1, FloatMathNatives.UNARY_KERNELS}) {
        assertEquals(FloatMathNatives.vunary(op, x, 0, out, 0, 4),
            JavaElementwise.unary(vector, op, x, 0, out, 0, 4));
      }
      for (int op : new int[] {-1, FloatMathNatives.BINARY_KERNELS}) {
        assertEquals(FloatMathNatives.vbinary(op, x, 0, x, 0, out, 0, 4),
            JavaElementwise.binary(vector, op, x, 0, x, 0, out, 0, 4));
      }
      assertEquals(FloatMathNatives.REFUSED, JavaElementwise.unary(vector, 0, x, 0, out, 0, -1));
      assertEquals(FloatMathNatives.REFUSED,
          JavaElementwise.binary(vector, 0, x, 0, x, 0, out, 0, -1));
    }
    assertArrayEquals(new float[] {9, 9, 9, 9}, out);
  }

  /** e^x one element at a time (for the other families' lanes) is the array form's. */
  @Test
  void expOfOneElementIsTheArrayFormsResult() {
    final float[] x = unaryInputSet(FloatMathNatives.EXP);
    final float[] lanes = new float[x.length];
    vantrel.engine.ExpCore.exp(x, 0, lanes, 0, x.length);
    final float[] one = new float[x.length];
    for (int i = 0; i < x.length; i++) one[i] = vantrel.engine.ExpCore.exp(x[i]);
    assertSameBits("exp", lanes, one, x);
  }
}
