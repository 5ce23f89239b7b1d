// The terms of the texture angle transform that both the scalar and the vector
// forms evaluate: the per-call values, a point's sines and cosines, and the rotation
// of its scattering vector (see texture_angles.h for the geometry).
//
// Only plain structs and templates live here, with no dependency on any vector
// type, so that translation units compiled for different instruction sets can share
// them: each instantiates rotate() for its own operand types only.
#pragma once

namespace jav::texture {

// What one call computes once, before the first point.
struct CallValues {
  float sin_theta, cos_theta;
  float sin_omega_sample, cos_omega_sample;
  float sin_chi_sample, cos_chi_sample;
  float omega_offset;  // radians, added to every point's omega
};

// The per-call values as operands of type T: float for single points, a vector of
// the value in every lane for quads.
template <class T>
struct Factors {
  T sin_theta, cos_theta, sin_omega_sample, cos_omega_sample, sin_chi_sample, cos_chi_sample;
};
// Sines and cosines of one point's angles: ω' = omega + offset, phi, chi, eta.
template <class T>
struct PointTrig {
  T sin_omega, cos_omega, sin_phi, cos_phi, sin_chi, cos_chi, sin_eta, cos_eta;
};

// The rotated unit scattering vector.
template <class T>
struct Rotated {
  T m13, m23, cos_psi;
};

// The rotation, in single precision (per lane for vectors). One source for both
// paths so that they evaluate the same terms. Always inlined: a unit compiled for one
// vector unit then leaves no instance that another unit's instance could stand for.
template <class T>
[[gnu::always_inline]] inline Rotated<T> rotate(const Factors<T>& f, const PointTrig<T>& p) {
  const T c1 = f.cos_omega_sample * p.cos_phi;
  const T cs1 = f.cos_omega_sample * p.sin_phi;
  const T s2 = f.sin_omega_sample * p.cos_phi;
  const T c2 = f.cos_chi_sample * p.cos_chi;
  const T c3 = f.cos_chi_sample * p.sin_chi;
  const T s1 = f.cos_chi_sample * p.sin_phi;
  const T const1 = c1 * f.sin_chi_sample + f.sin_omega_sample * p.sin_phi;
  const T const2 = f.cos_omega_sample * c2 - const1 * p.sin_chi;
  const T const3 = cs1 * f.sin_chi_sample - s2;
  const T const4 = const1 * p.cos_chi + f.cos_omega_sample * c3;
  const T const5 = s2 * f.sin_chi_sample - cs1;
  const T const6 = f.sin_omega_sample * c2 - const5 * p.sin_chi;
  const T const7 = (f.sin_omega_sample * p.sin_phi) * f.sin_chi_sample + c1;
  const T const8 = const5 * p.cos_chi + f.sin_omega_sample * c3;
  const T const9 = -(c3 * p.cos_phi + f.sin_chi_sample * p.cos_chi);
  const T const10 = s1 * p.sin_omega + const9 * p.cos_omega;
  const T const11 = c2 * p.cos_phi - f.sin_chi_sample * p.sin_chi;

  Rotated<T> r;
  r.m13 = (const11 * p.sin_eta + const10 * p.cos_eta) * f.cos_theta -
          (s1 * p.cos_omega - const9 * p.sin_omega) * f.sin_theta;
  r.m23 = (const8 * p.sin_eta + (const7 * p.sin_omega + const6 * p.cos_omega) * p.cos_eta) *
              f.cos_theta -
          (const7 * p.cos_omega - const6 * p.sin_omega) * f.sin_theta;
  r.cos_psi = (const4 * p.sin_eta + (const3 * p.sin_omega + const2 * p.cos_omega) * p.cos_eta) *
                  f.cos_theta -
              (const3 * p.cos_omega - const2 * p.sin_omega) * f.sin_theta;
  return r;
}

}  // namespace jav::texture
