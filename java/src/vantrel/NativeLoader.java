package vantrel;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.PrintStream;
import java.io.UncheckedIOException;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.Objects;
import java.util.Optional;

/**
 * Finds and loads the native library behind {@link JNIAltivec}; the class's static
 * initialiser calls {@link #load()}.
 *
 * <p>The library is looked for in this order:
 * <ol>
 *   <li>the file named by the system property {@value #LIBRARY_PROPERTY}, when it is
 *       set (a relative path is taken from the working directory); it is then the only
 *       place tried;
 *   <li>the copy this jar carries for the running platform, under
 *       {@code vantrel/native/<platform>/} (see {@link #platform()}), extracted with the
 *       shared libraries it needs into a new private folder of the temporary directory
 *       (the system property {@value #TMPDIR_PROPERTY}, else {@code java.io.tmpdir});
 *   <li>{@link System#loadLibrary(String)} with the name {@code JNIAltivec}, that is, a
 *       library on {@code java.library.path}.
 * </ol>
 *
 * <p>With the system property {@value #USE_SYSTEM_LIBRARY_PROPERTY} set to {@code
 * true}, {@code java.library.path} comes before the jar's copy. A file found there is
 * first asked for its version in a throwaway class loader: a library of another
 * version is skipped, with a note in {@link Loaded#notes()}, and the jar's copy is
 * loaded instead.
 *
 * <p>Every JVM, and every class loader within one, loads its own copy: the JVM lets
 * one file be loaded by one class loader only, so when the named file or the file on
 * {@code java.library.path} is already loaded by another class loader, it is copied
 * into a private folder of the temporary directory, as the extraction does. Private
 * folders are removed when the JVM exits; one left behind by a JVM that was killed is
 * removed by the next extraction into the same temporary directory. The extracted
 * library's file name carries the version, and after loading, the native side must
 * report the same version as this Java side ({@link #VERSION}).
 *
 * <p>When no place works, {@link #load()} throws one {@link UnsatisfiedLinkError}
 * whose first line names the cause and what to set, followed by every failed attempt
 * (also attached as suppressed exceptions). The outcome of the first load is final
 * for this class loader: every later {@link #load()}, and every later use of {@link
 * JNIAltivec}, fails with the same reason, while {@link FloatMath} computes in Java
 * ({@link FloatMath#engine()}). {@link #isAvailable()} and {@link #loadError()} ask
 * without throwing, so a program that calls {@link JNIAltivec} can fall back.
 *
 * <p>All methods may be called from any thread; the first load runs once.
 */
public final class NativeLoader {

  /** System property naming the native library file to load. */
  public static final String LIBRARY_PROPERTY = JNIAltivec.LIBRARY_PROPERTY;

  /**
   * System property naming the folder to extract the bundled library into, for
   * machines whose temporary directory forbids writing or executing files.
   */
  public static final String TMPDIR_PROPERTY = "vantrel.jnialtivec.tmpdir";

  /**
   * System property that, set to {@code true}, makes the loader try a library on
   * {@code java.library.path} before the copy this jar carries.
   */
  public static final String USE_SYSTEM_LIBRARY_PROPERTY = "vantrel.jnialtivec.use.system.library";

  /** The library's version; the native side must report the same. */
  public static final String VERSION = BuildVersion.VERSION;

  /** Folder of the jar that holds one subfolder of native libraries per platform. */
  public static final String RESOURCE_ROOT = "vantrel/native/";

  /**
   * Name of the list, in {@value #RESOURCE_ROOT}, of the platforms this jar carries
   * libraries for, one name a line.
   */
  public static final String PLATFORMS = "platforms.txt";

  /**
   * Name of the list, in each platform folder, of the files to extract: the shared
   * libraries the JNI library needs, then the JNI library itself, one name a line.
   */
  public static final String INDEX = "libraries.txt";

  static final String LIBRARY_NAME = JNIAltivec.LIBRARY_NAME;

  /** Where the loaded library came from. */
  public enum Origin {
    /** The file named by {@value NativeLoader#LIBRARY_PROPERTY}. */
    PROPERTY("named by -D" + LIBRARY_PROPERTY),
    /** {@code java.library.path}, through {@link System#loadLibrary(String)}. */
    LIBRARY_PATH("found on java.library.path"),
    /** Extracted from this jar. */
    JAR("extracted from the jar");

    private final String description;

    Origin(String description) {
      this.description = description;
    }

    /**
     * A few words on this origin for people, such as {@code "extracted from the jar"}.
     *
     * @return the description
     */
    public String description() {
      return description;
    }
  }

  /**
   * The library this class loaded.
   *
   * @param origin where it came from
   * @param location the file that was loaded (a private copy when another class loader
   *     had loaded the file found), or the search that found it
   * @param notes what the search passed over on its way, such as a library of another
   *     version on {@code java.library.path}; one sentence each, often none
   */
  public record Loaded(Origin origin, String location, List<String> notes) {
    /**
     * A loaded library.
     *
     * @param origin where it came from
     * @param location the file that was loaded
     * @param notes what the search passed over
     * @throws NullPointerException when an argument is null
     */
    public Loaded {
      Objects.requireNonNull(origin, "origin");
      Objects.requireNonNull(location, "location");
      notes = List.copyOf(notes);
    }

    /**
     * A loaded library with no notes.
     *
     * @param origin where it came from
     * @param location the file that was loaded
     * @throws NullPointerException when an argument is null
     */
    public Loaded(Origin origin, String location) {
      this(origin, location, List.of());
    }

    private Loaded withNotes(List<String> more) {
      return more.isEmpty() ? this : new Loaded(origin, location, more);
    }
  }

  private static Loaded loaded;
  private static UnsatisfiedLinkError failure;

  private NativeLoader() {}

  /**
   * Loads the native library unless this class loader has tried already.
   *
   * @return the library that is loaded
   * @throws UnsatisfiedLinkError when no place holds a loadable library of this
   *     version; the suppressed exceptions are the failed attempts. After a failed
   *     load every call throws an error of the same text, caused by the first
   */
  public static synchronized Loaded load() {
    if (loaded != null) {
      return loaded;
    }
    if (failure != null) {
      throw LoadErrors.again(failure);
    }
    try {
      loaded = find(Platform.current());
      return loaded;
    } catch (UnsatisfiedLinkError e) {
      failure = LoadErrors.forCaller(e);
      throw failure;
    }
  }

  /**
   * Whether the native library is loaded or can be loaded now, and {@link FloatMath}'s
   * static methods can compute; loads the library when it has not been tried. Never
   * throws: when this answers false, {@link #loadError()} gives the reason.
   *
   * @return true when {@link JNIAltivec} and the static methods of {@link FloatMath}
   *     can be used
   */
  public static boolean isAvailable() {
    return loadError().isEmpty();
  }

  /**
   * Why the native library cannot be used; loads it when it has not been tried. Beside
   * a failed load, the reason may be the system property {@value
   * FloatMath#PATH_PROPERTY} naming no path this machine has (or {@value
   * FloatMath#ENGINE_PROPERTY} no engine this JVM has): the library is then
   * loaded and {@link JNIAltivec} works, but the static methods of {@link FloatMath}
   * throw, and the error returned names the property, its value and the values
   * accepted (its cause is the exception they throw).
   *
   * @return the error of the first failed load, that of the path property, or empty
   *     when both the library and {@link FloatMath} can be used
   */
  public static Optional<UnsatisfiedLinkError> loadError() {
    Optional<UnsatisfiedLinkError> library = libraryError();
    // Outside the lock: FloatMath's initialisation asks JNIAltivec, which loads through it.
    return library.isPresent() ? library : FloatMath.pathUnusable();
  }

  private static synchronized Optional<UnsatisfiedLinkError> libraryError() {
    try {
      load();
      return Optional.empty();
    } catch (UnsatisfiedLinkError e) {
      return Optional.of(failure);
    }
  }

  /**
   * The library this class loader loaded, or null before a successful {@link #load()}.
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
    return Platform.current();
  }

  /**
   * How many elements the vector paths compute at a time on this machine: the lanes of
   * the target {@link #vectorTarget()} names, 16 where the CPU has AVX-512, 8 where it
   * has AVX2 with FMA, else 4. Every vector path, element-wise, profile and texture
   * alike, runs at this width, with the same results at every width. The choice is made
   * once per process. Loads the library when needed.
   *
   * @return 16, 8 or 4
   * @throws UnsatisfiedLinkError when the library cannot be loaded
   */
  public static int vectorLanes() {
    load();
    return NativeVersion.vectorLanes();
  }

  /**
   * The vector target the vector paths run on this machine: {@code "avx512"} (AVX-512
   * F, DQ, VL and BW, with the register state saved by the operating system), {@code
   * "avx2"} (AVX2 with FMA) or {@code "sse2"} (any x86-64) on x86-64, {@code "neon"} on
   * aarch64: the first of them that the CPU runs, chosen once per process. The
   * environment variable {@code JNIALTIVEC_ISA} holds the process to a lower one:
   * {@code avx2}, or {@code baseline} for the last. Loads the library when needed.
   *
   * @return the target's name
   * @throws UnsatisfiedLinkError when the library cannot be loaded
   */
  public static String vectorTarget() {
    load();
    return NativeVersion.vectorTarget();
  }

  /**
   * Loads the library and checks it: prints the version, the platform, where the
   * library came from, the vector unit, and the result of a division on each path.
   *
   * @param out receives the report
   * @return true when the library loaded, reports this version and divides correctly
   * @throws NullPointerException when {@code out} is null
   */
  public static boolean selfCheck(PrintStream out) {
    return SelfCheck.run(out);
  }

  /**
   * The main class of the library's jar: {@code java -jar JNIAltivec.jar} runs {@link
   * #selfCheck} and exits with status 0 when the library is sound, else 1.
   *
   * @param args none or {@code --self-check} for the self-check; {@code --platform} to
   *     print only the platform name; {@code --help} for the usage
   */
  public static void main(String[] args) {
    String option = args.length == 0 ? "--self-check" : args[0];
    if (args.length > 1) {
      option = "--help";
    }
    switch (option) {
      case "--platform":
        System.out.println(platform());
        return;
      case "--self-check":
        System.exit(selfCheck(System.out) ? 0 : 1);
        return;
      default:
        System.out.println("usage: java -jar JNIAltivec.jar [--self-check | --platform | --help]");
        System.out.println("  --self-check  load the native library, check it and report (the default);");
        System.out.println("                exit status 0 when it is sound");
        System.out.println("  --platform    print the name of the running platform");
        System.exit(option.equals("--help") || option.equals("-h") ? 0 : 2);
    }
  }

  // -------------------------------------------------------------------- the search

  private static Loaded find(String platform) {
    String named = System.getProperty(LIBRARY_PROPERTY);
    if (named != null && !named.isEmpty()) {
      return fromProperty(named, platform);
    }

    List<Throwable> attempts = new ArrayList<>();
    List<String> notes = new ArrayList<>();
    boolean systemFirst = Boolean.parseBoolean(System.getProperty(USE_SYSTEM_LIBRARY_PROPERTY));
    if (systemFirst) {
      Loaded system = fromLibraryPathIfThisVersion(attempts, notes);
      if (system != null) {
        return system;
      }
    }
    try {
      Path library = Extraction.extract(NativeLoader.class.getClassLoader(), platform, Extraction.temporaryRoot());
      Loaded bundled = loadFrom(Origin.JAR, library);
      if (!systemFirst) {
        String unused = findOnLibraryPath();
        if (unused != null) {
          notes.add(LoadErrors.unusedSystemCopy(unused));
        }
      }
      return bundled.withNotes(notes);
    } catch (LoadErrors.VersionMismatch e) {
      throw e;
    } catch (IOException | UncheckedIOException | InvalidPathException | UnsatisfiedLinkError e) {
      attempts.add(e);
    }
    if (!systemFirst) {
      Loaded system = fromLibraryPath(attempts);
      if (system != null) {
        return system;
      }
    }
    throw LoadErrors.nothingLoaded(platform, carriedPlatforms(), attempts);
  }

  /**
   * {@link System#loadLibrary(String)}; a library that another class loader has loaded
   * is loaded from a private copy. A library of another version ends the search.
   *
   * @return the library, or null after adding the failure to {@code attempts}
   */
  private static Loaded fromLibraryPath(List<Throwable> attempts) {
    return loadedFromLibraryPath(() -> System.loadLibrary(LIBRARY_NAME), describedLibraryPathFile(), attempts);
  }

  /**
   * Loads a file of {@code java.library.path} with {@code load} and checks its version;
   * where another class loader holds it already, a private copy of it instead.
   *
   * @return the library, or null after adding the failure to {@code attempts}
   */
  private static Loaded loadedFromLibraryPath(Runnable load, String file, List<Throwable> attempts) {
    try {
      load.run();
      return verified(Origin.LIBRARY_PATH, file);
    } catch (LoadErrors.VersionMismatch e) {
      throw e;
    } catch (UnsatisfiedLinkError e) {
      if (!LoadErrors.loadedByAnotherClassLoader(e)) {
        attempts.add(e);
        return null;
      }
    }
    return fromPrivateCopy(Paths.get(file), attempts);
  }

  /**
   * The file of the platform's library name on {@code java.library.path}, when it
   * reports this version; asked in a throwaway class loader first, so that a library of
   * another version is skipped (noted, and added to {@code attempts}) instead of being
   * bound to this class loader.
   *
   * @return the library, or null
   */
  private static Loaded fromLibraryPathIfThisVersion(List<Throwable> attempts, List<String> notes) {
    String file = findOnLibraryPath();
    if (file == null) {
      attempts.add(new UnsatisfiedLinkError("no " + System.mapLibraryName(LIBRARY_NAME)
          + " on java.library.path: " + System.getProperty("java.library.path", "")));
      return null;
    }
    String reported;
    try {
      reported = versionOf(file);
    } catch (UnsatisfiedLinkError | ReflectiveOperationException | IOException | RuntimeException e) {
      attempts.add(e);
      notes.add(LoadErrors.skippedSystemCopy(file, "it cannot be loaded (" + e + ")"));
      return null;
    }
    if (!VERSION.equals(reported)) {
      UnsatisfiedLinkError mismatch = LoadErrors.forCaller(reported == null
          ? LoadErrors.noVersion(file, null) : LoadErrors.otherVersion(file, reported));
      attempts.add(mismatch);
      notes.add(LoadErrors.skippedSystemCopy(file, reported == null ? "it does not report its version"
          : "it is " + LIBRARY_NAME + " " + reported + ", not " + VERSION));
      return null;
    }
    // (The throwaway class loader may still hold the file: then a private copy.)
    return loadedFromLibraryPath(() -> System.load(file), file, attempts);
  }

  private static Loaded fromPrivateCopy(Path file, List<Throwable> attempts) {
    try {
      return loadFrom(Origin.LIBRARY_PATH, Extraction.copyIntoPrivateFolder(file, Extraction.temporaryRoot()));
    } catch (LoadErrors.VersionMismatch e) {
      throw e;
    } catch (IOException | UncheckedIOException | InvalidPathException | UnsatisfiedLinkError e) {
      attempts.add(e);
      return null;
    }
  }

  /**
   * The version a library file reports, asked by {@link VersionProbe} in a class loader
   * of its own that defines only that class and {@link NativeVersion}.
   *
   * @return the version, or null when the library reports none
   * @throws UnsatisfiedLinkError when the file cannot be loaded
   */
  private static String versionOf(String file) throws ReflectiveOperationException, IOException {
    ClassLoader throwaway = new ClassLoader("jnialtivec-version-probe", ClassLoader.getPlatformClassLoader()) {
      @Override
      protected Class<?> findClass(String name) throws ClassNotFoundException {
        if (!name.equals(VersionProbe.class.getName()) && !name.equals(NativeVersion.class.getName())) {
          throw new ClassNotFoundException(name);
        }
        try (InputStream in = NativeLoader.class.getResourceAsStream(
            "/" + name.replace('.', '/') + ".class")) {
          if (in == null) {
            throw new ClassNotFoundException(name);
          }
          byte[] bytes = in.readAllBytes();
          return defineClass(name, bytes, 0, bytes.length);
        } catch (IOException e) {
          throw new ClassNotFoundException(name, e);
        }
      }
    };
    Method ask = Class.forName(VersionProbe.class.getName(), true, throwaway)
        .getDeclaredMethod("loadAndAsk", String.class);
    ask.setAccessible(true);
    try {
      return (String) ask.invoke(null, file);
    } catch (InvocationTargetException e) {
      if (e.getCause() instanceof UnsatisfiedLinkError) {
        throw (UnsatisfiedLinkError) e.getCause();
      }
      throw e;
    }
  }

  /** The platforms this jar carries libraries for, from {@value #PLATFORMS}; empty when none. */
  static List<String> carriedPlatforms() {
    List<String> platforms = new ArrayList<>();
    try (InputStream in = NativeLoader.class.getClassLoader().getResourceAsStream(RESOURCE_ROOT + PLATFORMS)) {
      if (in != null) {
        for (String line : new String(in.readAllBytes(), StandardCharsets.UTF_8).split("\n")) {
          if (!line.trim().isEmpty()) {
            platforms.add(line.trim());
          }
        }
      }
    } catch (IOException e) {
      // An unreadable list names no platform.
    }
    return platforms;
  }

  private static Loaded fromProperty(String named, String platform) {
    Path file;
    try {
      file = Paths.get(named).toAbsolutePath().normalize();
    } catch (InvalidPathException e) {
      throw LoadErrors.propertyFailure(named, Paths.get(""), platform, e);
    }
    try {
      System.load(file.toString());
      return verified(Origin.PROPERTY, file.toString());
    } catch (LoadErrors.VersionMismatch e) {
      throw e;
    } catch (UnsatisfiedLinkError e) {
      if (!LoadErrors.loadedByAnotherClassLoader(e)) {
        throw LoadErrors.propertyFailure(named, file, platform, e);
      }
    }
    try {
      return loadFrom(Origin.PROPERTY, Extraction.copyIntoPrivateFolder(file, Extraction.temporaryRoot()));
    } catch (LoadErrors.VersionMismatch e) {
      throw e;
    } catch (IOException | UncheckedIOException | UnsatisfiedLinkError e) {
      throw LoadErrors.propertyFailure(named, file, platform, e);
    }
  }

  /** Loads a file of a private folder; a refusal to map it means the folder forbids execution. */
  private static Loaded loadFrom(Origin origin, Path library) {
    try {
      System.load(library.toString());
    } catch (UnsatisfiedLinkError e) {
      if (LoadErrors.forbidsExecution(e)) {
        throw LoadErrors.noExec(library.getParent().getParent(), e);
      }
      throw e;
    }
    return verified(origin, library.toString());
  }

  private static Loaded verified(Origin origin, String location) {
    String reported;
    try {
      reported = NativeVersion.version();
    } catch (UnsatisfiedLinkError e) {
      throw LoadErrors.noVersion(location, e);
    }
    if (!VERSION.equals(reported)) {
      throw LoadErrors.otherVersion(location, reported);
    }
    return new Loaded(origin, location);
  }

  /** The first file of the platform's library name on {@code java.library.path}, or null. */
  private static String findOnLibraryPath() {
    String name = System.mapLibraryName(LIBRARY_NAME);
    for (String dir : System.getProperty("java.library.path", "").split(File.pathSeparator)) {
      try {
        if (!dir.isEmpty() && Files.isRegularFile(Paths.get(dir, name))) {
          return Paths.get(dir, name).toAbsolutePath().toString();
        }
      } catch (InvalidPathException e) {
        // not a folder this system can name
      }
    }
    return null;
  }

  /** The file {@link System#loadLibrary(String)} found, or the search when it is elsewhere. */
  private static String describedLibraryPathFile() {
    String file = findOnLibraryPath();
    return file != null ? file : "java.library.path (" + System.mapLibraryName(LIBRARY_NAME) + ")";
  }
}
