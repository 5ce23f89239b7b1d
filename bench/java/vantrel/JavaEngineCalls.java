package vantrel;

/**
 * The benchmark's way into the Java engine of FloatMath ({@link JavaKernels}, package-private)
 * while the native library is loaded for the other contenders of the same JVM: the kernels by
 * the benchmark's names, on the vector path, over whole arrays. Part of the benchmark jar only
 * (the same package on the class path), never of the library.
 */
public final class JavaEngineCalls {
  private JavaEngineCalls() {}

  private static final Kernels ENGINE = new JavaKernels();

  /** One kernel over whole arrays: the operands the benchmark's shapes give it. */
  public interface Call {
    /**
     * Runs the kernel once.
     *
     * @param a float input
     * @param b float input, or the float output of a unary kernel
     * @param c float output
     * @param i int input
     * @param j int output
     * @param t table
     */
    void run(float[] a, float[] b, float[] c, int[] i, int[] j, long[] t);
  }

  /**
   * The Java engine's kernel of the benchmark's workload {@code key}, or null where the
   * engine has none (the division variants).
   *
   * @param key the workload's name, such as {@code "sin"}
   * @return the call, or null
   */
  public static Call of(String key) {
    int unary = switch (key) {
      case "sqrt" -> FloatMathNatives.SQRT;
      case "rsqrt" -> FloatMathNatives.RSQRT;
      case "exp" -> FloatMathNatives.EXP;
      case "expm1" -> FloatMathNatives.EXPM1;
      case "log" -> FloatMathNatives.LOG;
      case "log1p" -> FloatMathNatives.LOG1P;
      case "logb" -> FloatMathNatives.LOGB;
      case "fab" -> FloatMathNatives.ABS;
      case "sin" -> FloatMathNatives.SIN;
      case "cos" -> FloatMathNatives.COS;
      case "tan" -> FloatMathNatives.TAN;
      case "asin" -> FloatMathNatives.ASIN;
      case "acos" -> FloatMathNatives.ACOS;
      case "atan" -> FloatMathNatives.ATAN;
      case "sinh" -> FloatMathNatives.SINH;
      case "cosh" -> FloatMathNatives.COSH;
      case "tanh" -> FloatMathNatives.TANH;
      case "asinh" -> FloatMathNatives.ASINH;
      case "acosh" -> FloatMathNatives.ACOSH;
      case "atanh" -> FloatMathNatives.ATANH;
      default -> -1;
    };
    if (unary >= 0) {
      return (a, b, c, i, j, t) -> ENGINE.unary(true, unary, a, 0, b, 0, a.length);
    }
    int binary = switch (key) {
      case "div" -> FloatMathNatives.DIV;
      case "copysign" -> FloatMathNatives.COPYSIGN;
      case "nextafter" -> FloatMathNatives.NEXTAFTER;
      case "atan2" -> FloatMathNatives.ATAN2;
      case "fmod" -> FloatMathNatives.FMOD;
      case "remainder" -> FloatMathNatives.REMAINDER;
      case "pow" -> FloatMathNatives.POW;
      default -> -1;
    };
    if (binary >= 0) {
      return (a, b, c, i, j, t) -> ENGINE.binary(true, binary, a, 0, b, 0, c, 0, a.length);
    }
    return switch (key) {
      case "scalb" -> (a, b, c, i, j, t) ->
          ENGINE.scaled(true, FloatMathNatives.SCALB, a, 0, i, 0, c, 0, a.length);
      case "ipow" -> (a, b, c, i, j, t) ->
          ENGINE.scaled(true, FloatMathNatives.IPOW, a, 0, i, 0, c, 0, a.length);
      case "remquo" -> (a, b, c, i, j, t) -> ENGINE.remquo(true, a, 0, b, 0, c, 0, j, 0, a.length);
      case "classify" -> (a, b, c, i, j, t) ->
          ENGINE.toInt(true, FloatMathNatives.CLASSIFY, a, 0, j, 0, a.length);
      case "signbit" -> (a, b, c, i, j, t) ->
          ENGINE.toInt(true, FloatMathNatives.SIGNBIT, a, 0, j, 0, a.length);
      case "tablelookup" -> (a, b, c, i, j, t) ->
          ENGINE.tableLookup(true, i, 0, t, 0, j, 0, i.length);
      default -> null;
    };
  }

  /**
   * The Java engine's summed profiles on the vector path.
   *
   * @return 0, or 1 for refused arguments
   */
  public static int pseudoVoigts(float[] x, float[] f, int[] fromIndex, int[] toIndex,
      float[] intensity, float[] eta, float[] hwhm, float[] position) {
    return ENGINE.pseudoVoigts(true, x, f, fromIndex, toIndex, intensity, eta, hwhm, position);
  }

  /**
   * The Java engine's texture angles on the vector path.
   *
   * @return 0, or 1 for refused arguments
   */
  public static int textureAngles(float[] omega, float[] chi, float[] phi, float[] eta,
      float[] sampleAngles, float twoTheta) {
    return ENGINE.textureAngles(true, omega, chi, phi, eta, sampleAngles, twoTheta);
  }

  /**
   * The Java engine's square roots over a slice, as FloatMath's slice form reaches it.
   */
  public static void sqrt(float[] x, int xOffset, float[] out, int outOffset, int length) {
    ENGINE.unary(true, FloatMathNatives.SQRT, x, xOffset, out, outOffset, length);
  }
}
