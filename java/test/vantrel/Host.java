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
   * JNIALTIVEC_EXPECT_LANES when set (CI sets 8, the answer it knows for its hosts);
   * otherwise 4 where JNIALTIVEC_ISA=baseline holds the library to its baseline, 8 on
   * x86-64 when the kernel lists both avx2 and fma in /proc/cpuinfo, else 4.
   */
  static int vectorLanes() {
    String expected = System.getenv("JNIALTIVEC_EXPECT_LANES");
    if (expected != null && !expected.isBlank()) return Integer.parseInt(expected.trim());
    if (!ARCH.equals("amd64") && !ARCH.equals("x86_64")) return 4;
    if ("baseline".equals(System.getenv("JNIALTIVEC_ISA"))) return 4;
    try {
      for (String line : Files.readAllLines(Path.of("/proc/cpuinfo"))) {
        if (!line.startsWith("flags")) continue;
        List<String> flags = Arrays.asList(line.substring(line.indexOf(':') + 1).trim().split("\\s+"));
        return flags.contains("avx2") && flags.contains("fma") ? 8 : 4;
      }
    } catch (IOException e) {
      throw new AssertionError("cannot read /proc/cpuinfo", e);
    }
    throw new AssertionError("/proc/cpuinfo has no flags");
  }
}
