package vantrel;

import java.nio.Buffer;
import java.nio.BufferOverflowException;
import java.nio.ByteOrder;
import java.nio.FloatBuffer;
import java.nio.IntBuffer;
import java.nio.LongBuffer;
import java.nio.ReadOnlyBufferException;
import java.util.Arrays;
import java.util.Objects;

/**
 * The operations of {@link FloatMath} on one path: {@link FloatMath#vector()} computes
 * on the vector unit, {@link FloatMath#scalar()} one element at a time in double
 * precision, and {@link FloatMath#path()} is the path chosen for this JVM. Every method
 * does what the {@link FloatMath} method of the same name and parameters does, with the
 * same argument checks and exceptions, on this path: its results equal those of the
 * path's method of {@link JNIAltivec} bit for bit. The contract of each operation (what
 * it computes, its accuracy on each path, its special values, the exceptions of each
 * form) is stated there, once; only the {@link IllegalStateException} of a system
 * property {@value FloatMath#PATH_PROPERTY} that names no path is not thrown here, as a
 * path always computes.
 *
 * <p>Instances are immutable and may be shared by any number of threads.
 */
public final class FloatMathPath {

  static final FloatMathPath VECTOR = new FloatMathPath(true);
  static final FloatMathPath SCALAR = new FloatMathPath(false);

  /** The engine every computation goes through. */
  private static final Kernels KERNELS = Kernels.CHOSEN;

  private final boolean vector;

  private FloatMathPath(boolean vector) {
    this.vector = vector;
  }

  /**
   * Whether this is the vector path.
   *
   * @return true for the vector path, false for the scalar path
   */
  public boolean isVector() {
    return vector;
  }

  /**
   * The name of the path, as the system property {@value FloatMath#PATH_PROPERTY}
   * takes it.
   *
   * @return {@code "vector"} or {@code "scalar"}
   */
  @Override
  public String toString() {
    return vector ? "vector" : "scalar";
  }

  // ----------------------------------------------------------------- unary

  /**
   * As {@link FloatMath#sqrt(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void sqrt(float[] x, float[] out) {
    unary(FloatMathNatives.SQRT, x, out);
  }

  /**
   * As {@link FloatMath#sqrt(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void sqrt(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.SQRT, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#sqrt(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void sqrt(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.SQRT, x, out);
  }

  /**
   * As {@link FloatMath#rsqrt(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void rsqrt(float[] x, float[] out) {
    unary(FloatMathNatives.RSQRT, x, out);
  }

  /**
   * As {@link FloatMath#rsqrt(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void rsqrt(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.RSQRT, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#rsqrt(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void rsqrt(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.RSQRT, x, out);
  }

  /**
   * As {@link FloatMath#exp(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void exp(float[] x, float[] out) {
    unary(FloatMathNatives.EXP, x, out);
  }

  /**
   * As {@link FloatMath#exp(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void exp(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.EXP, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#exp(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void exp(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.EXP, x, out);
  }

  /**
   * As {@link FloatMath#expm1(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void expm1(float[] x, float[] out) {
    unary(FloatMathNatives.EXPM1, x, out);
  }

  /**
   * As {@link FloatMath#expm1(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void expm1(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.EXPM1, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#expm1(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void expm1(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.EXPM1, x, out);
  }

  /**
   * As {@link FloatMath#log(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void log(float[] x, float[] out) {
    unary(FloatMathNatives.LOG, x, out);
  }

  /**
   * As {@link FloatMath#log(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void log(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.LOG, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#log(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void log(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.LOG, x, out);
  }

  /**
   * As {@link FloatMath#log1p(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void log1p(float[] x, float[] out) {
    unary(FloatMathNatives.LOG1P, x, out);
  }

  /**
   * As {@link FloatMath#log1p(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void log1p(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.LOG1P, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#log1p(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void log1p(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.LOG1P, x, out);
  }

  /**
   * As {@link FloatMath#logb(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void logb(float[] x, float[] out) {
    unary(FloatMathNatives.LOGB, x, out);
  }

  /**
   * As {@link FloatMath#logb(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void logb(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.LOGB, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#logb(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void logb(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.LOGB, x, out);
  }

  /**
   * As {@link FloatMath#abs(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void abs(float[] x, float[] out) {
    unary(FloatMathNatives.ABS, x, out);
  }

  /**
   * As {@link FloatMath#abs(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void abs(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.ABS, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#abs(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void abs(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.ABS, x, out);
  }

  /**
   * As {@link FloatMath#sin(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void sin(float[] x, float[] out) {
    unary(FloatMathNatives.SIN, x, out);
  }

  /**
   * As {@link FloatMath#sin(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void sin(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.SIN, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#sin(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void sin(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.SIN, x, out);
  }

  /**
   * As {@link FloatMath#cos(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void cos(float[] x, float[] out) {
    unary(FloatMathNatives.COS, x, out);
  }

  /**
   * As {@link FloatMath#cos(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void cos(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.COS, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#cos(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void cos(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.COS, x, out);
  }

  /**
   * As {@link FloatMath#tan(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void tan(float[] x, float[] out) {
    unary(FloatMathNatives.TAN, x, out);
  }

  /**
   * As {@link FloatMath#tan(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void tan(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.TAN, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#tan(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void tan(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.TAN, x, out);
  }

  /**
   * As {@link FloatMath#asin(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void asin(float[] x, float[] out) {
    unary(FloatMathNatives.ASIN, x, out);
  }

  /**
   * As {@link FloatMath#asin(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void asin(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.ASIN, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#asin(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void asin(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.ASIN, x, out);
  }

  /**
   * As {@link FloatMath#acos(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void acos(float[] x, float[] out) {
    unary(FloatMathNatives.ACOS, x, out);
  }

  /**
   * As {@link FloatMath#acos(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void acos(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.ACOS, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#acos(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void acos(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.ACOS, x, out);
  }

  /**
   * As {@link FloatMath#atan(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void atan(float[] x, float[] out) {
    unary(FloatMathNatives.ATAN, x, out);
  }

  /**
   * As {@link FloatMath#atan(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void atan(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.ATAN, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#atan(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void atan(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.ATAN, x, out);
  }

  /**
   * As {@link FloatMath#sinh(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void sinh(float[] x, float[] out) {
    unary(FloatMathNatives.SINH, x, out);
  }

  /**
   * As {@link FloatMath#sinh(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void sinh(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.SINH, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#sinh(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void sinh(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.SINH, x, out);
  }

  /**
   * As {@link FloatMath#cosh(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void cosh(float[] x, float[] out) {
    unary(FloatMathNatives.COSH, x, out);
  }

  /**
   * As {@link FloatMath#cosh(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void cosh(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.COSH, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#cosh(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void cosh(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.COSH, x, out);
  }

  /**
   * As {@link FloatMath#tanh(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void tanh(float[] x, float[] out) {
    unary(FloatMathNatives.TANH, x, out);
  }

  /**
   * As {@link FloatMath#tanh(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void tanh(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.TANH, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#tanh(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void tanh(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.TANH, x, out);
  }

  /**
   * As {@link FloatMath#asinh(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void asinh(float[] x, float[] out) {
    unary(FloatMathNatives.ASINH, x, out);
  }

  /**
   * As {@link FloatMath#asinh(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void asinh(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.ASINH, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#asinh(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void asinh(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.ASINH, x, out);
  }

  /**
   * As {@link FloatMath#acosh(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void acosh(float[] x, float[] out) {
    unary(FloatMathNatives.ACOSH, x, out);
  }

  /**
   * As {@link FloatMath#acosh(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void acosh(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.ACOSH, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#acosh(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void acosh(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.ACOSH, x, out);
  }

  /**
   * As {@link FloatMath#atanh(float[], float[])}, on this path.
   *
   * @param x the arguments
   * @param out receives the results
   */
  public void atanh(float[] x, float[] out) {
    unary(FloatMathNatives.ATANH, x, out);
  }

  /**
   * As {@link FloatMath#atanh(float[], int, float[], int, int)}, on this path.
   *
   * @param x the arguments
   * @param xOffset index of the first argument in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void atanh(float[] x, int xOffset, float[] out, int outOffset, int length) {
    unary(FloatMathNatives.ATANH, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#atanh(FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the arguments
   * @param out receives the results from its position on
   */
  public void atanh(FloatBuffer x, FloatBuffer out) {
    unary(FloatMathNatives.ATANH, x, out);
  }

  // ---------------------------------------------------------------- binary

  /**
   * As {@link FloatMath#div(float[], float[], float[])}, on this path.
   *
   * @param x the dividends
   * @param y the divisors
   * @param out receives the results
   */
  public void div(float[] x, float[] y, float[] out) {
    binary(FloatMathNatives.DIV, "x", x, "y", y, out);
  }

  /**
   * As {@link FloatMath#div(float[], int, float[], int, float[], int, int)}, on this
   * path.
   *
   * @param x the dividends
   * @param xOffset index of the first element in {@code x}
   * @param y the divisors
   * @param yOffset index of the first element in {@code y}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void div(float[] x, int xOffset, float[] y, int yOffset, float[] out, int outOffset, int length) {
    binary(FloatMathNatives.DIV, "x", x, xOffset, "y", y, yOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#div(FloatBuffer, FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the dividends
   * @param y the divisors
   * @param out receives the results from its position on
   */
  public void div(FloatBuffer x, FloatBuffer y, FloatBuffer out) {
    binary(FloatMathNatives.DIV, "x", x, "y", y, out);
  }

  /**
   * As {@link FloatMath#copySign(float[], float[], float[])}, on this path.
   *
   * @param magnitude the magnitudes
   * @param sign the signs
   * @param out receives the results
   */
  public void copySign(float[] magnitude, float[] sign, float[] out) {
    binary(FloatMathNatives.COPYSIGN, "magnitude", magnitude, "sign", sign, out);
  }

  /**
   * As {@link FloatMath#copySign(float[], int, float[], int, float[], int, int)}, on
   * this path.
   *
   * @param magnitude the magnitudes
   * @param magnitudeOffset index of the first element in {@code magnitude}
   * @param sign the signs
   * @param signOffset index of the first element in {@code sign}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void copySign(float[] magnitude, int magnitudeOffset, float[] sign, int signOffset, float[] out, int outOffset, int length) {
    binary(FloatMathNatives.COPYSIGN, "magnitude", magnitude, magnitudeOffset, "sign", sign, signOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#copySign(FloatBuffer, FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param magnitude the magnitudes
   * @param sign the signs
   * @param out receives the results from its position on
   */
  public void copySign(FloatBuffer magnitude, FloatBuffer sign, FloatBuffer out) {
    binary(FloatMathNatives.COPYSIGN, "magnitude", magnitude, "sign", sign, out);
  }

  /**
   * As {@link FloatMath#nextAfter(float[], float[], float[])}, on this path.
   *
   * @param start the starting values
   * @param direction the directions
   * @param out receives the results
   */
  public void nextAfter(float[] start, float[] direction, float[] out) {
    binary(FloatMathNatives.NEXTAFTER, "start", start, "direction", direction, out);
  }

  /**
   * As {@link FloatMath#nextAfter(float[], int, float[], int, float[], int, int)}, on
   * this path.
   *
   * @param start the starting values
   * @param startOffset index of the first element in {@code start}
   * @param direction the directions
   * @param directionOffset index of the first element in {@code direction}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void nextAfter(float[] start, int startOffset, float[] direction, int directionOffset, float[] out, int outOffset, int length) {
    binary(FloatMathNatives.NEXTAFTER, "start", start, startOffset, "direction", direction, directionOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#nextAfter(FloatBuffer, FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param start the starting values
   * @param direction the directions
   * @param out receives the results from its position on
   */
  public void nextAfter(FloatBuffer start, FloatBuffer direction, FloatBuffer out) {
    binary(FloatMathNatives.NEXTAFTER, "start", start, "direction", direction, out);
  }

  /**
   * As {@link FloatMath#atan2(float[], float[], float[])}, on this path.
   *
   * @param y the ordinates
   * @param x the abscissae
   * @param out receives the results
   */
  public void atan2(float[] y, float[] x, float[] out) {
    binary(FloatMathNatives.ATAN2, "y", y, "x", x, out);
  }

  /**
   * As {@link FloatMath#atan2(float[], int, float[], int, float[], int, int)}, on this
   * path.
   *
   * @param y the ordinates
   * @param yOffset index of the first element in {@code y}
   * @param x the abscissae
   * @param xOffset index of the first element in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void atan2(float[] y, int yOffset, float[] x, int xOffset, float[] out, int outOffset, int length) {
    binary(FloatMathNatives.ATAN2, "y", y, yOffset, "x", x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#atan2(FloatBuffer, FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param y the ordinates
   * @param x the abscissae
   * @param out receives the results from its position on
   */
  public void atan2(FloatBuffer y, FloatBuffer x, FloatBuffer out) {
    binary(FloatMathNatives.ATAN2, "y", y, "x", x, out);
  }

  /**
   * As {@link FloatMath#fmod(float[], float[], float[])}, on this path.
   *
   * @param x the dividends
   * @param y the divisors
   * @param out receives the results
   */
  public void fmod(float[] x, float[] y, float[] out) {
    binary(FloatMathNatives.FMOD, "x", x, "y", y, out);
  }

  /**
   * As {@link FloatMath#fmod(float[], int, float[], int, float[], int, int)}, on this
   * path.
   *
   * @param x the dividends
   * @param xOffset index of the first element in {@code x}
   * @param y the divisors
   * @param yOffset index of the first element in {@code y}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void fmod(float[] x, int xOffset, float[] y, int yOffset, float[] out, int outOffset, int length) {
    binary(FloatMathNatives.FMOD, "x", x, xOffset, "y", y, yOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#fmod(FloatBuffer, FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the dividends
   * @param y the divisors
   * @param out receives the results from its position on
   */
  public void fmod(FloatBuffer x, FloatBuffer y, FloatBuffer out) {
    binary(FloatMathNatives.FMOD, "x", x, "y", y, out);
  }

  /**
   * As {@link FloatMath#remainder(float[], float[], float[])}, on this path.
   *
   * @param x the dividends
   * @param y the divisors
   * @param out receives the results
   */
  public void remainder(float[] x, float[] y, float[] out) {
    binary(FloatMathNatives.REMAINDER, "x", x, "y", y, out);
  }

  /**
   * As {@link FloatMath#remainder(float[], int, float[], int, float[], int, int)}, on
   * this path.
   *
   * @param x the dividends
   * @param xOffset index of the first element in {@code x}
   * @param y the divisors
   * @param yOffset index of the first element in {@code y}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void remainder(float[] x, int xOffset, float[] y, int yOffset, float[] out, int outOffset, int length) {
    binary(FloatMathNatives.REMAINDER, "x", x, xOffset, "y", y, yOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#remainder(FloatBuffer, FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the dividends
   * @param y the divisors
   * @param out receives the results from its position on
   */
  public void remainder(FloatBuffer x, FloatBuffer y, FloatBuffer out) {
    binary(FloatMathNatives.REMAINDER, "x", x, "y", y, out);
  }

  /**
   * As {@link FloatMath#pow(float[], float[], float[])}, on this path.
   *
   * @param x the bases
   * @param y the exponents
   * @param out receives the results
   */
  public void pow(float[] x, float[] y, float[] out) {
    binary(FloatMathNatives.POW, "x", x, "y", y, out);
  }

  /**
   * As {@link FloatMath#pow(float[], int, float[], int, float[], int, int)}, on this
   * path.
   *
   * @param x the bases
   * @param xOffset index of the first element in {@code x}
   * @param y the exponents
   * @param yOffset index of the first element in {@code y}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void pow(float[] x, int xOffset, float[] y, int yOffset, float[] out, int outOffset, int length) {
    binary(FloatMathNatives.POW, "x", x, xOffset, "y", y, yOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#pow(FloatBuffer, FloatBuffer, FloatBuffer)}, on this path.
   *
   * @param x the bases
   * @param y the exponents
   * @param out receives the results from its position on
   */
  public void pow(FloatBuffer x, FloatBuffer y, FloatBuffer out) {
    binary(FloatMathNatives.POW, "x", x, "y", y, out);
  }

  // --------------------------------------------------- with an int operand

  /**
   * As {@link FloatMath#scalb(float[], int[], float[])}, on this path.
   *
   * @param x the values
   * @param scaleFactor the exponents
   * @param out receives the results
   */
  public void scalb(float[] x, int[] scaleFactor, float[] out) {
    scaled(FloatMathNatives.SCALB, x, "scaleFactor", scaleFactor, out);
  }

  /**
   * As {@link FloatMath#scalb(float[], int, int[], int, float[], int, int)}, on this
   * path.
   *
   * @param x the values
   * @param xOffset index of the first value in {@code x}
   * @param scaleFactor the exponents
   * @param scaleFactorOffset index of the first exponent in {@code scaleFactor}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void scalb(float[] x, int xOffset, int[] scaleFactor, int scaleFactorOffset, float[] out, int outOffset, int length) {
    scaled(FloatMathNatives.SCALB, x, xOffset, "scaleFactor", scaleFactor, scaleFactorOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#scalb(FloatBuffer, IntBuffer, FloatBuffer)}, on this path.
   *
   * @param x the values
   * @param scaleFactor the exponents
   * @param out receives the results from its position on
   */
  public void scalb(FloatBuffer x, IntBuffer scaleFactor, FloatBuffer out) {
    scaled(FloatMathNatives.SCALB, x, "scaleFactor", scaleFactor, out);
  }

  /**
   * As {@link FloatMath#ipow(float[], int[], float[])}, on this path.
   *
   * @param x the values
   * @param exponent the exponents
   * @param out receives the results
   */
  public void ipow(float[] x, int[] exponent, float[] out) {
    scaled(FloatMathNatives.IPOW, x, "exponent", exponent, out);
  }

  /**
   * As {@link FloatMath#ipow(float[], int, int[], int, float[], int, int)}, on this
   * path.
   *
   * @param x the values
   * @param xOffset index of the first value in {@code x}
   * @param exponent the exponents
   * @param exponentOffset index of the first exponent in {@code exponent}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void ipow(float[] x, int xOffset, int[] exponent, int exponentOffset, float[] out, int outOffset, int length) {
    scaled(FloatMathNatives.IPOW, x, xOffset, "exponent", exponent, exponentOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#ipow(FloatBuffer, IntBuffer, FloatBuffer)}, on this path.
   *
   * @param x the values
   * @param exponent the exponents
   * @param out receives the results from its position on
   */
  public void ipow(FloatBuffer x, IntBuffer exponent, FloatBuffer out) {
    scaled(FloatMathNatives.IPOW, x, "exponent", exponent, out);
  }

  /**
   * As {@link FloatMath#remquo(float[], float[], float[], int[])}, on this path.
   *
   * @param x the dividends
   * @param y the divisors
   * @param out receives the remainders
   * @param quotients receives the quotient bits
   */
  public void remquo(float[] x, float[] y, float[] out, int[] quotients) {
    same(x, "x", y, "y", out, "out");
    same(x, "x", quotients, "quotients");
    remquo(x, 0, y, 0, out, 0, quotients, 0, x.length, false);
  }

  /**
   * As {@link FloatMath#remquo(float[], int, float[], int, float[], int, int[], int,
   * int)}, on this path.
   *
   * @param x the dividends
   * @param xOffset index of the first dividend in {@code x}
   * @param y the divisors
   * @param yOffset index of the first divisor in {@code y}
   * @param out receives the remainders
   * @param outOffset index in {@code out} of the first remainder
   * @param quotients receives the quotient bits
   * @param quotientsOffset index in {@code quotients} of the first quotient
   * @param length number of elements
   */
  public void remquo(float[] x, int xOffset, float[] y, int yOffset, float[] out, int outOffset, int[] quotients, int quotientsOffset, int length) {
    remquo(x, xOffset, y, yOffset, out, outOffset, quotients, quotientsOffset, length, true);
  }

  /**
   * As {@link FloatMath#remquo(FloatBuffer, FloatBuffer, FloatBuffer, IntBuffer)}, on
   * this path.
   *
   * @param x the dividends
   * @param y the divisors
   * @param out receives the remainders from its position on
   * @param quotients receives the quotient bits from its position on
   */
  public void remquo(FloatBuffer x, FloatBuffer y, FloatBuffer out, IntBuffer quotients) {
    remquoBuffers(x, y, out, quotients);
  }

  /**
   * As {@link FloatMath#classify(float[], int[])}, on this path.
   *
   * @param x the values
   * @param out receives the results
   */
  public void classify(float[] x, int[] out) {
    toInt(FloatMathNatives.CLASSIFY, x, out);
  }

  /**
   * As {@link FloatMath#classify(float[], int, int[], int, int)}, on this path.
   *
   * @param x the values
   * @param xOffset index of the first value in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void classify(float[] x, int xOffset, int[] out, int outOffset, int length) {
    toInt(FloatMathNatives.CLASSIFY, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#classify(FloatBuffer, IntBuffer)}, on this path.
   *
   * @param x the values
   * @param out receives the results from its position on
   */
  public void classify(FloatBuffer x, IntBuffer out) {
    toInt(FloatMathNatives.CLASSIFY, x, out);
  }

  /**
   * As {@link FloatMath#signbit(float[], int[])}, on this path.
   *
   * @param x the values
   * @param out receives the results
   */
  public void signbit(float[] x, int[] out) {
    toInt(FloatMathNatives.SIGNBIT, x, out);
  }

  /**
   * As {@link FloatMath#signbit(float[], int, int[], int, int)}, on this path.
   *
   * @param x the values
   * @param xOffset index of the first value in {@code x}
   * @param out receives the results
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void signbit(float[] x, int xOffset, int[] out, int outOffset, int length) {
    toInt(FloatMathNatives.SIGNBIT, x, xOffset, out, outOffset, length);
  }

  /**
   * As {@link FloatMath#signbit(FloatBuffer, IntBuffer)}, on this path.
   *
   * @param x the values
   * @param out receives the results from its position on
   */
  public void signbit(FloatBuffer x, IntBuffer out) {
    toInt(FloatMathNatives.SIGNBIT, x, out);
  }

  /**
   * As {@link FloatMath#tableLookup(int[], long[], int[])}, on this path.
   *
   * @param indices the word indices
   * @param table the table
   * @param out receives the words
   */
  public void tableLookup(int[] indices, long[] table, int[] out) {
    same(indices, "indices", table, "table", out, "out");
    wordsInTable(indices, 0, indices.length);
    tableLookup(indices, 0, table, 0, out, 0, indices.length, false);
  }

  /**
   * As {@link FloatMath#tableLookup(int[], int, long[], int, int[], int, int)}, on this
   * path.
   *
   * @param indices the word indices
   * @param indicesOffset index of the first index in {@code indices}
   * @param table the table
   * @param tableOffset index in {@code table} of the first long of the table
   * @param out receives the words
   * @param outOffset index in {@code out} of the first result
   * @param length number of elements
   */
  public void tableLookup(int[] indices, int indicesOffset, long[] table, int tableOffset, int[] out, int outOffset, int length) {
    tableLookup(indices, indicesOffset, table, tableOffset, out, outOffset, length, true);
  }

  /**
   * As {@link FloatMath#tableLookup(IntBuffer, LongBuffer, IntBuffer)}, on this path.
   *
   * @param indices the word indices
   * @param table the table: as many longs remaining as {@code indices}
   * @param out receives the words from its position on
   */
  public void tableLookup(IntBuffer indices, LongBuffer table, IntBuffer out) {
    tableLookupBuffers(indices, table, out);
  }

  // -------------------------------------------------------------------- profiles

  /**
   * As {@link FloatMath#pseudoVoigt(float[], float, float, float, float)}, on this path.
   *
   * @param x the abscissae
   * @param intensity the area under the peak
   * @param eta the Lorentzian fraction
   * @param hwhm the half width at half maximum
   * @param position the centre of the peak
   * @return a new array of {@code x.length} profile values
   */
  public float[] pseudoVoigt(float[] x, float intensity, float eta, float hwhm, float position) {
    return pseudoVoigt(x, 0, length(x, "x"), intensity, eta, hwhm, position);
  }

  /**
   * As {@link FloatMath#pseudoVoigt(float[], int, int, float, float, float, float)}, on
   * this path.
   *
   * @param x the abscissae
   * @param offset index in {@code x} of the first abscissa
   * @param length number of abscissae
   * @param intensity the area under the peak
   * @param eta the Lorentzian fraction
   * @param hwhm the half width at half maximum
   * @param position the centre of the peak
   * @return a new array of {@code length} profile values
   */
  public float[] pseudoVoigt(float[] x, int offset, int length, float intensity, float eta,
      float hwhm, float position) {
    window(x, "x", offset, length);
    peakShape("eta", eta, "hwhm", hwhm);
    float[] values =
        KERNELS.pseudoVoigt(vector, x, offset, offset + length, intensity, eta, hwhm, position);
    if (values == null) {
      throw noStorage();
    }
    return values;
  }

  /**
   * As {@link FloatMath#addPseudoVoigts(float[], float[], int[], int[], float[], float[],
   * float[], float[])}, on this path.
   *
   * @param x the abscissae of the pattern
   * @param f the values of the pattern
   * @param fromIndex per peak: the first index of its range
   * @param toIndex per peak: the end of its range (exclusive)
   * @param intensity per peak: the area
   * @param eta per peak: the Lorentzian fraction
   * @param hwhm per peak: the half width at half maximum
   * @param position per peak: the centre
   */
  public void addPseudoVoigts(float[] x, float[] f, int[] fromIndex, int[] toIndex,
      float[] intensity, float[] eta, float[] hwhm, float[] position) {
    same(x, "x", f, "f");
    if (f == x) {
      throw new IllegalArgumentException("f is the same array as x");
    }
    int peaks = length(fromIndex, "fromIndex");
    matches(length(toIndex, "toIndex"), "toIndex", peaks, "fromIndex");
    matches(length(intensity, "intensity"), "intensity", peaks, "fromIndex");
    matches(length(eta, "eta"), "eta", peaks, "fromIndex");
    matches(length(hwhm, "hwhm"), "hwhm", peaks, "fromIndex");
    matches(length(position, "position"), "position", peaks, "fromIndex");
    for (int p = 0; p < peaks; p++) {
      int from = fromIndex[p];
      int to = toIndex[p];
      if (from < 0 || from > to || to > x.length) {
        throw new IllegalArgumentException("fromIndex[" + p + "] = " + from + ", toIndex[" + p
            + "] = " + to + ": not a range within [0, " + x.length + "]");
      }
      peakShape("eta[" + p + "]", eta[p], "hwhm[" + p + "]", hwhm[p]);
    }
    int status =
        KERNELS.pseudoVoigts(vector, x, f, fromIndex, toIndex, intensity, eta, hwhm, position);
    if (status != 0) {
      throw noStorage();
    }
  }

  // ---------------------------------------------------------------------- texture

  /**
   * As {@link FloatMath#textureAngles(float[], float[], float[], float[], float[], float)},
   * on this path.
   *
   * @param omega per point: omega in radians
   * @param chi per point: chi in radians
   * @param phi per point: phi in radians
   * @param eta per point: eta in radians
   * @param sampleAngles three angles in degrees: sample omega, sample chi, and an offset
   *     added to every omega
   * @param twoTheta the peak position 2&theta;
   */
  public void textureAngles(float[] omega, float[] chi, float[] phi, float[] eta,
      float[] sampleAngles, float twoTheta) {
    same(omega, "omega", chi, "chi", phi, "phi");
    same(omega, "omega", eta, "eta");
    if (length(sampleAngles, "sampleAngles") != 3) {
      throw new IllegalArgumentException(
          "sampleAngles holds " + sampleAngles.length + " angles, not 3");
    }
    if (chi == omega) {
      throw new IllegalArgumentException("chi is the same array as omega");
    }
    int status = KERNELS.textureAngles(vector, omega, chi, phi, eta, sampleAngles, twoTheta);
    if (status != 0) {
      throw noStorage();
    }
  }

  // ------------------------------------------------------------ argument checks

  private static int length(float[] a, String name) {
    return Objects.requireNonNull(a, name).length;
  }

  private static int length(int[] a, String name) {
    return Objects.requireNonNull(a, name).length;
  }

  private static int length(long[] a, String name) {
    return Objects.requireNonNull(a, name).length;
  }

  private static void matches(int length, String name, int expected, String reference) {
    if (length != expected) {
      throw new IllegalArgumentException(name + " has length " + length + " but " + reference
          + " has length " + expected);
    }
  }

  private static void same(float[] a, String an, float[] b, String bn) {
    int n = length(a, an);
    matches(length(b, bn), bn, n, an);
  }

  private static void same(float[] a, String an, int[] b, String bn) {
    int n = length(a, an);
    matches(length(b, bn), bn, n, an);
  }

  private static void same(float[] a, String an, float[] b, String bn, float[] c, String cn) {
    int n = length(a, an);
    int m = length(b, bn);
    int k = length(c, cn);
    matches(m, bn, n, an);
    matches(k, cn, n, an);
  }

  private static void same(float[] a, String an, int[] b, String bn, float[] c, String cn) {
    int n = length(a, an);
    int m = length(b, bn);
    int k = length(c, cn);
    matches(m, bn, n, an);
    matches(k, cn, n, an);
  }

  private static void same(int[] a, String an, long[] b, String bn, int[] c, String cn) {
    int n = length(a, an);
    int m = length(b, bn);
    int k = length(c, cn);
    matches(m, bn, n, an);
    matches(k, cn, n, an);
  }

  // The window [offset, offset + length) of an array of arrayLength elements, checked as
  // Objects.checkFromIndexSize does, with the argument named.
  private static void window(String name, int offset, int length, int arrayLength) {
    if ((arrayLength | offset | length) < 0 || length > arrayLength - offset) {
      throw new IndexOutOfBoundsException(name + ": range [" + offset + ", " + offset + " + "
          + length + ") out of bounds for length " + arrayLength);
    }
  }

  private static void window(float[] a, String name, int offset, int length) {
    window(name, offset, length, length(a, name));
  }

  private static void window(int[] a, String name, int offset, int length) {
    window(name, offset, length, length(a, name));
  }

  private static void window(long[] a, String name, int offset, int length) {
    window(name, offset, length, length(a, name));
  }

  // An output window may be exactly an input window (computing in place) but must not
  // overlap one otherwise: the kernels read and write in steps, so a shifted overlap
  // would read results as arguments.
  private static void apart(Object out, int outOffset, String outName, Object in, int inOffset,
      String inName, int length) {
    if (out == in && outOffset != inOffset && length > 0
        && outOffset < inOffset + length && inOffset < outOffset + length) {
      throw new IllegalArgumentException(outName + " [" + outOffset + ", " + (outOffset + length)
          + ") overlaps " + inName + " [" + inOffset + ", " + (inOffset + length)
          + ") in the same array");
    }
  }

  private static void peakShape(String etaName, float eta, String hwhmName, float hwhm) {
    if (!(eta >= 0 && eta <= 1)) {
      throw new IllegalArgumentException(etaName + " = " + eta + " is not within [0, 1]");
    }
    if (!(hwhm > 0 && hwhm < Float.POSITIVE_INFINITY)) {
      throw new IllegalArgumentException(hwhmName + " = " + hwhm + " is not positive and finite");
    }
  }

  // Every selected word 4 * (k / 4) + indices[offset + k], k < length, lies in a table of
  // 2 * length words. The quad bases grow with k, so a block's smallest and largest index
  // decide for the whole block (a pass of minima and maxima, without a branch per
  // element) unless its words come near an end of the table; such a block, and any
  // block with a word outside, is checked word by word, which names the first one. The
  // first block is one quad: at the table's first quad an index that reaches back into
  // the quad before would fail the test for all of a longer block.
  private static void wordsInTable(int[] indices, int offset, int length) {
    long words = 2L * length;
    for (int from = 0; from < length; ) {
      int to = from + Math.min(length - from, from == 0 ? 4 : CHECK_BLOCK);
      int lo = Integer.MAX_VALUE;
      int hi = Integer.MIN_VALUE;
      for (int k = offset + from; k < offset + to; k++) {
        lo = Math.min(lo, indices[k]);
        hi = Math.max(hi, indices[k]);
      }
      if (4L * (from / 4) + lo < 0 || 4L * ((to - 1) / 4) + hi >= words) {
        for (int k = from; k < to; k++) {
          long word = 4L * (k / 4) + indices[offset + k];
          if (word < 0 || word >= words) {
            throw new IndexOutOfBoundsException("indices[" + (offset + k) + "] = "
                + indices[offset + k] + " selects word " + word + " of a table of " + words
                + " words");
          }
        }
      }
      from = to;
    }
  }

  // The elements wordsInTable bounds at a time.
  private static final int CHECK_BLOCK = 256;

  private static void wordsInTable(IntBuffer indices, int length) {
    long words = 2L * length;
    int at = indices.position();
    for (int from = 0; from < length; ) {
      int to = from + Math.min(length - from, from == 0 ? 4 : CHECK_BLOCK);
      int lo = Integer.MAX_VALUE;
      int hi = Integer.MIN_VALUE;
      for (int k = from; k < to; k++) {
        int index = indices.get(at + k);
        lo = Math.min(lo, index);
        hi = Math.max(hi, index);
      }
      if (4L * (from / 4) + lo < 0 || 4L * ((to - 1) / 4) + hi >= words) {
        for (int k = from; k < to; k++) {
          int index = indices.get(at + k);
          long word = 4L * (k / 4) + index;
          if (word < 0 || word >= words) {
            throw new IndexOutOfBoundsException("indices element " + k + " past the position = "
                + index + " selects word " + word + " of a table of " + words + " words");
          }
        }
      }
      from = to;
    }
  }

  private static OutOfMemoryError noStorage() {
    return new OutOfMemoryError("the JVM provided no storage for an array or buffer");
  }

  // The status of a native entry point; outputs names the outputs of the call.
  private static void status(int status, String outputs) {
    switch (status) {
      case FloatMathNatives.DONE:
        return;
      case FloatMathNatives.NO_STORAGE:
        throw noStorage();
      case FloatMathNatives.OVERLAP:
        throw new IllegalArgumentException(
            outputs + " overlaps another operand without being the same elements");
      default:
        throw new IllegalStateException("the native side refused checked arguments");
    }
  }

  // ------------------------------------------------------------------- buffers
  // A call's buffers reach the native side in one of three ways: all direct in the
  // platform's byte order (processed where they are), all backed by accessible arrays
  // (processed in their arrays), or else through copies in temporary arrays.
  //
  // One rule holds for every way: an output may share memory with an input, in any
  // manner (the same elements, shifted, a view in another byte order), and the results
  // are those of the inputs as they were before the call, as if every input had been
  // read before the first result was written. The first two ways compute where the
  // buffers are when the output is the input's own elements or apart from it; any other
  // overlap (refused by the native side for direct memory, seen here for arrays) goes
  // through the copies. Two outputs (remquo's) must not share memory: one's results
  // would be lost.

  private static final int DIRECT = 0;
  private static final int ARRAYS = 1;
  private static final int COPIES = 2;

  private static int reach(Buffer... buffers) {
    boolean direct = true;
    boolean arrays = true;
    for (Buffer b : buffers) {
      direct = direct && b.isDirect() && order(b) == ByteOrder.nativeOrder();
      arrays = arrays && b.hasArray();
    }
    return direct ? DIRECT : arrays ? ARRAYS : COPIES;
  }

  private static ByteOrder order(Buffer b) {
    if (b instanceof FloatBuffer f) {
      return f.order();
    }
    if (b instanceof IntBuffer i) {
      return i.order();
    }
    return ((LongBuffer) b).order();
  }

  private static int remaining(Buffer b, String name) {
    return Objects.requireNonNull(b, name).remaining();
  }

  private static void sameRemaining(Buffer b, String name, int expected, String reference) {
    int n = remaining(b, name);
    if (n != expected) {
      throw new IllegalArgumentException(name + " has " + n + " elements remaining but "
          + reference + " has " + expected);
    }
  }

  private static void room(Buffer out, String name, int length) {
    Objects.requireNonNull(out, name);
    if (out.isReadOnly()) {
      throw new ReadOnlyBufferException();
    }
    if (out.remaining() < length) {
      throw new BufferOverflowException();
    }
  }

  private static int offset(Buffer b) {
    return b.arrayOffset() + b.position();
  }

  // Advances the position of every buffer by length, once per buffer object: the same
  // buffer may be passed as an input and as an output (computing in place).
  private static void advance(int length, Buffer... buffers) {
    for (int i = 0; i < buffers.length; i++) {
      boolean seen = false;
      for (int j = 0; j < i; j++) {
        seen |= buffers[j] == buffers[i];
      }
      if (!seen) {
        buffers[i].position(buffers[i].position() + length);
      }
    }
  }

  // Whether the output window of a buffer with an array overlaps the window of an input
  // in the same array without being its elements: such a call goes through copies.
  private static boolean shifted(Buffer out, Buffer in, int length) {
    if (out.array() != in.array()) {
      return false;
    }
    int o = offset(out);
    int i = offset(in);
    return o != i && length > 0 && o < i + length && i < o + length;
  }

  // A native status of a call that computes where its buffers are: true when it was
  // computed, false when the native side refused overlapping memory (nothing changed),
  // and the call is to go through copies instead.
  private static boolean inPlace(int status, String outputs) {
    if (status == FloatMathNatives.OVERLAP) {
      return false;
    }
    status(status, outputs);
    return true;
  }

  // Whether the windows of length elements from the positions of two outputs share
  // memory. Buffers with accessible arrays of different element types, and a direct
  // buffer with a heap one, never do. For two direct buffers, or two views of heap byte
  // buffers, Java cannot tell where their memory is: all-zero bits are written through
  // one and all-one bits through the other, then the first is read back. Both windows
  // are restored before this answers true (when it answers false, the call is about to
  // write both whole windows).
  private static boolean share(FloatBuffer a, IntBuffer b, int length) {
    if (length == 0 || a.hasArray() || b.hasArray() || a.isDirect() != b.isDirect()) {
      return false;
    }
    int ap = a.position();
    int bp = b.position();
    float[] savedA = copy(a, length);
    int[] savedB = copy(b, length);
    a.put(ap, new float[length]);
    int[] ones = new int[length];
    Arrays.fill(ones, -1);
    b.put(bp, ones);
    boolean met = false;
    for (int k = 0; k < length && !met; k++) {
      met = Float.floatToRawIntBits(a.get(ap + k)) != 0;
    }
    if (met) {
      // Both copies were read from the same memory, so either gives the shared bytes.
      b.put(bp, savedB);
      a.put(ap, savedA);
    }
    return met;
  }

  private static float[] copy(FloatBuffer b, int length) {
    float[] a = new float[length];
    b.get(b.position(), a);
    return a;
  }

  private static int[] copy(IntBuffer b, int length) {
    int[] a = new int[length];
    b.get(b.position(), a);
    return a;
  }

  private static long[] copy(LongBuffer b, int length) {
    long[] a = new long[length];
    b.get(b.position(), a);
    return a;
  }

  // -------------------------------------------------------------- the families
  //
  // Every form of a family ends in one call of the engine: whole arrays as windows from
  // 0 over their length, slices as they are, buffers in their arrays, copied to
  // temporary arrays, or where they are (direct).

  private void unary(int op, float[] x, float[] out) {
    same(x, "x", out, "out");
    unaryArrays(op, x, 0, out, 0, x.length);
  }

  private void unary(int op, float[] x, int xOffset, float[] out, int outOffset, int length) {
    window(x, "x", xOffset, length);
    window(out, "out", outOffset, length);
    unaryArrays(op, x, xOffset, out, outOffset, length);
  }

  private void unaryArrays(int op, float[] x, int xOffset, float[] out, int outOffset,
      int length) {
    apart(out, outOffset, "out", x, xOffset, "x", length);
    status(KERNELS.unary(vector, op, x, xOffset, out, outOffset, length), "out");
  }

  private void unary(int op, FloatBuffer x, FloatBuffer out) {
    int n = remaining(x, "x");
    room(out, "out", n);
    int xp = x.position();
    int outp = out.position();
    boolean done = switch (reach(x, out)) {
      case DIRECT -> inPlace(KERNELS.unaryDirect(vector, op, x, xp, out, outp, n), "out");
      case ARRAYS -> {
        if (shifted(out, x, n)) {
          yield false;
        }
        unaryArrays(op, x.array(), offset(x), out.array(), offset(out), n);
        yield true;
      }
      default -> false;
    };
    if (!done) {
      float[] r = new float[n];
      unaryArrays(op, copy(x, n), 0, r, 0, n);
      out.put(outp, r);
    }
    advance(n, x, out);
  }

  private void binary(int op, String xn, float[] x, String yn, float[] y, float[] out) {
    same(x, xn, y, yn, out, "out");
    binaryArrays(op, xn, x, 0, yn, y, 0, out, 0, x.length);
  }

  private void binary(int op, String xn, float[] x, int xOffset, String yn, float[] y,
      int yOffset, float[] out, int outOffset, int length) {
    window(x, xn, xOffset, length);
    window(y, yn, yOffset, length);
    window(out, "out", outOffset, length);
    binaryArrays(op, xn, x, xOffset, yn, y, yOffset, out, outOffset, length);
  }

  private void binaryArrays(int op, String xn, float[] x, int xOffset, String yn, float[] y,
      int yOffset, float[] out, int outOffset, int length) {
    apart(out, outOffset, "out", x, xOffset, xn, length);
    apart(out, outOffset, "out", y, yOffset, yn, length);
    status(KERNELS.binary(vector, op, x, xOffset, y, yOffset, out, outOffset, length), "out");
  }

  private void binary(int op, String xn, FloatBuffer x, String yn, FloatBuffer y,
      FloatBuffer out) {
    int n = remaining(x, xn);
    sameRemaining(y, yn, n, xn);
    room(out, "out", n);
    int xp = x.position();
    int yp = y.position();
    int outp = out.position();
    boolean done = switch (reach(x, y, out)) {
      case DIRECT -> inPlace(KERNELS.binaryDirect(vector, op, x, xp, y, yp, out, outp, n), "out");
      case ARRAYS -> {
        if (shifted(out, x, n) || shifted(out, y, n)) {
          yield false;
        }
        binaryArrays(op, xn, x.array(), offset(x), yn, y.array(), offset(y), out.array(),
            offset(out), n);
        yield true;
      }
      default -> false;
    };
    if (!done) {
      float[] r = new float[n];
      binaryArrays(op, xn, copy(x, n), 0, yn, copy(y, n), 0, r, 0, n);
      out.put(outp, r);
    }
    advance(n, x, y, out);
  }

  private void scaled(int op, float[] x, String nn, int[] n, float[] out) {
    same(x, "x", n, nn, out, "out");
    scaledArrays(op, x, 0, n, 0, out, 0, x.length);
  }

  private void scaled(int op, float[] x, int xOffset, String nn, int[] n, int nOffset,
      float[] out, int outOffset, int length) {
    window(x, "x", xOffset, length);
    window(n, nn, nOffset, length);
    window(out, "out", outOffset, length);
    scaledArrays(op, x, xOffset, n, nOffset, out, outOffset, length);
  }

  private void scaledArrays(int op, float[] x, int xOffset, int[] n, int nOffset, float[] out,
      int outOffset, int length) {
    apart(out, outOffset, "out", x, xOffset, "x", length);
    status(KERNELS.scaled(vector, op, x, xOffset, n, nOffset, out, outOffset, length), "out");
  }

  private void scaled(int op, FloatBuffer x, String nn, IntBuffer n, FloatBuffer out) {
    int len = remaining(x, "x");
    sameRemaining(n, nn, len, "x");
    room(out, "out", len);
    int xp = x.position();
    int np = n.position();
    int outp = out.position();
    boolean done = switch (reach(x, n, out)) {
      case DIRECT -> inPlace(KERNELS.scaledDirect(vector, op, x, xp, n, np, out, outp, len), "out");
      case ARRAYS -> {
        if (shifted(out, x, len)) {
          yield false;
        }
        scaledArrays(op, x.array(), offset(x), n.array(), offset(n), out.array(), offset(out),
            len);
        yield true;
      }
      default -> false;
    };
    if (!done) {
      float[] r = new float[len];
      scaledArrays(op, copy(x, len), 0, copy(n, len), 0, r, 0, len);
      out.put(outp, r);
    }
    advance(len, x, n, out);
  }

  // check: whether the windows are still to be checked (not yet by the caller).
  private void remquo(float[] x, int xOffset, float[] y, int yOffset, float[] out,
      int outOffset, int[] quotients, int quotientsOffset, int length, boolean check) {
    if (check) {
      window(x, "x", xOffset, length);
      window(y, "y", yOffset, length);
      window(out, "out", outOffset, length);
      window(quotients, "quotients", quotientsOffset, length);
    }
    apart(out, outOffset, "out", x, xOffset, "x", length);
    apart(out, outOffset, "out", y, yOffset, "y", length);
    status(KERNELS.remquo(vector, x, xOffset, y, yOffset, out, outOffset, quotients,
            quotientsOffset, length), "out");
  }

  private void remquoBuffers(FloatBuffer x, FloatBuffer y, FloatBuffer out, IntBuffer quotients) {
    int n = remaining(x, "x");
    sameRemaining(y, "y", n, "x");
    room(out, "out", n);
    room(quotients, "quotients", n);
    int xp = x.position();
    int yp = y.position();
    int outp = out.position();
    int qp = quotients.position();
    boolean done = switch (reach(x, y, out, quotients)) {
      case DIRECT -> inPlace(KERNELS.remquoDirect(vector, x, xp, y, yp, out, outp, quotients, qp, n),
          "out or quotients");
      // Arrays of floats and of ints never share memory: only out can meet an input.
      case ARRAYS -> {
        if (shifted(out, x, n) || shifted(out, y, n)) {
          yield false;
        }
        remquo(x.array(), offset(x), y.array(), offset(y), out.array(), offset(out),
            quotients.array(), offset(quotients), n, false);
        yield true;
      }
      default -> false;
    };
    if (!done) {
      float[] r = new float[n];
      int[] q = new int[n];
      remquo(copy(x, n), 0, copy(y, n), 0, r, 0, q, 0, n, false);
      if (share(out, quotients, n)) {
        throw new IllegalArgumentException("out (positions " + outp + " to " + (outp + n)
            + ") and quotients (positions " + qp + " to " + (qp + n)
            + ") share memory: the remainders or the quotients would be lost");
      }
      out.put(outp, r);
      quotients.put(qp, q);
    }
    advance(n, x, y, out, quotients);
  }

  private void toInt(int op, float[] x, int[] out) {
    same(x, "x", out, "out");
    toIntArrays(op, x, 0, out, 0, x.length);
  }

  private void toInt(int op, float[] x, int xOffset, int[] out, int outOffset, int length) {
    window(x, "x", xOffset, length);
    window(out, "out", outOffset, length);
    toIntArrays(op, x, xOffset, out, outOffset, length);
  }

  private void toIntArrays(int op, float[] x, int xOffset, int[] out, int outOffset,
      int length) {
    status(KERNELS.toInt(vector, op, x, xOffset, out, outOffset, length), "out");
  }

  private void toInt(int op, FloatBuffer x, IntBuffer out) {
    int n = remaining(x, "x");
    room(out, "out", n);
    int xp = x.position();
    int outp = out.position();
    boolean done = switch (reach(x, out)) {
      case DIRECT -> inPlace(KERNELS.toIntDirect(vector, op, x, xp, out, outp, n), "out");
      case ARRAYS -> {
        toIntArrays(op, x.array(), offset(x), out.array(), offset(out), n);
        yield true;
      }
      default -> false;
    };
    if (!done) {
      int[] r = new int[n];
      toIntArrays(op, copy(x, n), 0, r, 0, n);
      out.put(outp, r);
    }
    advance(n, x, out);
  }

  // check: whether the windows and the selected words are still to be checked.
  private void tableLookup(int[] indices, int indicesOffset, long[] table, int tableOffset,
      int[] out, int outOffset, int length, boolean check) {
    if (check) {
      window(indices, "indices", indicesOffset, length);
      window(table, "table", tableOffset, length);
      window(out, "out", outOffset, length);
      wordsInTable(indices, indicesOffset, length);
    }
    apart(out, outOffset, "out", indices, indicesOffset, "indices", length);
    status(KERNELS.tableLookup(vector, indices, indicesOffset, table, tableOffset, out, outOffset,
            length), "out");
  }

  private void tableLookupBuffers(IntBuffer indices, LongBuffer table, IntBuffer out) {
    int n = remaining(indices, "indices");
    sameRemaining(table, "table", n, "indices");
    room(out, "out", n);
    int ip = indices.position();
    int tp = table.position();
    int outp = out.position();
    wordsInTable(indices, n);
    boolean done = switch (reach(indices, table, out)) {
      case DIRECT -> inPlace(KERNELS.tableLookupDirect(vector, indices, ip, table, tp, out, outp, n), "out");
      case ARRAYS -> {
        if (shifted(out, indices, n)) {
          yield false;
        }
        tableLookup(indices.array(), offset(indices), table.array(), offset(table), out.array(),
            offset(out), n, false);
        yield true;
      }
      default -> false;
    };
    if (!done) {
      int[] r = new int[n];
      tableLookup(copy(indices, n), 0, copy(table, n), 0, r, 0, n, false);
      out.put(outp, r);
    }
    advance(n, indices, table, out);
  }
}
