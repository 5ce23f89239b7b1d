package vantrel;

import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Objects;
import java.util.TreeSet;

/** The report of {@link NativeLoader#selfCheck}. */
final class SelfCheck {
  private SelfCheck() {}

  static boolean run(PrintStream out) {
    Objects.requireNonNull(out, "out");
    out.println("JNIAltivec " + NativeLoader.VERSION + " on " + NativeLoader.platform());
    out.println("engine       : " + EngineChoice.describe());
    NativeLoader.Loaded loaded;
    try {
      loaded = NativeLoader.load();
    } catch (UnsatisfiedLinkError e) {
      out.println("the native library could not be loaded:");
      out.println(e.getMessage());
      return false;
    }
    out.println("library      : " + loaded.location() + " (" + loaded.origin().description() + ")");
    for (String note : loaded.notes()) {
      out.println("note         : " + note);
    }
    out.println("version      : Java side and native side both " + NativeLoader.VERSION);
    if (loaded.origin() != NativeLoader.Origin.LIBRARY_PATH) {
      out.println("mapped beside it: " + String.join(" ", mappedFrom(Paths.get(loaded.location()).getParent())));
    }
    boolean vector = JNIAltivec.IsAltiVecAvailable();
    out.println("vector unit  : " + (vector
        ? "found; the v paths compute " + NativeLoader.vectorLanes() + " lanes at a time (target "
            + describe(NativeLoader.vectorTarget()) + ")"
        : "not found; only the s paths run"));

    float[] a = {1f, 2f, 3f, 4f, 5f, 6f, 7f};
    float[] b = {2f, 4f, 8f, 16f, 0f, -4f, 7f};
    float[] expected = {0.5f, 0.5f, 0.375f, 0.25f, Float.POSITIVE_INFINITY, -1.5f, 1f};
    float[] s = new float[a.length];
    JNIAltivec.sdivf(a, b, s);
    boolean ok = Arrays.equals(s, expected);
    out.println("sdivf        : " + (ok ? "correct" : "WRONG " + Arrays.toString(s)));
    if (vector) {
      float[] v = new float[a.length];
      JNIAltivec.vdivf(a, b, v);
      boolean vok = Arrays.equals(v, expected);
      out.println("vdivf        : " + (vok ? "correct" : "WRONG " + Arrays.toString(v)));
      ok &= vok;
    }
    out.println(ok ? "self-check passed" : "self-check FAILED");
    return ok;
  }

  /** A target's name and what it runs on. */
  static String describe(String target) {
    switch (target) {
      case "avx512": return "avx512: AVX-512";
      case "avx2": return "avx2: AVX2 with FMA";
      case "sse2": return "sse2: the x86-64 baseline";
      case "neon": return "neon: Advanced SIMD";
      default: return target;
    }
  }

  /** The names of the files of {@code folder} mapped into this process (Linux). */
  private static List<String> mappedFrom(Path folder) {
    TreeSet<String> names = new TreeSet<>();
    try {
      for (String line : Files.readAllLines(Paths.get("/proc/self/maps"))) {
        int slash = line.indexOf('/');
        if (slash >= 0) {
          Path file = Paths.get(line.substring(slash));
          if (folder.equals(file.getParent())) {
            names.add(file.getFileName().toString());
          }
        }
      }
    } catch (IOException | RuntimeException e) {
      names.add("(unknown: " + e + ")");
    }
    return new ArrayList<>(names);
  }
}
