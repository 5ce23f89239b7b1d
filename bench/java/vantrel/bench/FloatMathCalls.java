package vantrel.bench;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.FloatBuffer;
import java.util.ArrayList;
import java.util.List;
import vantrel.FloatMath;
import vantrel.JNIAltivec;
import vantrel.JavaEngineCalls;

/**
 * What FloatMath costs over the raw layer: the square root (the cheapest kernel, so any
 * overhead or copy shows) through the raw method of the path FloatMath chose, FloatMath on
 * whole arrays, on slices at offset 1, on heap buffers and on direct buffers.
 */
final class FloatMathCalls {
  private FloatMathCalls() {}

  static void run(int n, Harness.Budget budget, Report.Sink out) {
    float[] a = new float[n];
    float[] c = new float[n];
    float[] wide = new float[n + 1];
    float[] wideOut = new float[n + 1];
    FloatBuffer directIn = ByteBuffer.allocateDirect(4 * n).order(ByteOrder.nativeOrder()).asFloatBuffer();
    FloatBuffer directOut = ByteBuffer.allocateDirect(4 * n).order(ByteOrder.nativeOrder()).asFloatBuffer();
    for (int i = 0; i < n; i++) {
      a[i] = i + 1;
      wide[i + 1] = i + 1;
      directIn.put(i, i + 1);
    }
    FloatBuffer heapIn = FloatBuffer.wrap(a);
    FloatBuffer heapOut = FloatBuffer.wrap(c);
    boolean vector = FloatMath.path().isVector();
    List<Harness.Contender> cs = new ArrayList<>();
    cs.add(new Harness.Contender("raw", vector
        ? r -> { for (int k = 0; k < r; k++) JNIAltivec.vsqrtf(a, c); }
        : r -> { for (int k = 0; k < r; k++) JNIAltivec.ssqrtf(a, c); }));
    cs.add(new Harness.Contender("whole", r -> { for (int k = 0; k < r; k++) FloatMath.sqrt(a, c); }));
    cs.add(new Harness.Contender("slice",
        r -> { for (int k = 0; k < r; k++) FloatMath.sqrt(wide, 1, wideOut, 1, n); }));
    cs.add(new Harness.Contender("heap", r -> {
      for (int k = 0; k < r; k++) {
        heapIn.clear();
        heapOut.clear();
        FloatMath.sqrt(heapIn, heapOut);
      }
    }));
    cs.add(new Harness.Contender("direct", r -> {
      for (int k = 0; k < r; k++) {
        directIn.clear();
        directOut.clear();
        FloatMath.sqrt(directIn, directOut);
      }
    }));
    // The Java engine's kernel on the same windows, without FloatMath's checks: what FloatMath
    // would cost below a threshold where it chose the Java engine.
    cs.add(new Harness.Contender("java-engine",
        r -> { for (int k = 0; k < r; k++) JavaEngineCalls.sqrt(wide, 1, wideOut, 1, n); }));
    Harness.probe(cs);
    Harness.Outcome outcome = Harness.measure(cs, budget);
    out.info("floatMathPath", FloatMath.path().toString());
    out.setup("floatmath", n, 1, "call", outcome);
    for (Harness.Contender h : cs) out.contender("floatmath", n, h, "");
  }
}
