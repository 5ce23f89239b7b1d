// The fused sine and cosine of vector/wide/sincos_core.h, used directly from this
// translation unit as other wide code uses it: sincos_lanes gives exactly the bits
// of sin_lanes and cos_lanes, and those of the library's sinf_quads and cosf_quads,
// for a value in any lane among neighbours of every kind, at eight lanes and at four.
//
// This file is compiled for AVX2 with FMA and without contraction, like vector/wide/.
#include "testing/target_rows.h"
#include "vector/targets.h"

#include <gtest/gtest.h>

#if defined(__AVX2__) && defined(__FMA__)

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "testing/xorshift.h"
#include "vector/wide/sincos_core.h"
#include "vector/wide/simd.h"
#include "testing/float_bits.h"

namespace {

using jav::testing::bits_of;
using jav::testing::same;

using jav::wide::f4;
using jav::wide::f8;

constexpr float kInf = std::numeric_limits<float>::infinity();

using jav::testing::Xorshift;

// Inputs over all bit patterns (both signs, every exponent) and the values where the
// reductions change their course: zeros, subnormals, infinities, NaNs, the largest
// floats, the bound 2^18 between the near and far reductions, and the floats around
// multiples of pi/4 (where the quadrant or the choice of sine and cosine changes),
// small and huge.
std::vector<float> inputs() {
  std::vector<float> in = {0.0f,
                           -0.0f,
                           kInf,
                           -kInf,
                           std::numeric_limits<float>::quiet_NaN(),
                           -std::numeric_limits<float>::quiet_NaN(),
                           std::bit_cast<float>(0x7f800001u),  // signalling NaN
                           std::bit_cast<float>(0xffc12345u),  // NaN with a payload
                           std::numeric_limits<float>::denorm_min(),
                           -std::numeric_limits<float>::denorm_min(),
                           std::bit_cast<float>(0x007fffffu),
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::max(),
                           -std::numeric_limits<float>::max(),
                           0x1p16f,
                           0x1p18f,
                           -0x1p18f,
                           std::nextafter(0x1p18f, 0.0f),
                           std::nextafter(-0x1p18f, 0.0f),
                           std::nextafter(0x1p18f, kInf)};
  for (long k = 1; k <= 1 << 20; k = k < 64 ? k + 1 : k * 3 + 1) {
    for (const double scale : {1.0, 0x1p40, 0x1p90}) {
      const float m = static_cast<float>(k * scale * 0.78539816339744830962);
      for (const float x : {m, std::nextafter(m, 0.0f), std::nextafter(m, kInf)}) {
        in.push_back(x);
        in.push_back(-x);
      }
    }
  }
  for (std::uint64_t b = 0; b < (std::uint64_t{1} << 32); b += 4099) in.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(b)));
  return in;
}

// Neighbours: plain values, huge ones (which send the vector through the far
// reduction), infinities and NaNs.
float junk(Xorshift& random) {
  static const float kJunk[] = {1e30f, -3e38f, 0x1p18f, kInf, std::numeric_limits<float>::quiet_NaN(), 0.5f, -2.0f};
  const std::uint32_t r = random.next();
  if (r % 3 == 0) return std::bit_cast<float>(random.next());
  return kJunk[r % std::size(kJunk)];
}

// x in a random lane of a vector of junk, or in a vector of small values only (so
// that the vector takes the near reduction unless x itself is far).
template <class V>
V vector_with(float x, int lane, bool quiet_neighbours, Xorshift& random) {
  std::array<float, jav::wide::Lanes<V>::kCount> v;
  for (float& e : v) e = quiet_neighbours ? static_cast<float>(random.next() % 2000) * 0.01f - 10.0f : junk(random);
  v[lane] = x;
  return jav::wide::load<V>(v.data());
}

template <class V>
float lane_of(V v, int lane) {
  std::array<float, jav::wide::Lanes<V>::kCount> a;
  jav::wide::store(a.data(), v);
  return a[lane];
}

TEST(WideSinCos, FusedResultsAreTheBitsOfSineAndCosineInEveryLane) {
  if (!jav::vec::cpu_runs("avx2")) GTEST_SKIP() << "no AVX2 with FMA";
  const std::vector<float> in = inputs();
  // The library's own sine and cosine of each value, four at a time.
  std::vector<float> padded = in;
  padded.resize((in.size() + 3) / 4 * 4, 0.0f);
  std::vector<float> sin_ref(padded.size()), cos_ref(padded.size());
  jav::wide::sinf_quads(padded.data(), sin_ref.data(), padded.size() / 4);
  jav::wide::cosf_quads(padded.data(), cos_ref.data(), padded.size() / 4);

  Xorshift random;
  int failures = 0;
  for (std::size_t i = 0; i < in.size() && failures < 10; ++i) {
    const float x = in[i];
    const bool quiet = i % 2 == 0;
    const int lane8 = static_cast<int>(random.next() % 8), lane4 = static_cast<int>(random.next() % 4);
    const f8 v8 = vector_with<f8>(x, lane8, quiet, random);
    const f4 v4 = vector_with<f4>(x, lane4, quiet, random);
    const jav::wide::trig::SinCos<f8> sc8 = jav::wide::trig::sincos_lanes(v8);
    const jav::wide::trig::SinCos<f4> sc4 = jav::wide::trig::sincos_lanes(v4);
    const float got[] = {lane_of(sc8.sin, lane8), lane_of(jav::wide::trig::sin_lanes(v8), lane8),
                         lane_of(sc4.sin, lane4), lane_of(jav::wide::trig::sin_lanes(v4), lane4),
                         lane_of(sc8.cos, lane8), lane_of(jav::wide::trig::cos_lanes(v8), lane8),
                         lane_of(sc4.cos, lane4), lane_of(jav::wide::trig::cos_lanes(v4), lane4)};
    static const char* const kWhat[] = {"sincos_lanes<f8>.sin", "sin_lanes<f8>", "sincos_lanes<f4>.sin",
                                        "sin_lanes<f4>",        "sincos_lanes<f8>.cos", "cos_lanes<f8>",
                                        "sincos_lanes<f4>.cos", "cos_lanes<f4>"};
    for (int k = 0; k < 8; ++k) {
      const float want = k < 4 ? sin_ref[i] : cos_ref[i];
      if (!same(want, got[k])) {
        ++failures;
        ADD_FAILURE() << kWhat[k] << " of " << x << " (bits 0x" << std::hex << bits_of(x) << ") = 0x" << bits_of(got[k])
                      << ", the library gives 0x" << bits_of(want) << std::dec << (quiet ? ", small" : ", junk")
                      << " neighbours";
      }
    }
    if (std::isnan(x)) {
      EXPECT_TRUE(std::isnan(got[0]) && std::isnan(got[4])) << "a NaN lane gives NaN";
    }
  }
}

TEST(WideSinCos, SineIsOddAndCosineEvenToTheBit) {
  if (!jav::vec::cpu_runs("avx2")) GTEST_SKIP() << "no AVX2 with FMA";
  std::vector<float> in = inputs();
  in.resize(in.size() / 4 * 4);
  std::vector<float> negated(in.size()), s(in.size()), s_neg(in.size()), c(in.size()), c_neg(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) negated[i] = -in[i];
  jav::wide::sinf_quads(in.data(), s.data(), in.size() / 4);
  jav::wide::sinf_quads(negated.data(), s_neg.data(), in.size() / 4);
  jav::wide::cosf_quads(in.data(), c.data(), in.size() / 4);
  jav::wide::cosf_quads(negated.data(), c_neg.data(), in.size() / 4);
  int failures = 0;
  for (std::size_t i = 0; i < in.size() && failures < 10; ++i) {
    if (std::isnan(in[i])) continue;
    const bool odd = bits_of(s_neg[i]) == (bits_of(s[i]) ^ 0x80000000u);
    const bool even = bits_of(c_neg[i]) == bits_of(c[i]);
    if (!odd || !even) {
      ++failures;
      ADD_FAILURE() << "x = " << in[i] << ": sin " << s[i] << ", sin(-x) " << s_neg[i] << ", cos " << c[i]
                    << ", cos(-x) " << c_neg[i];
    }
  }
}

}  // namespace

#endif  // __AVX2__ && __FMA__
