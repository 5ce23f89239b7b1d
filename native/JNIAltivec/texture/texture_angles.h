// The texture angle transform: goniometer angles of one measured point to the two
// angles of that point in a pole figure.
//
// The scattering vector of the point, in the instrument frame, is
//     v = (cos θ cos η, −sin θ, cos θ sin η)
// with θ half the peak position 2θ. It is carried into the sample frame by
//     r = Q · Rz(ωs) · Ry(χs) · Rx(φ) · Ry(χ) · Rz(ω + Δω) · v
// where Rx, Ry, Rz are the right-handed elementary rotations, ωs, χs and Δω the
// three sample angles and Q the exchange of the first and third axes. The rows
// of the matrix in front of Rz(ω + Δω) are formed below as (const9, s1, const11),
// (const6, const7, const8) and (const2, const3, const4); r = (M13, M23, cosPsi).
// The polar angle is acos(cosPsi) and the azimuth 180° − atan2(M23, M13); a
// direction in the lower hemisphere is replaced by its opposite.
//
// Everything here is arithmetic; the JNI entry points are in texture_angles.cpp.
// Java twin of the transform (this header, rotation.h, pole_steps.h, wide_points.cpp
// and texture_angles.cpp): java/src/vantrel/engine/TextureAngles.java.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "texture/rotation.h"
#include "vector/constants.h"
#include "vector/simd.h"

namespace jav::texture {

// sin and cos of a single-precision angle, evaluated in double and rounded once.
inline float sin_rounded(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float cos_rounded(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }

// Degrees to radians in double, rounded once.
inline float radians(float degrees) {
  return static_cast<float>(static_cast<double>(degrees) * k::DEGTOPI);
}

// sample_angles: sample omega, sample chi, omega offset, in degrees; position: 2θ
// in degrees.
inline CallValues call_values(const float* sample_angles, float position) {
  const float theta = radians(position * 0.5f);
  const float omega_sample = radians(sample_angles[0]);
  const float chi_sample = radians(sample_angles[1]);
  return CallValues{sin_rounded(theta),        cos_rounded(theta),
                    sin_rounded(omega_sample), cos_rounded(omega_sample),
                    sin_rounded(chi_sample),   cos_rounded(chi_sample),
                    radians(sample_angles[2])};
}

// The per-call values as operands of type T: float for single points, a vector (the
// value in every lane) for the vector path.
template <class T>
Factors<T> factors(const CallValues& c) {
  auto as_t = [](float x) {
    if constexpr (std::is_same_v<T, float>) {
      return x;
    } else {
      return splat(x);
    }
  };
  return Factors<T>{as_t(c.sin_theta),        as_t(c.cos_theta),      as_t(c.sin_omega_sample),
                    as_t(c.cos_omega_sample), as_t(c.sin_chi_sample), as_t(c.cos_chi_sample)};
}

// cosPsi is the third component of a unit vector turned by orthonormal rows, so it
// leaves [-1, 1] only by rounding, at the poles; there the excess would make the
// arc cosine NaN. Such a value is the pole itself. NaN stays NaN.
inline float clamp_unit(float x) { return x > 1.0f ? 1.0f : x < -1.0f ? -1.0f : x; }

// How M13 and M23 are tested for zero. The scalar path compares the magnitude,
// widened to double, with the double 1e-9, so the float nearest 1e-9
// (9.99999971718e-10) counts as zero; the vector path compares in single precision
// with that float, which itself does not count (texture/pole_steps.h).
enum class ZeroTest { kDouble, kSingle };

template <ZeroTest Z>
inline bool near_zero(float x) {
  if constexpr (Z == ZeroTest::kDouble) {
    return std::fabs(static_cast<double>(x)) < 1e-9;
  } else {
    return std::fabs(x) < 1e-9f;
  }
}

struct PoleAngles {
  float polar;    // degrees, 0 to 90
  float azimuth;  // degrees, 0 to 360
};

// The azimuth step of one point: the azimuth from M13 and M23, then the fold of a
// polar angle (degrees, from acos(cosPsi)) above 90 into the upper hemisphere and
// the wrap of the azimuth into [0, 360]. Single precision except the arc tangent,
// which is taken and converted to degrees in double.
// The arc tangent of a ratio in degrees: atan in double, times PITODEG in double,
// rounded to float once.
inline float atan_degrees(float ratio) {
  return static_cast<float>(std::atan(static_cast<double>(ratio)) * k::PITODEG);
}

template <ZeroTest Z>
inline PoleAngles pole_angles(float m13, float m23, float polar) {
  if (near_zero<Z>(m23)) m23 = 0.0f;
  float azimuth;
  if (near_zero<Z>(m13)) {
    azimuth = m23 >= 0.0f ? 90.0f : -90.0f;
  } else if (m23 == 0.0f) {
    azimuth = m13 > 0.0f ? 180.0f : 0.0f;
  } else {
    const float a = atan_degrees(m23 / m13);
    azimuth = m13 > 0.0f ? 180.0f - a : -a;
  }
  if (polar > 90.0f) {
    polar = 180.0f - polar;
    azimuth = azimuth + 180.0f;
  }
  // The azimuth lies in [-90, 450] here, so one step each way suffices; 0 and 360
  // stay as they are.
  if (azimuth > 360.0f) azimuth -= 360.0f;
  if (azimuth < 0.0f) azimuth += 360.0f;
  return PoleAngles{polar, azimuth};
}


// One point on the scalar path (and in the vector path's tail): sines, cosines,
// arc cosine and arc tangent in double, rounded to single; the rest in single.
inline PoleAngles scalar_point(const CallValues& c, float omega, float chi, float phi, float eta) {
  const float w = omega + c.omega_offset;
  const PointTrig<float> p{sin_rounded(w),   cos_rounded(w),   sin_rounded(phi), cos_rounded(phi),
                           sin_rounded(chi), cos_rounded(chi), sin_rounded(eta), cos_rounded(eta)};
  const Rotated<float> r = rotate(factors<float>(c), p);
  const float polar =
      static_cast<float>(std::acos(static_cast<double>(clamp_unit(r.cos_psi))) * k::PITODEG);
  return pole_angles<ZeroTest::kDouble>(r.m13, r.m23, polar);
}

// Points [begin, n) one at a time, in place: omega[j] becomes the polar angle and
// chi[j] the azimuth. Every input of a point is read before either store.
void scalar_points(const CallValues& c, float* omega, float* chi, const float* phi,
                   const float* eta, std::size_t begin, std::size_t n);

// The vector path's points [0, 4·(n/4)), at the full width of the target this
// process uses (target_points, the same bits on every target). Returns the number of
// points done.
std::size_t vector_points(const CallValues& c, float* omega, float* chi, const float* phi,
                          const float* eta, std::size_t n);

}  // namespace jav::texture
