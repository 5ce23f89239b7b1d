package vantrel.bench;

import static jdk.incubator.vector.VectorOperators.ACOS;
import static jdk.incubator.vector.VectorOperators.ATAN;
import static jdk.incubator.vector.VectorOperators.COS;
import static jdk.incubator.vector.VectorOperators.GE;
import static jdk.incubator.vector.VectorOperators.GT;
import static jdk.incubator.vector.VectorOperators.LT;
import static jdk.incubator.vector.VectorOperators.SIN;
import static vantrel.bench.Constants.DEGTOPI;
import static vantrel.bench.Constants.FPITODEG;
import static vantrel.bench.Constants.PITODEG;

import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.SplittableRandom;
import jdk.incubator.vector.FloatVector;
import jdk.incubator.vector.VectorMask;
import jdk.incubator.vector.VectorSpecies;
import vantrel.JNIAltivec;
import vantrel.JavaEngineCalls;

/**
 * Texture angles on 1 Mi points: the library's two paths, and the same formulas in plain Java (as the
 * scalar path: sines, cosines, arc cosine and arc tangent in double) and on the Vector API (preferred
 * species, every step in single precision, the azimuth rules as lane masks). The transform works in
 * place, so omega and chi are restored before every call, outside the timed span.
 */
final class Texture {
  static final int POINTS = 1 << 20;
  private static final VectorSpecies<Float> S = FloatVector.SPECIES_PREFERRED;

  final float[] omega0 = new float[POINTS];
  final float[] chi0 = new float[POINTS];
  final float[] omega = new float[POINTS];
  final float[] chi = new float[POINTS];
  final float[] phi = new float[POINTS];
  final float[] eta = new float[POINTS];
  final float[] sampleAngles = {10f, 20f, 5f};
  final float position = 40f;

  Texture() {
    SplittableRandom r = new SplittableRandom(0x7e47L);
    for (int i = 0; i < POINTS; i++) {
      omega0[i] = (float) (0.8 * r.nextDouble());
      chi0[i] = (float) (1.4 * r.nextDouble());
      phi[i] = (float) (2 * Math.PI * r.nextDouble());
      eta[i] = (float) (2 * Math.PI * r.nextDouble());
    }
    restore();
  }

  void restore() {
    System.arraycopy(omega0, 0, omega, 0, POINTS);
    System.arraycopy(chi0, 0, chi, 0, POINTS);
  }

  private static float sin(float x) {
    return (float) Math.sin(x);
  }

  private static float cos(float x) {
    return (float) Math.cos(x);
  }

  /** The values formed once per call. */
  record Setup(float sinTheta, float cosTheta, float sinOs, float cosOs, float sinCs, float cosCs,
               float offset) {
    static Setup of(float[] sampleAngles, float position) {
      float theta = (float) ((position * 0.5f) * DEGTOPI);
      float os = (float) (sampleAngles[0] * DEGTOPI);
      float cs = (float) (sampleAngles[1] * DEGTOPI);
      float offset = (float) (sampleAngles[2] * DEGTOPI);
      return new Setup(sin(theta), cos(theta), sin(os), cos(os), sin(cs), cos(cs), offset);
    }
  }

  /** Plain Java, the scalar formulas, one point at a time, in place. */
  static void javaAngles(float[] omega, float[] chi, float[] phi, float[] eta, float[] sampleAngles,
                         float position) {
    Setup s = Setup.of(sampleAngles, position);
    for (int j = 0; j < omega.length; j++) point(s, omega, chi, phi, eta, j);
  }

  private static void point(Setup s, float[] omega, float[] chi, float[] phi, float[] eta, int j) {
    float w = omega[j] + s.offset;
    float sinOmega = sin(w);
    float cosOmega = cos(w);
    float sinPhi = sin(phi[j]);
    float cosPhi = cos(phi[j]);
    float sinCsi = sin(chi[j]);
    float cosCsi = cos(chi[j]);
    float sinEta = sin(eta[j]);
    float cosEta = cos(eta[j]);
    float c1 = s.cosOs * cosPhi;
    float cs1 = s.cosOs * sinPhi;
    float s2 = s.sinOs * cosPhi;
    float c2 = s.cosCs * cosCsi;
    float c3 = s.cosCs * sinCsi;
    float s1 = s.cosCs * sinPhi;
    float const1 = c1 * s.sinCs + s.sinOs * sinPhi;
    float const2 = s.cosOs * c2 - const1 * sinCsi;
    float const3 = cs1 * s.sinCs - s2;
    float const4 = const1 * cosCsi + s.cosOs * c3;
    float const5 = s2 * s.sinCs - cs1;
    float const6 = s.sinOs * c2 - const5 * sinCsi;
    float const7 = (s.sinOs * sinPhi) * s.sinCs + c1;
    float const8 = const5 * cosCsi + s.sinOs * c3;
    float const9 = -(c3 * cosPhi + s.sinCs * cosCsi);
    float const10 = s1 * sinOmega + const9 * cosOmega;
    float const11 = c2 * cosPhi - s.sinCs * sinCsi;
    float m13 = (const11 * sinEta + const10 * cosEta) * s.cosTheta
        - (s1 * cosOmega - const9 * sinOmega) * s.sinTheta;
    float m23 = (const8 * sinEta + (const7 * sinOmega + const6 * cosOmega) * cosEta) * s.cosTheta
        - (const7 * cosOmega - const6 * sinOmega) * s.sinTheta;
    float cosPsi = (const4 * sinEta + (const3 * sinOmega + const2 * cosOmega) * cosEta) * s.cosTheta
        - (const3 * cosOmega - const2 * sinOmega) * s.sinTheta;
    float polar = (float) (Math.acos(cosPsi) * PITODEG);
    if (Math.abs((double) m23) < 1e-9) m23 = 0;
    float azimuth;
    if (Math.abs((double) m13) < 1e-9) {
      azimuth = m23 >= 0 ? 90f : -90f;
    } else if (m23 == 0) {
      azimuth = m13 > 0 ? 180f : 0f;
    } else {
      float a = (float) (Math.atan(m23 / m13) * PITODEG);
      azimuth = m13 > 0 ? 180f - a : -a;
    }
    if (polar > 90) {
      polar = 180f - polar;
      azimuth += 180f;
    }
    while (azimuth > 360) azimuth -= 360f;
    while (azimuth < 0) azimuth += 360f;
    omega[j] = polar;
    chi[j] = azimuth;
  }

  /** The same formulas on the Vector API, preferred species, in place; the tail as plain Java. */
  static void vectorAngles(float[] omega, float[] chi, float[] phi, float[] eta, float[] sampleAngles,
                           float position) {
    Setup s = Setup.of(sampleAngles, position);
    final float tiny = 1e-9f;
    int n = omega.length;
    int j = 0;
    for (int end = S.loopBound(n); j < end; j += S.length()) {
      FloatVector w = FloatVector.fromArray(S, omega, j).add(s.offset);
      FloatVector ph = FloatVector.fromArray(S, phi, j);
      FloatVector ch = FloatVector.fromArray(S, chi, j);
      FloatVector et = FloatVector.fromArray(S, eta, j);
      FloatVector sinOmega = w.lanewise(SIN);
      FloatVector cosOmega = w.lanewise(COS);
      FloatVector sinPhi = ph.lanewise(SIN);
      FloatVector cosPhi = ph.lanewise(COS);
      FloatVector sinCsi = ch.lanewise(SIN);
      FloatVector cosCsi = ch.lanewise(COS);
      FloatVector sinEta = et.lanewise(SIN);
      FloatVector cosEta = et.lanewise(COS);
      FloatVector c1 = cosPhi.mul(s.cosOs);
      FloatVector cs1 = sinPhi.mul(s.cosOs);
      FloatVector s2 = cosPhi.mul(s.sinOs);
      FloatVector c2 = cosCsi.mul(s.cosCs);
      FloatVector c3 = sinCsi.mul(s.cosCs);
      FloatVector s1 = sinPhi.mul(s.cosCs);
      FloatVector const1 = c1.mul(s.sinCs).add(sinPhi.mul(s.sinOs));
      FloatVector const2 = c2.mul(s.cosOs).sub(const1.mul(sinCsi));
      FloatVector const3 = cs1.mul(s.sinCs).sub(s2);
      FloatVector const4 = const1.mul(cosCsi).add(c3.mul(s.cosOs));
      FloatVector const5 = s2.mul(s.sinCs).sub(cs1);
      FloatVector const6 = c2.mul(s.sinOs).sub(const5.mul(sinCsi));
      FloatVector const7 = sinPhi.mul(s.sinOs).mul(s.sinCs).add(c1);
      FloatVector const8 = const5.mul(cosCsi).add(c3.mul(s.sinOs));
      FloatVector const9 = c3.mul(cosPhi).add(cosCsi.mul(s.sinCs)).neg();
      FloatVector const10 = s1.mul(sinOmega).add(const9.mul(cosOmega));
      FloatVector const11 = c2.mul(cosPhi).sub(sinCsi.mul(s.sinCs));
      FloatVector m13 = const11.mul(sinEta).add(const10.mul(cosEta)).mul(s.cosTheta)
          .sub(s1.mul(cosOmega).sub(const9.mul(sinOmega)).mul(s.sinTheta));
      FloatVector m23 = const8.mul(sinEta).add(const7.mul(sinOmega).add(const6.mul(cosOmega)).mul(cosEta))
          .mul(s.cosTheta).sub(const7.mul(cosOmega).sub(const6.mul(sinOmega)).mul(s.sinTheta));
      FloatVector cosPsi = const4.mul(sinEta).add(const3.mul(sinOmega).add(const2.mul(cosOmega)).mul(cosEta))
          .mul(s.cosTheta).sub(const3.mul(cosOmega).sub(const2.mul(sinOmega)).mul(s.sinTheta));
      FloatVector polar = cosPsi.lanewise(ACOS).mul(FPITODEG);

      m23 = m23.blend(0f, m23.abs().lt(tiny));
      VectorMask<Float> positive13 = m13.compare(GT, 0f);
      FloatVector a = m23.div(m13).lanewise(ATAN).mul(FPITODEG).neg();
      FloatVector azimuth = a.blend(a.add(180f), positive13);
      FloatVector onAxis = FloatVector.zero(S).blend(180f, positive13);
      azimuth = azimuth.blend(onAxis, m23.eq(0f));
      FloatVector vertical = FloatVector.broadcast(S, -90f).blend(90f, m23.compare(GE, 0f));
      azimuth = azimuth.blend(vertical, m13.abs().lt(tiny));
      VectorMask<Float> fold = polar.compare(GT, 90f);
      polar = polar.blend(polar.neg().add(180f), fold);
      azimuth = azimuth.blend(azimuth.add(180f), fold);
      azimuth = azimuth.blend(azimuth.sub(360f), azimuth.compare(GT, 360f));
      azimuth = azimuth.blend(azimuth.add(360f), azimuth.compare(LT, 0f));
      polar.intoArray(omega, j);
      azimuth.intoArray(chi, j);
    }
    for (; j < n; j++) point(s, omega, chi, phi, eta, j);
  }

  /**
   * The pole of each point (polar angle, azimuth) from the same rotation in double precision: the
   * formulas above without rounding, the azimuth as 180° − atan2(M23, M13), folded and wrapped.
   */
  double[][] reference() {
    double theta = position * 0.5 * Math.PI / 180;
    double os = sampleAngles[0] * Math.PI / 180;
    double cs = sampleAngles[1] * Math.PI / 180;
    double offset = sampleAngles[2] * Math.PI / 180;
    double sinT = Math.sin(theta), cosT = Math.cos(theta);
    double sinOs = Math.sin(os), cosOs = Math.cos(os), sinCs = Math.sin(cs), cosCs = Math.cos(cs);
    double[] polar = new double[POINTS];
    double[] azimuth = new double[POINTS];
    for (int j = 0; j < POINTS; j++) {
      double w = omega0[j] + offset;
      double sinO = Math.sin(w), cosO = Math.cos(w), sinP = Math.sin(phi[j]), cosP = Math.cos(phi[j]);
      double sinC = Math.sin(chi0[j]), cosC = Math.cos(chi0[j]), sinE = Math.sin(eta[j]), cosE = Math.cos(eta[j]);
      double c1 = cosOs * cosP, cs1 = cosOs * sinP, s2 = sinOs * cosP, c2 = cosCs * cosC;
      double c3 = cosCs * sinC, s1 = cosCs * sinP;
      double k1 = c1 * sinCs + sinOs * sinP;
      double k2 = cosOs * c2 - k1 * sinC, k3 = cs1 * sinCs - s2, k4 = k1 * cosC + cosOs * c3;
      double k5 = s2 * sinCs - cs1, k6 = sinOs * c2 - k5 * sinC, k7 = sinOs * sinP * sinCs + c1;
      double k8 = k5 * cosC + sinOs * c3, k9 = -(c3 * cosP + sinCs * cosC);
      double k10 = s1 * sinO + k9 * cosO, k11 = c2 * cosP - sinCs * sinC;
      double m13 = (k11 * sinE + k10 * cosE) * cosT - (s1 * cosO - k9 * sinO) * sinT;
      double m23 = (k8 * sinE + (k7 * sinO + k6 * cosO) * cosE) * cosT - (k7 * cosO - k6 * sinO) * sinT;
      double cosPsi = (k4 * sinE + (k3 * sinO + k2 * cosO) * cosE) * cosT - (k3 * cosO - k2 * sinO) * sinT;
      double p = Math.toDegrees(Math.acos(Math.max(-1, Math.min(1, cosPsi))));
      double az = 180 - Math.toDegrees(Math.atan2(m23, m13));
      if (p > 90) {
        p = 180 - p;
        az += 180;
      }
      polar[j] = p;
      azimuth[j] = az;
    }
    return new double[][] {polar, azimuth};
  }

  /**
   * Largest angle, in degrees, between the pole a contender delivered and the reference pole, taken as
   * axes (a pole and its antipode are the same axis, so a point whose polar angle rounds to the other
   * side of 90° is not counted as wrong). A NaN counts as infinite.
   */
  static String deviation(float[] polar, float[] azimuth, double[][] ref) {
    double worst = 0;
    for (int j = 0; j < polar.length; j++) {
      double[] u = pole(polar[j], azimuth[j]);
      double[] v = pole(ref[0][j], ref[1][j]);
      double dot = Math.abs(u[0] * v[0] + u[1] * v[1] + u[2] * v[2]);
      double cx = u[1] * v[2] - u[2] * v[1];
      double cy = u[2] * v[0] - u[0] * v[2];
      double cz = u[0] * v[1] - u[1] * v[0];
      double angle = Math.toDegrees(Math.atan2(Math.sqrt(cx * cx + cy * cy + cz * cz), dot));
      worst = Double.isNaN(angle) ? Double.POSITIVE_INFINITY : Math.max(worst, angle);
    }
    return String.format(Locale.ROOT, "%.1e°", worst);
  }

  private static double[] pole(double polarDeg, double azimuthDeg) {
    double p = Math.toRadians(polarDeg);
    double a = Math.toRadians(azimuthDeg);
    return new double[] {Math.sin(p) * Math.cos(a), Math.sin(p) * Math.sin(a), Math.cos(p)};
  }

  interface Angles {
    int run(float[] omega, float[] chi, float[] phi, float[] eta, float[] sampleAngles, float position);
  }

  static void run(Harness.Budget budget, Report.Sink out) {
    Texture t = new Texture();
    List<Harness.Contender> cs = new ArrayList<>();
    cs.add(new Harness.Contender("v", r -> {
      for (int k = 0; k < r; k++) JNIAltivec.vComputeTextureAngles(t.omega, t.chi, t.phi, t.eta, t.sampleAngles, t.position);
    }, t::restore));
    cs.add(new Harness.Contender("s", r -> {
      for (int k = 0; k < r; k++) JNIAltivec.sComputeTextureAngles(t.omega, t.chi, t.phi, t.eta, t.sampleAngles, t.position);
    }, t::restore));
    cs.add(new Harness.Contender("java", r -> {
      for (int k = 0; k < r; k++) javaAngles(t.omega, t.chi, t.phi, t.eta, t.sampleAngles, t.position);
    }, t::restore));
    cs.add(new Harness.Contender("vecP", r -> {
      for (int k = 0; k < r; k++) vectorAngles(t.omega, t.chi, t.phi, t.eta, t.sampleAngles, t.position);
    }, t::restore));
    cs.add(new Harness.Contender("java-engine", r -> {
      for (int k = 0; k < r; k++) JavaEngineCalls.textureAngles(t.omega, t.chi, t.phi, t.eta, t.sampleAngles, t.position);
    }, t::restore));
    Angles[] once = {
      JNIAltivec::vComputeTextureAngles, JNIAltivec::sComputeTextureAngles,
      (o, c, p, e, sa, pos) -> { javaAngles(o, c, p, e, sa, pos); return 0; },
      (o, c, p, e, sa, pos) -> { vectorAngles(o, c, p, e, sa, pos); return 0; },
      JavaEngineCalls::textureAngles
    };

    Harness.probe(cs);
    String workload = "texture";
    if (!cs.get(0).available && !cs.get(1).available && !Workload.BASELINES) {
      out.notAvailable(workload, POINTS, "vComputeTextureAngles, sComputeTextureAngles");
      return;
    }
    Harness.Outcome outcome = Harness.measure(cs, budget);
    out.setup(workload, POINTS, POINTS, "point", outcome);
    double[][] ref = t.reference();
    for (int i = 0; i < cs.size(); i++) {
      Harness.Contender c = cs.get(i);
      String error = "";
      if (c.available) {
        t.restore();
        once[i].run(t.omega, t.chi, t.phi, t.eta, t.sampleAngles, t.position);
        error = deviation(t.omega, t.chi, ref);
      }
      out.contender(workload, POINTS, c, error);
    }
  }
}
