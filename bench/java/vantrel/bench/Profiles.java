package vantrel.bench;

import static vantrel.bench.Constants.FLN2;
import static vantrel.bench.Constants.LN2;
import static vantrel.bench.Constants.PI;
import static vantrel.bench.Constants.SQRTLN2PI;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;
import java.util.SplittableRandom;
import jdk.incubator.vector.FloatVector;
import jdk.incubator.vector.VectorOperators;
import jdk.incubator.vector.VectorSpecies;
import vantrel.JNIAltivec;
import vantrel.JavaEngineCalls;

/**
 * Summed pseudo-Voigt profiles: 1,000 peaks added to a pattern of 10,000 points, each over ±15 half
 * widths around its position. Contenders: the library's two paths, and the same formula in plain
 * Java and on the Vector API. Costs are given per evaluated point (the sum of the peaks' ranges).
 */
final class Profiles {
  static final int POINTS = 10_000;
  static final int PEAKS = 1_000;
  static final double HALF_WIDTHS = 15;

  private static final VectorSpecies<Float> S = FloatVector.SPECIES_PREFERRED;

  final float[] x = new float[POINTS];
  final float[] f = new float[POINTS];
  final int[] lo = new int[PEAKS];
  final int[] hi = new int[PEAKS];
  final float[] intensity = new float[PEAKS];
  final float[] eta = new float[PEAKS];
  final float[] hwhm = new float[PEAKS];
  final float[] position = new float[PEAKS];

  /** A diffraction-like pattern: 2-theta from 10 to 110 degrees in steps of 0.01. */
  Profiles() {
    SplittableRandom r = new SplittableRandom(0x9eaL);
    double x0 = 10;
    double step = 0.01;
    for (int i = 0; i < POINTS; i++) x[i] = (float) (x0 + step * i);
    for (int p = 0; p < PEAKS; p++) {
      position[p] = (float) (x0 + step * (POINTS - 1) * r.nextDouble());
      hwhm[p] = (float) (0.015 + 0.015 * r.nextDouble());
      eta[p] = (float) r.nextDouble();
      intensity[p] = (float) (0.5 + 1.5 * r.nextDouble());
      double from = (position[p] - HALF_WIDTHS * hwhm[p] - x0) / step;
      double to = (position[p] + HALF_WIDTHS * hwhm[p] - x0) / step;
      lo[p] = (int) Math.max(0, Math.ceil(from));
      hi[p] = (int) Math.min(POINTS, Math.floor(to) + 1);
    }
  }

  long evaluatedPoints() {
    long sum = 0;
    for (int p = 0; p < PEAKS; p++) sum += Math.max(0, hi[p] - lo[p]);
    return sum;
  }

  /** The library's per-peak coefficients: 1 − eta and intensity · (1 − eta) in double. */
  static float dgx(float intensity, float eta, float hwhm) {
    return (float) (intensity * (1.0 - eta) * SQRTLN2PI / hwhm);
  }

  static float dcx(float intensity, float eta, float hwhm) {
    return (float) ((double) (intensity * eta) / (PI * hwhm));
  }

  /** Plain Java, the library's scalar formula: adds each peak over exactly its range. */
  static void javaSum(float[] x, float[] f, int[] lo, int[] hi, float[] intensity, float[] eta,
                      float[] hwhm, float[] position) {
    for (int p = 0; p < lo.length; p++) {
      float h = hwhm[p];
      float pos = position[p];
      float dgx = dgx(intensity[p], eta[p], h);
      float dcx = dcx(intensity[p], eta[p], h);
      for (int i = lo[p]; i < hi[p]; i++) {
        float t = (pos - x[i]) / h;
        float t2 = t * t;
        if (t2 > 1e30) continue;
        float lorentz = dcx / (t2 + 1f);
        f[i] += t2 > 30.0 ? lorentz : dgx * (float) Math.exp(LN2 * t2) + lorentz;
      }
    }
  }

  /** The same formula on the Vector API, preferred species, exact reciprocal of the width. */
  static void vectorSum(float[] x, float[] f, int[] lo, int[] hi, float[] intensity, float[] eta,
                        float[] hwhm, float[] position) {
    FloatVector one = FloatVector.broadcast(S, 1f);
    FloatVector ln2 = FloatVector.broadcast(S, FLN2);
    for (int p = 0; p < lo.length; p++) {
      float pos = position[p];
      float r = 1f / hwhm[p];
      float dgx = dgx(intensity[p], eta[p], hwhm[p]);
      float dcx = dcx(intensity[p], eta[p], hwhm[p]);
      FloatVector vpos = FloatVector.broadcast(S, pos);
      FloatVector vr = FloatVector.broadcast(S, r);
      FloatVector vdgx = FloatVector.broadcast(S, dgx);
      FloatVector vdcx = FloatVector.broadcast(S, dcx);
      int i = lo[p];
      int end = hi[p];
      for (; i <= end - S.length(); i += S.length()) {
        FloatVector t = vpos.sub(FloatVector.fromArray(S, x, i)).mul(vr);
        FloatVector t2 = t.mul(t);
        FloatVector lorentz = vdcx.div(t2.add(one));
        FloatVector gauss = t2.mul(ln2).lanewise(VectorOperators.EXP);
        FloatVector.fromArray(S, f, i).add(lorentz).add(vdgx.mul(gauss)).intoArray(f, i);
      }
      for (; i < end; i++) {
        float t = (pos - x[i]) * r;
        float t2 = t * t;
        f[i] += dcx / (t2 + 1f) + dgx * (float) Math.exp(FLN2 * t2);
      }
    }
  }

  /**
   * The textbook pseudo-Voigt sum in double precision with exact constants, each peak over its range,
   * or over its range widened to whole quads (clipped at the end) as the library's vector path adds.
   */
  double[] reference(boolean quads) {
    double[] ref = new double[POINTS];
    double gaussNorm = Math.sqrt(Math.log(2) / Math.PI);
    for (int p = 0; p < PEAKS; p++) {
      int from = lo[p];
      int to = hi[p];
      if (quads && to > from) {
        from = from / 4 * 4;
        to = Math.min(POINTS, (to + 3) / 4 * 4);
      }
      double h = hwhm[p];
      for (int i = from; i < to; i++) {
        double t = (position[p] - (double) x[i]) / h;
        double t2 = t * t;
        ref[i] += intensity[p] * ((1 - eta[p]) * gaussNorm / h * Math.exp(-Math.log(2) * t2)
            + eta[p] / (Math.PI * h) / (1 + t2));
      }
    }
    return ref;
  }

  /** Largest deviation from the reference, relative to the pattern's maximum. */
  static String deviation(float[] got, double[] ref) {
    double max = 0;
    double worst = 0;
    for (int i = 0; i < ref.length; i++) {
      max = Math.max(max, Math.abs(ref[i]));
      worst = Math.max(worst, Math.abs(got[i] - ref[i]));
    }
    return String.format(Locale.ROOT, "%.1e", worst / max);
  }

  interface Sum {
    void run(float[] x, float[] f, int[] lo, int[] hi, float[] intensity, float[] eta, float[] hwhm,
             float[] position);
  }

  static void run(Harness.Budget budget, Report.Sink out) {
    Profiles w = new Profiles();
    List<Harness.Contender> cs = new ArrayList<>();
    cs.add(new Harness.Contender("v", r -> {
      for (int k = 0; k < r; k++) {
        JNIAltivec.vpseudovoigts(w.x, w.f, w.lo, w.hi, w.intensity, w.eta, w.hwhm, w.position);
      }
    }));
    cs.add(new Harness.Contender("s", r -> {
      for (int k = 0; k < r; k++) {
        JNIAltivec.spseudovoigts(w.x, w.f, w.lo, w.hi, w.intensity, w.eta, w.hwhm, w.position);
      }
    }));
    cs.add(new Harness.Contender("java", r -> {
      for (int k = 0; k < r; k++) javaSum(w.x, w.f, w.lo, w.hi, w.intensity, w.eta, w.hwhm, w.position);
    }));
    cs.add(new Harness.Contender("vecP", r -> {
      for (int k = 0; k < r; k++) vectorSum(w.x, w.f, w.lo, w.hi, w.intensity, w.eta, w.hwhm, w.position);
    }));
    cs.add(new Harness.Contender("java-engine", r -> {
      for (int k = 0; k < r; k++) {
        JavaEngineCalls.pseudoVoigts(w.x, w.f, w.lo, w.hi, w.intensity, w.eta, w.hwhm, w.position);
      }
    }));
    Sum[] once = {
      JNIAltivec::vpseudovoigts, JNIAltivec::spseudovoigts, Profiles::javaSum, Profiles::vectorSum,
      JavaEngineCalls::pseudoVoigts
    };

    Harness.probe(cs);
    String workload = "profiles";
    if (!cs.get(0).available && !cs.get(1).available && !Workload.BASELINES) {
      out.notAvailable(workload, POINTS, "vpseudovoigts, spseudovoigts");
      return;
    }
    Harness.Outcome outcome = Harness.measure(cs, budget);
    out.setup(workload, POINTS, w.evaluatedPoints(), "evaluated point", outcome);
    double[] exact = w.reference(false);
    double[] widened = w.reference(true);
    for (int i = 0; i < cs.size(); i++) {
      Harness.Contender c = cs.get(i);
      String error = "";
      if (c.available) {
        Arrays.fill(w.f, 0f);
        once[i].run(w.x, w.f, w.lo, w.hi, w.intensity, w.eta, w.hwhm, w.position);
        error = deviation(w.f, c.name.equals("v") || c.name.equals("java-engine") ? widened : exact);
      }
      out.contender(workload, POINTS, c, error);
    }
  }
}
