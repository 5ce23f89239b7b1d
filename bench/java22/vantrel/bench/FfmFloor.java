package vantrel.bench;

import static java.lang.foreign.ValueLayout.ADDRESS;
import static java.lang.foreign.ValueLayout.JAVA_INT;

import java.lang.foreign.Arena;
import java.lang.foreign.FunctionDescriptor;
import java.lang.foreign.Linker;
import java.lang.foreign.MemorySegment;
import java.lang.foreign.SymbolLookup;
import java.lang.invoke.MethodHandle;
import java.nio.file.Path;

/**
 * The bare cost of a critical downcall: the shape of FloatMath's unary entry points on JDK 22
 * and later (two heap segments and a length, a status back), and of its binary ones (three),
 * to functions of the benchmark's own small library that do nothing.
 */
final class FfmFloor {
  private FfmFloor() {}

  private static final MethodHandle CALL2;
  private static final MethodHandle CALL3;

  static {
    @SuppressWarnings("restricted")
    SymbolLookup floor = SymbolLookup.libraryLookup(
        Path.of(System.getProperty(JniFloor.LIBRARY_PROPERTY)), Arena.global());
    @SuppressWarnings("restricted")
    MethodHandle h = Linker.nativeLinker().downcallHandle(floor.find("jav_bench_floor2").orElseThrow(),
        FunctionDescriptor.of(JAVA_INT, ADDRESS, ADDRESS, JAVA_INT), Linker.Option.critical(true));
    CALL2 = h;
    @SuppressWarnings("restricted")
    MethodHandle h3 = Linker.nativeLinker().downcallHandle(floor.find("jav_bench_floor3").orElseThrow(),
        FunctionDescriptor.of(JAVA_INT, ADDRESS, ADDRESS, ADDRESS, JAVA_INT), Linker.Option.critical(true));
    CALL3 = h3;
  }

  static boolean available() {
    return true;
  }

  static int call2(float[] a, float[] b) {
    try {
      return (int) CALL2.invokeExact(MemorySegment.ofArray(a), MemorySegment.ofArray(b), a.length);
    } catch (Throwable t) {
      throw new AssertionError(t);
    }
  }

  static int call3(float[] a, float[] b, float[] c) {
    try {
      return (int) CALL3.invokeExact(MemorySegment.ofArray(a), MemorySegment.ofArray(b),
          MemorySegment.ofArray(c), a.length);
    } catch (Throwable t) {
      throw new AssertionError(t);
    }
  }
}
