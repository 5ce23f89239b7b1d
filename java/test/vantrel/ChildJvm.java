package vantrel;

import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;

/** A child JVM of this JVM's java, with a time limit. */
final class ChildJvm {
  private ChildJvm() {}

  /** What the child printed (standard output and error together) and its exit status. */
  record Outcome(String output, int exitValue) {}

  /** The jar or folder a class was loaded from, for a child's class path. */
  static String location(Class<?> c) {
    try {
      return Path.of(c.getProtectionDomain().getCodeSource().getLocation().toURI()).toString();
    } catch (java.net.URISyntaxException e) {
      throw new AssertionError(e);
    }
  }

  /** The java command of this JVM. */
  static String java() {
    return Path.of(System.getProperty("java.home"), "bin", "java").toString();
  }

  /**
   * Runs {@code command} to its end. The output goes into a file and the child is
   * waited for first, so a hung child is killed at the limit instead of holding the
   * test on a pipe; a child killed so fails the calling test.
   */
  static Outcome run(List<String> command, long limitSeconds) throws IOException, InterruptedException {
    return run(new ProcessBuilder(new ArrayList<>(command)), limitSeconds);
  }

  /** The same for a prepared builder (working folder, environment); its input is closed. */
  static Outcome run(ProcessBuilder builder, long limitSeconds) throws IOException, InterruptedException {
    Path log = Files.createTempFile("jnialtivec-child", ".log");
    try {
      Process child = builder.redirectErrorStream(true).redirectOutput(log.toFile()).start();
      child.getOutputStream().close();
      boolean finished = child.waitFor(limitSeconds, TimeUnit.SECONDS);
      if (!finished) child.destroyForcibly().waitFor(10, TimeUnit.SECONDS);
      String output = Files.readString(log);
      assertTrue(finished, () -> "child JVM did not finish within " + limitSeconds + " s and was killed: "
          + String.join(" ", builder.command()) + "\n" + output);
      return new Outcome(output, child.exitValue());
    } finally {
      Files.deleteIfExists(log);
    }
  }
}
