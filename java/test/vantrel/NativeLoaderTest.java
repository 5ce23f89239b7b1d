package vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.AclEntry;
import java.nio.file.attribute.AclEntryFlag;
import java.nio.file.attribute.AclEntryPermission;
import java.nio.file.attribute.AclEntryType;
import java.nio.file.attribute.FileTime;
import java.nio.file.attribute.PosixFilePermissions;
import java.nio.file.attribute.UserPrincipal;
import java.util.ArrayList;
import java.util.EnumSet;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

class NativeLoaderTest {

  @ParameterizedTest(name = "{0} / {1} / musl {2} -> {3}")
  @CsvSource({
    "Linux,              amd64,   false, linux-x86_64",
    "Linux,              x86_64,  false, linux-x86_64",
    "Linux,              amd64,   true,  linux-musl-x86_64",
    "Linux,              aarch64, false, linux-aarch64",
    "Linux,              aarch64, true,  linux-musl-aarch64",
    "Linux,              arm,     false, linux-arm",
    "Linux,              i386,    false, linux-x86",
    "Linux,              i686,    true,  linux-musl-x86",
    "Linux,              ppc64le, false, linux-ppc64le",
    "Linux,              ppc64,   false, linux-ppc64",
    "Linux,              s390x,   false, linux-s390x",
    "Linux,              riscv64, false, linux-riscv64",
    "Mac OS X,           aarch64, false, macos-aarch64",
    "Mac OS X,           x86_64,  false, macos-x86_64",
    "Darwin,             arm64,   false, macos-aarch64",
    "Mac OS X,           aarch64, true,  macos-aarch64",
    "Windows 10,         amd64,   false, windows-x86_64",
    "Windows Server 2019, x86,    false, windows-x86",
    "Windows 11,         aarch64, false, windows-aarch64",
    "FreeBSD,            amd64,   false, freebsd-x86_64",
    "SunOS,              sparcv9, false, solaris-sparcv9",
    "AIX,                ppc64,   false, aix-ppc64",
    "Haiku,              x86_64,  false, haiku-x86_64",
    "'',                 '',      false, unknown-unknown",
  })
  void platformNamesFollowOperatingSystemArchitectureAndCLibrary(
      String osName, String osArch, boolean musl, String expected) {
    assertEquals(expected, Platform.name(osName, osArch, musl));
  }

  /** A value the build knows independently of the code under test. */
  private static String fromBuild(String property) {
    String value = System.getProperty(property);
    assertTrue(value != null && !value.isEmpty(), "the build sets -D" + property);
    return value;
  }

  @Test
  void theRunningPlatformAndVersionAreTheOnesTheBuildTargets() {
    assertEquals(fromBuild("vantrel.test.platform"), NativeLoader.platform());
    assertTrue(NativeLoader.isAvailable());
    assertEquals(java.util.Optional.empty(), NativeLoader.loadError());
    NativeLoader.Loaded loaded = NativeLoader.loaded();
    assertEquals(NativeLoader.Origin.PROPERTY, loaded.origin());
    assertEquals(Path.of(System.getProperty(NativeLoader.LIBRARY_PROPERTY)).toAbsolutePath().toString(),
        loaded.location());
    String version = fromBuild("vantrel.test.version");
    assertEquals(version, NativeLoader.VERSION);
    assertEquals(version, NativeVersion.version());
    assertEquals(System.mapLibraryName("JNIAltivec-" + version), Extraction.versionedFileName());
    // The CI host is x86-64 or aarch64: a vector unit, and the lanes Host gives.
    assertTrue(JNIAltivec.IsAltiVecAvailable());
    assertEquals(Host.vectorLanes(), NativeLoader.vectorLanes());
    assertEquals(Host.vectorTarget(), NativeLoader.vectorTarget());
  }

  // ------------------------------------------------------------------ extraction

  private static final String PLATFORM = "test-platform";
  private static final byte[] JNI_BYTES = "the JNI library".getBytes(StandardCharsets.UTF_8);
  private static final byte[] DEP_BYTES = "a dependency".getBytes(StandardCharsets.UTF_8);

  /** A class path folder holding a platform folder with the given index. */
  private static URLClassLoader jarLike(Path root, String index) throws IOException {
    Path folder = root.resolve(NativeLoader.RESOURCE_ROOT + PLATFORM);
    Files.createDirectories(folder);
    Files.write(folder.resolve(NativeLoader.INDEX), index.getBytes(StandardCharsets.UTF_8));
    Files.write(folder.resolve(System.mapLibraryName("JNIAltivec")), JNI_BYTES);
    Files.write(folder.resolve("libdep.so.1"), DEP_BYTES);
    return new URLClassLoader(new URL[] {root.toUri().toURL()}, null);
  }

  private static String standardIndex() {
    return "libdep.so.1\n" + System.mapLibraryName("JNIAltivec") + "\n";
  }

  @Test
  void extractsIntoAPrivateFolderWithTheVersionInTheLibraryName(@TempDir Path classes, @TempDir Path tmp)
      throws IOException {
    try (URLClassLoader loader = jarLike(classes, standardIndex())) {
      Path library = Extraction.extract(loader, PLATFORM, tmp);
      Path folder = library.getParent();
      assertEquals(tmp, folder.getParent());
      assertTrue(folder.getFileName().toString().startsWith("vantrel-jnialtivec-" + NativeLoader.VERSION + "-"));
      assertEquals(Extraction.versionedFileName(), library.getFileName().toString());
      assertArrayEquals(JNI_BYTES, Files.readAllBytes(library));
      assertArrayEquals(DEP_BYTES, Files.readAllBytes(folder.resolve("libdep.so.1")));
      assertEquals("rwx------", PosixFilePermissions.toString(Files.getPosixFilePermissions(folder)));
      assertEquals("r-x------", PosixFilePermissions.toString(Files.getPosixFilePermissions(library)));
      assertTrue(Files.isRegularFile(folder.resolve(Extraction.LOCK_FILE)));
    }
  }

  @Test
  void concurrentExtractionsEachGetTheirOwnCompleteFolder(@TempDir Path classes, @TempDir Path tmp)
      throws Exception {
    ExecutorService pool = Executors.newFixedThreadPool(8);
    try (URLClassLoader loader = jarLike(classes, standardIndex())) {
      List<Callable<Path>> jobs = new ArrayList<>();
      for (int i = 0; i < 16; i++) {
        jobs.add(() -> Extraction.extract(loader, PLATFORM, tmp));
      }
      Set<Path> folders = new HashSet<>();
      for (Future<Path> f : pool.invokeAll(jobs)) {
        Path library = f.get();
        assertArrayEquals(JNI_BYTES, Files.readAllBytes(library));
        assertArrayEquals(DEP_BYTES, Files.readAllBytes(library.resolveSibling("libdep.so.1")));
        folders.add(library.getParent());
      }
      assertEquals(16, folders.size());
    } finally {
      pool.shutdown();
    }
  }

  @Test
  void refusesWhatItCannotExtractSafely(@TempDir Path classes, @TempDir Path tmp) throws IOException {
    try (URLClassLoader loader = jarLike(classes, standardIndex())) {
      NoSuchFileException missing = assertThrows(NoSuchFileException.class,
          () -> Extraction.extract(loader, "other-platform", tmp));
      assertTrue(missing.getMessage().contains("other-platform"), missing.getMessage());

      Path notAFolder = Files.createFile(tmp.resolve("file"));
      LoadErrors.UnusableFolder root = assertThrows(LoadErrors.UnusableFolder.class,
          () -> Extraction.extract(loader, PLATFORM, notAFolder));
      assertTrue(root.getMessage().contains(notAFolder + " does not exist or is not a folder"), root.getMessage());
    }
    for (String index : new String[] {"../escaped\n" + System.mapLibraryName("JNIAltivec"),
                                      "/etc/passwd\n" + System.mapLibraryName("JNIAltivec"),
                                      "libdep.so.1\n",
                                      "libdep.so.1\nlibgone.so.2\n" + System.mapLibraryName("JNIAltivec")}) {
      Path fresh = Files.createTempDirectory(classes, "c");
      Path out = Files.createTempDirectory(tmp, "t");
      try (URLClassLoader loader = jarLike(fresh, index)) {
        IOException refused = assertThrows(IOException.class, () -> Extraction.extract(loader, PLATFORM, out), index);
        if (index.contains("libgone")) {
          assertTrue(refused instanceof NoSuchFileException, refused.toString());
          assertTrue(refused.getMessage().contains("libgone.so.2") && refused.getMessage().contains("missing"),
              refused.getMessage());
        }
      }
      try (var left = Files.list(out)) {
        assertEquals(0, left.count(), "nothing is left for " + index);
      }
      assertFalse(Files.exists(tmp.resolve("escaped")));
    }
  }

  @Test
  void sweepsOnlyTheFoldersOfJvmsThatAreGone(@TempDir Path classes, @TempDir Path tmp) throws Exception {
    FileTime old = FileTime.fromMillis(System.currentTimeMillis() - 10 * Extraction.SWEEP_MIN_AGE_MILLIS);
    Path gone = Files.createDirectory(tmp.resolve("vantrel-jnialtivec-1.0.0-gone"));
    Files.write(gone.resolve("libJNIAltivec-1.0.0.so"), JNI_BYTES);
    Files.setLastModifiedTime(Files.createFile(gone.resolve(Extraction.LOCK_FILE)), old);

    Path young = Files.createDirectory(tmp.resolve("vantrel-jnialtivec-1.0.0-young"));
    Files.createFile(young.resolve(Extraction.LOCK_FILE));

    Path noLock = Files.createDirectory(tmp.resolve("vantrel-jnialtivec-1.0.0-nolock"));
    Path unrelated = Files.createDirectory(tmp.resolve("someone-else"));
    Files.setLastModifiedTime(Files.createFile(unrelated.resolve(Extraction.LOCK_FILE)), old);

    Path alive;
    try (URLClassLoader loader = jarLike(classes, standardIndex())) {
      alive = Extraction.extract(loader, PLATFORM, tmp).getParent(); // its lock stays held
    }
    Files.setLastModifiedTime(alive.resolve(Extraction.LOCK_FILE), old);
    // An old folder whose lock another JVM holds: tryLock finds it taken.
    Path held = Files.createDirectory(tmp.resolve("vantrel-jnialtivec-1.0.0-held"));
    Path heldLock = Files.createFile(held.resolve(Extraction.LOCK_FILE));
    Files.setLastModifiedTime(heldLock, old);
    Process holder = childJvm(List.of(), "hold-lock", heldLock.toString()).start();
    try {
      BufferedReader said = new BufferedReader(new InputStreamReader(holder.getInputStream(), StandardCharsets.UTF_8));
      assertEquals("locked", said.readLine());
      try (FileChannel channel = FileChannel.open(heldLock, StandardOpenOption.WRITE)) {
        assertEquals(null, channel.tryLock(), "the other JVM holds the lock");
      }
      Extraction.sweepStale(tmp);
    } finally {
      holder.getOutputStream().close();
      if (!holder.waitFor(30, TimeUnit.SECONDS)) {
        holder.destroyForcibly();
      }
    }

    assertFalse(Files.exists(gone), "the folder of a JVM that is gone is removed");
    assertTrue(Files.exists(young), "a folder in the making stays");
    assertTrue(Files.exists(noLock), "a folder without a lock stays");
    assertTrue(Files.exists(unrelated), "other folders stay");
    assertTrue(Files.exists(alive.resolve(Extraction.versionedFileName())), "a live folder stays");
    assertTrue(Files.exists(held), "a locked folder stays");
    assertNotEquals(gone, alive);
  }

  @ParameterizedTest(name = "{0}: {1}")
  @CsvSource({
    "Windows 10,  JNIAltivec.dll",
    "Windows 11,  JNIAltivec.dll",
    "Linux,       libJNIAltivec.so",
    "Mac OS X,    libJNIAltivec.dylib",
    "FreeBSD,     libJNIAltivec.so",
  })
  void libraryFileNamesFollowTheOperatingSystem(String osName, String fileName) {
    assertEquals(fileName, Platform.libraryFileName(osName, "JNIAltivec"));
    assertEquals(System.mapLibraryName("JNIAltivec"),
        Platform.libraryFileName(System.getProperty("os.name"), "JNIAltivec"), "the running system's");
  }

  /**
   * A JVM under Windows rules, where a loaded DLL cannot be deleted while the process
   * runs and the JVM still holds it at exit, leaves its folder whole, lock file
   * included, so that a later JVM finds the lock free and removes the folder; under
   * Linux rules the folder goes at exit. Both in one child JVM that really exits.
   */
  @Test
  void underWindowsRulesALaterJvmRemovesTheFolderThatAnExitLeft(@TempDir Path classes, @TempDir Path tmp)
      throws Exception {
    Path folder = classes.resolve(NativeLoader.RESOURCE_ROOT + PLATFORM);
    Files.createDirectories(folder);
    Files.write(folder.resolve(NativeLoader.INDEX), "JNIAltivec.dll\nlibJNIAltivec.so\n".getBytes(StandardCharsets.UTF_8));
    Files.write(folder.resolve("JNIAltivec.dll"), JNI_BYTES);
    Files.write(folder.resolve("libJNIAltivec.so"), JNI_BYTES);
    Process child = childJvm(List.of(), "extract", classes.toString(), PLATFORM, tmp.toString(), "Windows 10", "Linux")
        .redirectErrorStream(true).start();
    List<String> said = new ArrayList<>();
    try (BufferedReader out = new BufferedReader(new InputStreamReader(child.getInputStream(), StandardCharsets.UTF_8))) {
      for (String line; (line = out.readLine()) != null; ) {
        said.add(line);
      }
    }
    assertTrue(child.waitFor(60, TimeUnit.SECONDS));
    assertEquals(0, child.exitValue(), String.join("\n", said));
    assertEquals(2, said.size(), String.join("\n", said));
    Path windowsDll = Path.of(said.get(0)), linuxSo = Path.of(said.get(1));
    assertEquals("JNIAltivec-" + NativeLoader.VERSION + ".dll", windowsDll.getFileName().toString());
    assertEquals("libJNIAltivec-" + NativeLoader.VERSION + ".so", linuxSo.getFileName().toString());
    assertFalse(Files.exists(linuxSo.getParent()), "Linux: the folder goes when the JVM exits");
    Path left = windowsDll.getParent();
    assertArrayEquals(JNI_BYTES, Files.readAllBytes(windowsDll), "Windows: the DLL stays past the exit");
    Path lock = left.resolve(Extraction.LOCK_FILE);
    assertTrue(Files.isRegularFile(lock), "Windows: the lock file stays, for the next JVM to find free");
    Extraction.sweepStale(tmp);
    assertTrue(Files.exists(left), "a folder this young may still be in the making");
    Files.setLastModifiedTime(lock, FileTime.fromMillis(System.currentTimeMillis() - 10 * Extraction.SWEEP_MIN_AGE_MILLIS));
    Extraction.sweepStale(tmp);
    assertFalse(Files.exists(left), "the next JVM removes the folder");
  }

  /** On Windows the folder's access list has one entry: its owner may do anything. */
  @Test
  void aWindowsFolderIsTheOwnersAlone(@TempDir Path tmp) throws IOException {
    UserPrincipal me = Files.getOwner(tmp);
    List<AclEntry> acl = Extraction.ownerOnly(me);
    assertEquals(1, acl.size());
    AclEntry entry = acl.get(0);
    assertEquals(AclEntryType.ALLOW, entry.type());
    assertEquals(me, entry.principal());
    assertEquals(EnumSet.allOf(AclEntryPermission.class), entry.permissions());
    // The files extracted into the folder inherit it.
    assertEquals(EnumSet.of(AclEntryFlag.FILE_INHERIT, AclEntryFlag.DIRECTORY_INHERIT), entry.flags());
  }

  // ------------------------------------------------ class loaders and child JVMs

  private static final float[] A = {1f, 2f, 3f, 4f, 5f};
  private static final float[] B = {2f, 4f, 8f, 16f, 0f};
  private static final float[] QUOTIENTS = {0.5f, 0.5f, 0.375f, 0.25f, Float.POSITIVE_INFINITY};

  private static Path jarOf(Class<?> c) throws Exception {
    return Path.of(c.getProtectionDomain().getCodeSource().getLocation().toURI());
  }

  @Test
  void eachClassLoaderLoadsTheNamedLibraryFromACopyOfItsOwn() throws Exception {
    JNIAltivec.IsAltiVecAvailable(); // this class loader has loaded the named file
    Path named = Path.of(System.getProperty(NativeLoader.LIBRARY_PROPERTY)).toAbsolutePath();
    URL[] classes = {jarOf(NativeLoader.class).toUri().toURL()};
    Set<String> locations = new HashSet<>();
    for (int i = 0; i < 3; i++) {
      try (URLClassLoader other = new URLClassLoader(classes, ClassLoader.getPlatformClassLoader())) {
        Class<?> loader = Class.forName("vantrel.NativeLoader", true, other);
        assertTrue(loader != NativeLoader.class);
        Object loaded = loader.getMethod("load").invoke(null);
        Method origin = loaded.getClass().getMethod("origin");
        Method location = loaded.getClass().getMethod("location");
        assertEquals("PROPERTY", origin.invoke(loaded).toString());
        Path copy = Path.of((String) location.invoke(loaded));
        assertEquals(named.getFileName(), copy.getFileName());
        assertTrue(copy.getParent().getFileName().toString().startsWith(Extraction.FOLDER_PREFIX), copy.toString());
        locations.add(copy.toString());

        float[] c = new float[A.length];
        Class.forName("vantrel.JNIAltivec", true, other)
            .getMethod("sdivf", float[].class, float[].class, float[].class).invoke(null, A, B, c);
        assertArrayEquals(QUOTIENTS, c);
      }
    }
    assertEquals(3, locations.size(), "every class loader has its own copy");
    assertFalse(locations.contains(named.toString()));
  }

  private static final Path EMPTY_LIBRARY_PATH;

  static {
    try {
      EMPTY_LIBRARY_PATH = Files.createTempDirectory("empty-library-path");
      EMPTY_LIBRARY_PATH.toFile().deleteOnExit();
    } catch (IOException e) {
      throw new ExceptionInInitializerError(e);
    }
  }

  /** A JVM with the library's classes (no natives) and the tests on its class path. */
  private static ProcessBuilder childJvm(List<String> options, String... args) throws Exception {
    return childJvm(null, options, args);
  }

  /** The same with the natives of a jar-like folder on the class path too, when not null. */
  private static ProcessBuilder childJvm(Path natives, List<String> options, String... args) throws Exception {
    List<String> command = new ArrayList<>();
    command.add(ChildJvm.java());
    command.add("-Djava.library.path=" + EMPTY_LIBRARY_PATH);
    command.addAll(options);
    command.add("-cp");
    command.add(jarOf(NativeLoader.class) + java.io.File.pathSeparator + jarOf(LoaderProbe.class)
        + (natives == null ? "" : java.io.File.pathSeparator + natives));
    command.add(LoaderProbe.class.getName());
    command.addAll(List.of(args));
    ProcessBuilder builder = ChildJvm.builder(command);
    builder.environment().remove("LD_LIBRARY_PATH");
    return builder;
  }

  /** The probe's answers by key, in a child JVM with the given options. */
  private static Map<String, String> probe(Path workingDirectory, String... options) throws Exception {
    return probeWith(null, workingDirectory, options);
  }

  /** The same with the natives of a jar-like folder on the class path. */
  private static Map<String, String> probeWith(Path natives, Path workingDirectory, String... options)
      throws Exception {
    ProcessBuilder builder = childJvm(natives, List.of(options), "probe");
    if (workingDirectory != null) {
      builder.directory(workingDirectory.toFile());
    }
    ChildJvm.Outcome child = ChildJvm.run(builder, 60);
    Map<String, String> answers = new HashMap<>();
    for (String line : child.output().split("\n")) {
      int colon = line.indexOf(": ");
      if (colon > 0) {
        answers.put(line.substring(0, colon), line.substring(colon + 2));
      }
    }
    assertEquals(0, child.exitValue(), answers.toString());
    return answers;
  }

  private static String libraryOption(Object file) {
    return "-D" + NativeLoader.LIBRARY_PROPERTY + "=" + file;
  }

  @Test
  void aRelativePathAndTheLibraryPathAreFoundAndNamedAbsolutely() throws Exception {
    Path library = Path.of(System.getProperty(NativeLoader.LIBRARY_PROPERTY)).toAbsolutePath();
    Path dir = library.getParent();
    Map<String, String> relative = probe(dir.getParent(),
        libraryOption(dir.getFileName().resolve(library.getFileName())));
    assertEquals("true", relative.get("available"), relative.toString());
    assertEquals("PROPERTY " + library, relative.get("loaded"));
    assertEquals("0.25", relative.get("use 1"));

    // and a second class loader gets a copy of the file on java.library.path
    Map<String, String> onPath = probe(null, "-Djava.library.path=" + dir, "-Dprobe.otherLoader=true");
    assertEquals("true", onPath.get("available"), onPath.toString());
    assertEquals("LIBRARY_PATH " + library, onPath.get("loaded"));
    assertEquals("0.25", onPath.get("use 2"));
    String other = onPath.get("other loader");
    assertTrue(other.matches("LIBRARY_PATH .*/" + Extraction.FOLDER_PREFIX + "[^/]+/" + library.getFileName()),
        onPath.toString());
  }

  @Test
  void aFailedLoadAnswersUnavailableAndEveryLaterUseCarriesItsReason(@TempDir Path tmp) throws Exception {
    String prefix = "JNIAltivec " + NativeLoader.VERSION + ": ";
    Path other = Path.of(fromBuild("vantrel.test.otherVersionLibrary"));
    Path otherOnPath = Files.createDirectory(tmp.resolve("path"));
    Files.copy(other, otherOnPath.resolve(System.mapLibraryName("JNIAltivec")));
    Path text = Files.writeString(tmp.resolve("libJNIAltivec.so"), "not a library");
    String platform = fromBuild("vantrel.test.platform");
    String otherVersion = "is JNIAltivec 0.0.0-other but this jar is JNIAltivec " + NativeLoader.VERSION;
    String[][] cases = {
      // options, expected headline
      {libraryOption(tmp.resolve("missing/libJNIAltivec.so")),
       prefix + "cannot load " + tmp.resolve("missing/libJNIAltivec.so") + ", named by -D" + NativeLoader.LIBRARY_PROPERTY},
      {libraryOption(text), prefix + "cannot load " + text + ", named by -D" + NativeLoader.LIBRARY_PROPERTY},
      {libraryOption(tmp), prefix + "cannot load " + tmp + ", named by -D" + NativeLoader.LIBRARY_PROPERTY},
      {libraryOption(other), prefix + "the native library " + other + " " + otherVersion},
      // a library of another build on java.library.path ends the search there
      {"-Djava.library.path=" + otherOnPath,
       prefix + "the native library " + otherOnPath.resolve(System.mapLibraryName("JNIAltivec")) + " " + otherVersion},
      // no property, nothing on java.library.path, a jar without natives
      {"-Dvantrel.test.none=1", prefix + "no native library could be loaded for the platform " + platform
          + " (looked for " + System.mapLibraryName("JNIAltivec") + " in this jar under vantrel/native/"
          + platform + "/ and on java.library.path). This jar carries none for " + platform
          + " (it carries no native library at all)"},
      // a library of another build is skipped when java.library.path comes first, and
      // then, as the jar carries none, the error keeps it among the attempts
      {"-Djava.library.path=" + otherOnPath + " -D" + NativeLoader.USE_SYSTEM_LIBRARY_PROPERTY + "=true",
       prefix + "no native library could be loaded for the platform " + platform},
    };
    for (String[] c : cases) {
      Map<String, String> answers = probe(null, c[0].split(" "));
      String error = answers.get("error");
      assertEquals("false", answers.get("available"), c[0] + " " + answers);
      assertEquals("none", answers.get("loaded"), c[0]);
      assertTrue(error.startsWith("java.lang.UnsatisfiedLinkError: " + c[1]), c[0] + "\n" + error);
      // the first use fails with the same text; later ones with the JVM's error for a
      // class that could not be initialised, whose cause names the same reason
      assertTrue(answers.get("use 1").startsWith("java.lang.UnsatisfiedLinkError: " + c[1]), answers.get("use 1"));
      assertTrue(answers.get("use 2").startsWith("java.lang.NoClassDefFoundError: "), answers.get("use 2"));
      assertTrue(answers.get("use 2").contains(c[1]), answers.get("use 2"));
      if (c[0].contains(NativeLoader.USE_SYSTEM_LIBRARY_PROPERTY)) {
        assertTrue(error.contains("attempt 1: java.lang.UnsatisfiedLinkError: " + prefix + "the native library "
            + otherOnPath.resolve(System.mapLibraryName("JNIAltivec")) + " " + otherVersion), error);
      }
    }
  }

  // ------------------------------------------ the jar's copy before java.library.path

  /**
   * A class path folder that carries this build's library for the running platform, as
   * the library's jar does (with the list of the platforms it carries).
   */
  private static Path carryingFolder(Path root) throws IOException {
    String platform = fromBuild("vantrel.test.platform");
    Path folder = Files.createDirectories(root.resolve(NativeLoader.RESOURCE_ROOT + platform));
    String name = System.mapLibraryName("JNIAltivec");
    Files.copy(Path.of(System.getProperty(NativeLoader.LIBRARY_PROPERTY)), folder.resolve(name));
    Files.writeString(folder.resolve(NativeLoader.INDEX), name + "\n");
    Files.writeString(root.resolve(NativeLoader.RESOURCE_ROOT + NativeLoader.PLATFORMS), platform + "\n");
    return root;
  }

  @Test
  void theJarsOwnCopyComesFirstUnlessTheSystemLibraryIsAskedForAndOneOfAnotherVersionIsSkipped(
      @TempDir Path tmp) throws Exception {
    Path natives = carryingFolder(tmp.resolve("natives"));
    Path library = Path.of(System.getProperty(NativeLoader.LIBRARY_PROPERTY)).toAbsolutePath();
    String name = System.mapLibraryName("JNIAltivec");
    Path sameOnPath = Files.createDirectories(tmp.resolve("same"));
    Files.copy(library, sameOnPath.resolve(name));
    Path otherOnPath = Files.createDirectories(tmp.resolve("other"));
    Files.copy(Path.of(fromBuild("vantrel.test.otherVersionLibrary")), otherOnPath.resolve(name));
    Path textOnPath = Files.createDirectories(tmp.resolve("text"));
    Files.writeString(textOnPath.resolve(name), "not a library");
    String extracted = "JAR .*/" + Extraction.FOLDER_PREFIX + "[^/]+/" + Extraction.versionedFileName();
    String systemFirst = "-D" + NativeLoader.USE_SYSTEM_LIBRARY_PROPERTY + "=true";
    String[][] cases = {
      // options, loaded (a pattern), the note (a pattern, or empty for none)
      {"-Djava.library.path=" + EMPTY_LIBRARY_PATH, extracted, ""},
      {"-Djava.library.path=" + sameOnPath, extracted,
       "not used: " + sameOnPath.resolve(name) + " on java.library.path; the copy this jar carries comes first.*"},
      {"-Djava.library.path=" + sameOnPath + " " + systemFirst, "LIBRARY_PATH " + sameOnPath.resolve(name)
          + "|LIBRARY_PATH .*/" + Extraction.FOLDER_PREFIX + "[^/]+/" + name, ""},
      {"-Djava.library.path=" + otherOnPath + " " + systemFirst, extracted,
       "skipped " + otherOnPath.resolve(name) + " on java.library.path: it is JNIAltivec 0.0.0-other, not "
          + NativeLoader.VERSION + "; loaded the copy this jar carries instead"},
      {"-Djava.library.path=" + textOnPath + " " + systemFirst, extracted,
       "skipped " + textOnPath.resolve(name) + " on java.library.path: it cannot be loaded .*"},
      {"-Djava.library.path=" + EMPTY_LIBRARY_PATH + " " + systemFirst, extracted, ""},
    };
    for (String[] c : cases) {
      Map<String, String> answers = probeWith(natives, null, c[0].split(" "));
      assertEquals("true", answers.get("available"), c[0] + " " + answers);
      assertEquals("none", answers.get("error"), c[0]);
      assertTrue(answers.get("loaded").matches(c[1]), c[0] + "\n" + answers);
      // this build's library serves the calls, whatever else was looked at
      assertEquals("0.25", answers.get("use 1"), c[0] + " " + answers);
      if (c[2].isEmpty()) {
        assertEquals("", answers.get("notes"), c[0]);
      } else {
        assertTrue(answers.get("notes").matches(c[2]), c[0] + "\n" + answers.get("notes"));
      }
    }
  }

  @ParameterizedTest(name = "{0}")
  @CsvSource(delimiter = '|', value = {
    "windows-x86_64 | JNIAltivec.dll      | linux-aarch64 linux-x86_64 | (it carries linux-aarch64, linux-x86_64)",
    "macos-aarch64  | libJNIAltivec.dylib | linux-x86_64               | (it carries linux-x86_64)",
    "linux-riscv64  | libJNIAltivec.so    | ''                         | (it carries no native library at all)",
  })
  void theErrorOfAPlatformNotCarriedNamesItsFileAndThePlatformsCarried(
      String platform, String file, String carried, String listed) {
    List<String> platforms = carried.isEmpty() ? List.of() : List.of(carried.split(" "));
    List<Throwable> attempts = List.of(new NoSuchFileException("vantrel/native/" + platform + "/" + NativeLoader.INDEX),
        new UnsatisfiedLinkError("no JNIAltivec in java.library.path"));
    String message = LoadErrors.nothingLoaded(platform, file, platforms, attempts).getMessage();
    String headline = message.lines().findFirst().orElseThrow();
    assertTrue(headline.contains("(looked for " + file + " in this jar under vantrel/native/" + platform + "/"), headline);
    assertTrue(headline.contains("This jar carries none for " + platform + " " + listed), headline);
    assertTrue(headline.contains("-Dvantrel.jnialtivec.library=<path to " + file + ">"), headline);
    if (!file.endsWith(".so")) {
      assertFalse(message.contains(".so"), message);
    }
    assertTrue(message.contains("attempt 2: java.lang.UnsatisfiedLinkError: no JNIAltivec"), message);
  }
}
