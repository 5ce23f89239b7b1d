// The wide log1p at the seams of its arithmetic, on every target this CPU runs: where
// u = 1 + x crosses sqrt(1/2) 2^k (k changes, and with it the scale of the error of u)
// or a power of two (the spacing of m changes), next to -1, where 1 - u stops being
// exact (2^24, 2^25), and for tiny x, whose result is x itself. Each input is within
// one ulp of the extended-precision log1p, alone in its vectors (the unguarded
// arithmetic) and beside lanes that force the guarded path, with the same bits both
// ways and on every target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "testing/float_bits.h"
#include "testing/target_rows.h"
#include "testing/ulp.h"

namespace {

using jav::testing::same;

// x and its n neighbours on each side.
void add_around(std::vector<float>& v, float x, int n) {
  float below = x, above = x;
  v.push_back(x);
  for (int i = 0; i < n; ++i) {
    below = std::nextafter(below, -std::numeric_limits<float>::infinity());
    above = std::nextafter(above, std::numeric_limits<float>::infinity());
    v.push_back(below);
    v.push_back(above);
  }
}

std::vector<float> seams() {
  std::vector<float> v;
  for (int k = -24; k <= 128; ++k) {
    // u = 1 + x at sqrt(1/2) 2^k and, for k < 128, at 2^k
    add_around(v, static_cast<float>(std::ldexp(std::sqrt(0.5L), k) - 1.0L), 3);
    if (k < 128) add_around(v, static_cast<float>(std::ldexp(1.0L, k) - 1.0L), 3);
  }
  for (int j = 1; j <= 16; ++j) v.push_back(-1.0f + static_cast<float>(j) * 0x1p-24f);  // next to -1
  for (const float x : {0x1p24f, 0x1p25f, 0x1.fffffep24f, 0x1.8p24f}) add_around(v, x, 4);
  for (const float x : {0x1p-24f, 0x1p-25f, 0x1p-12f, 1e-30f, std::numeric_limits<float>::min(),
                        std::numeric_limits<float>::denorm_min()}) {
    add_around(v, x, 2);
    add_around(v, -x, 2);
  }
  v.push_back(std::numeric_limits<float>::max());
  return v;
}

TEST(WideLog1p, WithinAnUlpAtTheSeamsOfItsArithmeticOnEveryTarget) {
  const std::vector<float> in = seams();
  const float inf = std::numeric_limits<float>::infinity();
  // Lanes that send their vectors down the guarded path, one beside each input.
  const float guarded[] = {-1.0f, -2.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(), 0x1p100f};
  constexpr std::size_t kAlone = 16;  // two eight-lane vectors: the paired loop
  std::vector<std::vector<float>> results;  // per target, alone
  for (const std::size_t t : jav::testing::runnable_targets()) {
    const auto row = jav::vec::target(t).unary[jav::vec::row::LOG1P];
    const char* name = jav::vec::target(t).name;
    std::vector<float>& got = results.emplace_back();
    for (std::size_t i = 0; i < in.size(); ++i) {
      const float x = in[i];
      std::vector<float> alone(kAlone, x), alone_out(kAlone);
      row(alone.data(), alone_out.data(), kAlone / 4);
      const float r = got.emplace_back(alone_out[0]);
      EXPECT_LE(jav::testing::ulp_error(r, std::log1p(static_cast<long double>(x))), 1.0)
          << "log1p(" << std::hexfloat << x << ") = " << r << " on " << name;
      const std::size_t pos = i % kAlone;
      const float neighbour = guarded[i % std::size(guarded)];
      std::vector<float> mixed(kAlone, 0.5f), mixed_out(kAlone);
      mixed[pos] = x;
      mixed[(pos + 5) % kAlone] = neighbour;
      row(mixed.data(), mixed_out.data(), kAlone / 4);
      EXPECT_TRUE(same(mixed_out[pos], r)) << "log1p(" << std::hexfloat << x << ") beside " << neighbour << ": "
                                           << mixed_out[pos] << ", alone " << r << " on " << name;
    }
  }
  for (std::size_t t = 1; t < results.size(); ++t) {
    for (std::size_t i = 0; i < in.size(); ++i) {
      EXPECT_TRUE(same(results[t][i], results[0][i]))
          << "log1p(" << std::hexfloat << in[i] << ") = " << results[t][i] << " on target " << t << ", "
          << results[0][i] << " on the first";
    }
  }
}

}  // namespace
