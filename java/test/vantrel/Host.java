package vantrel;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;

/**
 * What this machine must give, known without asking the library, so that no test takes
 * the code under test as its own expectation.
 */
final class Host {
  private Host() {}

  static final String ARCH = System.getProperty("os.arch");

  /**
   * The size in bytes of the largest cache the kernel lists for CPU 0 ("32768K" in
   * /sys/devices/system/cpu/cpu0/cache/index*&#47;size), 32 MiB when it lists none.
   */
  static long lastLevelCacheBytes() {
    long largest = 0;
    for (int index = 0; index < 16; index++) {
      Path size = Path.of("/sys/devices/system/cpu/cpu0/cache/index" + index + "/size");
      if (!Files.isReadable(size)) continue;
      try {
        String text = Files.readString(size).trim();
        long unit = text.endsWith("K") ? 1L << 10 : text.endsWith("M") ? 1L << 20 : 1;
        long value = Long.parseLong(text.replaceAll("[KM]$", ""));
        largest = Math.max(largest, value * unit);
      } catch (IOException | NumberFormatException e) {
        // a size the kernel does not give in this form: not counted
      }
    }
    return largest > 0 ? largest : 32L << 20;
  }

  /** Every x86-64 CPU has SSE2, and Linux on aarch64 has Advanced SIMD. */
  static boolean hasVectorUnit() {
    return ARCH.equals("amd64") || ARCH.equals("x86_64") || ARCH.equals("aarch64");
  }

  /**
   * The lanes the element-wise vector paths must use here: the environment variable
   * JNIALTIVEC_EXPECT_LANES when set (CI sets it from the answer it knows for its
   * hosts); otherwise 4 where JNIALTIVEC_ISA=baseline holds the library to its
   * baseline, and on x86-64: 16 where the build has the avx512 target (the property
   * vantrel.test.avx512: native or simde) and the CPU runs it (the kernel lists
   * avx512f, avx512dq, avx512vl and avx512bw; AVX2 with FMA for the test build through
   * SIMDe) unless JNIALTIVEC_ISA=avx2; 8 where the kernel lists avx2 and fma; else 4.
   */
  static int vectorLanes() {
    String expected = System.getenv("JNIALTIVEC_EXPECT_LANES");
    if (expected != null && !expected.isBlank()) return Integer.parseInt(expected.trim());
    if (!ARCH.equals("amd64") && !ARCH.equals("x86_64")) return 4;
    String isa = System.getenv("JNIALTIVEC_ISA");
    List<String> flags = cpuFlags();
    if ("baseline".equals(isa) || !flags.contains("avx2") || !flags.contains("fma")) return 4;
    String avx512 = System.getProperty("vantrel.test.avx512", "none");
    boolean runs = avx512.equals("simde")
        || avx512.equals("native") && flags.containsAll(List.of("avx512f", "avx512dq", "avx512vl", "avx512bw"));
    return runs && !"avx2".equals(isa) ? 16 : 8;
  }

  /** The target the vector paths must run here: the one of {@link #vectorLanes()}. */
  static String vectorTarget() {
    if (ARCH.equals("aarch64")) return "neon";
    switch (vectorLanes()) {
      case 16: return "avx512";
      case 8: return "avx2";
      default: return "sse2";
    }
  }

  private static List<String> cpuFlags() {
    try {
      for (String line : Files.readAllLines(Path.of("/proc/cpuinfo"))) {
        if (line.startsWith("flags")) {
          return Arrays.asList(line.substring(line.indexOf(':') + 1).trim().split("\\s+"));
        }
      }
    } catch (IOException e) {
      throw new AssertionError("cannot read /proc/cpuinfo", e);
    }
    throw new AssertionError("/proc/cpuinfo has no flags");
  }
}
