package vantrel.bench;

import java.util.ArrayList;
import java.util.List;
import vantrel.FloatMath;
import vantrel.JNIAltivec;

/**
 * FloatMath's calls on the route of this JDK (JNI before JDK 22, critical downcalls from
 * JDK 22 on) beside the bare call of each route and the Java peers, in one JVM: the floors
 * {@code jni2} (two arrays by critical access), {@code ffm2} and {@code ffm3} (two and three heap
 * segments through a critical downcall, JDK 22 and later: the shapes of unary and binary calls), FloatMath's square root, quotient and exponential on
 * arrays, as windows of all n elements ({@code fm-...}; the form that reaches the kernels
 * through the route of the JDK), the raw layer's square root ({@code raw-sqrt}, always JNI),
 * and the plain Java loop and the Vector API's preferred species for the same three.
 */
final class RouteCalls {
  private RouteCalls() {}

  static void run(int n, Harness.Budget budget, Report.Sink out) {
    float[] a = new float[n];
    float[] b = new float[n];
    float[] e = new float[n];
    float[] c = new float[n];
    for (int i = 0; i < n; i++) {
      a[i] = 1 + (i % 1000) * 0.37f;
      b[i] = 0.5f + (i % 333) * 0.11f;
      e[i] = -10 + (i % 2000) * 0.01f;
    }
    List<Harness.Contender> cs = new ArrayList<>();
    if (n <= 1 << 10) {
      cs.add(new Harness.Contender("jni2", r -> { for (int k = 0; k < r; k++) JniFloor.call2(a, c); }));
      if (FfmFloor.available()) {
        cs.add(new Harness.Contender("ffm2", r -> { for (int k = 0; k < r; k++) FfmFloor.call2(a, c); }));
        cs.add(new Harness.Contender("ffm3", r -> { for (int k = 0; k < r; k++) FfmFloor.call3(a, b, c); }));
      }
    }
    cs.add(new Harness.Contender("fm-sqrt", r -> { for (int k = 0; k < r; k++) FloatMath.sqrt(a, 0, c, 0, n); }));
    cs.add(new Harness.Contender("raw-sqrt", r -> { for (int k = 0; k < r; k++) JNIAltivec.vsqrtf(a, c); }));
    cs.add(new Harness.Contender("java-sqrt", r -> { for (int k = 0; k < r; k++) JavaLoops.sqrt(a, c); }));
    cs.add(new Harness.Contender("vecP-sqrt", r -> { for (int k = 0; k < r; k++) VecPreferred.sqrt(a, c); }));
    cs.add(new Harness.Contender("fm-div", r -> { for (int k = 0; k < r; k++) FloatMath.div(a, 0, b, 0, c, 0, n); }));
    cs.add(new Harness.Contender("java-div", r -> { for (int k = 0; k < r; k++) JavaLoops.div(a, b, c); }));
    cs.add(new Harness.Contender("vecP-div", r -> { for (int k = 0; k < r; k++) VecPreferred.div(a, b, c); }));
    cs.add(new Harness.Contender("fm-exp", r -> { for (int k = 0; k < r; k++) FloatMath.exp(e, 0, c, 0, n); }));
    cs.add(new Harness.Contender("java-exp", r -> { for (int k = 0; k < r; k++) JavaLoops.exp(e, c); }));
    cs.add(new Harness.Contender("vecP-exp", r -> { for (int k = 0; k < r; k++) VecPreferred.exp(e, c); }));
    Harness.probe(cs);
    Harness.Outcome outcome = Harness.measure(cs, budget);
    out.info("floatMathPath", FloatMath.path().toString());
    out.setup("routes", n, 1, "call", outcome);
    for (Harness.Contender h : cs) out.contender("routes", n, h, "");
  }
}
