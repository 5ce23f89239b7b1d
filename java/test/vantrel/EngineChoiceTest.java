package vantrel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.function.Supplier;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * Which engine computes for FloatMath: by itself where the native library does not load,
 * or as the system property asks; a wrong value is a clear error that leaves FloatMath
 * usable.
 */
class EngineChoiceTest {

  /** The probe's answers in a child JVM that finds no native library at all. */
  static Map<String, String> withoutLibrary(List<String> options) throws Exception {
    return engineProbe(options, false);
  }

  /**
   * The probe's answers in a child JVM with the options given, and the library of this
   * build or none at all.
   */
  static Map<String, String> engineProbe(List<String> options, boolean library) throws Exception {
    Path empty = Files.createTempDirectory("jnialtivec-no-library");
    try {
      List<String> command = new ArrayList<>();
      command.add(ChildJvm.java());
      command.add("-Djava.library.path=" + empty);
      if (library) {
        command.add("-D" + NativeLoader.LIBRARY_PROPERTY + "="
            + System.getProperty(NativeLoader.LIBRARY_PROPERTY));
      }
      command.addAll(options);
      command.add("-cp");
      // The classes alone: no copy of the library rides in them.
      command.add(ChildJvm.location(NativeLoader.class) + File.pathSeparator
          + ChildJvm.location(EngineProbe.class));
      command.add(EngineProbe.class.getName());
      ChildJvm.Outcome child = ChildJvm.run(ChildJvm.builder(command), 120);
      assertEquals(0, child.exitValue(), child.output());
      Map<String, String> answers = new HashMap<>();
      for (String line : child.output().split("\n")) {
        int colon = line.indexOf(": ");
        if (colon > 0) {
          answers.put(line.substring(0, colon), line.substring(colon + 2));
        }
      }
      return answers;
    } finally {
      Files.delete(empty);
    }
  }

  @Test
  void withoutTheNativeLibraryFloatMathComputesInJavaWithThisJvmsBits() throws Exception {
    Map<String, String> a = withoutLibrary(List.of());
    assertEquals("java", a.get("engine"), a.toString());
    assertEquals("false", a.get("available"), a.toString());
    assertTrue(a.get("error").startsWith("java.lang.UnsatisfiedLinkError: "), a.toString());
    for (Map.Entry<String, Supplier<String>> c : EngineProbe.computations().entrySet()) {
      assertEquals(c.getValue().get(), a.get(c.getKey()), c.getKey());
    }
  }

  @Test
  void nativeAskedForWithoutTheLibraryIsAClearError() throws Exception {
    Map<String, String> a = withoutLibrary(List.of("-D" + FloatMath.ENGINE_PROPERTY + "=native"));
    String message = "-D" + FloatMath.ENGINE_PROPERTY + "=native asks for the native library";
    assertTrue(a.get("engine").startsWith("java.lang.IllegalStateException: " + message), a.toString());
    assertTrue(a.get("scalb").startsWith("java.lang.IllegalStateException: " + message), a.toString());
    assertTrue(a.get("error").startsWith("java.lang.UnsatisfiedLinkError: "), a.toString());
  }

  @ParameterizedTest
  @ValueSource(strings = {"bogus", "natve"})
  void anUnknownEngineIsAClearErrorAndLeavesFloatMathUsable(String value) throws Exception {
    Map<String, String> a = ProcessSettingsTest.probe(
        List.of("-D" + FloatMath.ENGINE_PROPERTY + "=" + value), Map.of());
    String message = "-D" + FloatMath.ENGINE_PROPERTY + "=" + value
        + " is not an engine; accepted values: native, java or auto";
    assertEquals("false", a.get("available"), a.toString());
    assertTrue(a.get("error").startsWith("java.lang.UnsatisfiedLinkError: ")
        && a.get("error").contains(message), a.toString());
    for (String use : new String[] {"use 1", "use 2", "path"}) {
      assertTrue(a.get(use).startsWith("java.lang.IllegalStateException: " + message), use + ": " + a);
    }
    assertEquals("3.0", a.get("scalar"), a.toString());
  }

  @Test
  void theEngineIsTakenInAnyCaseAndTheJavaEngineLeavesTheLibraryLoadable() throws Exception {
    Map<String, String> j = engineProbe(List.of("-D" + FloatMath.ENGINE_PROPERTY + "= JAVA "), true);
    assertEquals("java", j.get("engine"), j.toString());
    assertEquals("true", j.get("available"), j.toString());
    assertEquals("none", j.get("error"), j.toString());
    Map<String, String> n = engineProbe(List.of("-D" + FloatMath.ENGINE_PROPERTY + "=Native"), true);
    assertEquals("native", n.get("engine"), n.toString());
    for (Map.Entry<String, Supplier<String>> c : EngineProbe.computations().entrySet()) {
      assertEquals(n.get(c.getKey()), j.get(c.getKey()), c.getKey());
    }
  }

  /** In this JVM: the engine the property asks for, the native library where none does. */
  @Test
  void thisJvmRunsTheEngineItsPropertyAsksFor() {
    String asked = System.getProperty(FloatMath.ENGINE_PROPERTY, "native").trim().toLowerCase();
    assertEquals(asked, FloatMath.engine());
  }
}
