package vantrel;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.FloatBuffer;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.Random;
import java.util.function.Supplier;

/**
 * The child JVM of {@link EngineChoiceTest}: computes through {@link FloatMath}'s static
 * methods as a program would, and prints the engine, the loader's answers and one line of
 * result bits per computation ("key: value").
 */
public final class EngineProbe {
  private EngineProbe() {}

  static final int N = 43;  // whole quads and a tail

  /** The computations, by name, each giving the bits of its results. */
  static Map<String, Supplier<String>> computations() {
    Map<String, Supplier<String>> c = new LinkedHashMap<>();
    Random r = new Random(3);
    float[] x = new float[N];
    float[] y = new float[N];
    int[] e = new int[N];
    int[] k = new int[N];
    for (int i = 0; i < N; i++) {
      x[i] = (float) (r.nextGaussian() * 40);
      y[i] = (float) (r.nextGaussian() * 3);
      e[i] = r.nextInt(41) - 20;
      k[i] = r.nextInt(2 * N) - 4 * (i / 4);
    }
    long[] table = r.longs(N).toArray();
    c.put("scalb", () -> {
      float[] out = new float[N];
      FloatMath.scalb(x, 0, e, 0, out, 0, N);
      return bits(out);
    });
    c.put("ipow", () -> {
      float[] out = new float[N];
      FloatMath.ipow(y, 0, e, 0, out, 0, N);
      return bits(out);
    });
    c.put("remquo", () -> {
      float[] out = new float[N];
      int[] q = new int[N];
      FloatMath.remquo(x, 0, y, 0, out, 0, q, 0, N);
      return bits(out) + " " + bits(q);
    });
    c.put("classify", () -> {
      int[] out = new int[N];
      FloatMath.classify(y, 0, out, 0, N);
      return bits(out);
    });
    c.put("tableLookup", () -> {
      int[] out = new int[N];
      FloatMath.tableLookup(k, 0, table, 0, out, 0, N);
      return bits(out);
    });
    c.put("scalb direct", () -> {
      FloatBuffer in = direct(x);
      FloatBuffer out = direct(new float[N]);
      FloatMath.scalb(in, java.nio.IntBuffer.wrap(e), out);
      float[] got = new float[N];
      out.get(0, got);
      return bits(got);
    });
    c.put("scalar pseudoVoigt", () -> bits(FloatMath.scalar().pseudoVoigt(x, 1f, 0.4f, 3f, 2f)));
    c.put("scalar textureAngles", () -> {
      float[] omega = y.clone();
      float[] chi = x.clone();
      FloatMath.scalar().textureAngles(omega, chi, y, y, new float[] {10f, 20f, 1f}, 40f);
      return bits(omega) + " " + bits(chi);
    });
    return c;
  }

  static FloatBuffer direct(float[] a) {
    FloatBuffer b = ByteBuffer.allocateDirect(4 * a.length).order(ByteOrder.nativeOrder())
        .asFloatBuffer();
    b.put(0, a);
    return b;
  }

  static String bits(float[] a) {
    StringBuilder s = new StringBuilder();
    for (float v : a) {
      s.append(Integer.toHexString(Float.floatToRawIntBits(v))).append(',');
    }
    return s.toString();
  }

  static String bits(int[] a) {
    StringBuilder s = new StringBuilder();
    for (int v : a) {
      s.append(Integer.toHexString(v)).append(',');
    }
    return s.toString();
  }

  public static void main(String[] args) {
    try {
      System.out.println("engine: " + FloatMath.engine());
    } catch (Throwable t) {
      System.out.println("engine: " + SettingsProbe.chain(t));
    }
    System.out.println("available: " + NativeLoader.isAvailable());
    System.out.println("error: " + NativeLoader.loadError().map(SettingsProbe::chain).orElse("none"));
    for (Map.Entry<String, Supplier<String>> c : computations().entrySet()) {
      String result;
      try {
        result = c.getValue().get();
      } catch (Throwable t) {
        result = SettingsProbe.chain(t);
      }
      System.out.println(c.getKey() + ": " + result);
    }
  }
}
