// A small deterministic generator of 32-bit words for the tests of the wide (AVX2)
// templates. Those test files are compiled for AVX2 themselves, so they draw their
// random bits from this header-only class instead of the standard library's engines,
// whose out-of-line copies the linker could otherwise share with baseline test files.
#pragma once

#include <cstdint>

namespace jav::testing {

class Xorshift {
 public:
  explicit Xorshift(std::uint32_t seed = 2463534242u) : state_(seed) {}

  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

 private:
  std::uint32_t state_;  // never 0
};

}  // namespace jav::testing
