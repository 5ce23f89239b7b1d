package vantrel.engine;

/**
 * A vector function of the Java engine on whole lanes: the bits of the native lanes of
 * one element-wise function (its vector path), for a block whose length is a multiple of
 * four. The profiles take the exponential's lanes through it and the texture transform
 * the sine's, cosine's and arc cosine's, so that each algorithm has one home in Java.
 */
@FunctionalInterface
public interface LaneFunction {
  /**
   * Computes {@code out[i] = f(x[i])} for {@code i < count} on the vector path.
   *
   * @param x the arguments
   * @param out the results; may be {@code x}
   * @param count number of elements, a multiple of four
   */
  void apply(float[] x, float[] out, int count);
}
