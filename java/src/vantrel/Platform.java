package vantrel;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Locale;
import java.util.stream.Stream;

/**
 * Platform names: operating system, C library where it matters, and architecture,
 * such as {@code linux-x86_64} or {@code linux-musl-aarch64}. A platform's name is the
 * folder of the jar that holds its native libraries.
 */
final class Platform {
  private Platform() {}

  /** The name of the running platform. */
  static String current() {
    String os = System.getProperty("os.name", "");
    return name(os, System.getProperty("os.arch", ""),
        operatingSystem(os).equals("linux") && runsOnMusl());
  }

  /** Platform name from the values of {@code os.name} and {@code os.arch}. */
  static String name(String osName, String osArch, boolean musl) {
    String os = operatingSystem(osName);
    if (os.equals("linux") && musl) {
      os = "linux-musl";
    }
    return os + "-" + architecture(osArch);
  }

  /**
   * The file name of the library {@code name} on the operating system {@code osName}
   * (a value of {@code os.name}): {@code JNIAltivec.dll} on Windows, {@code
   * libJNIAltivec.dylib} on macOS, {@code libJNIAltivec.so} elsewhere. For the running
   * system this is {@link System#mapLibraryName}'s answer, which the JVM's own loader
   * uses.
   */
  static String libraryFileName(String osName, String name) {
    if (osName.equals(System.getProperty("os.name", ""))) {
      return System.mapLibraryName(name);
    }
    switch (operatingSystem(osName)) {
      case "windows":
        return name + ".dll";
      case "macos":
        return "lib" + name + ".dylib";
      default:
        return "lib" + name + ".so";
    }
  }

  static String operatingSystem(String osName) {
    String os = osName.toLowerCase(Locale.ROOT).trim();
    if (os.startsWith("linux")) return "linux";
    if (os.startsWith("mac") || os.startsWith("darwin")) return "macos";
    if (os.startsWith("windows")) return "windows";
    if (os.startsWith("freebsd")) return "freebsd";
    if (os.startsWith("openbsd")) return "openbsd";
    if (os.startsWith("netbsd")) return "netbsd";
    if (os.startsWith("sunos") || os.startsWith("solaris")) return "solaris";
    if (os.startsWith("aix")) return "aix";
    return sanitise(os);
  }

  static String architecture(String osArch) {
    String arch = osArch.toLowerCase(Locale.ROOT).trim();
    switch (arch) {
      case "amd64": case "x86_64": case "x86-64": case "x64": case "em64t":
        return "x86_64";
      case "x86": case "i386": case "i486": case "i586": case "i686": case "ia32":
        return "x86";
      case "aarch64": case "arm64":
        return "aarch64";
      case "arm": case "arm32": case "armv7": case "armv7l": case "armhf": case "aarch32":
        return "arm";
      case "ppc64le": case "powerpc64le":
        return "ppc64le";
      case "ppc64": case "powerpc64":
        return "ppc64";
      case "ppc": case "powerpc":
        return "ppc";
      default:
        return sanitise(arch);
    }
  }

  private static String sanitise(String s) {
    String clean = s.replaceAll("[^a-z0-9_]+", "");
    return clean.isEmpty() ? "unknown" : clean;
  }

  /**
   * Whether this JVM runs on the musl C library: its dynamic linker is among the
   * files mapped into the process. Where the map cannot be read, whether musl's
   * dynamic linker is installed.
   */
  static boolean runsOnMusl() {
    try (Stream<String> maps = Files.lines(Paths.get("/proc/self/maps"), StandardCharsets.UTF_8)) {
      return maps.anyMatch(l -> l.contains("/ld-musl-") || l.contains("/libc.musl-"));
    } catch (IOException | UncheckedIOException e) {
      try (DirectoryStream<Path> lib = Files.newDirectoryStream(Paths.get("/lib"), "ld-musl-*")) {
        return lib.iterator().hasNext();
      } catch (IOException e2) {
        return false;
      }
    }
  }
}
