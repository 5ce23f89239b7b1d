// The vector functions of the active target: accuracy against double precision and
// lane determinism (the same value gives the same bits wherever it stands).
//
// The exhaustive sweep over all 2^32 inputs is disabled in the default run:
//   jnialtivec_native_tests --gtest_also_run_disabled_tests --gtest_filter='WideExhaustive.*'
// JAV_WIDE_OPS=sin,cos limits every test here to the named functions.
#include "testing/target_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "testing/host.h"
#include "testing/ulp.h"
#include "testing/xorshift.h"
#include "vector/quads.h"


namespace {

using jav::testing::ulp_error;

struct WideOp {
  const char* name;
  void (*quads)(const float*, float*, std::size_t);
  double (*exact)(double);
  double max_ulp;
};

// Every unary line of vector/operations.h, against its value in double precision.
#define JAV_WIDE_OP_(name, CODE, java, raw, source, vector_ns, scalar_ns, ulps, accuracy, element, ...) \
  {#name, &jav::wide::name##f_quads, [](double x) { return static_cast<double>(__VA_ARGS__); }, ulps},
const WideOp kOps[] = {JAV_UNARY_OPERATIONS(JAV_WIDE_OP_)};
#undef JAV_WIDE_OP_

// The functions selected by JAV_WIDE_OPS (all when unset).
bool named(const char* list, const char* name) {
  const std::size_t length = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
    const bool starts = p == list || p[-1] == ',';
    const bool ends = p[length] == '\0' || p[length] == ',';
    if (starts && ends) return true;
  }
  return false;
}

std::vector<WideOp> selected() {
  const char* names = std::getenv("JAV_WIDE_OPS");
  std::vector<WideOp> ops;
  for (const WideOp& op : kOps) {
    if (names == nullptr || named(names, op.name)) ops.push_back(op);
  }
  return ops;
}

struct Worst {
  double ulp = 0;
  float input = 0;
  float got = 0;
};

// Runs op over the inputs whose bit patterns are start, start + stride, ... (count of them).
Worst sweep(const WideOp& op, std::uint64_t start, std::uint64_t stride, std::uint64_t count) {
  constexpr std::size_t kBlock = 4096;
  std::vector<float> in(kBlock), out(kBlock);
  Worst worst;
  for (std::uint64_t done = 0; done < count; done += kBlock) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, count - done));
    for (std::size_t i = 0; i < n; ++i) {
      in[i] = std::bit_cast<float>(static_cast<std::uint32_t>(start + (done + i) * stride));
    }
    const std::size_t quads = (n + 3) / 4;
    for (std::size_t i = n; i < 4 * quads; ++i) in[i] = 0.0f;
    op.quads(in.data(), out.data(), quads);
    for (std::size_t i = 0; i < n; ++i) {
      const double e = ulp_error(out[i], op.exact(in[i]));
      if (e > worst.ulp) worst = Worst{e, in[i], out[i]};
    }
  }
  return worst;
}

Worst parallel_sweep(const WideOp& op, std::uint64_t stride) {
  const std::uint64_t total = (std::uint64_t{1} << 32) / stride;
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<Worst> worst(threads);
  std::vector<std::thread> pool;
  const std::uint64_t per = (total + threads - 1) / threads;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      const std::uint64_t first = t * per;
      if (first < total) worst[t] = sweep(op, first * stride, stride, std::min(per, total - first));
    });
  }
  for (auto& th : pool) th.join();
  return *std::max_element(worst.begin(), worst.end(), [](const Worst& a, const Worst& b) { return a.ulp < b.ulp; });
}

void report(const WideOp& op, const Worst& w) {
  std::printf("  %-8s worst %.4f ulp at %.9g (bits 0x%08x) -> %.9g\n", op.name, w.ulp, w.input,
              std::bit_cast<std::uint32_t>(w.input), w.got);
}

TEST(Wide, AccuracyOverSpreadBitPatterns) {
  for (const WideOp& op : selected()) {
    const Worst w = parallel_sweep(op, 997);  // about 4.3 million inputs over every exponent
    report(op, w);
    EXPECT_LE(w.ulp, op.max_ulp) << op.name << " at " << w.input;
  }
}

TEST(Wide, SpecialValues) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> in = {0.0f, -0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(), 1e-45f, -1e-45f,
                           std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::min(), 1.0f, -1.0f};
  in.resize((in.size() + 3) / 4 * 4, 0.5f);
  std::vector<float> out(in.size());
  for (const WideOp& op : selected()) {
    op.quads(in.data(), out.data(), in.size() / 4);
    for (std::size_t i = 0; i < in.size(); ++i) {
      const double exact = op.exact(in[i]);
      EXPECT_LE(ulp_error(out[i], exact), op.max_ulp) << op.name << "(" << in[i] << ") = " << out[i];
      if (exact == 0.0 || std::isinf(exact)) {  // signed zeros and infinities exactly
        EXPECT_EQ(std::bit_cast<std::uint32_t>(out[i]), std::bit_cast<std::uint32_t>(static_cast<float>(exact)))
            << op.name << "(" << in[i] << ") = " << out[i];
      }
    }
  }
}

TEST(Wide, LaneResultIsTheSameAtEightAndFourLanes) {
  // 103 quads: the drivers take them in groups of several eight-lane vectors, single
  // eight-lane vectors and a last quad at four lanes. Each value is placed in
  // positions of every kind, among neighbours of all kinds.
  constexpr int kFloats = 4 * 103;
  jav::testing::Xorshift random;
  auto next = [&] { return random.next(); };
  std::vector<float> in(kFloats), out(kFloats);
  for (const WideOp& op : selected()) {
    for (int trial = 0; trial < 4000; ++trial) {
      const float x = std::bit_cast<float>(next());
      float alone[4] = {x, x, x, x}, alone_out[4];
      op.quads(alone, alone_out, 1);
      for (float& v : in) v = std::bit_cast<float>(next());
      // positions spread over the whole array, the last quads included
      const int pos = trial % 2 == 0 ? static_cast<int>(next() % kFloats) : kFloats - 1 - trial % 24;
      in[pos] = x;
      op.quads(in.data(), out.data(), kFloats / 4);
      // Any NaN matches any NaN: which of two NaN operands an operation passes on
      // depends on the operand order the compiler picked at that place.
      const bool both_nan = std::isnan(out[pos]) && std::isnan(alone_out[0]);
      ASSERT_TRUE(both_nan || std::bit_cast<std::uint32_t>(out[pos]) == std::bit_cast<std::uint32_t>(alone_out[0]))
          << op.name << "(" << x << ") at position " << pos << ": " << out[pos] << " alone " << alone_out[0];
    }
  }
}

// The kernels' quads go through the rows of the active target (every operation of
// the list has one; an operation without a row would stay on its four-lane form).
TEST(Wide, KernelsGoThroughTheRowsOfTheActiveTarget) {
  using namespace jav::vec;
#define JAV_FORMS_(name, ...) {&quads<v##name##f>, &jav::wide::name##f_quads},
  const std::pair<UnaryForm, UnaryForm> forms[] = {JAV_UNARY_OPERATIONS(JAV_FORMS_)};
  const std::pair<BinaryForm, BinaryForm> binary_forms[] = {JAV_BINARY_OPERATIONS(JAV_FORMS_)};
#undef JAV_FORMS_
  EXPECT_EQ(unary_row<vsqrtf>, row::SQRT);
  EXPECT_EQ(unary_row<vasinf>, row::ASIN);
  EXPECT_EQ(binary_row<vatan2f>, row::ATAN2);
  EXPECT_EQ(binary_row<vpowf>, row::POW);
  std::vector<float> in(64), kernel(64), wide(64);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = 0.37f * static_cast<float>(i) - 11.0f;
  for (const auto& [kernel_form, wide_form_fn] : forms) {
    kernel_form(in.data(), kernel.data(), 16);
    wide_form_fn(in.data(), wide.data(), 16);
    for (std::size_t i = 0; i < in.size(); ++i) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(kernel[i]), std::bit_cast<std::uint32_t>(wide[i])) << i;
    }
  }
  std::vector<float> second(64);
  for (std::size_t i = 0; i < second.size(); ++i) second[i] = 1.5f - 0.21f * static_cast<float>(i);
  for (const auto& [kernel_form, wide_form_fn] : binary_forms) {
    kernel_form(in.data(), second.data(), kernel.data(), 16);
    wide_form_fn(in.data(), second.data(), wide.data(), 16);
    for (std::size_t i = 0; i < in.size(); ++i) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(kernel[i]), std::bit_cast<std::uint32_t>(wide[i])) << i;
    }
  }
}

TEST(WideExhaustive, DISABLED_EveryFloat) {
  for (const WideOp& op : selected()) {
    const Worst w = parallel_sweep(op, 1);
    report(op, w);
    EXPECT_LE(w.ulp, op.max_ulp) << op.name;
  }
}

}  // namespace

