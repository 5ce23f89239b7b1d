// The texture angle transform: the azimuth step on given M13/M23 values, the
// rotation against elementary rotation matrices, lane independence of the vector path,
// and the JNI protocol and refusals through the recording JNI environment.
#include "texture/texture_angles.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "testing/expect_clean.h"
#include "testing/recording_jni.h"
#include "vantrel_JNIAltivec.h"
#include "testing/float_bits.h"

namespace {

using jav::testing::bits_of;

using jav::texture::PoleAngles;
using jav::texture::ZeroTest;
using jav::testing::Call;
using jav::testing::RecordingJni;

// ---------------------------------------------------------------- azimuth step

struct StepCase {
  // The inputs go straight into pole_angles: polar is already in degrees, as if it came from the
  // arc cosine, so no case here passes through the rotation.
  float m13, m23, polar;
  // Wanted results are compared by bits, so each must be exactly the float the step yields,
  // including the sign of a zero.
  float want_polar, want_azimuth;
};

// Both zero tests must agree on every row, so no component may sit at the limit itself: 5e-10 is
// well below it and 0.2 far above. The one float on which the tests differ has its own test below.
TEST(AzimuthStep, RulesFoldAndWrapOnGivenValuesUnderBothZeroTests) {
  // For example {0.2, 5e-10, 120}: M23 becomes 0, M13 > 0 gives 180, the fold makes the polar
  // angle 180 - 120 = 60 and the azimuth 180 + 180 = 360. The wrap asks for more than 360, so 360
  // is kept and not turned into 0.
  const StepCase cases[] = {
      {0.5f, 0.5f, 60, 60, 135},     // 180 - atan(1)
      {-0.5f, 0.5f, 60, 60, 45},     // -atan(-1)
      {-0.5f, -0.5f, 60, 60, 315},   // -45 wrapped
      {0.5f, -0.5f, 60, 60, 225},    // 180 + 45
      {0.2f, 5e-10f, 60, 60, 180},   // M23 near zero: second rule, M13 > 0
      {-0.2f, 0.0f, 60, 60, 0},      // second rule, M13 < 0
      {-0.2f, -0.0f, 60, 60, 0},     // -0 is zero
      {5e-10f, -0.3f, 60, 60, 270},  // first rule, -90 wrapped
      {-5e-10f, 0.3f, 60, 60, 90},   // first rule, M23 >= 0
      {0.0f, 0.0f, 0, 0, 90},        // the pole: first rule
      {0.5f, 0.5f, 120, 60, 315},    // fold: 180 - 120, 135 + 180
      {0.2f, 5e-10f, 120, 60, 360},  // fold to exactly 360, which stays
      {-0.2f, 0.0f, 120, 60, 180},   // fold from 0
      {5e-10f, 0.3f, 180, 0, 270},   // fold of the lower pole
      {0.5f, 0.5f, 90, 90, 135},     // exactly 90 is not folded
  };
  for (const StepCase& c : cases) {
    for (const PoleAngles got : {jav::texture::pole_angles<ZeroTest::kDouble>(c.m13, c.m23, c.polar),
                                 jav::texture::pole_angles<ZeroTest::kSingle>(c.m13, c.m23, c.polar)}) {
      EXPECT_EQ(bits_of(got.polar), bits_of(c.want_polar)) << c.m13 << ", " << c.m23 << ", " << c.polar;
      // Bits tell +0 from -0, which == would not: for {-0.2, -0} the second rule returns its
      // literal 0, and -0 would fail here.
      EXPECT_EQ(bits_of(got.azimuth), bits_of(c.want_azimuth)) << c.m13 << ", " << c.m23 << ", " << c.polar;
    }
  }
}

// The two tests differ on this float because rounding 1e-9 to single precision lands slightly
// below the double 1e-9. Widened, it is less than the double limit; in single precision it equals
// the limit, and the comparison is strict.
TEST(AzimuthStep, TheFloatNearestOneBillionthIsZeroOnlyUnderTheDoubleTest) {
  const float edge = 9.99999971718e-10f;
  // These two assertions hold the premise of the test: the decimal literal is the limit float
  // itself, and its widened value lies below the double limit. If either failed, the expectations
  // below would be about some other value.
  ASSERT_EQ(edge, 1e-9f);
  ASSERT_LT(static_cast<double>(edge), 1e-9);
  // As M13: the first rule in double, the second rule in single.
  EXPECT_EQ(jav::texture::pole_angles<ZeroTest::kDouble>(edge, 0.0f, 30).azimuth, 90.0f);
  EXPECT_EQ(jav::texture::pole_angles<ZeroTest::kSingle>(edge, 0.0f, 30).azimuth, 180.0f);
  // As M23: set to zero in double (second rule, 0), kept in single (a tiny -atan).
  EXPECT_EQ(bits_of(jav::texture::pole_angles<ZeroTest::kDouble>(-0.5f, edge, 30).azimuth), bits_of(0.0f));
  // The ratio is about -2e-9, its arc tangent about -1.15e-7 degrees, and the negation for M13 < 0
  // makes the azimuth +1.15e-7. It is not negative, so it is not wrapped up towards 360.
  const float single = jav::texture::pole_angles<ZeroTest::kSingle>(-0.5f, edge, 30).azimuth;
  EXPECT_GT(single, 0.0f);
  EXPECT_LT(single, 1e-6f);
  // The next float up is not zero under either test; the next one down is under both.
  const float above = std::nextafter(edge, 1.0f), below = std::nextafter(edge, 0.0f);
  // One test per neighbour is enough. The double test counts more floats as zero, so a value it
  // rejects is rejected by the single test too, and a value the single test accepts is accepted by
  // the double test.
  EXPECT_EQ(jav::texture::pole_angles<ZeroTest::kDouble>(above, 0.0f, 30).azimuth, 180.0f);
  EXPECT_EQ(jav::texture::pole_angles<ZeroTest::kSingle>(below, 0.0f, 30).azimuth, 90.0f);
}

// Every ordered comparison with NaN is false. A NaN polar angle therefore skips the fold, and the
// azimuth keeps its -45 wrapped to 315. NaN components fail both zero rules, reach the arc
// tangent, and pass through both wrap steps unchanged.
TEST(AzimuthStep, NanPolarAngleIsNotFoldedAndTheAzimuthIsStillFormed) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const PoleAngles a = jav::texture::pole_angles<ZeroTest::kDouble>(-0.5f, -0.5f, nan);
  EXPECT_TRUE(std::isnan(a.polar));
  EXPECT_EQ(a.azimuth, 315.0f);
  const PoleAngles b = jav::texture::pole_angles<ZeroTest::kSingle>(nan, nan, 10);
  EXPECT_EQ(b.polar, 10.0f);
  EXPECT_TRUE(std::isnan(b.azimuth));
}

TEST(PolarAngle, RoundingExcessOfCosPsiIsThePoleAndNanStaysNan) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inputs[] = {std::nextafter(1.0f, 2.0f), 1.0f, 0.5f, -0.0f, -1.0f, std::nextafter(-1.0f, -2.0f),
                          std::numeric_limits<float>::infinity(), nan};
  // The NaN entry can be compared by bits because clamp_unit returns its argument when both
  // comparisons fail. For the same reason -0 keeps its sign. Infinity is simply a value above 1.
  const float want[] = {1.0f, 1.0f, 0.5f, -0.0f, -1.0f, -1.0f, 1.0f, nan};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(bits_of(jav::texture::clamp_unit(inputs[i])), bits_of(want[i])) << inputs[i];
  }
}

// ------------------------------------------------------------------- rotation

using Matrix = std::array<std::array<double, 3>, 3>;

// The result starts as zeros because the loop adds into it. Matrices are stored row first and act
// on column vectors, so the right-hand factor is applied first.
Matrix product(const Matrix& a, const Matrix& b) {
  Matrix m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[i][j] += a[i][k] * b[k][j];
  return m;
}
// The signs make each rotation right-handed: a quarter turn of rx takes y to z, of ry takes z to
// x, and of rz takes x to y.
Matrix rx(double a) { return {{{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}}}; }
Matrix ry(double a) { return {{{std::cos(a), 0, std::sin(a)}, {0, 1, 0}, {-std::sin(a), 0, std::cos(a)}}}; }
// Multiplying by this on the left swaps the first and third rows of the other factor, which is how
// the x component ends up as cosPsi.
const Matrix kExchangeXZ = {{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}};
Matrix rz(double a) { return {{{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}}}; }

// The matrix the row formulas build, read column by column: with θ = 0 the unit
// vector entering it is (cos ω cos η, sin ω cos η, sin η), so (ω, η) = (0, 0),
// (π/2, 0) and (·, π/2) feed the three unit vectors.
Matrix rows_in_double(double omega_sample, double chi_sample, double phi, double chi) {
  // Factors and PointTrig are filled by position, so the order here must follow the member order
  // in rotation.h, sine before cosine. Double operands make the 1e-14 tolerance below attainable,
  // which single precision could not meet.
  const jav::texture::Factors<double> f{0, 1, std::sin(omega_sample), std::cos(omega_sample),
                                        std::sin(chi_sample), std::cos(chi_sample)};
  const double sp = std::sin(phi), cp = std::cos(phi), sx = std::sin(chi), cx = std::cos(chi);
  // The quarter turns are entered as exact 0 and 1 rather than computed, so no rounding residue of
  // cos(π/2) mixes the columns. In the third entry omega is arbitrary, since a zero cos η cancels
  // both of its terms.
  const jav::texture::PointTrig<double> e[3] = {
      {0, 1, sp, cp, sx, cx, 0, 1}, {1, 0, sp, cp, sx, cx, 0, 1}, {0, 1, sp, cp, sx, cx, 1, 0}};
  Matrix m{};
  for (int j = 0; j < 3; ++j) {
    const auto r = jav::texture::rotate(f, e[j]);
    // One call yields one column: for j = 0 the three results are const9, const6 and const2, the
    // first element of each row.
    m[0][j] = r.m13;
    m[1][j] = r.m23;
    m[2][j] = r.cos_psi;
  }
  return m;
}

TEST(Rotation, RowsAreTheSampleRotationsAfterPhiAndChiWithTheFirstAndThirdAxesExchanged) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> angle(-3.2, 3.2);
  for (int trial = 0; trial < 1000; ++trial) {
    const double ws = angle(rng), cs = angle(rng), ph = angle(rng), ch = angle(rng);
    const Matrix got = rows_in_double(ws, cs, ph, ch);
    // Read from the right: chi is applied first, then phi, sample chi, sample omega and the
    // exchange. The turn by omega is absent because it belongs to the vectors fed in, not to this
    // matrix.
    const Matrix want =
        product(kExchangeXZ, product(rz(ws), product(ry(cs), product(rx(ph), ry(ch)))));
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        ASSERT_NEAR(got[i][j], want[i][j], 1e-14) << i << j << " at " << ws << " " << cs << " " << ph << " " << ch;
      }
      // Rows of unit length and at right angles (the third row included).
      for (int k = 0; k < 3; ++k) {
        // Orthonormal rows are what clamp_unit rests on: a unit vector then has a cosPsi outside
        // [-1, 1] by rounding alone.
        double dot = 0;
        for (int l = 0; l < 3; ++l) dot += got[i][l] * got[k][l];
        ASSERT_NEAR(dot, i == k ? 1.0 : 0.0, 1e-14) << "rows " << i << " " << k;
      }
    }
  }
}

// ------------------------------------------------------- lanes of the vector path

// A point in one lane, other points or junk bit patterns in the others, against the
// same point in every lane: the vector path gives the lane the same bits (any NaN
// matching any NaN) whatever its neighbours hold.
TEST(VectorPoints, EachLaneDependsOnlyOnItsOwnPoint) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> angle(-7, 7);
  // Eight points make two quads, so the chosen point can fall in any place of either one.
  std::uniform_int_distribution<int> any_lane(0, 7);
  std::uniform_int_distribution<std::uint32_t> any_bits;
  const float sample[3] = {12.5f, -40, 3};
  const jav::texture::CallValues c = jav::texture::call_values(sample, 47.25f);
  // The first pass uses ordinary angles as neighbours, the second raw bit patterns, which include
  // infinities, NaN and huge values that could push a whole-vector shortcut onto another branch.
  for (bool junk : {false, true}) {
    for (int trial = 0; trial < 2000; ++trial) {
      const float point[4] = {angle(rng), angle(rng), angle(rng), angle(rng)};
      float alone[4][8];  // omega, chi, phi, eta; the point in every lane
      float mixed[4][8];  // the point in one lane, something else in the others
      const int lane = any_lane(rng);
      for (int a = 0; a < 4; ++a) {
        for (int l = 0; l < 8; ++l) {
          alone[a][l] = point[a];
          mixed[a][l] = l == lane ? point[a] : junk ? std::bit_cast<float>(any_bits(rng)) : angle(rng);
        }
      }
      // The count must be 8: a smaller one would leave the last points as untouched inputs, and
      // the comparison below would then say nothing about the vector path. Omega and chi are
      // overwritten in place by the call.
      ASSERT_EQ(jav::texture::vector_points(c, alone[0], alone[1], alone[2], alone[3], 8), 8u);
      ASSERT_EQ(jav::texture::vector_points(c, mixed[0], mixed[1], mixed[2], mixed[3], 8), 8u);
      ASSERT_EQ(bits_of(mixed[2][lane]), bits_of(point[2])) << "phi is only read";
      ASSERT_EQ(bits_of(mixed[3][lane]), bits_of(point[3])) << "eta is only read";
      // Only the first two arrays are outputs; index 0 now holds the polar angle and index 1 the
      // azimuth.
      for (int a = 0; a < 2; ++a) {
        const bool both_nan = std::isnan(mixed[a][lane]) && std::isnan(alone[a][lane]);
        ASSERT_TRUE(both_nan || bits_of(mixed[a][lane]) == bits_of(alone[a][lane]))
            << (a == 0 ? "polar" : "azimuth") << ", lane " << lane << (junk ? " among junk" : "");
      }
    }
  }
}

// ----------------------------------------------------------------- JNI calls

using Transform = jint (*)(JNIEnv*, jclass, jfloatArray, jfloatArray, jfloatArray, jfloatArray,
                           jfloatArray, jfloat);
struct Path {
  const char* name;
  Transform fn;
  // True when the first 4·(n/4) points are computed in single-precision vectors, so that they are
  // compared within a tolerance instead of by bits.
  bool quads;
};
const Path kPaths[] = {{"vComputeTextureAngles", &Java_vantrel_JNIAltivec_vComputeTextureAngles, true},
                       {"sComputeTextureAngles", &Java_vantrel_JNIAltivec_sComputeTextureAngles, false}};

// Each element is computed from its index and not by repeated addition, so a shorter ramp is an
// exact prefix of a longer one.
std::vector<float> ramp(std::size_t n, float start, float step) {
  std::vector<float> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = start + step * static_cast<float>(i);
  return v;
}

// The arrays of one call, as Java would pass them.
struct Arrays {
  // The units differ: the four per-point arrays are in radians, while sample holds sample omega,
  // sample chi and the omega offset in degrees.
  std::vector<float> omega, chi, phi, eta, sample;
  static Arrays of(std::size_t n) {
    return Arrays{ramp(n, -1.3f, 0.37f), ramp(n, 2.1f, -0.29f), ramp(n, 0.4f, 0.53f),
                  ramp(n, -0.8f, 0.21f), {10, -25, 4.5f}};
  }
};

constexpr float kPosition = 38.5f;

// Seven points cover both parts of the vector path: one quad, then three points in the scalar
// tail. They also fit in one slice, so each array is taken and released once.
TEST(TextureJni, CallOrderModesAndResults) {
  for (const Path& p : kPaths) {
    RecordingJni jni;
    const Arrays in = Arrays::of(7);
    jfloatArray o = jni.floats(in.omega), x = jni.floats(in.chi), ph = jni.floats(in.phi),
                e = jni.floats(in.eta), s = jni.floats(in.sample);
    EXPECT_EQ(p.fn(jni.env(), nullptr, o, x, ph, e, s, kPosition), 0) << p.name;
    // All lengths are asked before the first critical get, because JNI forbids other JNI calls
    // while critical storage is held. Mode 0 writes the in-place arrays back; JNI_ABORT drops the
    // storage of the arrays that are only read.
    const std::vector<Call> want = {
        {"GetArrayLength", o, -1},
        {"GetArrayLength", x, -1},
        {"GetArrayLength", ph, -1},
        {"GetArrayLength", e, -1},
        {"GetArrayLength", s, -1},
        {"GetPrimitiveArrayCritical", o, -1},
        {"GetPrimitiveArrayCritical", x, -1},
        {"GetPrimitiveArrayCritical", ph, -1},
        {"GetPrimitiveArrayCritical", e, -1},
        {"GetPrimitiveArrayCritical", s, -1},
        {"ReleasePrimitiveArrayCritical", o, 0},
        {"ReleasePrimitiveArrayCritical", x, 0},
        {"ReleasePrimitiveArrayCritical", ph, JNI_ABORT},
        {"ReleasePrimitiveArrayCritical", e, JNI_ABORT},
        {"ReleasePrimitiveArrayCritical", s, JNI_ABORT},
    };
    EXPECT_EQ(jni.calls(), want) << p.name;
    expect_clean(jni, p.name);

    const auto polar = jni.contents<float>(o), azimuth = jni.contents<float>(x);
    const jav::texture::CallValues c = jav::texture::call_values(in.sample.data(), kPosition);
    for (std::size_t j = 0; j < 7; ++j) {
      const PoleAngles want_j = jav::texture::scalar_point(c, in.omega[j], in.chi[j], in.phi[j], in.eta[j]);
      // With n = 7 the quads end at 4, so points 4 to 6 of the vector path come from scalar_point
      // and must match exactly. The azimuth tolerance ignores the wrap, so inputs chosen here must
      // keep the quad's azimuths away from 0 and 360.
      if (p.quads && j < 4) {  // single-precision quad: close to the scalar result
        EXPECT_NEAR(polar[j], want_j.polar, 1e-3f) << p.name << " " << j;
        EXPECT_NEAR(azimuth[j], want_j.azimuth, 1e-3f) << p.name << " " << j;
      } else {
        EXPECT_EQ(bits_of(polar[j]), bits_of(want_j.polar)) << p.name << " " << j;
        EXPECT_EQ(bits_of(azimuth[j]), bits_of(want_j.azimuth)) << p.name << " " << j;
      }
      EXPECT_GE(polar[j], 0.0f);
      EXPECT_LE(polar[j], 90.0f);
    }
    EXPECT_EQ(jni.contents<float>(ph), in.phi);
    EXPECT_EQ(jni.contents<float>(e), in.eta);
    EXPECT_EQ(jni.contents<float>(s), in.sample);
  }
}

// A length of zero is a valid count, not a refusal: the lengths pass, and the call still makes 5
// length queries, 5 gets and 5 releases. The three sample angles are required all the same.
TEST(TextureJni, NoPointsStillReachesEveryArray) {
  for (const Path& p : kPaths) {
    RecordingJni jni;
    jfloatArray o = jni.floats({}), x = jni.floats({}), ph = jni.floats({}), e = jni.floats({}),
                s = jni.floats({1, 2, 3});
    EXPECT_EQ(p.fn(jni.env(), nullptr, o, x, ph, e, s, 10), 0) << p.name;
    EXPECT_EQ(jni.calls().size(), 15u) << p.name;
    expect_clean(jni, p.name);
    EXPECT_EQ(jni.contents<float>(s), (std::vector<float>{1, 2, 3}));
  }
}

TEST(TextureJni, LongerArraysKeepTheirElementsFromNOn) {
  for (const Path& p : kPaths) {
    RecordingJni jni;
    const Arrays in = Arrays::of(9);
    // Omega alone sets the number of points, so cutting it to 6 makes n = 6 while chi, phi and eta
    // keep 9 elements. The fourth sample angle below is likewise extra and unused.
    const std::vector<float> omega(in.omega.begin(), in.omega.begin() + 6);
    jfloatArray o = jni.floats(omega), x = jni.floats(in.chi);
    jfloatArray s = jni.floats({10, -25, 4.5f, 99});
    EXPECT_EQ(p.fn(jni.env(), nullptr, o, x, jni.floats(in.phi), jni.floats(in.eta), s, kPosition), 0);
    expect_clean(jni, p.name);
    const auto azimuth = jni.contents<float>(x);
    for (std::size_t j = 6; j < 9; ++j) EXPECT_EQ(azimuth[j], in.chi[j]) << p.name << " " << j;
    // This guards the loop above: untouched elements prove something only if the call did write to
    // the array.
    EXPECT_NE(azimuth[0], in.chi[0]) << p.name;
  }
}

// Every refusal returns 1 and changes nothing; a null array stops the call before
// any JNI call, a short one after the lengths.
TEST(TextureJni, NullOrShortArraysAreRefusedBeforeAnyCriticalAccess) {
  struct Refusal {
    const char* what;
    // Index into the argument order omega, chi, phi, eta, sampleAngles, which lengths below
    // follows too.
    int null_index;         // -1: none
    std::array<std::size_t, 5> lengths;
  } refusals[] = {
      {"null omega", 0, {5, 5, 5, 5, 3}},        {"null chi", 1, {5, 5, 5, 5, 3}},
      {"null phi", 2, {5, 5, 5, 5, 3}},          {"null eta", 3, {5, 5, 5, 5, 3}},
      {"null sampleAngles", 4, {5, 5, 5, 5, 3}}, {"short chi", -1, {5, 4, 5, 5, 3}},
      {"short phi", -1, {5, 5, 4, 5, 3}},        {"short eta", -1, {5, 5, 5, 4, 3}},
      {"two sample angles", -1, {5, 5, 5, 5, 2}}, {"no sample angles, no points", -1, {0, 0, 0, 0, 0}},
  };
  for (const Path& p : kPaths) {
    for (const Refusal& r : refusals) {
      RecordingJni jni;
      const Arrays in = Arrays::of(5);
      const std::vector<float>* source[5] = {&in.omega, &in.chi, &in.phi, &in.eta, &in.sample};
      std::array<jfloatArray, 5> a{};
      std::vector<std::vector<float>> before(5);
      for (int i = 0; i < 5; ++i) {
        // Each array is a prefix of its source, so a length in the table may not exceed 5 for the
        // point arrays or 3 for the sample angles.
        before[i].assign(source[i]->begin(), source[i]->begin() + r.lengths[i]);
        if (i != r.null_index) a[i] = jni.floats(before[i]);
      }
      EXPECT_EQ(p.fn(jni.env(), nullptr, a[0], a[1], a[2], a[3], a[4], kPosition), 1) << p.name << ": " << r.what;
      for (const Call& call : jni.calls()) {
        EXPECT_EQ(call.function, "GetArrayLength") << p.name << ": " << r.what;
      }
      // A short array does not end the length queries early: even with a short chi all five are
      // asked before the count is judged.
      EXPECT_EQ(jni.calls().size(), r.null_index >= 0 ? 0u : 5u) << p.name << ": " << r.what;
      expect_clean(jni, r.what);
      for (int i = 0; i < 5; ++i) {
        if (i == r.null_index) continue;
        EXPECT_EQ(jni.contents<float>(a[i]), before[i]) << p.name << ": " << r.what << " " << i;
      }
    }
  }
}

// The failing get is tried at each of the five positions, so that every number of arrays already
// held, from none to four, has to be given back.
TEST(TextureJni, StorageNotYieldedReturnsOneAndChangesNothing) {
  for (const Path& p : kPaths) {
    for (int failing = 0; failing < 5; ++failing) {
      RecordingJni jni;
      jni.fail_critical_get_at = failing;
      const Arrays in = Arrays::of(6);
      jfloatArray o = jni.floats(in.omega), x = jni.floats(in.chi);
      EXPECT_EQ(p.fn(jni.env(), nullptr, o, x, jni.floats(in.phi), jni.floats(in.eta),
                     jni.floats(in.sample), kPosition),
                1)
          << p.name << " failing get " << failing;
      expect_clean(jni, p.name);
      const jav::testing::CriticalTally tally = jni.critical_tally();
      // With failing = 2, omega and chi are held when the get of phi fails: 3 gets counting the
      // failed one, and 2 releases. Both are aborted, although these are the in-place arrays, so
      // nothing is written back.
      EXPECT_EQ(tally.gets, failing + 1) << p.name;
      EXPECT_EQ(tally.releases, failing) << p.name;
      EXPECT_EQ(tally.aborted_releases, failing) << p.name;
      EXPECT_EQ(jni.contents<float>(o), in.omega) << p.name << " failing get " << failing;
      EXPECT_EQ(jni.contents<float>(x), in.chi) << p.name << " failing get " << failing;
    }
  }
}

}  // namespace
