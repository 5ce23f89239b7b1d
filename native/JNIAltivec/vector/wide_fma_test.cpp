// The fused multiply-add of the baseline target against the C library's fmaf and fma:
// one rounding of the exact a * b + c, bit for bit, on random operands and on the
// cases that catch a double rounding (products that nearly cancel the addend, sums
// that fall halfway between two floats, results in the subnormals and at overflow).
// On x86-64 the baseline's fma is the software one; on aarch64 the instruction.
//
// This file is compiled as a unit of the build's baseline target.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "vector/wide/simd.h"
#include "testing/float_bits.h"

namespace {

using jav::testing::same;

using jav::wide::d4;
using jav::wide::f4;

TEST(BaselineFma, FloatFmaIsOneRoundingOfTheExactValue) {
#if defined(_WIN32)
  // The reference is the C library's fmaf, and MinGW-w64's is not one rounding (a
  // fifth of such inputs differ from glibc's). The library never calls it; this
  // template is the same code on Linux, where it is checked, and the kernel hashes
  // of the Windows build equal Linux's.
  GTEST_SKIP() << "MinGW-w64's fmaf is no reference: it rounds more than once";
#endif
  std::mt19937 rng(31);
  std::uniform_int_distribution<std::uint32_t> bits;
  std::uniform_int_distribution<int> kind(0, 3);
  const float specials[] = {0.0f, -0.0f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(), std::numeric_limits<float>::max(), 1.0f, -1.0f};
  for (int trial = 0; trial < 2'000'000; ++trial) {
    f4 a, b, c;
    for (int l = 0; l < 4; ++l) {
      switch (kind(rng)) {
        case 0:  // any bit patterns
          a[l] = std::bit_cast<float>(bits(rng));
          b[l] = std::bit_cast<float>(bits(rng));
          c[l] = std::bit_cast<float>(bits(rng));
          break;
        case 1: {  // c nearly cancels a * b: the result is a's and b's low product bits
          a[l] = std::ldexp(1.0f + static_cast<float>(bits(rng) >> 9) * 0x1p-23f, static_cast<int>(bits(rng) % 40) - 20);
          b[l] = std::ldexp(1.0f + static_cast<float>(bits(rng) >> 9) * 0x1p-23f, static_cast<int>(bits(rng) % 40) - 20);
          const float p = a[l] * b[l];
          c[l] = -std::bit_cast<float>(std::bit_cast<std::uint32_t>(p) + (bits(rng) % 5) - 2);
          break;
        }
        case 2: {  // a small product on a large addend: halfway cases of the sum
          a[l] = std::ldexp(1.0f + static_cast<float>(bits(rng) >> 9) * 0x1p-23f, -(static_cast<int>(bits(rng) % 30)));
          b[l] = (bits(rng) & 1) ? 1.0f : 1.5f;
          c[l] = std::ldexp(1.0f + static_cast<float>(bits(rng) >> 9) * 0x1p-23f, static_cast<int>(bits(rng) % 8) - 4) *
                 ((bits(rng) & 1) ? 1.0f : -1.0f);
          break;
        }
        default:  // specials, subnormal and overflowing results
          a[l] = specials[bits(rng) % 10];
          b[l] = (bits(rng) & 1) ? specials[bits(rng) % 10] : std::bit_cast<float>(bits(rng));
          c[l] = (bits(rng) & 1) ? specials[bits(rng) % 10] : std::ldexp(std::bit_cast<float>((bits(rng) & 0x807fffffu) | 0x3f800000u), -140);
      }
    }
    const f4 got = jav::wide::fma(a, b, c);
    for (int l = 0; l < 4; ++l) {
      ASSERT_TRUE(same(got[l], std::fmaf(a[l], b[l], c[l])))
          << std::hexfloat << a[l] << " * " << b[l] << " + " << c[l] << ": " << got[l] << ", want "
          << std::fmaf(a[l], b[l], c[l]);
    }
  }
}

TEST(BaselineFma, DoubleFmaIsOneRoundingOfTheExactValue) {
  std::mt19937_64 rng(37);
  for (int trial = 0; trial < 200'000; ++trial) {
    d4 a, b, c;
    for (int l = 0; l < 4; ++l) {
      a[l] = std::bit_cast<double>(rng());
      b[l] = std::ldexp(std::bit_cast<double>((rng() & 0x800fffffffffffffu) | 0x3ff0000000000000u), static_cast<int>(rng() % 64) - 32);
      c[l] = (rng() & 1) ? -a[l] * b[l] : std::bit_cast<double>(rng());
    }
    const d4 got = jav::wide::fma(a, b, c);
    for (int l = 0; l < 4; ++l) {
      ASSERT_TRUE(same(got[l], std::fma(a[l], b[l], c[l]))) << std::hexfloat << a[l] << " * " << b[l] << " + " << c[l];
    }
  }
}

}  // namespace
