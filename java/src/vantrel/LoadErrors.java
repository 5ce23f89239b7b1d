package vantrel;

import java.io.IOException;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.util.List;

/**
 * The errors of a failed load and their texts. Each text begins with one headline
 * that names the cause and what to set, followed by every failed attempt.
 */
final class LoadErrors {
  private LoadErrors() {}

  /**
   * A load failure marked by its cause; it shows as the standard type it extends, as
   * the markers are no part of the API.
   */
  private abstract static class Marked extends UnsatisfiedLinkError {
    private static final long serialVersionUID = 1L;

    Marked(String message) {
      super(message);
    }

    @Override
    public String toString() {
      return shown(this);
    }
  }

  /** Marks the failure of the version check, which ends the search at once. */
  static final class VersionMismatch extends Marked {
    private static final long serialVersionUID = 1L;

    VersionMismatch(String message) {
      super(message);
    }
  }

  /** Marks a private folder whose files may not be executed. */
  static final class NoExecError extends Marked {
    private static final long serialVersionUID = 1L;
    final transient Path root;

    NoExecError(Path root, String message) {
      super(message);
      this.root = root;
    }
  }

  /** Marks a temporary directory in which no private folder can be made. */
  static final class UnusableFolder extends IOException {
    private static final long serialVersionUID = 1L;
    final transient Path root;

    UnusableFolder(Path root, String what, Throwable cause) {
      super("the temporary directory " + root + " " + what, cause);
      this.root = root;
    }

    @Override
    public String toString() {
      return shown(this);
    }
  }

  /** A marker shown as the standard type it extends. */
  private static String shown(Throwable marker) {
    Class<?> type = marker instanceof Marked ? UnsatisfiedLinkError.class : IOException.class;
    return type.getName() + ": " + marker.getMessage();
  }

  private static String prefix() {
    return NativeLoader.LIBRARY_NAME + " " + NativeLoader.VERSION + ": ";
  }

  private static String fileName() {
    return System.mapLibraryName(NativeLoader.LIBRARY_NAME);
  }

  private static String tmpdirAdvice(String folder) {
    return tmpdirAdvice(folder, fileName());
  }

  private static String tmpdirAdvice(String folder, String file) {
    return "set -D" + NativeLoader.TMPDIR_PROPERTY + "=<" + folder + ">, or set -D"
        + NativeLoader.LIBRARY_PROPERTY + "=<path to " + file + ">";
  }

  /** The library named by the property could not be loaded. */
  static UnsatisfiedLinkError propertyFailure(String named, Path resolved, String platform, Throwable e) {
    String shown = named.equals(resolved.toString()) ? named : named + " (" + resolved + ")";
    String headline = prefix() + "cannot load " + shown + ", named by -D" + NativeLoader.LIBRARY_PROPERTY;
    if (e instanceof UnusableFolder || e instanceof NoExecError) {
      headline += ": it is loaded by another class loader, and the copy this one needs cannot be made"
          + " because " + e.getMessage() + "; " + tmpdirAdvice("a folder that allows writing and executing");
    } else {
      headline += " (unset it to use the library this jar carries for " + platform
          + " or one on java.library.path)";
    }
    return failure(headline, List.of(e));
  }

  /** No place held a loadable library: one headline for the likeliest cause. */
  static UnsatisfiedLinkError nothingLoaded(String platform, List<String> carried, List<Throwable> attempts) {
    return nothingLoaded(platform, fileName(), carried, attempts);
  }

  /**
   * The same for a platform whose library file is called {@code file} (such as {@code
   * JNIAltivec.dll}), by a jar that carries libraries for {@code carried}.
   */
  static UnsatisfiedLinkError nothingLoaded(String platform, String file, List<String> carried,
      List<Throwable> attempts) {
    StringBuilder m = new StringBuilder(prefix());
    NoExecError noExec = find(attempts, NoExecError.class);
    UnusableFolder unusable = find(attempts, UnusableFolder.class);
    if (noExec != null) {
      m.append("the library for the platform ").append(platform)
          .append(" was extracted, but the temporary directory ").append(noExec.root)
          .append(" forbids executing files (mounted noexec?): ")
          .append(tmpdirAdvice("a folder that allows it", file)).append('.');
    } else if (unusable != null) {
      m.append("the library for the platform ").append(platform)
          .append(" cannot be extracted: ").append(unusable.getMessage()).append(": ")
          .append(tmpdirAdvice("a folder you can write to and execute files from", file)).append('.');
    } else {
      boolean notCarried = attempts.stream().anyMatch(t -> t instanceof NoSuchFileException
          && String.valueOf(((NoSuchFileException) t).getFile()).endsWith("/" + NativeLoader.INDEX));
      m.append("no native library could be loaded for the platform ").append(platform)
          .append(" (looked for ").append(file).append(" in this jar under ")
          .append(NativeLoader.RESOURCE_ROOT).append(platform).append("/ and on java.library.path). ");
      if (notCarried) {
        m.append("This jar carries none for ").append(platform).append(carried.isEmpty()
                ? " (it carries no native library at all)"
                : " (it carries " + String.join(", ", carried) + ")")
            .append(": use a jar built for it, or set -D")
            .append(NativeLoader.LIBRARY_PROPERTY).append("=<path to ").append(file)
            .append(">, or add its folder to -Djava.library.path.");
      } else {
        m.append("Set -D").append(NativeLoader.LIBRARY_PROPERTY).append("=<path to ").append(file)
            .append(">, or add its folder to -Djava.library.path; when the temporary directory")
            .append(" forbids writing or executing files, set -D").append(NativeLoader.TMPDIR_PROPERTY)
            .append("=<a folder that allows both>.");
      }
    }
    return failure(m.toString(), attempts);
  }

  /** The note on a library of java.library.path that the jar's copy came before. */
  static String unusedSystemCopy(String file) {
    return "not used: " + file + " on java.library.path; the copy this jar carries comes first"
        + " (-D" + NativeLoader.USE_SYSTEM_LIBRARY_PROPERTY + "=true puts java.library.path first)";
  }

  /** The note on a library of java.library.path that was skipped, and why. */
  static String skippedSystemCopy(String file, String why) {
    return "skipped " + file + " on java.library.path: " + why + "; loaded the copy this jar carries instead";
  }

  private static <T extends Throwable> T find(List<Throwable> attempts, Class<T> type) {
    for (Throwable t : attempts) {
      for (Throwable c = t; c != null; c = c.getCause()) {
        if (type.isInstance(c)) {
          return type.cast(c);
        }
      }
    }
    return null;
  }

  /** The loaded library does not report the version of this Java side. */
  static VersionMismatch noVersion(String location, UnsatisfiedLinkError cause) {
    VersionMismatch error = new VersionMismatch(prefix() + "the native library " + location
        + " does not report its version, so it is not " + NativeLoader.LIBRARY_NAME + " "
        + NativeLoader.VERSION + " (a library of an older build?); use the one built with this jar");
    if (cause != null) {
      error.initCause(cause);
    }
    return error;
  }

  static VersionMismatch otherVersion(String location, String reported) {
    return new VersionMismatch(prefix() + "the native library " + location + " is "
        + NativeLoader.LIBRARY_NAME + " " + reported + " but this jar is " + NativeLoader.LIBRARY_NAME
        + " " + NativeLoader.VERSION + "; use the library built with this jar");
  }

  static NoExecError noExec(Path root, Throwable cause) {
    NoExecError error = new NoExecError(root, "the temporary directory " + root
        + " forbids executing files (mounted noexec?), so the library placed there cannot be loaded");
    if (cause != null) {
      error.initCause(cause);
    }
    return error;
  }

  /** Whether the JVM refused to map a library because its folder forbids execution. */
  static boolean forbidsExecution(UnsatisfiedLinkError e) {
    String m = String.valueOf(e.getMessage());
    return m.contains("failed to map segment") || m.contains("Operation not permitted");
  }

  /** Whether the JVM refused a library because another class loader has loaded it. */
  static boolean loadedByAnotherClassLoader(UnsatisfiedLinkError e) {
    return String.valueOf(e.getMessage()).contains("already loaded in another classloader");
  }

  /** The error a caller receives: a plain {@link UnsatisfiedLinkError}, not a marker. */
  static UnsatisfiedLinkError forCaller(UnsatisfiedLinkError e) {
    if (e.getClass() == UnsatisfiedLinkError.class) {
      return e;
    }
    UnsatisfiedLinkError plain = new UnsatisfiedLinkError(e.getMessage());
    if (e.getCause() != null) {
      plain.initCause(e.getCause());
    }
    for (Throwable t : e.getSuppressed()) {
      plain.addSuppressed(t);
    }
    plain.setStackTrace(e.getStackTrace());
    return plain;
  }

  /** The error of a later load after a failed one: the same text, the first as cause. */
  static UnsatisfiedLinkError again(UnsatisfiedLinkError first) {
    UnsatisfiedLinkError error = new UnsatisfiedLinkError(first.getMessage());
    error.initCause(first);
    return error;
  }

  private static UnsatisfiedLinkError failure(String headline, List<Throwable> attempts) {
    StringBuilder full = new StringBuilder(headline);
    int i = 1;
    for (Throwable t : attempts) {
      full.append(System.lineSeparator()).append("  attempt ").append(i++).append(": ").append(t);
    }
    UnsatisfiedLinkError error = new UnsatisfiedLinkError(full.toString());
    attempts.forEach(error::addSuppressed);
    return error;
  }
}
