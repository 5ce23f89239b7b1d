package vantrel;

import java.util.ArrayList;
import java.util.List;
import java.util.regex.Pattern;

/**
 * The JVM's checked-JNI warnings in a process's output. The pattern is the one the
 * test run fails on; CTest hands it over in the system property {@value #PROPERTY}.
 */
final class JniWarnings {
  private JniWarnings() {}

  static final String PROPERTY = "vantrel.test.jniWarnings";

  /** The lines of {@code output} that hold a warning. */
  static List<String> in(String output) {
    String regex = System.getProperty(PROPERTY);
    if (regex == null) throw new AssertionError("no " + PROPERTY + ": run the Java tests through CTest");
    Pattern warning = Pattern.compile(regex);
    List<String> lines = new ArrayList<>();
    for (String line : output.split("\\R")) {
      if (warning.matcher(line).find()) lines.add(line);
    }
    return lines;
  }
}
