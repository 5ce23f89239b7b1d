package vantrel.bench;

import java.util.List;
import jdk.incubator.vector.FloatVector;
import vantrel.JNIAltivec;
import vantrel.NativeLoader;

/**
 * One workload in its own JVM: {@code Workload <name> <n> quick|full}, where name is an element-wise
 * function (sqrt, div, exp, ...), {@code profiles}, {@code texture}, {@code jni}, {@code floatmath} or {@code routes}. Prints the records
 * of {@link Report} on standard output. A workload whose library methods are all missing is reported
 * as not available and not timed.
 */
public final class Workload {
  /**
   * With {@code -Dvantrel.bench.baselines=true} a workload whose library methods are missing still
   * measures its other contenders (the library's columns then read "not available").
   */
  static final boolean BASELINES = Boolean.getBoolean("vantrel.bench.baselines");

  private Workload() {}

  public static void main(String[] args) {
    String name = args[0];
    int n = Integer.parseInt(args[1]);
    boolean elementwise = !List.of("profiles", "texture", "jni", "floatmath", "routes").contains(name);
    Harness.Budget budget = args[2].equals("quick") ? Harness.Budget.quick()
        : !elementwise ? Harness.Budget.full()
        : n >= (1 << 20) ? Harness.Budget.large() : Harness.Budget.elementwise();
    Report.Sink out = new Report.Sink(System.out);
    out.info("vectorAvailable", Boolean.toString(JNIAltivec.IsAltiVecAvailable()));
    out.info("vectorTarget", NativeLoader.vectorTarget() + ", " + NativeLoader.vectorLanes() + " lanes");
    out.info("preferredLanes", Integer.toString(FloatVector.SPECIES_PREFERRED.length()));
    switch (name) {
      case "profiles" -> Profiles.run(budget, out);
      case "texture" -> Texture.run(budget, out);
      case "jni" -> Calls.run(n, budget, out);
      case "floatmath" -> FloatMathCalls.run(n, budget, out);
      case "routes" -> RouteCalls.run(n, budget, out);
      default -> Elementwise.run(Elementwise.Op.of(name), n, budget, n <= 16, out);
    }
    System.out.flush();
  }
}
