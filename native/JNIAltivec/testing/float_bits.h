// Floats as their bit patterns, for tests that compare results to the bit.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace jav::testing {

inline std::uint32_t bits_of(float x) { return std::bit_cast<std::uint32_t>(x); }
inline float float_of(std::uint32_t b) { return std::bit_cast<float>(b); }

// The same float to the bit, or a NaN for a NaN (payloads and signs of NaNs may
// follow the hardware).
inline bool same(float a, float b) { return bits_of(a) == bits_of(b) || (std::isnan(a) && std::isnan(b)); }
inline bool same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

}  // namespace jav::testing
