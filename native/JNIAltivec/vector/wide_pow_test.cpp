// The wide pow(x, y): accuracy against the double-precision C function over sweeps
// aimed at where pow is hard (results from the subnormals to the overflow, bases next
// to one with huge exponents, integer exponents of negative bases, the edges of the
// float range), every special pair of C's pow bit for bit, and lane determinism.
//
// The heavier sweeps (about 5.3 billion pairs, a minute on four cores) are disabled in the default run:
//   jnialtivec_native_tests --gtest_also_run_disabled_tests --gtest_filter='WidePow.*'
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "testing/as_c.h"
#include "testing/binary_sweep.h"
#include "testing/xorshift.h"
#include "testing/target_rows.h"
#include "testing/float_bits.h"

namespace {

using jav::testing::float_of;

using jav::testing::BinaryChecker;
using jav::testing::BinaryWorst;

constexpr float kInf = std::numeric_limits<float>::infinity();

double exact_pow(double x, double y) { return std::pow(x, y); }

template <class Fn>
BinaryWorst rows(std::uint64_t count, Fn pairs_of_row) {
  return jav::testing::parallel_rows(&jav::wide::powf_quads, &exact_pow, count, pairs_of_row);
}

void report(const char* what, const BinaryWorst& w) {
  std::printf("  pow %s: worst %.4f ulp at x = %.9g (0x%08x), y = %.9g (0x%08x) -> %.9g\n", what, w.ulp, w.a,
              std::bit_cast<std::uint32_t>(w.a), w.b, std::bit_cast<std::uint32_t>(w.b), w.got);
}

// y with y log|x| = t: the exponents that put |x|^y anywhere from below the smallest
// subnormal to beyond the largest float, and a few neighbours of each such y.
void add_exponents_for_results(BinaryChecker& checker, float x, int count) {
  const double log_x = std::log(std::fabs(static_cast<double>(x)));
  if (log_x == 0.0 || !std::isfinite(log_x)) return;
  for (int j = 0; j < count; ++j) {
    const double t = -108.0 + 200.0 * (j + 0.5) / count;
    const float y = static_cast<float>(t / log_x);
    for (int step = -2; step <= 2; ++step) {
      checker.add(x, float_of(std::bit_cast<std::uint32_t>(y) + static_cast<std::uint32_t>(step)));
    }
  }
}

// Bases over every positive float (row bit patterns spread evenly), each with
// exponents that cover the whole result range.
BinaryWorst results_sweep(std::uint64_t bases, int per_base) {
  const std::uint64_t stride = 0x7f800000u / bases;
  return rows(bases, [&](std::uint64_t row, BinaryChecker& checker) {
    add_exponents_for_results(checker, float_of(static_cast<std::uint32_t>(1 + row * stride + row % 13)), per_base);
  });
}

// Bases within 2^20 ulps of one, on both sides: log|x| is tiny and y huge.
BinaryWorst near_one_sweep(std::uint64_t bases, int per_base) {
  return rows(bases, [&](std::uint64_t row, BinaryChecker& checker) {
    const std::uint32_t offset = 1 + static_cast<std::uint32_t>(row * (std::uint64_t{1} << 20) / bases);
    const std::uint32_t one = std::bit_cast<std::uint32_t>(1.0f);
    add_exponents_for_results(checker, float_of(one + offset), per_base);
    add_exponents_for_results(checker, float_of(one - offset), per_base);
  });
}

// Integer exponents -160 .. 160 and some large odd and even ones, on negative and
// positive bases whose powers stay near the float range.
BinaryWorst integer_sweep(std::uint64_t bases) {
  return rows(bases, [&](std::uint64_t row, BinaryChecker& checker) {
    jav::testing::Xorshift rng;
    for (std::uint64_t i = 0; i <= row % 61; ++i) rng.next();
    const float big[] = {16777215.0f, 16777216.0f, 8388609.0f, 2147483648.0f, 1e30f};
    for (int n = -160; n <= 160; ++n) {
      // |x| in [2^-(128/|n|), 2^(128/|n|)): the power lies near the float range
      const double span = n == 0 ? 64.0 : 128.0 / std::abs(n);
      const double u = static_cast<double>(rng.next()) / 4294967296.0;
      const float x = static_cast<float>(std::exp2(span * (2.0 * u - 1.0)));
      checker.add(x, static_cast<float>(n));
      checker.add(-x, static_cast<float>(n));
    }
    for (float y : big) {
      const float x = float_of(std::bit_cast<std::uint32_t>(1.0f) + 1 + static_cast<std::uint32_t>(row % 9));
      checker.add(-x, y);
      checker.add(-x, -y);
      checker.add(-1.0f / x, y);
    }
  });
}

// Pairs of bit patterns over all 2^32 each: zeros, subnormals, infinities and NaNs of
// both signs among them; most results are 0, +-inf or NaN.
BinaryWorst grid_sweep(std::uint64_t count) {
  const std::uint64_t stride = (std::uint64_t{1} << 32) / count;
  return rows(count, [&](std::uint64_t row, BinaryChecker& checker) {
    const float x = float_of(static_cast<std::uint32_t>(row * stride + row % 7));
    for (std::uint64_t j = 0; j < count; ++j) checker.add(x, float_of(static_cast<std::uint32_t>(j * stride + j % 5)));
  });
}

struct Sweep {
  const char* what;
  BinaryWorst worst;
};

void expect_within_one_ulp(const std::vector<Sweep>& sweeps) {
  for (const Sweep& s : sweeps) {
    report(s.what, s.worst);
    EXPECT_LE(s.worst.ulp, 1.0) << s.what << ": x = " << s.worst.a << ", y = " << s.worst.b;
  }
}

TEST(WidePow, AccuracyOverFocusedSweeps) {
  expect_within_one_ulp({
      {"results from 0 to overflow", results_sweep(20011, 100)},  // 10 million pairs
      {"bases next to one", near_one_sweep(4001, 100)},           // 4 million
      {"integer exponents", integer_sweep(4001)},                 // 2.6 million
      {"grid of bit patterns", grid_sweep(2003)},                 // 4 million
  });
}

TEST(WidePow, DISABLED_HeavySweeps) {
  expect_within_one_ulp({
      {"heavy results from 0 to overflow", results_sweep(4000037, 100)},  // 2.0 billion pairs
      {"heavy bases next to one", near_one_sweep(1000003, 100)},          // 1.0 billion
      {"heavy integer exponents", integer_sweep(1000003)},                // 0.66 billion
      {"heavy grid of bit patterns", grid_sweep(40009)},                  // 1.6 billion
  });
}

// Every pair of these as C's pow gives it: the zeros, infinities, NaN, one, minus
// one, odd and even integers (small and beyond 2^24), halves, the smallest and
// largest floats. Where C's result is a float (all the special cases, and exact powers
// such as 3^2 or 2^-149) the bits must be the same, the sign of a zero included;
// elsewhere within one ulp.
TEST(WidePow, SpecialPairsAsCGivesThem) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float max = std::numeric_limits<float>::max();
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float normal = std::numeric_limits<float>::min();
  const float next_above_one = std::nextafter(1.0f, 2.0f), next_below_one = std::nextafter(1.0f, 0.0f);
  std::vector<float> values = {0.0f,  kInf,  nan,    1.0f,      0.5f,       2.0f,  3.0f,
                               1.5f,  0.25f, 7.0f,   tiny,      normal,     max,   8388609.0f,
                               16777215.0f, 16777218.0f, 1e30f, next_above_one, next_below_one, 149.0f, 126.0f};
  const std::size_t positive = values.size();
  for (std::size_t i = 0; i < positive; ++i) values.push_back(-values[i]);
  std::vector<float> xs, ys;
  for (float x : values) {
    for (float y : values) {
      xs.push_back(x);
      ys.push_back(y);
    }
  }
  while (xs.size() % 4 != 0) {
    xs.push_back(1.0f);
    ys.push_back(1.0f);
  }
  std::vector<float> out(xs.size());
  jav::wide::powf_quads(xs.data(), ys.data(), out.data(), xs.size() / 4);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    jav::testing::expect_as_c(out[i], exact_pow(xs[i], ys[i]), jav::testing::call_text("pow", xs[i], ys[i]));
  }
}

TEST(WidePow, LaneResultDoesNotDependOnPositionOrNeighbours) {
  // random bit patterns, and bases near one with integer exponents
  jav::testing::expect_position_independent(&jav::wide::powf_quads, "pow", 40000, [](auto& rng, int trial) {
    const float x = (trial & 1) ? float_of(rng.next()) : 0.5f + static_cast<float>(rng.next() >> 8) * 0x1p-23f;
    const float y = (trial & 2) ? float_of(rng.next()) : static_cast<float>(static_cast<int>(rng.next() % 301) - 150);
    return std::pair{x, y};
  });
}

}  // namespace

