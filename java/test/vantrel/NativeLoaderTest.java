package vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.FileTime;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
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
    assertEquals(expected, NativeLoader.platform(osName, osArch, musl));
  }

  @Test
  void theRunningPlatformIsNamedFromItsOwnProperties() {
    String os = System.getProperty("os.name");
    boolean linux = os.toLowerCase().startsWith("linux");
    assertEquals(NativeLoader.platform(os, System.getProperty("os.arch"), linux && NativeLoader.runsOnMusl()),
        NativeLoader.platform());
  }

  @Test
  void theLoadedLibraryReportsTheVersionOfTheJavaSide() {
    JNIAltivec.IsAltiVecAvailable(); // initialises the class, which loads the library
    NativeLoader.Loaded loaded = NativeLoader.loaded();
    assertEquals(NativeLoader.Origin.PROPERTY, loaded.origin());
    assertEquals(System.getProperty(NativeLoader.LIBRARY_PROPERTY), loaded.location());
    assertEquals(NativeLoader.VERSION, NativeVersion.version());
    assertTrue(NativeLoader.VERSION.matches("\\d+\\.\\d+\\.\\d+"), NativeLoader.VERSION);
    assertEquals(System.mapLibraryName("JNIAltivec-" + NativeLoader.VERSION), NativeLoader.versionedFileName());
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
      Path library = NativeLoader.extract(loader, PLATFORM, tmp);
      Path folder = library.getParent();
      assertEquals(tmp, folder.getParent());
      assertTrue(folder.getFileName().toString().startsWith("vantrel-jnialtivec-" + NativeLoader.VERSION + "-"));
      assertEquals(NativeLoader.versionedFileName(), library.getFileName().toString());
      assertArrayEquals(JNI_BYTES, Files.readAllBytes(library));
      assertArrayEquals(DEP_BYTES, Files.readAllBytes(folder.resolve("libdep.so.1")));
      assertEquals("rwx------", PosixFilePermissions.toString(Files.getPosixFilePermissions(folder)));
      assertEquals("r-x------", PosixFilePermissions.toString(Files.getPosixFilePermissions(library)));
      assertTrue(Files.isRegularFile(folder.resolve(NativeLoader.LOCK_FILE)));
    }
  }

  @Test
  void concurrentExtractionsEachGetTheirOwnCompleteFolder(@TempDir Path classes, @TempDir Path tmp)
      throws Exception {
    ExecutorService pool = Executors.newFixedThreadPool(8);
    try (URLClassLoader loader = jarLike(classes, standardIndex())) {
      List<Callable<Path>> jobs = new ArrayList<>();
      for (int i = 0; i < 16; i++) {
        jobs.add(() -> NativeLoader.extract(loader, PLATFORM, tmp));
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
          () -> NativeLoader.extract(loader, "other-platform", tmp));
      assertTrue(missing.getMessage().contains("other-platform"), missing.getMessage());

      Path notAFolder = Files.createFile(tmp.resolve("file"));
      NoSuchFileException root = assertThrows(NoSuchFileException.class,
          () -> NativeLoader.extract(loader, PLATFORM, notAFolder));
      assertTrue(root.getMessage().contains(NativeLoader.TMPDIR_PROPERTY), root.getMessage());
    }
    for (String index : new String[] {"../escaped\n" + System.mapLibraryName("JNIAltivec"),
                                      "/etc/passwd\n" + System.mapLibraryName("JNIAltivec"),
                                      "libdep.so.1\n"}) {
      Path fresh = Files.createTempDirectory(classes, "c");
      Path out = Files.createTempDirectory(tmp, "t");
      try (URLClassLoader loader = jarLike(fresh, index)) {
        assertThrows(IOException.class, () -> NativeLoader.extract(loader, PLATFORM, out), index);
      }
      try (var left = Files.list(out)) {
        assertEquals(0, left.count(), "nothing is written for " + index);
      }
      assertFalse(Files.exists(tmp.resolve("escaped")));
    }
  }

  @Test
  void sweepsOnlyTheFoldersOfJvmsThatAreGone(@TempDir Path classes, @TempDir Path tmp) throws IOException {
    FileTime old = FileTime.fromMillis(System.currentTimeMillis() - 10 * NativeLoader.SWEEP_MIN_AGE_MILLIS);
    Path gone = Files.createDirectory(tmp.resolve("vantrel-jnialtivec-1.0.0-gone"));
    Files.write(gone.resolve("libJNIAltivec-1.0.0.so"), JNI_BYTES);
    Files.setLastModifiedTime(Files.createFile(gone.resolve(NativeLoader.LOCK_FILE)), old);

    Path young = Files.createDirectory(tmp.resolve("vantrel-jnialtivec-1.0.0-young"));
    Files.createFile(young.resolve(NativeLoader.LOCK_FILE));

    Path noLock = Files.createDirectory(tmp.resolve("vantrel-jnialtivec-1.0.0-nolock"));
    Path unrelated = Files.createDirectory(tmp.resolve("someone-else"));
    Files.setLastModifiedTime(Files.createFile(unrelated.resolve(NativeLoader.LOCK_FILE)), old);

    Path alive;
    try (URLClassLoader loader = jarLike(classes, standardIndex())) {
      alive = NativeLoader.extract(loader, PLATFORM, tmp).getParent(); // its lock stays held
    }
    Files.setLastModifiedTime(alive.resolve(NativeLoader.LOCK_FILE), old);
    // A lock held by another JVM: an old folder whose lock this test holds open.
    Path held = Files.createDirectory(tmp.resolve("vantrel-jnialtivec-1.0.0-held"));
    Path heldLock = Files.createFile(held.resolve(NativeLoader.LOCK_FILE));
    Files.setLastModifiedTime(heldLock, old);
    try (FileChannel channel = FileChannel.open(heldLock, StandardOpenOption.WRITE)) {
      channel.lock();
      NativeLoader.sweepStale(tmp);
    }

    assertFalse(Files.exists(gone), "the folder of a JVM that is gone is removed");
    assertTrue(Files.exists(young), "a folder in the making stays");
    assertTrue(Files.exists(noLock), "a folder without a lock stays");
    assertTrue(Files.exists(unrelated), "other folders stay");
    assertTrue(Files.exists(alive.resolve(NativeLoader.versionedFileName())), "a live folder stays");
    assertTrue(Files.exists(held), "a locked folder stays");
    assertNotEquals(gone, alive);
  }
}
