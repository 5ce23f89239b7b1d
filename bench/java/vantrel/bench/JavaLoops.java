package vantrel.bench;

import vantrel.JNIAltivec;

/** What a Java programmer writes without the library: one loop over java.lang.Math. */
final class JavaLoops {
  private JavaLoops() {}

  static void sqrt(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) Math.sqrt(a[i]);
  }

  static void div(float[] a, float[] b, float[] c) {
    int n = Math.min(a.length, b.length);
    for (int i = 0; i < n; i++) c[i] = a[i] / b[i];
  }

  static void exp(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) Math.exp(a[i]);
  }

  static void log(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) Math.log(a[i]);
  }

  static void sin(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) Math.sin(a[i]);
  }

  static void cos(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) Math.cos(a[i]);
  }

  static void tan(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) Math.tan(a[i]);
  }

  static void acos(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) Math.acos(a[i]);
  }

  static void atan(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) Math.atan(a[i]);
  }

  static void sinh(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) Math.sinh(a[i]);
  }

  static void tanh(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) Math.tanh(a[i]);
  }

  static void atan2(float[] a, float[] b, float[] c) {
    int n = Math.min(a.length, b.length);
    for (int i = 0; i < n; i++) c[i] = (float) Math.atan2(a[i], b[i]);
  }

  static void pow(float[] a, float[] b, float[] c) {
    int n = Math.min(a.length, b.length);
    for (int i = 0; i < n; i++) c[i] = (float) Math.pow(a[i], b[i]);
  }

  static void rsqrt(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) (1 / Math.sqrt(a[i]));
  }

  /** The binary exponent as logb defines it: subnormals by their true exponent, logb(±0) = -inf. */
  static void logb(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) {
      float x = a[i];
      int e = Math.getExponent(x);
      if (e == Float.MIN_EXPONENT - 1) {
        b[i] = x == 0 ? Float.NEGATIVE_INFINITY : Math.getExponent(x * 0x1p24f) - 24;
      } else if (e == Float.MAX_EXPONENT + 1) {
        b[i] = Math.abs(x); // +inf, or the NaN
      } else {
        b[i] = e;
      }
    }
  }

  static void abs(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = Math.abs(a[i]);
  }

  static void cosh(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) Math.cosh(a[i]);
  }

  static void log1p(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) Math.log1p(a[i]);
  }

  static void expm1(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) Math.expm1(a[i]);
  }

  /** java.lang.Math has no inverse hyperbolic functions: their log1p forms in double. */
  static void asinh(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) {
      double x = Math.abs((double) a[i]);
      b[i] = (float) Math.copySign(Math.log1p(x + x * x / (1 + Math.sqrt(1 + x * x))), a[i]);
    }
  }

  static void acosh(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) {
      double x = a[i];
      b[i] = (float) Math.log1p((x - 1) + Math.sqrt((x - 1) * (x + 1)));
    }
  }

  static void atanh(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) (0.5 * Math.log1p(2.0 * a[i] / (1.0 - a[i])));
  }

  static void asin(float[] a, float[] b) {
    for (int i = 0; i < a.length; i++) b[i] = (float) Math.asin(a[i]);
  }

  static void copysign(float[] a, float[] b, float[] c) {
    int n = Math.min(a.length, b.length);
    for (int i = 0; i < n; i++) c[i] = Math.copySign(a[i], b[i]);
  }

  static void nextafter(float[] a, float[] b, float[] c) {
    int n = Math.min(a.length, b.length);
    for (int i = 0; i < n; i++) c[i] = Math.nextAfter(a[i], b[i]);
  }

  /** Java's remainder operator on floats is the truncating one, fmod. */
  static void fmod(float[] a, float[] b, float[] c) {
    int n = Math.min(a.length, b.length);
    for (int i = 0; i < n; i++) c[i] = a[i] % b[i];
  }

  static void remainder(float[] a, float[] b, float[] c) {
    int n = Math.min(a.length, b.length);
    for (int i = 0; i < n; i++) c[i] = (float) Math.IEEEremainder(a[i], b[i]);
  }

  static void scalb(float[] a, int[] k, float[] c) {
    int n = Math.min(a.length, k.length);
    for (int i = 0; i < n; i++) c[i] = Math.scalb(a[i], k[i]);
  }

  static void ipow(float[] a, int[] k, float[] c) {
    int n = Math.min(a.length, k.length);
    for (int i = 0; i < n; i++) c[i] = (float) Math.pow(a[i], k[i]);
  }

  /** The round-to-nearest remainder and the whole integral quotient (exact for moderate quotients). */
  static void remquo(float[] a, float[] b, int[] q, float[] c) {
    int n = Math.min(Math.min(a.length, b.length), q.length);
    for (int i = 0; i < n; i++) {
      double r = Math.IEEEremainder(a[i], b[i]);
      c[i] = (float) r;
      q[i] = (int) ((a[i] - r) / b[i]);
    }
  }

  static void classify(float[] a, int[] j) {
    for (int i = 0; i < a.length; i++) {
      float x = a[i];
      j[i] = Float.isNaN(x) ? JNIAltivec.CLASS_NAN
          : Float.isInfinite(x) ? JNIAltivec.CLASS_INFINITE
          : x == 0 ? JNIAltivec.CLASS_ZERO
          : Math.abs(x) < Float.MIN_NORMAL ? JNIAltivec.CLASS_SUBNORMAL
          : JNIAltivec.CLASS_NORMAL;
    }
  }

  static void signbit(float[] a, int[] j) {
    for (int i = 0; i < a.length; i++) j[i] = Float.floatToRawIntBits(a[i]) >>> 31;
  }

  /** Word 2m of the table is the upper half of t[m], word 2m + 1 the lower. */
  static void tablelookup(int[] idx, long[] t, int[] j) {
    int n = Math.min(idx.length, t.length);
    for (int i = 0; i < n; i++) {
      int word = (i & ~3) + idx[i];
      long pair = t[word >> 1];
      j[i] = (word & 1) == 0 ? (int) (pair >>> 32) : (int) pair;
    }
  }
}
