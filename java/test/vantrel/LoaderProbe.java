package vantrel;

import java.net.URL;
import java.net.URLClassLoader;
import java.nio.channels.FileChannel;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;

/**
 * The child JVM of the loader tests. {@code probe}: asks whether the library is
 * available, then uses it twice, and prints one line for each answer; with {@code
 * -Dprobe.otherLoader=true} it then loads the library in a second class loader too. {@code hold-lock
 * FILE}: locks FILE, prints "locked" and holds the lock until its input ends. {@code extract
 * CLASSES PLATFORM TMP OSNAME...}: extracts PLATFORM's libraries from the class path folder
 * CLASSES into TMP once under the file rules of each OSNAME, prints each library's path and
 * exits.
 */
public final class LoaderProbe {
  private LoaderProbe() {}

  public static void main(String[] args) throws Exception {
    if (args.length == 2 && args[0].equals("hold-lock")) {
      try (FileChannel channel = FileChannel.open(Paths.get(args[1]), StandardOpenOption.WRITE)) {
        channel.lock();
        System.out.println("locked");
        System.out.flush();
        while (System.in.read() >= 0) {
          // hold the lock until the parent closes our input
        }
      }
      return;
    }
    if (args.length >= 5 && args[0].equals("extract")) {
      try (java.net.URLClassLoader loader =
          new java.net.URLClassLoader(new java.net.URL[] {Paths.get(args[1]).toUri().toURL()}, null)) {
        for (int i = 4; i < args.length; i++) {
          Extraction.Rules rules = new Extraction.Rules(args[i], java.io.File::deleteOnExit);
          System.out.println(Extraction.extract(loader, args[2], Paths.get(args[3]), rules));
        }
      }
      return;
    }
    System.out.println("available: " + NativeLoader.isAvailable());
    NativeLoader.Loaded loaded = NativeLoader.loaded();
    System.out.println("loaded: " + (loaded == null ? "none" : loaded.origin() + " " + loaded.location()));
    System.out.println("notes: " + (loaded == null ? "none" : String.join(" | ", loaded.notes())));
    System.out.println("error: " + NativeLoader.loadError().map(LoaderProbe::chain).orElse("none"));
    for (int i = 1; i <= 2; i++) {
      float[] c = new float[1];
      try {
        JNIAltivec.sdivf(new float[] {1f}, new float[] {4f}, c);
        System.out.println("use " + i + ": " + c[0]);
      } catch (Throwable t) {
        System.out.println("use " + i + ": " + chain(t));
      }
    }
    if (Boolean.getBoolean("probe.otherLoader")) {
      URL classes = NativeLoader.class.getProtectionDomain().getCodeSource().getLocation();
      try (URLClassLoader other = new URLClassLoader(new URL[] {classes}, ClassLoader.getPlatformClassLoader())) {
        Object l = Class.forName(NativeLoader.class.getName(), true, other).getMethod("load").invoke(null);
        System.out.println("other loader: " + l.getClass().getMethod("origin").invoke(l) + " "
            + l.getClass().getMethod("location").invoke(l));
      }
    }
  }

  /** A throwable and its causes on one line. */
  private static String chain(Throwable t) {
    StringBuilder s = new StringBuilder();
    for (Throwable c = t; c != null; c = c.getCause()) {
      s.append(s.length() == 0 ? "" : " <- ").append(c.getClass().getName()).append(": ")
          .append(String.valueOf(c.getMessage()).replace(System.lineSeparator(), " | "));
    }
    return s.toString();
  }
}
