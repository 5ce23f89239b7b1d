package vantrel.bench;

import java.util.ArrayList;
import java.util.List;
import vantrel.JNIAltivec;

/**
 * The cost of a call: the bare JNI calls with two and three arrays by critical access, next to the
 * library's division (three arrays) and square root (two arrays), on short arrays.
 */
final class Calls {
  private Calls() {}

  static void run(int n, Harness.Budget budget, Report.Sink out) {
    float[] a = new float[n];
    float[] b = new float[n];
    float[] c = new float[n];
    for (int i = 0; i < n; i++) {
      a[i] = i + 1;
      b[i] = 2 * i + 3;
    }
    List<Harness.Contender> cs = new ArrayList<>();
    cs.add(new Harness.Contender("jni2", r -> { for (int k = 0; k < r; k++) JniFloor.call2(a, c); }));
    cs.add(new Harness.Contender("jni3", r -> { for (int k = 0; k < r; k++) JniFloor.call3(a, b, c); }));
    cs.add(new Harness.Contender("vdivf", r -> { for (int k = 0; k < r; k++) JNIAltivec.vdivf(a, b, c); }));
    cs.add(new Harness.Contender("sdivf", r -> { for (int k = 0; k < r; k++) JNIAltivec.sdivf(a, b, c); }));
    cs.add(new Harness.Contender("vsqrtf", r -> { for (int k = 0; k < r; k++) JNIAltivec.vsqrtf(a, c); }));
    cs.add(new Harness.Contender("ssqrtf", r -> { for (int k = 0; k < r; k++) JNIAltivec.ssqrtf(a, c); }));
    Harness.probe(cs);
    Harness.Outcome outcome = Harness.measure(cs, budget);
    out.setup("jni", n, 1, "call", outcome);
    for (Harness.Contender h : cs) out.contender("jni", n, h, "");
  }
}
