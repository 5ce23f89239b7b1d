// Floats as their bit patterns, for tests that compare results to the bit.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace jav::testing {

inline std::uint32_t bits_of(float x) { return std::bit_cast<std::uint32_t>(x); }
inline float float_of(std::uint32_t b) { return std::bit_cast<float>(b); }

// The same float to the bit, or a NaN for a NaN (payloads and signs of NaNs may
// follow the hardware).
inline bool same(float a, float b) { return bits_of(a) == bits_of(b) || (std::isnan(a) && std::isnan(b)); }
inline bool same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

// How many doubles lie between a and b, b itself counted (0 for the same finite
// double, 1 for neighbours, across zero as well).
inline std::uint64_t doubles_apart(double a, double b) {
  auto ordered = [](double x) {
    const auto u = std::bit_cast<std::int64_t>(x);
    return u < 0 ? std::int64_t{INT64_MIN} - u : u;
  };
  const std::int64_t x = ordered(a), y = ordered(b);
  return x > y ? static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(y)
               : static_cast<std::uint64_t>(y) - static_cast<std::uint64_t>(x);
}

}  // namespace jav::testing
