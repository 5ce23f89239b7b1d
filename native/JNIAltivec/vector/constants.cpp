// Exported constants: writable data with C linkage, vectors 16-byte aligned.
#include "JNIAltivec.h"
#include "vector/constants.h"

namespace {
// Copies x into all four lanes, so broadcast(1.0f) gives {1, 1, 1, 1}.
constexpr jav_vfloat4 broadcast(float x) { return jav_vfloat4{x, x, x, x}; }
}  // namespace

extern "C" {
double sqrtln2pi = jav::k::sqrtln2pi;
double LN2 = jav::k::LN2;
double PI = jav::k::PI;
double DEGTOPI = jav::k::DEGTOPI;
double PITODEG = jav::k::PITODEG;

// The header asserts that fLN2 equals LN2 rounded to float, so each lane is the scalar symbol in
// single precision.
alignas(16) jav_vfloat4 vLN2 = broadcast(jav::k::fLN2);
alignas(16) jav_vfloat4 vZero = broadcast(0.0f);
alignas(16) jav_vfloat4 vOne = broadcast(1.0f);
alignas(16) jav_vfloat4 vDEGTOPI = broadcast(jav::k::fDEGTOPI);
alignas(16) jav_vfloat4 vPITODEG = broadcast(jav::k::fPITODEG);
}
