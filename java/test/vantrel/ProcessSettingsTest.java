package vantrel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.File;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * What a process's settings do, in child JVMs that start with them: the path property
 * of FloatMath and the environment variable that holds the library to its baseline.
 */
class ProcessSettingsTest {

  /** The probe's answers by key, in a child JVM with the options and environment given. */
  static Map<String, String> probe(List<String> options, Map<String, String> environment)
      throws Exception {
    List<String> command = new ArrayList<>();
    command.add(ChildJvm.java());
    command.add("-D" + NativeLoader.LIBRARY_PROPERTY + "="
        + System.getProperty(NativeLoader.LIBRARY_PROPERTY));
    command.addAll(options);
    command.add("-cp");
    command.add(ChildJvm.location(NativeLoader.class) + File.pathSeparator
        + ChildJvm.location(SettingsProbe.class));
    command.add(SettingsProbe.class.getName());
    ProcessBuilder builder = ChildJvm.builder(command);
    builder.environment().remove("JNIALTIVEC_ISA");
    builder.environment().putAll(environment);
    ChildJvm.Outcome child = ChildJvm.run(builder, 120);
    Map<String, String> answers = new HashMap<>();
    for (String line : child.output().split("\n")) {
      int colon = line.indexOf(": ");
      if (colon > 0) {
        answers.put(line.substring(0, colon), line.substring(colon + 2));
      }
    }
    assertEquals(0, child.exitValue(), child.output());
    return answers;
  }

  @ParameterizedTest
  @ValueSource(strings = {"bogus", "vectorr", "fast"})
  void anUnknownPathIsAClearErrorAndLeavesFloatMathUsable(String value) throws Exception {
    Map<String, String> a = probe(List.of("-D" + FloatMath.PATH_PROPERTY + "=" + value), Map.of());
    String message = "-D" + FloatMath.PATH_PROPERTY + "=" + value
        + " is not a path; accepted values: vector, scalar or auto";
    assertEquals("false", a.get("available"), a.toString());
    assertTrue(a.get("error").startsWith("java.lang.UnsatisfiedLinkError: ")
        && a.get("error").contains(message), a.toString());
    for (String use : new String[] {"use 1", "use 2", "path"}) {
      assertTrue(a.get(use).startsWith("java.lang.IllegalStateException: " + message), use + ": " + a);
    }
    assertEquals("3.0", a.get("scalar"), a.toString());
  }

  @Test
  void thePathPropertyIsTakenInAnyCase() throws Exception {
    Map<String, String> a = probe(List.of("-D" + FloatMath.PATH_PROPERTY + "=VECTOR"), Map.of());
    assertEquals("true", a.get("available"), a.toString());
    assertEquals("none", a.get("error"), a.toString());
    assertEquals("4.0", a.get("use 1"), a.toString());
    assertEquals("vector", a.get("path"), a.toString());  // every host we run on has a vector unit
    Map<String, String> s = probe(List.of("-D" + FloatMath.PATH_PROPERTY + "= Scalar"), Map.of());
    assertEquals("scalar", s.get("path"), s.toString());
  }

  /** The baseline of every machine: four lanes, whatever the CPU offers. */
  @Test
  void theBaselineVariableHoldsAProcessToFourLanes() throws Exception {
    Map<String, String> a = probe(List.of(), Map.of("JNIALTIVEC_ISA", "baseline"));
    assertEquals("4", a.get("lanes"), a.toString());
    assertEquals("4.0", a.get("use 1"), a.toString());
  }
}
