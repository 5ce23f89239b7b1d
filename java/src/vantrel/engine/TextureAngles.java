package vantrel.engine;

/**
 * The texture angle transform in Java: goniometer angles of measured points to their
 * pole-figure angles, in place (omega becomes the polar angle and chi the azimuth, in
 * degrees). The Java twin of the native transform: {@code
 * native/JNIAltivec/texture/texture_angles.h} (the per-call values, the scalar point and
 * the azimuth step), {@code texture/rotation.h} (the rotation, the same terms on both
 * paths), {@code texture/pole_steps.h} and {@code texture/wide_points.cpp} (the vector
 * path's lanes) and {@code texture/texture_angles.cpp} (which points each path
 * computes). A change to one is a change to both: the Java engine's equality test
 * compares the two bit for bit.
 *
 * <p>The vector path takes the sines, cosines and arc cosine from the lanes of those
 * functions ({@link LaneFunction}), the arc tangent in degrees from {@link AtanDegrees};
 * the rest is single-precision arithmetic, never fused. The scalar path (and the vector
 * path's last {@code n mod 4} points) evaluates sines, cosines and arc cosine in double
 * with {@link StrictMath} where the native one calls the C library, rounding once.
 */
public final class TextureAngles {
  private TextureAngles() {}

  /** Degrees to radians: the literal 0.01745329251994444, as the native constant. */
  static final double DEGTOPI = Double.longBitsToDouble(0x3F91DF46A2529E83L);
  /** {@link AtanDegrees#PITODEG} rounded to float. */
  static final float F_PITODEG = Float.intBitsToFloat(0x42652EE1);

  /** Points per block of the vector path. */
  private static final int BLOCK = 256;

  /** The lane functions of the vector path. */
  public record Lanes(LaneFunction sin, LaneFunction cos, LaneFunction acos) {}

  private static float sinRounded(float x) {
    return (float) StrictMath.sin(x);
  }

  private static float cosRounded(float x) {
    return (float) StrictMath.cos(x);
  }

  private static float radians(float degrees) {
    return (float) ((double) degrees * DEGTOPI);
  }

  /** The per-call values and the rotation's terms, for single points and blocks alike. */
  private static final class Call {
    final float sinTheta;
    final float cosTheta;
    final float sinOmegaSample;
    final float cosOmegaSample;
    final float sinChiSample;
    final float cosChiSample;
    final float omegaOffset;

    Call(float[] sampleAngles, float position) {
      float theta = radians(position * 0.5f);
      float omegaSample = radians(sampleAngles[0]);
      float chiSample = radians(sampleAngles[1]);
      sinTheta = sinRounded(theta);
      cosTheta = cosRounded(theta);
      sinOmegaSample = sinRounded(omegaSample);
      cosOmegaSample = cosRounded(omegaSample);
      sinChiSample = sinRounded(chiSample);
      cosChiSample = cosRounded(chiSample);
      omegaOffset = radians(sampleAngles[2]);
    }

    // The rotated scattering vector {m13, m23, cosPsi} of one point, from the sines and
    // cosines of its angles, in single precision: the terms of rotate().
    void rotate(float sinOmega, float cosOmega, float sinPhi, float cosPhi, float sinChi,
        float cosChi, float sinEta, float cosEta, float[] r, int at) {
      float c1 = cosOmegaSample * cosPhi;
      float cs1 = cosOmegaSample * sinPhi;
      float s2 = sinOmegaSample * cosPhi;
      float c2 = cosChiSample * cosChi;
      float c3 = cosChiSample * sinChi;
      float s1 = cosChiSample * sinPhi;
      float const1 = c1 * sinChiSample + sinOmegaSample * sinPhi;
      float const2 = cosOmegaSample * c2 - const1 * sinChi;
      float const3 = cs1 * sinChiSample - s2;
      float const4 = const1 * cosChi + cosOmegaSample * c3;
      float const5 = s2 * sinChiSample - cs1;
      float const6 = sinOmegaSample * c2 - const5 * sinChi;
      float const7 = (sinOmegaSample * sinPhi) * sinChiSample + c1;
      float const8 = const5 * cosChi + sinOmegaSample * c3;
      float const9 = -(c3 * cosPhi + sinChiSample * cosChi);
      float const10 = s1 * sinOmega + const9 * cosOmega;
      float const11 = c2 * cosPhi - sinChiSample * sinChi;
      r[at] = (const11 * sinEta + const10 * cosEta) * cosTheta
          - (s1 * cosOmega - const9 * sinOmega) * sinTheta;
      r[at + 1] = (const8 * sinEta + (const7 * sinOmega + const6 * cosOmega) * cosEta) * cosTheta
          - (const7 * cosOmega - const6 * sinOmega) * sinTheta;
      r[at + 2] = (const4 * sinEta + (const3 * sinOmega + const2 * cosOmega) * cosEta) * cosTheta
          - (const3 * cosOmega - const2 * sinOmega) * sinTheta;
    }
  }

  // Values beyond ±1 become ±1, NaN stays NaN.
  private static float clampUnit(float x) {
    return x > 1.0f ? 1.0f : x < -1.0f ? -1.0f : x;
  }

  // The azimuth step: the azimuth from m13 and m23 (|m| below 1e-9 counts as zero: in
  // double on the scalar path, in single precision with the float nearest 1e-9 on the
  // vector path), the fold of a polar angle above 90 and the wrap of the azimuth.
  private static void poleAngles(boolean doubleTest, float m13, float m23, float polar,
      float[] omega, float[] chi, int j) {
    if (nearZero(doubleTest, m23)) {
      m23 = 0.0f;
    }
    float azimuth;
    if (nearZero(doubleTest, m13)) {
      azimuth = m23 >= 0.0f ? 90.0f : -90.0f;
    } else if (m23 == 0.0f) {
      azimuth = m13 > 0.0f ? 180.0f : 0.0f;
    } else {
      float a = AtanDegrees.of(m23 / m13);
      azimuth = m13 > 0.0f ? 180.0f - a : -a;
    }
    if (polar > 90.0f) {
      polar = 180.0f - polar;
      azimuth = azimuth + 180.0f;
    }
    if (azimuth > 360.0f) {
      azimuth -= 360.0f;
    }
    if (azimuth < 0.0f) {
      azimuth += 360.0f;
    }
    omega[j] = polar;
    chi[j] = azimuth;
  }

  private static boolean nearZero(boolean doubleTest, float x) {
    return doubleTest ? Math.abs((double) x) < 1e-9 : Math.abs(x) < 1e-9f;
  }

  /**
   * Transforms the points in place, as {@code vComputeTextureAngles} ({@code vector}) or
   * {@code sComputeTextureAngles} do: every input of a point is read before either of
   * its results is stored.
   *
   * @param vector the vector path
   * @param lanes the lane functions, for the vector path
   * @param omega per point: omega in radians; receives the polar angle in degrees
   * @param chi per point: chi in radians; receives the azimuth in degrees
   * @param phi per point: phi in radians
   * @param eta per point: eta in radians
   * @param sampleAngles sample omega, sample chi and the omega offset, in degrees
   * @param twoTheta the peak position in degrees
   * @return 0, or 1 with nothing changed for a null array, a per-point array shorter than
   *     {@code omega}, or fewer than three sample angles
   */
  public static int transform(boolean vector, Lanes lanes, float[] omega, float[] chi,
      float[] phi, float[] eta, float[] sampleAngles, float twoTheta) {
    if (omega == null || chi == null || phi == null || eta == null || sampleAngles == null) {
      return 1;
    }
    int n = omega.length;
    if (chi.length < n || phi.length < n || eta.length < n || sampleAngles.length < 3) {
      return 1;
    }
    Call c = new Call(sampleAngles, twoTheta);
    int done = vector ? vectorPoints(c, lanes, omega, chi, phi, eta, n & ~3) : 0;
    float[] r = new float[3];
    for (int j = done; j < n; j++) {
      float w = omega[j] + c.omegaOffset;
      float p = phi[j];
      float x = chi[j];
      float e = eta[j];
      c.rotate(sinRounded(w), cosRounded(w), sinRounded(p), cosRounded(p), sinRounded(x),
          cosRounded(x), sinRounded(e), cosRounded(e), r, 0);
      float polar = (float) (StrictMath.acos(clampUnit(r[2])) * AtanDegrees.PITODEG);
      poleAngles(true, r[0], r[1], polar, omega, chi, j);
    }
    return 0;
  }

  // The vector path's points [0, count), count a multiple of four, a block at a time.
  private static int vectorPoints(Call c, Lanes lanes, float[] omega, float[] chi, float[] phi,
      float[] eta, int count) {
    float[][] angle = new float[4][BLOCK];
    float[][] sin = new float[4][BLOCK];
    float[][] cos = new float[4][BLOCK];
    float[] r = new float[3 * BLOCK];
    float[] cosPsi = new float[BLOCK];
    for (int i = 0; i < count; i += BLOCK) {
      int m = Math.min(BLOCK, count - i);
      for (int k = 0; k < m; k++) {
        angle[0][k] = omega[i + k] + c.omegaOffset;
      }
      System.arraycopy(phi, i, angle[1], 0, m);
      System.arraycopy(chi, i, angle[2], 0, m);
      System.arraycopy(eta, i, angle[3], 0, m);
      for (int a = 0; a < 4; a++) {
        lanes.sin().apply(angle[a], sin[a], m);
        lanes.cos().apply(angle[a], cos[a], m);
      }
      for (int k = 0; k < m; k++) {
        c.rotate(sin[0][k], cos[0][k], sin[1][k], cos[1][k], sin[2][k], cos[2][k], sin[3][k],
            cos[3][k], r, 3 * k);
        cosPsi[k] = clampUnit(r[3 * k + 2]);
      }
      lanes.acos().apply(cosPsi, cosPsi, m);
      for (int k = 0; k < m; k++) {
        poleAngles(false, r[3 * k], r[3 * k + 1], cosPsi[k] * F_PITODEG, omega, chi, i + k);
      }
    }
    return count;
  }
}
