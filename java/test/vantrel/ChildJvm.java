package vantrel;

import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * The command that starts a child JVM of the running one: its {@code java} launcher,
 * behind the emulator named by the system property {@value #LAUNCHER_PROPERTY} (words
 * separated by spaces, for example {@code qemu-aarch64}) when the tests run emulated,
 * where no binfmt registration starts a foreign program by itself.
 */
final class ChildJvm {
  static final String LAUNCHER_PROPERTY = "vantrel.test.jvmLauncher";

  private ChildJvm() {}

  /** Whether child JVMs start behind an emulator (and so, presumably, this one runs under it). */
  static boolean emulated() {
    return !launcher().isEmpty();
  }

  /** The launcher's command words, to which the caller adds the JVM's arguments. */
  static List<String> command() {
    List<String> command = new ArrayList<>();
    if (emulated()) {
      command.addAll(List.of(launcher().split("\\s+")));
    }
    command.add(Path.of(System.getProperty("java.home"), "bin", "java").toString());
    return command;
  }

  private static String launcher() {
    return System.getProperty(LAUNCHER_PROPERTY, "").trim();
  }
}
