package vantrel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.platform.engine.discovery.DiscoverySelectors.selectClass;

import java.util.List;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;
import org.junit.platform.launcher.Launcher;
import org.junit.platform.launcher.LauncherDiscoveryRequest;
import org.junit.platform.launcher.core.LauncherDiscoveryRequestBuilder;
import org.junit.platform.launcher.core.LauncherFactory;
import org.junit.platform.launcher.listeners.SummaryGeneratingListener;
import org.junit.platform.launcher.listeners.TestExecutionSummary;

/**
 * A test that meets an OutOfMemoryError fails alone: a run of a few tests, as the suite
 * is run (extensions found through their service files), goes on past it and counts it
 * as one failure.
 */
class OutOfMemoryAsFailureTest {

  /** Run only by the test below (its name is not one the suite's scan takes). */
  static class Sample {
    @Test
    void runsOutOfStorage() {
      throw new OutOfMemoryError("no storage for an array");
    }

    @ParameterizedTest
    @ValueSource(ints = {1, 2})
    void runsOutOfStorageOnce(int k) {
      if (k == 1) {
        throw new OutOfMemoryError("no storage for a buffer");
      }
    }

    @Test
    void passes() {}
  }

  @Test
  void aTestThatRunsOutOfMemoryFailsAloneAndTheRunGoesOn() {
    LauncherDiscoveryRequest request = LauncherDiscoveryRequestBuilder.request()
        .selectors(selectClass(Sample.class))
        .configurationParameter("junit.jupiter.extensions.autodetection.enabled", "true")
        .build();
    Launcher launcher = LauncherFactory.create();
    SummaryGeneratingListener listener = new SummaryGeneratingListener();
    launcher.execute(request, listener);
    TestExecutionSummary summary = listener.getSummary();
    assertEquals(4, summary.getTestsStartedCount());
    assertEquals(2, summary.getTestsSucceededCount());
    List<TestExecutionSummary.Failure> failures = summary.getFailures();
    assertEquals(2, failures.size());
    for (TestExecutionSummary.Failure f : failures) {
      assertInstanceOf(AssertionError.class, f.getException());
      assertInstanceOf(OutOfMemoryError.class, f.getException().getCause());
    }
  }
}
