package vantrel.bench;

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
}
