// The library's numeric constants, with their exact bit patterns. The library
// computes with these compile-time values; the exported data symbols of the same
// names (constants.cpp) are built from them.
#pragma once

#include <bit>
#include <cstdint>

namespace jav::k {

// sqrt(ln 2 / pi) to 11 decimals: centre height of the unit-area Gaussian of half width 1.
inline constexpr double sqrtln2pi = std::bit_cast<double>(std::uint64_t{0x3FDE0FDEC4951C92});
// Minus ln 2 to 11 decimals: exp(LN2 * t^2) = 2^(-t^2).
inline constexpr double LN2 = std::bit_cast<double>(std::uint64_t{0xBFE62E42FEFA3BDC});
// pi to 11 decimals (3.14159265359), deliberately not the double nearest pi.
inline constexpr double PI = std::bit_cast<double>(std::uint64_t{0x400921FB54442EEA});
// Degrees to radians: the literal 0.01745329251994444, one ulp below PI / 180.
inline constexpr double DEGTOPI = std::bit_cast<double>(std::uint64_t{0x3F91DF46A2529E83});
// Radians to degrees: the double quotient 180 / PI.
inline constexpr double PITODEG = std::bit_cast<double>(std::uint64_t{0x404CA5DC1A63BFE5});

// Single-precision lane values of the vector constants.
inline constexpr float fLN2 = std::bit_cast<float>(std::uint32_t{0xBF317218});
inline constexpr float fDEGTOPI = std::bit_cast<float>(std::uint32_t{0x3C8EFA35});
inline constexpr float fPITODEG = std::bit_cast<float>(std::uint32_t{0x42652EE1});

static_assert(static_cast<float>(LN2) == fLN2);
static_assert(static_cast<float>(DEGTOPI) == fDEGTOPI);
static_assert(static_cast<float>(PITODEG) == fPITODEG);
static_assert(180.0 / PI == PITODEG);

}  // namespace jav::k
