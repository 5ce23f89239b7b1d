package vantrel.bench;

import static jdk.incubator.vector.VectorOperators.ABS;
import static jdk.incubator.vector.VectorOperators.ACOS;
import static jdk.incubator.vector.VectorOperators.AND;
import static jdk.incubator.vector.VectorOperators.ASIN;
import static jdk.incubator.vector.VectorOperators.ATAN;
import static jdk.incubator.vector.VectorOperators.ATAN2;
import static jdk.incubator.vector.VectorOperators.COS;
import static jdk.incubator.vector.VectorOperators.COSH;
import static jdk.incubator.vector.VectorOperators.DIV;
import static jdk.incubator.vector.VectorOperators.EXP;
import static jdk.incubator.vector.VectorOperators.EXPM1;
import static jdk.incubator.vector.VectorOperators.LOG;
import static jdk.incubator.vector.VectorOperators.LOG1P;
import static jdk.incubator.vector.VectorOperators.LSHR;
import static jdk.incubator.vector.VectorOperators.OR;
import static jdk.incubator.vector.VectorOperators.POW;
import static jdk.incubator.vector.VectorOperators.SIN;
import static jdk.incubator.vector.VectorOperators.SINH;
import static jdk.incubator.vector.VectorOperators.SQRT;
import static jdk.incubator.vector.VectorOperators.TAN;
import static jdk.incubator.vector.VectorOperators.TANH;

import jdk.incubator.vector.FloatVector;
import jdk.incubator.vector.IntVector;
import jdk.incubator.vector.VectorSpecies;

/**
 * Element-wise loops on the JDK Vector API with the preferred (widest) species; the last
 * {@code n mod lanes} elements through java.lang.Math. Vec128 is the same code with the 128-bit
 * species: the species and the operator must be constants in each loop for the JIT to compile it to
 * vector instructions, so the two classes are spelled out rather than shared through a parameter.
 * Every operation goes through {@code lanewise}: on JDK 17 the convenience methods lose their
 * intrinsics once two species have been used in one JVM.
 */
final class VecPreferred {
  static final VectorSpecies<Float> S = FloatVector.SPECIES_PREFERRED;
  /** The int species of the same width and lane count. */
  static final VectorSpecies<Integer> I = IntVector.SPECIES_PREFERRED;

  private VecPreferred() {}

  static void sqrt(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(SQRT).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = (float) Math.sqrt(a[i]);
  }

  static void div(float[] a, float[] b, float[] c) {
    int n = Math.min(a.length, b.length);
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(DIV, FloatVector.fromArray(S, b, i)).intoArray(c, i);
    }
    for (; i < n; i++) c[i] = a[i] / b[i];
  }

  static void exp(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(EXP).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = (float) Math.exp(a[i]);
  }

  static void log(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(LOG).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = (float) Math.log(a[i]);
  }

  static void sin(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(SIN).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = (float) Math.sin(a[i]);
  }

  static void cos(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(COS).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = (float) Math.cos(a[i]);
  }

  static void tan(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(TAN).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = (float) Math.tan(a[i]);
  }

  static void acos(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(ACOS).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = (float) Math.acos(a[i]);
  }

  static void atan(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(ATAN).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = (float) Math.atan(a[i]);
  }

  static void sinh(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(SINH).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = (float) Math.sinh(a[i]);
  }

  static void tanh(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(TANH).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = (float) Math.tanh(a[i]);
  }

  static void atan2(float[] a, float[] b, float[] c) {
    int n = Math.min(a.length, b.length);
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(ATAN2, FloatVector.fromArray(S, b, i)).intoArray(c, i);
    }
    for (; i < n; i++) c[i] = (float) Math.atan2(a[i], b[i]);
  }

  static void pow(float[] a, float[] b, float[] c) {
    int n = Math.min(a.length, b.length);
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(POW, FloatVector.fromArray(S, b, i)).intoArray(c, i);
    }
    for (; i < n; i++) c[i] = (float) Math.pow(a[i], b[i]);
  }

  /** The Vector API has no reciprocal square root: one division by the square root, in float. */
  static void rsqrt(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    FloatVector one = FloatVector.broadcast(S, 1f);
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      one.lanewise(DIV, FloatVector.fromArray(S, a, i).lanewise(SQRT)).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = 1f / (float) Math.sqrt(a[i]);
  }

  static void abs(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(ABS).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = Math.abs(a[i]);
  }

  static void cosh(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(COSH).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = (float) Math.cosh(a[i]);
  }

  static void log1p(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(LOG1P).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = (float) Math.log1p(a[i]);
  }

  static void expm1(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(EXPM1).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = (float) Math.expm1(a[i]);
  }

  static void asin(float[] a, float[] b) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).lanewise(ASIN).intoArray(b, i);
    }
    for (; i < n; i++) b[i] = (float) Math.asin(a[i]);
  }

  private static final IntVector MAGNITUDE = IntVector.broadcast(I, 0x7fff_ffff);
  private static final IntVector SIGN = IntVector.broadcast(I, 0x8000_0000);

  /** The magnitude bits of a with the sign bit of b. */
  static void copysign(float[] a, float[] b, float[] c) {
    int n = Math.min(a.length, b.length);
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      IntVector magnitude = FloatVector.fromArray(S, a, i).reinterpretAsInts().lanewise(AND, MAGNITUDE);
      IntVector sign = FloatVector.fromArray(S, b, i).reinterpretAsInts().lanewise(AND, SIGN);
      magnitude.lanewise(OR, sign).reinterpretAsFloats().intoArray(c, i);
    }
    for (; i < n; i++) c[i] = Math.copySign(a[i], b[i]);
  }

  /** POW with the integer exponents converted to float (exact for the exponents measured). */
  static void ipow(float[] a, int[] k, float[] c) {
    int n = Math.min(a.length, k.length);
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector e = (FloatVector) IntVector.fromArray(I, k, i).castShape(S, 0);
      FloatVector.fromArray(S, a, i).lanewise(POW, e).intoArray(c, i);
    }
    for (; i < n; i++) c[i] = (float) Math.pow(a[i], k[i]);
  }

  static void signbit(float[] a, int[] j) {
    int n = a.length;
    int i = 0;
    for (int end = S.loopBound(n); i < end; i += S.length()) {
      FloatVector.fromArray(S, a, i).reinterpretAsInts().lanewise(LSHR, 31).intoArray(j, i);
    }
    for (; i < n; i++) j[i] = Float.floatToRawIntBits(a[i]) >>> 31;
  }
}
