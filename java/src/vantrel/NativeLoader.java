package vantrel;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.UncheckedIOException;
import java.net.URL;
import java.nio.channels.FileChannel;
import java.nio.channels.FileLock;
import java.nio.channels.OverlappingFileLockException;
import java.nio.charset.StandardCharsets;
import java.nio.file.DirectoryStream;
import java.nio.file.FileSystems;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.FileTime;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Locale;
import java.util.regex.Pattern;
import java.util.stream.Stream;

/**
 * Finds and loads the native library behind {@link JNIAltivec}; the class's static
 * initialiser calls {@link #load()}.
 *
 * <p>The library is looked for in this order:
 * <ol>
 *   <li>the file named by the system property {@value #LIBRARY_PROPERTY}, when it is
 *       set; it is then the only place tried;
 *   <li>{@link System#loadLibrary(String)} with the name {@code JNIAltivec}, that is, a
 *       library on {@code java.library.path};
 *   <li>the copy this jar carries for the running platform, under
 *       {@code vantrel/native/<platform>/} (see {@link #platform()}), extracted with the
 *       shared libraries it needs into a new private folder of the temporary directory
 *       (the system property {@value #TMPDIR_PROPERTY}, else {@code java.io.tmpdir}).
 * </ol>
 *
 * <p>Every JVM, and every class loader within one, extracts into its own folder, so
 * any number of them may load at once. The folder is removed when the JVM exits; a
 * folder left behind by a JVM that was killed is removed by the next extraction into
 * the same temporary directory. The extracted library's file name carries the
 * version, and after loading, the native side must report the same version as this
 * Java side ({@link #VERSION}).
 *
 * <p>When no place works, {@link #load()} throws one {@link UnsatisfiedLinkError} that
 * names the platform looked for and the properties to set, with each failed attempt
 * attached as a suppressed exception.
 */
public final class NativeLoader {

  /** System property naming the native library file to load. */
  public static final String LIBRARY_PROPERTY = JNIAltivec.LIBRARY_PROPERTY;

  /**
   * System property naming the folder to extract the bundled library into, for
   * machines whose temporary directory forbids executing files.
   */
  public static final String TMPDIR_PROPERTY = "vantrel.jnialtivec.tmpdir";

  /** The library's version; the native side must report the same. */
  public static final String VERSION = BuildVersion.VERSION;

  /** Folder of the jar that holds one subfolder of native libraries per platform. */
  public static final String RESOURCE_ROOT = "vantrel/native/";

  /**
   * Name of the list, in each platform folder, of the files to extract: the shared
   * libraries the JNI library needs, then the JNI library itself, one name a line.
   */
  public static final String INDEX = "libraries.txt";

  static final String LIBRARY_NAME = JNIAltivec.LIBRARY_NAME;
  static final String FOLDER_PREFIX = "vantrel-jnialtivec-";
  static final String LOCK_FILE = "lock";
  /** A folder this young may still be in the making: it is never swept. */
  static final long SWEEP_MIN_AGE_MILLIS = 60_000;

  private static final Pattern SAFE_NAME = Pattern.compile("[A-Za-z0-9][A-Za-z0-9._+-]*");

  /** Where the loaded library came from. */
  public enum Origin {
    /** The file named by {@value NativeLoader#LIBRARY_PROPERTY}. */
    PROPERTY,
    /** {@code java.library.path}, through {@link System#loadLibrary(String)}. */
    LIBRARY_PATH,
    /** Extracted from this jar. */
    JAR
  }

  /**
   * The library this class loaded.
   *
   * @param origin where it came from
   * @param location the file that was loaded, or the search that found it
   */
  public record Loaded(Origin origin, String location) {}

  private static Loaded loaded;
  /** Locks of this class loader's extraction folders, held until the JVM exits. */
  private static final List<FileChannel> HELD_LOCKS = Collections.synchronizedList(new ArrayList<>());

  private NativeLoader() {}

  /**
   * Loads the native library unless this class loader has loaded it already.
   *
   * @return the library that is loaded
   * @throws UnsatisfiedLinkError when no place holds a loadable library of this
   *     version; the suppressed exceptions are the failed attempts
   */
  public static synchronized Loaded load() {
    if (loaded != null) {
      return loaded;
    }
    String platform = platform();
    String file = System.getProperty(LIBRARY_PROPERTY);
    if (file != null && !file.isEmpty()) {
      try {
        System.load(file);
      } catch (UnsatisfiedLinkError e) {
        throw failure("cannot load " + file + ", named by -D" + LIBRARY_PROPERTY
            + " (unset it to use java.library.path or the library this jar carries for "
            + platform + ")", List.of(e));
      }
      return loaded = verified(Origin.PROPERTY, file);
    }

    List<Throwable> attempts = new ArrayList<>();
    try {
      System.loadLibrary(LIBRARY_NAME);
      return loaded = verified(Origin.LIBRARY_PATH, findOnLibraryPath());
    } catch (UnsatisfiedLinkError e) {
      if (e instanceof VersionMismatch) {
        throw e;
      }
      attempts.add(e);
    }

    Path root = temporaryRoot();
    try {
      Path library = extract(NativeLoader.class.getClassLoader(), platform, root);
      try {
        System.load(library.toString());
      } catch (UnsatisfiedLinkError e) {
        if (forbidsExecution(e)) {
          throw noExec(root, e);
        }
        throw e;
      }
      return loaded = verified(Origin.JAR, library.toString());
    } catch (VersionMismatch e) {
      throw e;
    } catch (IOException | UncheckedIOException | UnsatisfiedLinkError e) {
      attempts.add(e);
    }

    StringBuilder message = new StringBuilder()
        .append("JNIAltivec ").append(VERSION)
        .append(": no native library could be loaded for the platform ").append(platform)
        .append(" (looked on java.library.path and in this jar under ")
        .append(RESOURCE_ROOT).append(platform).append("/). ");
    boolean noExec = attempts.stream().anyMatch(t -> t instanceof NoExecError);
    if (noExec) {
      message.append("The temporary directory ").append(root)
          .append(" forbids executing files: set -D").append(TMPDIR_PROPERTY)
          .append("=<a folder that allows it>, or set -D").append(LIBRARY_PROPERTY)
          .append("=<path to ").append(System.mapLibraryName(LIBRARY_NAME)).append(">.");
    } else {
      message.append("Set -D").append(LIBRARY_PROPERTY).append("=<path to ")
          .append(System.mapLibraryName(LIBRARY_NAME)).append(">, or add its folder to ")
          .append("-Djava.library.path, or use a jar built for ").append(platform)
          .append("; when the temporary directory forbids executing files, set -D")
          .append(TMPDIR_PROPERTY).append("=<a folder that allows it>.");
    }
    throw failure(message.toString(), attempts);
  }

  /**
   * The library this class loaded, or null before a successful {@link #load()}.
   *
   * @return where the library came from, or null
   */
  public static synchronized Loaded loaded() {
    return loaded;
  }

  /**
   * The name of the running platform, which names the folder of the jar holding its
   * native libraries: operating system and architecture, such as {@code
   * linux-x86_64}, {@code linux-musl-aarch64} or {@code macos-aarch64}.
   *
   * @return the platform name
   */
  public static String platform() {
    String os = System.getProperty("os.name", "");
    return platform(os, System.getProperty("os.arch", ""), isLinux(os) && runsOnMusl());
  }

  /**
   * Prints the running platform's name and the jar folder of its native libraries.
   * The build uses it to place the libraries where this class looks for them.
   *
   * @param args {@code --platform} to print only the platform name
   */
  public static void main(String[] args) {
    if (args.length == 1 && args[0].equals("--platform")) {
      System.out.println(platform());
    } else {
      System.out.println(platform() + " " + RESOURCE_ROOT + platform() + "/"
          + System.mapLibraryName(LIBRARY_NAME));
    }
  }

  // ------------------------------------------------------------ platform names

  /** Platform name from the values of {@code os.name} and {@code os.arch}. */
  static String platform(String osName, String osArch, boolean musl) {
    String os = operatingSystem(osName);
    if (os.equals("linux") && musl) {
      os = "linux-musl";
    }
    return os + "-" + architecture(osArch);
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

  private static boolean isLinux(String osName) {
    return operatingSystem(osName).equals("linux");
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

  // ------------------------------------------------------------------ extraction

  /** Name of the extracted JNI library: the platform's file name with the version. */
  static String versionedFileName() {
    return System.mapLibraryName(LIBRARY_NAME + "-" + VERSION);
  }

  private static Path temporaryRoot() {
    String dir = System.getProperty(TMPDIR_PROPERTY);
    if (dir == null || dir.isEmpty()) {
      dir = System.getProperty("java.io.tmpdir");
    }
    return Paths.get(dir);
  }

  /**
   * Extracts the files listed in the platform folder's {@value #INDEX} into a new
   * private folder under {@code root}, after sweeping away the folders of JVMs that
   * are gone. The JNI library gets the versioned name; its dependencies keep theirs,
   * so the JNI library finds them beside itself.
   *
   * @return the extracted JNI library
   */
  static Path extract(ClassLoader loader, String platform, Path root) throws IOException {
    String folder = RESOURCE_ROOT + platform + "/";
    URL index = loader.getResource(folder + INDEX);
    if (index == null) {
      throw new NoSuchFileException(folder + INDEX,
          null, "this jar carries no native library for " + platform);
    }
    List<String> names = readIndex(index);
    String jniName = System.mapLibraryName(LIBRARY_NAME);
    if (!names.contains(jniName)) {
      throw new IOException(folder + INDEX + " does not list " + jniName);
    }
    if (!Files.isDirectory(root)) {
      throw new NoSuchFileException(root.toString(), null,
          "the temporary directory does not exist or is not a folder (set -D"
              + TMPDIR_PROPERTY + " to one)");
    }
    sweepStale(root);

    Path dir = privateFolder(root);
    dir.toFile().deleteOnExit();
    Path lock = dir.resolve(LOCK_FILE);
    FileChannel channel = FileChannel.open(lock, StandardOpenOption.CREATE_NEW, StandardOpenOption.WRITE);
    lock.toFile().deleteOnExit();
    channel.lock();
    HELD_LOCKS.add(channel);

    Path library = null;
    for (String name : names) {
      String target = name.equals(jniName) ? versionedFileName() : name;
      Path file = dir.resolve(target);
      file.toFile().deleteOnExit();
      try (InputStream in = loader.getResourceAsStream(folder + name)) {
        if (in == null) {
          throw new NoSuchFileException(folder + name, null, "listed in " + INDEX + " but missing");
        }
        Files.copy(in, file, StandardCopyOption.REPLACE_EXISTING);
      }
      restrictToOwner(file, "r-x------");
      if (target.equals(versionedFileName())) {
        library = file;
      }
    }
    if (!Files.isExecutable(library)) {
      throw noExec(root, null);
    }
    return library;
  }

  private static List<String> readIndex(URL index) throws IOException {
    List<String> names = new ArrayList<>();
    try (InputStream in = index.openStream()) {
      for (String line : new String(in.readAllBytes(), StandardCharsets.UTF_8).split("\n")) {
        String name = line.trim();
        if (name.isEmpty()) {
          continue;
        }
        if (!SAFE_NAME.matcher(name).matches()) {
          throw new IOException(INDEX + " lists an unusable file name: " + name);
        }
        names.add(name);
      }
    }
    return names;
  }

  private static boolean posix() {
    return FileSystems.getDefault().supportedFileAttributeViews().contains("posix");
  }

  /** A new folder with a unique name that only this user may enter. */
  private static Path privateFolder(Path root) throws IOException {
    String prefix = FOLDER_PREFIX + VERSION + "-";
    if (posix()) {
      return Files.createTempDirectory(root, prefix,
          PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rwx------")));
    }
    Path dir = Files.createTempDirectory(root, prefix);
    File f = dir.toFile();
    f.setReadable(false, false);
    f.setWritable(false, false);
    f.setExecutable(false, false);
    f.setReadable(true, true);
    f.setWritable(true, true);
    f.setExecutable(true, true);
    return dir;
  }

  private static void restrictToOwner(Path file, String permissions) throws IOException {
    if (posix()) {
      Files.setPosixFilePermissions(file, PosixFilePermissions.fromString(permissions));
    }
  }

  /**
   * Removes the extraction folders under {@code root} whose JVM is gone: a folder is
   * removed only when its lock file is older than {@link #SWEEP_MIN_AGE_MILLIS} and
   * nobody holds the lock. Whatever cannot be removed stays.
   */
  static void sweepStale(Path root) {
    long now = System.currentTimeMillis();
    try (DirectoryStream<Path> dirs = Files.newDirectoryStream(root, FOLDER_PREFIX + "*")) {
      for (Path dir : dirs) {
        Path lock = dir.resolve(LOCK_FILE);
        try {
          if (!Files.isDirectory(dir, LinkOption.NOFOLLOW_LINKS)
              || !Files.isRegularFile(lock, LinkOption.NOFOLLOW_LINKS)) {
            continue;
          }
          FileTime made = Files.getLastModifiedTime(lock, LinkOption.NOFOLLOW_LINKS);
          if (now - made.toMillis() < SWEEP_MIN_AGE_MILLIS) {
            continue;
          }
          try (FileChannel channel = FileChannel.open(lock, StandardOpenOption.WRITE);
               FileLock held = channel.tryLock()) {
            if (held == null) {
              continue;
            }
            try (DirectoryStream<Path> files = Files.newDirectoryStream(dir)) {
              for (Path f : files) {
                if (!f.getFileName().toString().equals(LOCK_FILE)) {
                  Files.deleteIfExists(f);
                }
              }
            }
            Files.deleteIfExists(lock);
            Files.deleteIfExists(dir);
          }
        } catch (IOException | OverlappingFileLockException | SecurityException e) {
          // In use by this JVM, someone else's, or going away by itself: leave it.
        }
      }
    } catch (IOException e) {
      // An unreadable temporary directory is reported by the extraction itself.
    }
  }

  // ------------------------------------------------------------ checks and errors

  /** Marks the failure of the version check, which ends the search at once. */
  private static final class VersionMismatch extends UnsatisfiedLinkError {
    private static final long serialVersionUID = 1L;

    VersionMismatch(String message) {
      super(message);
    }
  }

  /** Marks an extraction into a folder whose files may not be executed. */
  static final class NoExecError extends UnsatisfiedLinkError {
    private static final long serialVersionUID = 1L;

    NoExecError(String message) {
      super(message);
    }
  }

  private static Loaded verified(Origin origin, String location) {
    String reported;
    try {
      reported = NativeVersion.version();
    } catch (UnsatisfiedLinkError e) {
      VersionMismatch error = new VersionMismatch("the native library " + location
          + " does not report its version, so it is not JNIAltivec " + VERSION
          + " (a library of an older build?); use the one built with this jar");
      error.initCause(e);
      throw error;
    }
    if (!VERSION.equals(reported)) {
      throw new VersionMismatch("the native library " + location + " is JNIAltivec " + reported
          + " but this jar is JNIAltivec " + VERSION + "; use the library built with this jar");
    }
    return new Loaded(origin, location);
  }

  private static boolean forbidsExecution(UnsatisfiedLinkError e) {
    String m = String.valueOf(e.getMessage());
    return m.contains("failed to map segment") || m.contains("Operation not permitted");
  }

  private static NoExecError noExec(Path root, Throwable cause) {
    NoExecError error = new NoExecError("the temporary directory " + root
        + " forbids executing files (mounted noexec?), so the library extracted there cannot"
        + " be loaded; set -D" + TMPDIR_PROPERTY + "=<a folder that allows it>");
    if (cause != null) {
      error.initCause(cause);
    }
    return error;
  }

  private static UnsatisfiedLinkError failure(String message, List<Throwable> attempts) {
    StringBuilder full = new StringBuilder(message);
    int i = 1;
    for (Throwable t : attempts) {
      full.append(System.lineSeparator()).append("  attempt ").append(i++).append(": ")
          .append(t);
    }
    UnsatisfiedLinkError error = new UnsatisfiedLinkError(full.toString());
    attempts.forEach(error::addSuppressed);
    return error;
  }

  /** The first file of the platform's library name on {@code java.library.path}. */
  private static String findOnLibraryPath() {
    String name = System.mapLibraryName(LIBRARY_NAME);
    for (String dir : System.getProperty("java.library.path", "").split(File.pathSeparator)) {
      if (!dir.isEmpty() && Files.isRegularFile(Paths.get(dir, name))) {
        return Paths.get(dir, name).toString();
      }
    }
    return "java.library.path (" + name + ")";
  }
}
