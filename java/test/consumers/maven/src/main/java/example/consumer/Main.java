package example.consumer;

import vantrel.FloatMath;
import vantrel.NativeLoader;

/** Divides on the library's chosen path and says where the library came from. */
public final class Main {
  private Main() {}

  public static void main(String[] args) {
    float[] q = new float[3];
    FloatMath.div(new float[] {1f, 3f, -7f}, new float[] {4f, 8f, 2f}, q);
    NativeLoader.Loaded loaded = NativeLoader.loaded();
    System.out.println("loaded: " + loaded.origin() + " " + loaded.location());
    System.out.println("quotients: " + q[0] + " " + q[1] + " " + q[2]);
  }
}
