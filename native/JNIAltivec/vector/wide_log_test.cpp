// The wide logarithm beyond the shared accuracy tests: the exact special values, and
// the ordinary lanes' bits when a neighbour forces the guarded path (the array driver
// tests sixteen floats at once, so this is checked in arrays long enough to use it).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "testing/target_rows.h"
#include "testing/float_bits.h"

namespace {

using jav::testing::bits_of;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Special {
  float x;
  float expected;  // NaN: any NaN
};

const Special kSpecials[] = {
    {0.0f, -kInf},
    {-0.0f, -kInf},
    {kInf, kInf},
    {-kInf, kNaN},
    {kNaN, kNaN},
    {-kNaN, kNaN},
    {std::bit_cast<float>(0x7f800001u), kNaN},  // signalling NaN
    {-1.0f, kNaN},
    {-1e-45f, kNaN},
    {-std::numeric_limits<float>::max(), kNaN},
    {1.0f, 0.0f},  // +0, not -0
};

// Ordinary values the unguarded arithmetic takes: positive, normal, within [2^-60, 2^60).
std::vector<float> ordinary(std::size_t n, std::uint32_t seed) {
  std::vector<float> v(n);
  for (float& x : v) {
    seed = seed * 1664525u + 1013904223u;
    const int exponent = 127 - 60 + static_cast<int>((seed >> 8) % 120);
    x = std::bit_cast<float>(static_cast<std::uint32_t>(exponent) << 23 | (seed & 0x7fffff));
  }
  return v;
}

// 44 floats: two blocks of sixteen, then a vector of eight and a quad of four.
constexpr std::size_t kLength = 44;

TEST(WideLog, SpecialValuesAreExactInEveryPosition) {
  for (const Special& sp : kSpecials) {
    for (std::size_t pos = 0; pos < kLength; ++pos) {
      std::vector<float> in = ordinary(kLength, 7 + static_cast<std::uint32_t>(pos)), out(kLength);
      in[pos] = sp.x;
      jav::wide::logf_quads(in.data(), out.data(), kLength / 4);
      if (std::isnan(sp.expected)) {
        EXPECT_TRUE(std::isnan(out[pos])) << "log(" << sp.x << ") = " << out[pos] << " at " << pos;
      } else {
        EXPECT_EQ(bits_of(out[pos]), bits_of(sp.expected)) << "log(" << sp.x << ") = " << out[pos] << " at " << pos;
      }
    }
  }
}

TEST(WideLog, NeighboursOfAGuardedLaneKeepTheirBits) {
  // Lanes that send their block down the guarded path: special values, subnormals,
  // and ordinary floats outside the range of the unguarded arithmetic.
  std::vector<float> guarded = {0.0f, -2.0f, kInf, kNaN, 1e-45f, 1.1754942e-38f, 1e-25f, 3e25f,
                                std::numeric_limits<float>::max()};
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    const std::vector<float> in = ordinary(kLength, seed);
    std::vector<float> plain(kLength), out(kLength);
    jav::wide::logf_quads(in.data(), plain.data(), kLength / 4);
    for (float g : guarded) {
      const std::size_t pos = (seed * 13 + bits_of(g)) % kLength;
      std::vector<float> mixed = in;
      mixed[pos] = g;
      jav::wide::logf_quads(mixed.data(), out.data(), kLength / 4);
      for (std::size_t i = 0; i < kLength; ++i) {
        if (i == pos) continue;
        ASSERT_EQ(bits_of(out[i]), bits_of(plain[i])) << "log(" << in[i] << ") at " << i << " beside " << g << " at " << pos;
      }
      if (std::isfinite(g) && g > 0) {
        // the guarded lane itself: within an ulp of the exact value
        const double exact = std::log(static_cast<double>(g));
        const double ulp = std::ldexp(1.0, std::ilogb(static_cast<float>(exact)) - 23);
        EXPECT_LE(std::fabs(out[pos] - exact), ulp) << "log(" << g << ") = " << out[pos];
      }
    }
  }
}

}  // namespace

