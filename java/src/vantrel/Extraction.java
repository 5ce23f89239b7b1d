package vantrel;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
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
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.AclEntry;
import java.nio.file.attribute.AclEntryFlag;
import java.nio.file.attribute.AclEntryPermission;
import java.nio.file.attribute.AclEntryType;
import java.nio.file.attribute.AclFileAttributeView;
import java.nio.file.attribute.FileTime;
import java.nio.file.attribute.PosixFilePermissions;
import java.nio.file.attribute.UserPrincipal;
import java.util.ArrayList;
import java.util.Collections;
import java.util.EnumSet;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.function.Consumer;
import java.util.regex.Pattern;

/**
 * Private folders of the temporary directory: the jar's libraries extracted into
 * one, a named library copied into one, and the folders of JVMs that are gone swept
 * away.
 *
 * <p>Every folder is new, has a unique name, may be entered only by its owner and
 * holds a lock file whose lock the creating JVM keeps until it exits; the folder and
 * its files are removed at exit. A folder whose lock nobody holds belongs to a JVM
 * that is gone, and the next extraction into the same temporary directory removes it.
 *
 * <p>Windows ({@link Rules}): a loaded DLL can be neither deleted nor overwritten
 * while the process runs, and the JVM still holds it at exit, so there nothing is
 * removed at exit. The folder stays whole, its lock file with it, and a later JVM
 * removes it once the lock is free. Files are never written over, on any system:
 * every folder is new.
 */
final class Extraction {
  private Extraction() {}

  static final String FOLDER_PREFIX = "vantrel-jnialtivec-";
  static final String LOCK_FILE = "lock";
  /** A folder this young may still be in the making: it is never swept. */
  static final long SWEEP_MIN_AGE_MILLIS = 60_000;

  private static final Pattern SAFE_NAME = Pattern.compile("[A-Za-z0-9][A-Za-z0-9._+-]*");

  /** Locks of this class loader's folders, held until the JVM exits. */
  private static final Map<Path, FileChannel> HELD_LOCKS = Collections.synchronizedMap(new HashMap<>());

  /**
   * What the operating system lets a process do with the files of a library it has
   * loaded: the library's file name, and whether the JVM can remove the files when it
   * exits. Tests give another system's rules; the loader takes the running one's.
   */
  static final class Rules {
    final String osName;
    /** Whether a loaded library can be deleted while the process runs (not on Windows). */
    final boolean loadedFilesDeletable;
    /** What registers a file for removal at exit ({@link File#deleteOnExit}). */
    final Consumer<File> atExit;

    Rules(String osName, Consumer<File> atExit) {
      this.osName = osName;
      this.loadedFilesDeletable = !Platform.operatingSystem(osName).equals("windows");
      this.atExit = atExit;
    }

    static Rules running() {
      return new Rules(System.getProperty("os.name", ""), File::deleteOnExit);
    }

    String libraryFileName(String name) {
      return Platform.libraryFileName(osName, name);
    }

    /** Name of the extracted JNI library: the platform's file name with the version. */
    String versionedFileName() {
      return libraryFileName(NativeLoader.LIBRARY_NAME + "-" + NativeLoader.VERSION);
    }
  }

  /** Name of the extracted JNI library: the platform's file name with the version. */
  static String versionedFileName() {
    return Rules.running().versionedFileName();
  }

  /** The folder that receives the private folders. */
  static Path temporaryRoot() {
    String dir = System.getProperty(NativeLoader.TMPDIR_PROPERTY);
    if (dir == null || dir.isEmpty()) {
      dir = System.getProperty("java.io.tmpdir");
    }
    return Paths.get(dir).toAbsolutePath();
  }

  /**
   * Extracts the files listed in the platform folder's {@value NativeLoader#INDEX} into
   * a new private folder under {@code root}, after sweeping away the folders of JVMs
   * that are gone. The JNI library gets the versioned name; its dependencies keep
   * theirs, so the JNI library finds them beside itself.
   *
   * @return the extracted JNI library
   * @throws NoSuchFileException when the jar carries no library for {@code platform},
   *     or a listed file is missing
   * @throws LoadErrors.UnusableFolder when no private folder can be made in {@code root}
   * @throws LoadErrors.NoExecError when the extracted library may not be executed
   */
  static Path extract(ClassLoader loader, String platform, Path root) throws IOException {
    return extract(loader, platform, root, Rules.running());
  }

  /** {@link #extract(ClassLoader, String, Path)} under the given system's rules. */
  static Path extract(ClassLoader loader, String platform, Path root, Rules rules) throws IOException {
    String folder = NativeLoader.RESOURCE_ROOT + platform + "/";
    URL index = loader.getResource(folder + NativeLoader.INDEX);
    if (index == null) {
      throw new NoSuchFileException(folder + NativeLoader.INDEX,
          null, "this jar carries no native library for " + platform);
    }
    List<String> names = readIndex(index);
    String jniName = rules.libraryFileName(NativeLoader.LIBRARY_NAME);
    if (!names.contains(jniName)) {
      throw new IOException(folder + NativeLoader.INDEX + " does not list " + jniName);
    }
    return inNewPrivateFolder(root, rules, dir -> {
      Path library = null;
      for (String name : names) {
        String target = name.equals(jniName) ? rules.versionedFileName() : name;
        try (InputStream in = loader.getResourceAsStream(folder + name)) {
          if (in == null) {
            throw new NoSuchFileException(folder + name, null,
                "listed in " + NativeLoader.INDEX + " but missing from the jar");
          }
          Path file = place(dir, target, rules);
          Files.copy(in, file);
          restrictToOwner(file, "r-x------");
          if (name.equals(jniName)) {
            library = file;
          }
        }
      }
      return library;
    });
  }

  /**
   * Copies {@code file} into a new private folder under {@code root}, under its own
   * name: a library that another class loader has loaded can be loaded once more only
   * from another path.
   *
   * @return the copy
   */
  static Path copyIntoPrivateFolder(Path file, Path root) throws IOException {
    Rules rules = Rules.running();
    return inNewPrivateFolder(root, rules, dir -> {
      Path copy = place(dir, file.getFileName().toString(), rules);
      Files.copy(file, copy);
      restrictToOwner(copy, "r-x------");
      return copy;
    });
  }

  /** Writes the files of a private folder; returns the library among them. */
  private interface Filling {
    Path into(Path dir) throws IOException;
  }

  /**
   * Fills a new private folder and checks that its library may be executed; when
   * anything fails, the folder is removed again.
   */
  private static Path inNewPrivateFolder(Path root, Rules rules, Filling filling) throws IOException {
    Path dir = newPrivateFolder(root, rules);
    try {
      Path library = filling.into(dir);
      if (!Files.isExecutable(library)) {
        throw LoadErrors.noExec(root, null);
      }
      return library;
    } catch (IOException | RuntimeException | Error e) {
      remove(dir);
      throw e;
    }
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
          throw new IOException(NativeLoader.INDEX + " lists an unusable file name: " + name);
        }
        names.add(name);
      }
    }
    return names;
  }

  /**
   * A file of a private folder, removed when the JVM exits where the system lets it
   * (on Windows the folder is left whole, for a later JVM to remove).
   */
  private static Path place(Path dir, String name, Rules rules) {
    Path file = dir.resolve(name);
    if (rules.loadedFilesDeletable) {
      rules.atExit.accept(file.toFile());
    }
    return file;
  }

  /**
   * A new private folder under {@code root}, its lock file created and locked, after
   * the folders of JVMs that are gone have been swept away.
   *
   * @throws LoadErrors.UnusableFolder when {@code root} is no folder or the folder or
   *     its lock cannot be made there
   */
  private static Path newPrivateFolder(Path root, Rules rules) throws IOException {
    if (!Files.isDirectory(root)) {
      throw new LoadErrors.UnusableFolder(root, "does not exist or is not a folder", null);
    }
    sweepStale(root);
    Path dir;
    try {
      dir = createOwnFolder(root);
    } catch (IOException e) {
      throw new LoadErrors.UnusableFolder(root, "is not writable (" + e + ")", e);
    }
    if (rules.loadedFilesDeletable) {
      rules.atExit.accept(dir.toFile());
    }
    try {
      Path lock = place(dir, LOCK_FILE, rules);
      FileChannel channel = FileChannel.open(lock, StandardOpenOption.CREATE_NEW, StandardOpenOption.WRITE);
      HELD_LOCKS.put(dir, channel);
      channel.lock();
    } catch (IOException e) {
      remove(dir);
      throw new LoadErrors.UnusableFolder(root, "is not writable (" + e + ")", e);
    }
    return dir;
  }

  private static boolean posix() {
    return FileSystems.getDefault().supportedFileAttributeViews().contains("posix");
  }

  /** A new folder with a unique name that only this user may enter. */
  private static Path createOwnFolder(Path root) throws IOException {
    String prefix = FOLDER_PREFIX + NativeLoader.VERSION + "-";
    if (posix()) {
      return Files.createTempDirectory(root, prefix,
          PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rwx------")));
    }
    Path dir = Files.createTempDirectory(root, prefix);
    // Windows (NTFS): an access list with one entry, the owner's, which the folder's
    // files inherit.
    AclFileAttributeView acl = Files.getFileAttributeView(dir, AclFileAttributeView.class);
    if (acl != null) {
      try {
        acl.setAcl(ownerOnly(acl.getOwner()));
      } catch (IOException | RuntimeException e) {
        Files.deleteIfExists(dir);
        throw e;
      }
      return dir;
    }
    File f = dir.toFile();
    f.setReadable(false, false);
    f.setWritable(false, false);
    f.setExecutable(false, false);
    f.setReadable(true, true);
    f.setWritable(true, true);
    f.setExecutable(true, true);
    return dir;
  }

  /** An access list that lets {@code owner} do everything and nobody else anything. */
  static List<AclEntry> ownerOnly(UserPrincipal owner) {
    return List.of(AclEntry.newBuilder()
        .setType(AclEntryType.ALLOW)
        .setPrincipal(owner)
        .setPermissions(EnumSet.allOf(AclEntryPermission.class))
        .setFlags(AclEntryFlag.FILE_INHERIT, AclEntryFlag.DIRECTORY_INHERIT)
        .build());
  }

  private static void restrictToOwner(Path file, String permissions) throws IOException {
    if (posix()) {
      Files.setPosixFilePermissions(file, PosixFilePermissions.fromString(permissions));
    }
  }

  /** Removes a folder of this JVM that is of no use, and lets go of its lock. */
  private static void remove(Path dir) {
    Path lock = dir.resolve(LOCK_FILE);
    FileChannel channel = HELD_LOCKS.remove(dir);
    try {
      if (channel != null) {
        channel.close();
      }
    } catch (IOException e) {
      // Closing releases the lock; a failure leaves it to the JVM's exit.
    }
    try (DirectoryStream<Path> files = Files.newDirectoryStream(dir)) {
      for (Path f : files) {
        if (!f.getFileName().equals(lock.getFileName())) {
          Files.deleteIfExists(f);
        }
      }
      Files.deleteIfExists(lock);
      Files.deleteIfExists(dir);
    } catch (IOException e) {
      // What cannot be removed now goes when the JVM exits.
    }
  }

  /**
   * Removes the private folders under {@code root} whose JVM is gone: a folder is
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
              continue; // another JVM holds it
            }
            try (DirectoryStream<Path> files = Files.newDirectoryStream(dir)) {
              for (Path f : files) {
                if (!f.getFileName().toString().equals(LOCK_FILE)) {
                  Files.deleteIfExists(f);
                }
              }
            }
          }
          // The lock file goes once its channel is closed: on Windows an open file
          // is only marked for deletion, and its folder cannot go while it is there.
          Files.deleteIfExists(lock);
          Files.deleteIfExists(dir);
        } catch (IOException | OverlappingFileLockException | SecurityException e) {
          // In use by this JVM, someone else's, or going away by itself: leave it.
        }
      }
    } catch (IOException e) {
      // An unreadable temporary directory shows when the private folder is made.
    }
  }
}
