package vantrel;

import vantrel.engine.AcosCore;
import vantrel.engine.AsinCore;
import vantrel.engine.AtanCore;
import vantrel.engine.Exact;
import vantrel.engine.ExpCore;
import vantrel.engine.HyperbolicCore;
import vantrel.engine.Log1pCore;
import vantrel.engine.LogCore;
import vantrel.engine.PowCore;
import vantrel.engine.RemainderCore;
import vantrel.engine.ScalarElements;
import vantrel.engine.SincosCore;
import vantrel.engine.TrigCore;

/**
 * The unary and binary float kernels computed in Java, with the arguments and statuses of
 * the array entry points of {@link FloatMathNatives}. The vector path splits a call as the
 * native one does: the whole quads (all elements but the last {@code length % 4}) through the
 * twins of the native lanes in {@code vantrel.engine}, which give every one of them the
 * native bits, and the rest through the per-element computation of the scalar path
 * ({@code ScalarElements} and {@link StrictMath}, widened to double and rounded once).
 *
 * <p>The caller has checked the windows; {@code out} may be exactly an input (in place):
 * each element is read before its result is stored. An unknown op, or a negative length,
 * is refused as the native entry points refuse it, with nothing written.
 */
final class JavaElementwise {
  private JavaElementwise() {}

  /** out[o + i] = f(x[xo + i]) for i below n. */
  private interface UnaryLoop {
    void run(float[] x, int xo, float[] out, int o, int n);
  }

  /** out[o + i] = f(x[xo + i], y[yo + i]) for i below n. */
  private interface BinaryLoop {
    void run(float[] x, int xo, float[] y, int yo, float[] out, int o, int n);
  }

  // One loop per row and path, so that each calls its function directly. The cheap rows
  // index every operand alike where their offsets are equal: JDK 17's compiler puts a
  // loop into vector instructions only when its arrays are indexed with one offset.
  private static final UnaryLoop[] UNARY_LANES = new UnaryLoop[FloatMathNatives.UNARY_KERNELS];
  private static final UnaryLoop[] UNARY_ELEMENTS = new UnaryLoop[FloatMathNatives.UNARY_KERNELS];
  private static final BinaryLoop[] BINARY_LANES = new BinaryLoop[FloatMathNatives.BINARY_KERNELS];
  private static final BinaryLoop[] BINARY_ELEMENTS =
      new BinaryLoop[FloatMathNatives.BINARY_KERNELS];

  static {
    final UnaryLoop[] v = UNARY_LANES;
    final UnaryLoop[] s = UNARY_ELEMENTS;
    v[FloatMathNatives.SQRT] = (x, xo, out, o, n) -> {
      if (xo == o) {
        for (int i = o; i < o + n; i++) out[i] = Exact.sqrt(x[i]);
      } else {
        for (int i = 0; i < n; i++) out[o + i] = Exact.sqrt(x[xo + i]);
      }
    };
    s[FloatMathNatives.SQRT] = v[FloatMathNatives.SQRT];
    v[FloatMathNatives.RSQRT] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = Exact.rsqrt(x[xo + i]);
    };
    s[FloatMathNatives.RSQRT] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = ScalarElements.rsqrt(x[xo + i]);
    };
    v[FloatMathNatives.EXP] = ExpCore::exp;
    s[FloatMathNatives.EXP] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = (float) StrictMath.exp(x[xo + i]);
    };
    v[FloatMathNatives.EXPM1] = ExpCore::expm1;
    s[FloatMathNatives.EXPM1] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = (float) StrictMath.expm1(x[xo + i]);
    };
    v[FloatMathNatives.LOG] = (x, xo, out, o, n) -> {
      if (xo == o) {
        for (int i = o; i < o + n; i++) out[i] = LogCore.log(x[i]);
      } else {
        for (int i = 0; i < n; i++) out[o + i] = LogCore.log(x[xo + i]);
      }
    };
    s[FloatMathNatives.LOG] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = (float) StrictMath.log(x[xo + i]);
    };
    v[FloatMathNatives.LOG1P] = (x, xo, out, o, n) -> {
      if (xo == o) {
        for (int i = o; i < o + n; i++) out[i] = LogCore.log1p(x[i]);
      } else {
        for (int i = 0; i < n; i++) out[o + i] = LogCore.log1p(x[xo + i]);
      }
    };
    s[FloatMathNatives.LOG1P] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = (float) StrictMath.log1p(x[xo + i]);
    };
    v[FloatMathNatives.LOGB] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = Exact.logb(x[xo + i]);
    };
    s[FloatMathNatives.LOGB] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = ScalarElements.logb(x[xo + i]);
    };
    v[FloatMathNatives.ABS] = (x, xo, out, o, n) -> {
      if (xo == o) {
        for (int i = o; i < o + n; i++) out[i] = Exact.abs(x[i]);
      } else {
        for (int i = 0; i < n; i++) out[o + i] = Exact.abs(x[xo + i]);
      }
    };
    s[FloatMathNatives.ABS] = v[FloatMathNatives.ABS];
    v[FloatMathNatives.SIN] = SincosCore::sin;
    s[FloatMathNatives.SIN] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = (float) StrictMath.sin(x[xo + i]);
    };
    v[FloatMathNatives.COS] = SincosCore::cos;
    s[FloatMathNatives.COS] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = (float) StrictMath.cos(x[xo + i]);
    };
    v[FloatMathNatives.TAN] = (x, xo, out, o, n) -> {
      if (xo == o) {
        for (int i = o; i < o + n; i++) out[i] = TrigCore.tan(x[i]);
      } else {
        for (int i = 0; i < n; i++) out[o + i] = TrigCore.tan(x[xo + i]);
      }
    };
    s[FloatMathNatives.TAN] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = (float) StrictMath.tan(x[xo + i]);
    };
    v[FloatMathNatives.ASIN] = AsinCore::asin;
    s[FloatMathNatives.ASIN] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = (float) StrictMath.asin(x[xo + i]);
    };
    v[FloatMathNatives.ACOS] = AcosCore::acos;
    s[FloatMathNatives.ACOS] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = (float) StrictMath.acos(x[xo + i]);
    };
    v[FloatMathNatives.ATAN] = AtanCore::atan;
    s[FloatMathNatives.ATAN] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = (float) StrictMath.atan(x[xo + i]);
    };
    v[FloatMathNatives.SINH] = (x, xo, out, o, n) -> {
      if (xo == o) {
        for (int i = o; i < o + n; i++) out[i] = HyperbolicCore.sinh(x[i]);
      } else {
        for (int i = 0; i < n; i++) out[o + i] = HyperbolicCore.sinh(x[xo + i]);
      }
    };
    s[FloatMathNatives.SINH] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = (float) StrictMath.sinh(x[xo + i]);
    };
    v[FloatMathNatives.COSH] = (x, xo, out, o, n) -> {
      if (xo == o) {
        for (int i = o; i < o + n; i++) out[i] = HyperbolicCore.cosh(x[i]);
      } else {
        for (int i = 0; i < n; i++) out[o + i] = HyperbolicCore.cosh(x[xo + i]);
      }
    };
    s[FloatMathNatives.COSH] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = (float) StrictMath.cosh(x[xo + i]);
    };
    v[FloatMathNatives.TANH] = ExpCore::tanh;
    s[FloatMathNatives.TANH] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = (float) StrictMath.tanh(x[xo + i]);
    };
    v[FloatMathNatives.ASINH] = Log1pCore::asinh;
    s[FloatMathNatives.ASINH] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = ScalarElements.asinh(x[xo + i]);
    };
    v[FloatMathNatives.ACOSH] = Log1pCore::acosh;
    s[FloatMathNatives.ACOSH] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = ScalarElements.acosh(x[xo + i]);
    };
    v[FloatMathNatives.ATANH] = Log1pCore::atanh;
    s[FloatMathNatives.ATANH] = (x, xo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = ScalarElements.atanh(x[xo + i]);
    };

    final BinaryLoop[] bv = BINARY_LANES;
    final BinaryLoop[] bs = BINARY_ELEMENTS;
    bv[FloatMathNatives.DIV] = (x, xo, y, yo, out, o, n) -> {
      if (xo == o && yo == o) {
        for (int i = o; i < o + n; i++) out[i] = x[i] / y[i];
      } else {
        for (int i = 0; i < n; i++) out[o + i] = x[xo + i] / y[yo + i];
      }
    };
    bs[FloatMathNatives.DIV] = bv[FloatMathNatives.DIV];
    bv[FloatMathNatives.COPYSIGN] = (x, xo, y, yo, out, o, n) -> {
      if (xo == 0 && yo == 0 && o == 0) {
        copySigns(x, y, out, n);
      } else if (xo == o && yo == o) {
        for (int i = o; i < o + n; i++) out[i] = Exact.copySign(x[i], y[i]);
      } else {
        for (int i = 0; i < n; i++) out[o + i] = Exact.copySign(x[xo + i], y[yo + i]);
      }
    };
    bs[FloatMathNatives.COPYSIGN] = bv[FloatMathNatives.COPYSIGN];
    bv[FloatMathNatives.NEXTAFTER] = (x, xo, y, yo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = Exact.nextAfter(x[xo + i], y[yo + i]);
    };
    bs[FloatMathNatives.NEXTAFTER] = bv[FloatMathNatives.NEXTAFTER];
    bv[FloatMathNatives.ATAN2] = AtanCore::atan2;
    bs[FloatMathNatives.ATAN2] = (x, xo, y, yo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = (float) StrictMath.atan2(x[xo + i], y[yo + i]);
    };
    bv[FloatMathNatives.FMOD] = (x, xo, y, yo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = RemainderCore.fmod(x[xo + i], y[yo + i]);
    };
    bs[FloatMathNatives.FMOD] = (x, xo, y, yo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = ScalarElements.fmod(x[xo + i], y[yo + i]);
    };
    bv[FloatMathNatives.REMAINDER] = (x, xo, y, yo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = RemainderCore.remainder(x[xo + i], y[yo + i]);
    };
    bs[FloatMathNatives.REMAINDER] = (x, xo, y, yo, out, o, n) -> {
      for (int i = 0; i < n; i++) {
        out[o + i] = (float) StrictMath.IEEEremainder(x[xo + i], y[yo + i]);
      }
    };
    bv[FloatMathNatives.POW] = PowCore::pow;
    bs[FloatMathNatives.POW] = (x, xo, y, yo, out, o, n) -> {
      for (int i = 0; i < n; i++) out[o + i] = ScalarElements.pow(x[xo + i], y[yo + i]);
    };
  }

  /** out[i] = copySign(x[i], y[i]) for i below n. */
  private static void copySigns(float[] x, float[] y, float[] out, int n) {
    for (int i = 0; i < n; i++) out[i] = Exact.copySign(x[i], y[i]);
  }

  /** The elements a call's vector path computes as whole quads: all but the last n % 4. */
  private static int quadElements(boolean vector, int length) {
    return vector ? length & ~3 : 0;
  }

  /**
   * out[outOffset + i] = f(x[xOffset + i]) for i below length, f the unary kernel op.
   *
   * @return {@link FloatMathNatives#DONE}, or {@link FloatMathNatives#REFUSED} for an
   *     unknown op or a negative length
   */
  static int unary(boolean vector, int op, float[] x, int xOffset, float[] out, int outOffset,
      int length) {
    if (op < 0 || op >= UNARY_LANES.length || length < 0) {
      return FloatMathNatives.REFUSED;
    }
    final int whole = quadElements(vector, length);
    UNARY_LANES[op].run(x, xOffset, out, outOffset, whole);
    UNARY_ELEMENTS[op].run(x, xOffset + whole, out, outOffset + whole, length - whole);
    return FloatMathNatives.DONE;
  }

  /**
   * out[outOffset + i] = f(x[xOffset + i], y[yOffset + i]) for i below length, f the binary
   * kernel op.
   *
   * @return {@link FloatMathNatives#DONE}, or {@link FloatMathNatives#REFUSED} for an
   *     unknown op or a negative length
   */
  static int binary(boolean vector, int op, float[] x, int xOffset, float[] y, int yOffset,
      float[] out, int outOffset, int length) {
    if (op < 0 || op >= BINARY_LANES.length || length < 0) {
      return FloatMathNatives.REFUSED;
    }
    final int whole = quadElements(vector, length);
    BINARY_LANES[op].run(x, xOffset, y, yOffset, out, outOffset, whole);
    BINARY_ELEMENTS[op].run(x, xOffset + whole, y, yOffset + whole, out, outOffset + whole,
        length - whole);
    return FloatMathNatives.DONE;
  }
}
