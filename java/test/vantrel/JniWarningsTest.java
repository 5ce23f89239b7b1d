package vantrel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.List;
import org.junit.jupiter.api.Test;

/**
 * The warning filter the Java test runs fail on does fire: a test-only native misuses
 * JNI on purpose in a child JVM under -Xcheck:jni, and the pattern finds the warning.
 */
class JniWarningsTest {

  static final String PROBE_PROPERTY = "vantrel.test.jniProbe";

  @Test
  void findsTheWarningOfADeliberateMisuse() throws Exception {
    String probe = System.getProperty(PROBE_PROPERTY);
    assertNotNull(probe, "no " + PROBE_PROPERTY + ": run the Java tests through CTest");
    ChildJvm.Outcome child = ChildJvm.run(List.of(ChildJvm.java(), "-Xcheck:jni", "-cp",
        ChildJvm.location(JniCheckProbe.class), JniCheckProbe.class.getName(), probe), 60);
    assertEquals(0, child.exitValue(), child::output);
    assertTrue(child.output().contains("probe: the exception came back"), child::output);
    List<String> warnings = JniWarnings.in(child.output());
    assertEquals(1, warnings.size(), child::output);
    assertTrue(warnings.get(0).contains("JNI call made with exception pending"), warnings.get(0));
  }

  @Test
  void findsNothingInCleanOutput() {
    assertTrue(JniWarnings.in("Test run finished after 12728 ms\n[ 1195 tests successful ]\nWARNING: other\n")
        .isEmpty());
  }
}
