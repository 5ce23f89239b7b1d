// The eight- and four-lane arc tangent in degrees: the bits of the scalar expression
// (float)(atan((double)r) * PITODEG) for sampled and special ratios, wherever a ratio
// stands among other lanes; the error bound of the double arc tangent behind it; and
// (disabled by default, all cores for about half a minute) every float:
//   jnialtivec_native_tests --gtest_also_run_disabled_tests --gtest_filter='WideAtanDegrees*'
//
// This file is compiled for AVX2 with FMA and runs its tests only where the CPU has
// both.
#include <gtest/gtest.h>

#if defined(__AVX2__) && defined(__FMA__)

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

#include "testing/xorshift.h"
#include "vector/constants.h"
#include "vector/wide/atan_degrees.h"
#include "vector/targets.h"
#include "testing/float_bits.h"

namespace {

using jav::testing::bits_of;

using jav::wide::f4;
using jav::wide::f8;
namespace detail = jav::wide::atan_degrees_detail;

float scalar_expression(float r) { return static_cast<float>(std::atan(static_cast<double>(r)) * jav::k::PITODEG); }

using Random = jav::testing::Xorshift;

// Lanes that make any lane-dependent shortcut show: NaN (quiet, signalling, with
// payloads, both signs), infinities, huge and tiny ratios, zeros, random bits.
float junk(Random& random) {
  static const std::uint32_t kJunk[] = {0x7fc00000u, 0xffc00001u, 0x7f800001u, 0x7fa5a5a5u, 0x7f800000u,
                                        0xff800000u, 0x7f7fffffu, 0xff7fffffu, 0x00000001u, 0x80000000u,
                                        0x5f800000u, 0x3ed413cdu};
  const std::uint32_t pick = random.next() % 16;
  return std::bit_cast<float>(pick < 12 ? kJunk[pick] : random.next());
}

// The inputs spread over all bit patterns, plus the special ratios.
std::vector<float> sample() {
  std::vector<float> in;
  for (std::uint64_t b = 0; b < (std::uint64_t{1} << 32); b += 1021) in.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(b)));
  const float inf = std::numeric_limits<float>::infinity();
  const float specials[] = {0.0f, -0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::signaling_NaN(),
                            std::bit_cast<float>(0x7f812345u), std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(), std::bit_cast<float>(0x00012345u),
                            std::bit_cast<float>(0x807fffffu), std::numeric_limits<float>::min(),
                            -std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(), 1.0f, -1.0f, 0x1p64f, -0x1p64f, 1e30f, -1e-30f,
                            1e-9f, 0x1p-12f};
  in.insert(in.end(), std::begin(specials), std::end(specials));
  // Neighbours of the region boundaries tan(pi/8), 1 and tan(3pi/8), and of 2^64.
  for (const float centre : {0.41421356f, 1.0f, 2.41421356f, 0x1p64f}) {
    for (int step = -8; step <= 8; ++step) {
      const float x = std::bit_cast<float>(static_cast<std::uint32_t>(static_cast<std::int64_t>(bits_of(centre)) + step));
      in.push_back(x);
      in.push_back(-x);
    }
  }
  return in;
}

// Every ratio of the sample in a random lane of an eight-lane and of a four-lane
// vector, junk in the other lanes; every lane (junk included) must give the scalar
// expression's bits.
TEST(WideAtanDegrees, EveryLaneGivesTheScalarExpressionsBits) {
  if (!jav::vec::cpu_runs("avx2")) GTEST_SKIP() << "no AVX2 with FMA";
  Random random;
  std::size_t checked = 0;
  auto check = [&](const float* in, const float* out, int count, float x) {
    for (int lane = 0; lane < count; ++lane) {
      ASSERT_EQ(bits_of(out[lane]), bits_of(scalar_expression(in[lane])))
          << "ratio " << in[lane] << " (0x" << std::hex << bits_of(in[lane]) << ") in lane " << std::dec << lane
          << " of " << count << ", placed: " << x;
      ++checked;
    }
  };
  for (const float x : sample()) {
    float in8[8], out8[8], in4[4], out4[4];
    for (float& v : in8) v = junk(random);
    for (float& v : in4) v = junk(random);
    in8[random.next() % 8] = x;
    in4[random.next() % 4] = x;
    jav::wide::store(out8, jav::wide::atan_degrees_lanes(jav::wide::load<f8>(in8)));
    jav::wide::store(out4, jav::wide::atan_degrees_lanes(jav::wide::load<f4>(in4)));
    check(in8, out8, 8, x);
    check(in4, out4, 4, x);
  }
  EXPECT_GT(checked, 12'000'000u);
}

// The values the texture transform relies on, bit for bit.
TEST(WideAtanDegrees, SignedZerosInfinitiesAndOne) {
  if (!jav::vec::cpu_runs("avx2")) GTEST_SKIP() << "no AVX2 with FMA";
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float ratio, degrees;
  } kCases[] = {{0.0f, 0.0f}, {-0.0f, -0.0f}, {inf, 90.0f}, {-inf, -90.0f}, {1.0f, 45.0f}, {-1.0f, -45.0f}};
  for (const auto& c : kCases) {
    const float same[8] = {c.ratio, c.ratio, c.ratio, c.ratio, c.ratio, c.ratio, c.ratio, c.ratio};
    const f8 out = jav::wide::atan_degrees_lanes(jav::wide::load<f8>(same));
    for (int lane = 0; lane < 8; ++lane) EXPECT_EQ(bits_of(out[lane]), bits_of(c.degrees)) << c.ratio;
    EXPECT_EQ(bits_of(scalar_expression(c.ratio)), bits_of(c.degrees)) << c.ratio;
  }
  const f8 nan = jav::wide::atan_degrees_lanes(jav::wide::splat<f8>(std::numeric_limits<float>::quiet_NaN()));
  for (int lane = 0; lane < 8; ++lane) EXPECT_TRUE(std::isnan(nan[lane]));
}

struct ErrorSweep {
  long double ours = 0;  // worst relative error of the double arc tangent (times PITODEG)
  long double c_library = 0;  // worst relative error of the C library's atan
  float worst_input = 0;
  std::uint64_t unsettled = 0;
  std::uint64_t unsettled_nan = 0;  // of them, NaN ratios
};

// Relative errors of the double arc tangent behind the lanes, and of the C library's
// atan, against long double, over the non-negative finite ratios among the given
// ones (four at a time); also counts the lanes the vector path leaves unsettled.
void measure(const std::vector<float>& ratios, ErrorSweep& sweep) {
  const long double pitodeg = jav::k::PITODEG;
  for (std::size_t i = 0; i + 4 <= ratios.size(); i += 4) {
    const f4 r = jav::wide::load<f4>(&ratios[i]);
    const jav::wide::d4 y = detail::degrees(jav::wide::widen(r));
    const detail::Attempt<f4> attempt = detail::attempt(r);
    for (int lane = 0; lane < 4; ++lane) {
      const float x = r[lane];
      sweep.unsettled += attempt.settled[lane] == 0;
      sweep.unsettled_nan += attempt.settled[lane] == 0 && std::isnan(x);
      if (!(x >= 0.0f) || std::isinf(x)) continue;
      const long double exact = atanl(static_cast<long double>(x));
      if (exact == 0) continue;
      const long double ours = std::fabs((static_cast<long double>(y[lane]) - exact * pitodeg) / (exact * pitodeg));
      const long double c = std::fabs((static_cast<long double>(std::atan(static_cast<double>(x))) - exact) / exact);
      if (ours > sweep.ours) {
        sweep.ours = ours;
        sweep.worst_input = x;
      }
      sweep.c_library = std::max(sweep.c_library, c);
    }
  }
}

// The bound the settled test's margin is proven for holds for the double arc tangent,
// and the C library's atan is within the 1 ulp (2^-52 relative) the proof assumes:
// over the spread sample and densely over [1/8, 8], where all three regions meet.
TEST(WideAtanDegrees, DoubleArcTangentIsWithinTheProvenBound) {
  if (!jav::vec::cpu_runs("avx2")) GTEST_SKIP() << "no AVX2 with FMA";
  std::vector<float> ratios;
  for (std::uint64_t b = 0; b < 0x7f800000u; b += 509) ratios.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(b)));
  for (std::uint32_t b = bits_of(0.125f); b < bits_of(8.0f); b += 61) ratios.push_back(std::bit_cast<float>(b));
  ratios.resize(ratios.size() / 4 * 4);
  ErrorSweep sweep;
  measure(ratios, sweep);
  std::printf("  worst relative error 2^%.2f at %.9g (bound 2^%.0f); C library 2^%.2f; %llu of %zu unsettled\n",
              static_cast<double>(std::log2(sweep.ours)), sweep.worst_input, std::log2(detail::kErrorBound),
              static_cast<double>(std::log2(sweep.c_library)), static_cast<unsigned long long>(sweep.unsettled),
              ratios.size());
  EXPECT_LT(sweep.ours, detail::kErrorBound);
  EXPECT_LE(sweep.c_library, 0x1p-52L);
  EXPECT_GT(sweep.ours, 0.0L);  // the sweep met ratios where the polynomial works
}

// Every float, at eight lanes and at four: the scalar expression's bits. Reports how
// many lanes went to the C library and the worst error of the double arc tangent.
TEST(WideAtanDegreesExhaustive, DISABLED_EveryFloat) {
  if (!jav::vec::cpu_runs("avx2")) GTEST_SKIP() << "no AVX2 with FMA";
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  constexpr std::uint64_t kTotal = std::uint64_t{1} << 32;
  std::vector<ErrorSweep> sweeps(threads);
  std::vector<std::uint64_t> mismatches(threads, 0);
  std::vector<float> first_mismatch(threads, 0.0f);
  std::vector<std::thread> pool;
  const std::uint64_t per = kTotal / threads / 8 * 8 + 8;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      const std::uint64_t begin = std::min(kTotal, t * per), end = std::min(kTotal, begin + per);
      std::vector<float> block(4096);
      for (std::uint64_t b = begin; b < end; b += block.size()) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), end - b));
        for (std::size_t i = 0; i < n; ++i) block[i] = std::bit_cast<float>(static_cast<std::uint32_t>(b + i));
        for (std::size_t i = 0; i < n; i += 8) {
          float out8[8], out4[8];
          jav::wide::store(out8, jav::wide::atan_degrees_lanes(jav::wide::load<f8>(&block[i])));
          jav::wide::store(out4, jav::wide::atan_degrees_lanes(jav::wide::load<f4>(&block[i])));
          jav::wide::store(out4 + 4, jav::wide::atan_degrees_lanes(jav::wide::load<f4>(&block[i + 4])));
          for (int lane = 0; lane < 8; ++lane) {
            const std::uint32_t want = bits_of(scalar_expression(block[i + lane]));
            if (bits_of(out8[lane]) != want || bits_of(out4[lane]) != want) {
              if (mismatches[t]++ == 0) first_mismatch[t] = block[i + lane];
            }
          }
        }
        block.resize(n);
        measure(block, sweeps[t]);
        block.resize(4096);
      }
    });
  }
  for (auto& th : pool) th.join();
  ErrorSweep total;
  std::uint64_t wrong = 0;
  float first = 0;
  for (unsigned t = 0; t < threads; ++t) {
    if (sweeps[t].ours > total.ours) {
      total.ours = sweeps[t].ours;
      total.worst_input = sweeps[t].worst_input;
    }
    total.c_library = std::max(total.c_library, sweeps[t].c_library);
    total.unsettled += sweeps[t].unsettled;
    total.unsettled_nan += sweeps[t].unsettled_nan;
    if (mismatches[t] != 0 && wrong == 0) first = first_mismatch[t];
    wrong += mismatches[t];
  }
  std::printf("  every float: %llu differ from the scalar expression; %llu lanes went to the C library"
              " (NaN: %llu of them); worst relative error 2^%.2f at %.9g (bound 2^%.0f); C library 2^%.2f\n",
              static_cast<unsigned long long>(wrong), static_cast<unsigned long long>(total.unsettled),
              static_cast<unsigned long long>(total.unsettled_nan),
              static_cast<double>(std::log2(total.ours)), total.worst_input, std::log2(detail::kErrorBound),
              static_cast<double>(std::log2(total.c_library)));
  EXPECT_EQ(wrong, 0u) << "first at " << first << " (0x" << std::hex << bits_of(first) << ")";
  EXPECT_LT(total.ours, detail::kErrorBound);
  EXPECT_LE(total.c_library, 0x1p-52L);
}

}  // namespace

#endif  // __AVX2__ && __FMA__
