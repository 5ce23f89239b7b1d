// The vector targets of the build: every row gives the same bits on every target the
// CPU runs (any NaN matches any NaN), and the choice of the target.
//
// The sweep over all 2^32 inputs of every unary row is disabled in the default run:
//   jnialtivec_native_tests --gtest_also_run_disabled_tests --gtest_filter='TargetsExhaustive.*'
#include "vector/targets.h"
#include "vector/streaming.h"
#include "testing/float_bits.h"
#include "testing/target_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <random>

namespace {

using jav::testing::same;

using jav::vec::row::kBinaryCount;
using jav::vec::row::kUnaryCount;

#define JAV_ROW_NAME_(name, ...) #name,
const char* const kUnaryNames[kUnaryCount] = {JAV_UNARY_OPERATIONS(JAV_ROW_NAME_)};
const char* const kBinaryNames[kBinaryCount] = {JAV_BINARY_OPERATIONS(JAV_ROW_NAME_)};
#undef JAV_ROW_NAME_

using jav::testing::runnable_targets;

// Floats of every kind: specials, the neighbours of the values where functions change
// their way of computing, and raw bit patterns spread over the whole range.
std::vector<float> inputs(std::size_t n, std::uint32_t seed) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> v = {0.0f,     -0.0f,  inf,     -inf,    std::numeric_limits<float>::quiet_NaN(),
                          1e-45f,   -1e-45f, 0x1p-126f, 1.0f,  -1.0f,
                          0.5f,     2.0f,   88.72f,  -87.4f,  89.5f,
                          0x1p18f,  -0x1p18f, 0x1p64f, 0x1p127f, std::numeric_limits<float>::max()};
  std::mt19937 engine(seed);
  auto rng = [&engine] { return static_cast<std::uint32_t>(engine()); };
  while (v.size() < n) {
    const std::uint32_t bits = rng();
    switch (bits % 4) {
      case 0:  // anywhere
        v.push_back(std::bit_cast<float>(rng()));
        break;
      case 1:  // moderate magnitudes, where most results are ordinary
        v.push_back(std::ldexp(static_cast<float>(rng() % 2000000) * 1e-6f - 1.0f, static_cast<int>(rng() % 20) - 6));
        break;
      case 2: {  // next to a special point
        const float centres[] = {1.0f, 0.5f, 0x1p18f, 88.72f, -103.9f, 0x1p-126f, 1.5707964f, 3.1415927f, 0x1p64f};
        const float c = centres[rng() % 9];
        v.push_back(std::bit_cast<float>(std::bit_cast<std::uint32_t>(c) + (rng() % 64) - 32) * ((rng() & 1) ? 1 : -1));
        break;
      }
      default:  // small integers and halves
        v.push_back(static_cast<float>(static_cast<int>(rng() % 64) - 32) * 0.5f);
    }
  }
  v.resize(n / 4 * 4);
  return v;
}

TEST(Targets, TheBaselineIsLastAndTheEnvironmentCanAskForIt) {
  const std::size_t count = jav::vec::target_count();
  ASSERT_GE(count, 1u);
  EXPECT_TRUE(jav::vec::cpu_runs(jav::vec::target(count - 1).name));
  EXPECT_EQ(jav::vec::choose_target("baseline"), count - 1);
  // Unset or unknown: the widest the CPU runs.
  EXPECT_EQ(jav::vec::choose_target(nullptr), runnable_targets().front());
  EXPECT_EQ(jav::vec::choose_target("anything else"), runnable_targets().front());
  // A target's name holds the process to it where the CPU runs it, and else to the
  // next one down that it runs.
  for (std::size_t t = 0; t < count; ++t) {
    std::size_t expected = t;
    while (expected + 1 < count && !jav::vec::cpu_runs(jav::vec::target(expected).name)) ++expected;
    EXPECT_EQ(jav::vec::choose_target(jav::vec::target(t).name), expected) << jav::vec::target(t).name;
  }
  for (std::size_t t = 0; t < count; ++t) {
    const jav::vec::Target& target = jav::vec::target(t);
    EXPECT_TRUE(target.lanes == 4 || target.lanes == 8 || target.lanes == 16) << target.name;
    for (auto* f : target.unary) EXPECT_NE(f, nullptr) << target.name;
    for (auto* f : target.binary) EXPECT_NE(f, nullptr) << target.name;
    for (auto* f : target.float_int) EXPECT_NE(f, nullptr) << target.name;
    for (auto* f : target.float_word) EXPECT_NE(f, nullptr) << target.name;
    EXPECT_NE(target.remainder_quotient, nullptr) << target.name;
    EXPECT_NE(target.table_lookup, nullptr) << target.name;
  }
}

TEST(Targets, EveryRowGivesTheSameBitsOnEveryTarget) {
  const std::vector<std::size_t> targets = runnable_targets();
  if (targets.size() < 2) GTEST_SKIP() << "this CPU runs one target only";
  constexpr std::size_t kN = 1 << 18;
  const std::vector<float> a = inputs(kN, 11), b = inputs(kN, 23);
  std::vector<float> want(kN), got(kN);
  // A row's results on a target, from an odd offset and a length that leaves a last
  // quad for the four-lane form.
  auto run_unary = [&](std::size_t t, int r, std::vector<float>& out) {
    jav::vec::target(t).unary[r](a.data(), out.data(), kN / 4 - 1);
  };
  auto run_binary = [&](std::size_t t, int r, std::vector<float>& out) {
    jav::vec::target(t).binary[r](a.data(), b.data(), out.data(), kN / 4 - 1);
  };
  for (int r = 0; r < kUnaryCount; ++r) {
    run_unary(targets[0], r, want);
    for (std::size_t k = 1; k < targets.size(); ++k) {
      run_unary(targets[k], r, got);
      for (std::size_t i = 0; i + 4 < kN; ++i) {
        ASSERT_TRUE(same(got[i], want[i])) << kUnaryNames[r] << "(" << std::hexfloat << a[i] << ") on "
                                           << jav::vec::target(targets[k]).name << ": " << got[i] << ", on "
                                           << jav::vec::target(targets[0]).name << ": " << want[i];
      }
    }
  }
  for (int r = 0; r < kBinaryCount; ++r) {
    run_binary(targets[0], r, want);
    for (std::size_t k = 1; k < targets.size(); ++k) {
      run_binary(targets[k], r, got);
      for (std::size_t i = 0; i + 4 < kN; ++i) {
        ASSERT_TRUE(same(got[i], want[i]))
            << kBinaryNames[r] << "(" << std::hexfloat << a[i] << ", " << b[i] << ") on "
            << jav::vec::target(targets[k]).name << ": " << got[i] << ", on " << jav::vec::target(targets[0]).name
            << ": " << want[i];
      }
    }
  }
}

// Whether 1/sqrt(x) lies above a = A 2^ea, for x = X 2^ex > 0 (A, X integers):
// 1/sqrt(x) > a is a^2 x < 1, that is A^2 X < 2^-(2 ea + ex), decided in integers.
bool rsqrt_above(std::uint64_t a, int ea, std::uint64_t x, int ex) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a * a) * x;  // a < 2^26, x < 2^24
  const int shift = -(2 * ea + ex);
  if (shift < 0) return false;  // product >= 1 > 2^shift
  if (shift >= 128) return true;
  return product < (static_cast<unsigned __int128>(1) << shift);
}

// Every float in [1, 4) holds every significand at both exponent parities, so these
// cover every rounding case of 1/sqrt (it scales exactly by powers of four); the
// subnormals and the largest floats are added. Each result must lie within half an
// ulp of 1/sqrt(x) on each side, decided exactly: the midpoints have 25 bits.
TEST(Targets, ReciprocalSquareRootIsCorrectlyRoundedOnEveryTarget) {
  std::vector<float> a;
  for (std::uint32_t b = std::bit_cast<std::uint32_t>(1.0f); b < std::bit_cast<std::uint32_t>(4.0f); ++b) {
    a.push_back(std::bit_cast<float>(b));
  }
  for (std::uint32_t b = 1; b < 0x00800000u; b += 97) a.push_back(std::bit_cast<float>(b));
  for (std::uint32_t b = 0x7f000000u; b < 0x7f800000u; b += 89) a.push_back(std::bit_cast<float>(b));
  a.resize(a.size() / 4 * 4);
  std::vector<float> out(a.size());
  for (std::size_t t : runnable_targets()) {
    jav::vec::target(t).unary[jav::vec::row::RSQRT](a.data(), out.data(), a.size() / 4);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      int ex, ey;
      const auto x = static_cast<std::uint64_t>(std::ldexp(std::frexp(a[i], &ex), 24));
      const auto y = static_cast<std::uint64_t>(std::ldexp(std::frexp(out[i], &ey), 24));
      ex -= 24;
      ey -= 24;
      // The midpoints with the neighbours: y +- 1/2 at the scale of 2y, or y - 1/4 at
      // that of 4y below a power of two, where the ulp below is half as large.
      const bool below_hi = !rsqrt_above(2 * y + 1, ey - 1, x, ex);
      const bool above_lo = y == (std::uint64_t{1} << 23) ? rsqrt_above(4 * y - 1, ey - 2, x, ex)
                                                          : rsqrt_above(2 * y - 1, ey - 1, x, ex);
      if (!(below_hi && above_lo) && ++wrong <= 5) {
        ADD_FAILURE() << "rsqrt(" << std::hexfloat << a[i] << ") = " << out[i] << " on "
                      << jav::vec::target(t).name << " is not correctly rounded";
      }
    }
    EXPECT_EQ(wrong, 0u) << jav::vec::target(t).name;
  }
}

// The lanes the fast path cannot decide (zeros, subnormals, negatives, infinities,
// NaN) take another path for their whole vector, or pair of vectors: every other lane
// of it must keep its own correctly rounded result. Each such input goes into every
// position of a block of ordinary inputs, beside a block that has none.
TEST(Targets, ReciprocalSquareRootKeepsEveryLaneBesideLanesOfAnotherPath) {
  const float inf = std::numeric_limits<float>::infinity();
  const float others[] = {0.0f,      -0.0f,     inf,       -inf,  std::numeric_limits<float>::quiet_NaN(),
                          -1.0f,     0x1p-149f, 0x1.fffffcp-127f, 0x1p-126f, std::numeric_limits<float>::max()};
  constexpr std::size_t kBlock = 16;  // two eight-lane vectors
  std::vector<float> ordinary(2 * kBlock);
  for (std::size_t i = 0; i < ordinary.size(); ++i) ordinary[i] = std::ldexp(1.0f + 0.37f * i, static_cast<int>(i) - 15);
  for (std::size_t t : runnable_targets()) {
    for (const float other : others) {
      for (std::size_t at = 0; at < kBlock; ++at) {
        std::vector<float> a = ordinary, out(a.size());
        a[at] = other;
        jav::vec::target(t).unary[jav::vec::row::RSQRT](a.data(), out.data(), a.size() / 4);
        for (std::size_t i = 0; i < a.size(); ++i) {
          const float want = static_cast<float>(1.0 / std::sqrt(static_cast<double>(a[i])));
          ASSERT_TRUE(same(out[i], want)) << "rsqrt(" << std::hexfloat << a[i] << ") = " << out[i] << ", want "
                                          << want << ", beside " << other << " at " << at << " on "
                                          << jav::vec::target(t).name;
        }
      }
    }
  }
}

// The array forms group elements into vectors from where the output is aligned, so
// the same element must give the same bits at any offset of the arrays, in place or
// not, with the stores that go past the caches or the plain ones, and nothing
// outside the elements of the whole quads may be written.
TEST(Targets, EveryRowGivesTheSameBitsWhereverTheArraysStart) {
  constexpr std::size_t kLongest = 64;  // elements: every head and tail around a few full vectors
  constexpr float kGuard = -1234.5f;
  const std::vector<float> a = inputs(kLongest + 16, 5), b = inputs(kLongest + 16, 7);
  for (std::size_t t : runnable_targets()) {
    const jav::vec::Target& target = jav::vec::target(t);
    // The row's results over whole quads from 32-byte aligned arrays: the reference.
    alignas(32) float ra[kLongest], rb[kLongest], want[kLongest];
    std::copy_n(a.begin(), kLongest, ra);
    std::copy_n(b.begin(), kLongest, rb);
    for (int r = 0; r < static_cast<int>(kUnaryCount) + static_cast<int>(kBinaryCount); ++r) {
      const bool unary = r < kUnaryCount;
      const char* name = unary ? kUnaryNames[r] : kBinaryNames[r - kUnaryCount];
      auto apply = [&](const float* x, const float* y, float* out, std::size_t quads) {
        if (unary) target.unary[r](x, out, quads);
        else target.binary[r - kUnaryCount](x, y, out, quads);
      };
      apply(ra, rb, want, kLongest / 4);
      for (std::size_t quads = 0; quads <= kLongest / 4; quads += quads < 4 ? 1 : 5) {
        for (std::size_t shift = 0; shift < 8; ++shift) {
          for (const int mode : {0, 1, 2}) {
            const bool in_place = mode == 1, past_caches = mode == 2;
            SCOPED_TRACE(std::string(name) + " on " + target.name + ": " + std::to_string(quads) + " quads, offset " +
                         std::to_string(shift) + (in_place ? ", in place" : "") +
                         (past_caches ? ", stores past the caches" : ""));
            // x and y one element apart from out (unless in place), out `shift` floats past an aligned start.
            alignas(32) float arena[3][kLongest + 16];
            for (auto& row : arena) std::fill(std::begin(row), std::end(row), kGuard);
            float* out = arena[0] + shift;
            float* x = in_place ? out : arena[1] + (shift + 1) % 8;
            float* y = arena[2] + (shift + 3) % 8;
            std::copy_n(ra, 4 * quads, x);
            std::copy_n(rb, 4 * quads, y);
            if (past_caches) {
              const jav::vec::StoresPastCaches streaming;
              apply(x, y, out, quads);
            } else {
              apply(x, y, out, quads);
            }
            for (std::size_t i = 0; i < 4 * quads; ++i) {
              ASSERT_TRUE(same(out[i], want[i])) << "element " << i << ": " << std::hexfloat << out[i] << ", aligned "
                                                 << want[i];
            }
            for (std::size_t i = 0; i < kLongest + 16; ++i) {
              const bool inside = i >= shift && i < shift + 4 * quads;
              if (!inside) {
                ASSERT_EQ(std::bit_cast<std::uint32_t>(arena[0][i]), std::bit_cast<std::uint32_t>(kGuard)) << i;
              }
            }
          }
        }
      }
    }
  }
}

// Every float through every unary row on every target the CPU runs, against the
// first; JNIALTIVEC_TEST_THREADS threads (default 4).
TEST(TargetsExhaustive, DISABLED_EveryFloatOnEveryTarget) {
  const std::vector<std::size_t> targets = runnable_targets();
  if (targets.size() < 2) GTEST_SKIP() << "this CPU runs one target only";
  const char* env = std::getenv("JNIALTIVEC_TEST_THREADS");
  const unsigned threads = env != nullptr ? static_cast<unsigned>(std::max(1, std::atoi(env))) : 4u;
  for (int r = 0; r < kUnaryCount; ++r) {
    std::atomic<std::uint64_t> next{0}, differ{0};
    std::atomic<std::uint32_t> example{0};
    auto work = [&] {
      constexpr std::uint64_t kBlock = 1 << 16;
      std::vector<float> in(kBlock), want(kBlock), got(kBlock);
      for (std::uint64_t start; (start = next.fetch_add(kBlock)) < (1ull << 32);) {
        for (std::uint64_t i = 0; i < kBlock; ++i) in[i] = std::bit_cast<float>(static_cast<std::uint32_t>(start + i));
        jav::vec::target(targets[0]).unary[r](in.data(), want.data(), kBlock / 4);
        for (std::size_t k = 1; k < targets.size(); ++k) {
          jav::vec::target(targets[k]).unary[r](in.data(), got.data(), kBlock / 4);
          for (std::uint64_t i = 0; i < kBlock; ++i) {
            if (!same(got[i], want[i])) {
              differ.fetch_add(1);
              example.store(std::bit_cast<std::uint32_t>(in[i]));
            }
          }
        }
      }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    EXPECT_EQ(differ.load(), 0u) << kUnaryNames[r] << ", e.g. at bits 0x" << std::hex << example.load();
    std::printf("  %-6s every float: %llu differences between targets\n", kUnaryNames[r],
                static_cast<unsigned long long>(differ.load()));
  }
}

}  // namespace
