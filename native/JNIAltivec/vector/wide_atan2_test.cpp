// The wide atan2(y, x): accuracy against double precision over grids of both
// operands' bit patterns, the special values of C's atan2 bit for bit, and lane
// determinism (a pair gives the same bits wherever it stands in an array).
//
// The heavier sweep (about 4.3 billion pairs) is disabled in the default run:
//   jnialtivec_native_tests --gtest_also_run_disabled_tests --gtest_filter='WideAtan2.*'
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "testing/binary_sweep.h"
#include "testing/ulp.h"
#include "testing/target_rows.h"


namespace {

using jav::testing::ulp_error;

constexpr float kInf = std::numeric_limits<float>::infinity();

float bits_to_float(std::uint32_t bits) { return std::bit_cast<float>(bits); }

using Worst = jav::testing::BinaryWorst;
using jav::testing::BinaryChecker;

double exact_atan2(double y, double x) { return std::atan2(y, x); }

void report(const char* what, std::uint64_t pairs, const Worst& w) {
  std::printf("  atan2 %s: %llu pairs, worst %.4f ulp at y = %.9g (0x%08x), x = %.9g (0x%08x) -> %.9g\n", what,
              static_cast<unsigned long long>(pairs), w.ulp, w.a, std::bit_cast<std::uint32_t>(w.a), w.b,
              std::bit_cast<std::uint32_t>(w.b), w.got);
}

template <class Fn>
Worst parallel_rows(std::uint64_t rows, Fn pairs_of_row) {
  return jav::testing::parallel_rows(&jav::wide::atan2f_quads, &exact_atan2, rows, pairs_of_row);
}

// Every pair (y, x) of `count` bit patterns spread evenly over all 2^32 (both signs,
// every exponent, zeros, subnormals, infinities and NaNs among them).
Worst grid_sweep(std::uint64_t count) {
  const std::uint64_t stride = (std::uint64_t{1} << 32) / count;
  return parallel_rows(count, [&](std::uint64_t row, BinaryChecker& checker) {
    const float y = bits_to_float(static_cast<std::uint32_t>(row * stride + row % 7));
    for (std::uint64_t j = 0; j < count; ++j) {
      checker.add(y, bits_to_float(static_cast<std::uint32_t>(j * stride + j % 5)));
    }
  });
}

// Pairs whose magnitudes lie within about a factor of four: for each y, x runs over the
// bit patterns around |y|'s (both signs), where y / x is near +-1 and the difference
// b - a carries the result.
Worst near_diagonal_sweep(std::uint64_t rows, std::uint64_t per_row) {
  const std::uint64_t stride = (std::uint64_t{1} << 31) / rows;
  const std::int64_t span = std::int64_t{1} << 24;  // two binades each way
  return parallel_rows(rows, [&](std::uint64_t row, BinaryChecker& checker) {
    const std::uint32_t ybits = static_cast<std::uint32_t>(row * stride + row % 11);
    const float y = bits_to_float(ybits ^ ((row & 1) << 31));
    for (std::uint64_t j = 0; j < per_row; ++j) {
      const std::int64_t offset = -span + static_cast<std::int64_t>(j * (2 * span) / per_row) + (j % 3);
      const std::int64_t xbits = static_cast<std::int64_t>(ybits) + offset;
      if (xbits < 0 || xbits > 0x7f800000) continue;
      const std::uint32_t sign = (j & 2) ? 0x80000000u : 0u;
      checker.add(y, bits_to_float(static_cast<std::uint32_t>(xbits) | sign));
    }
  });
}

TEST(WideAtan2, AccuracyOverGridsOfBothOperands) {
  const Worst grid = grid_sweep(6007);  // 36 million pairs
  report("grid", 6007ull * 6007ull, grid);
  EXPECT_LE(grid.ulp, 1.0) << "at y = " << grid.a << ", x = " << grid.b;

  const Worst diagonal = near_diagonal_sweep(4001, 4001);  // 16 million pairs
  report("near |y| = |x|", 4001ull * 4001ull, diagonal);
  EXPECT_LE(diagonal.ulp, 1.0) << "at y = " << diagonal.a << ", x = " << diagonal.b;
}

// C's atan2 on the zeros, infinities and NaNs, and on the axes and diagonals of every
// quadrant: exactly the float rounding of the double result, the sign of a zero
// included.
TEST(WideAtan2, SpecialValuesAsCGivesThem) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float max = std::numeric_limits<float>::max();
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float values[] = {0.0f, -0.0f, kInf, -kInf, 1.0f, -1.0f, 2.5f, -2.5f, tiny, -tiny, max, -max, nan};
  std::vector<float> ys, xs;
  for (float y : values) {
    for (float x : values) {
      ys.push_back(y);
      xs.push_back(x);
    }
  }
  while (ys.size() % 4 != 0) {
    ys.push_back(0.0f);
    xs.push_back(1.0f);
  }
  std::vector<float> out(ys.size());
  jav::wide::atan2f_quads(ys.data(), xs.data(), out.data(), ys.size() / 4);
  for (std::size_t i = 0; i < ys.size(); ++i) {
    const float expected = static_cast<float>(std::atan2(static_cast<double>(ys[i]), static_cast<double>(xs[i])));
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(out[i])) << "atan2(" << ys[i] << ", " << xs[i] << ") = " << out[i];
    } else if (std::isinf(ys[i]) || std::isinf(xs[i]) || ys[i] == 0.0f || xs[i] == 0.0f ||
               std::fabs(ys[i]) == std::fabs(xs[i])) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(out[i]), std::bit_cast<std::uint32_t>(expected))
          << "atan2(" << ys[i] << ", " << xs[i] << ") = " << out[i] << ", expected " << expected;
    } else {
      const double exact = std::atan2(static_cast<double>(ys[i]), static_cast<double>(xs[i]));
      EXPECT_LE(ulp_error(out[i], exact), 1.0) << "atan2(" << ys[i] << ", " << xs[i] << ") = " << out[i];
    }
  }
}

TEST(WideAtan2, LaneResultDoesNotDependOnPositionOrNeighbours) {
  // random bit patterns, and pairs with y / x = 4/3
  jav::testing::expect_position_independent(&jav::wide::atan2f_quads, "atan2", 40000, [](auto& rng, int trial) {
    const float y = bits_to_float(rng.next());
    const float x = (trial & 1) ? bits_to_float(rng.next()) : y * 0.75f;
    return std::pair{y, x};
  });
}

TEST(WideAtan2, DISABLED_HeavyGridOfBothOperands) {
  const Worst grid = grid_sweep(65536);  // 4.3 billion pairs
  report("heavy grid", 65536ull * 65536ull, grid);
  EXPECT_LE(grid.ulp, 1.0) << "at y = " << grid.a << ", x = " << grid.b;

  const Worst diagonal = near_diagonal_sweep(32768, 32768);  // 1.1 billion pairs
  report("heavy near |y| = |x|", 32768ull * 32768ull, diagonal);
  EXPECT_LE(diagonal.ulp, 1.0) << "at y = " << diagonal.a << ", x = " << diagonal.b;
}

}  // namespace

