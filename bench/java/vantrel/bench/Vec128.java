package vantrel.bench;

import static jdk.incubator.vector.VectorOperators.ABS;
import static jdk.incubator.vector.VectorOperators.ACOS;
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
import static jdk.incubator.vector.VectorOperators.POW;
import static jdk.incubator.vector.VectorOperators.SIN;
import static jdk.incubator.vector.VectorOperators.SINH;
import static jdk.incubator.vector.VectorOperators.SQRT;
import static jdk.incubator.vector.VectorOperators.TAN;
import static jdk.incubator.vector.VectorOperators.TANH;

import jdk.incubator.vector.FloatVector;
import jdk.incubator.vector.VectorSpecies;

/**
 * The loops of {@link VecPreferred} with the 128-bit species (four float lanes, like the library
 * vector path); see there why the code is spelled out twice.
 */
final class Vec128 {
  static final VectorSpecies<Float> S = FloatVector.SPECIES_128;

  private Vec128() {}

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
}
