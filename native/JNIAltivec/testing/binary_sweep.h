// Accuracy sweeps of a binary array function (out[i] = f(a[i], b[i]) over whole quads)
// against a double-precision reference: pairs are collected in blocks, run through the
// function, and the worst error in ulps is kept with the pair where it occurs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "testing/ulp.h"
#include "testing/xorshift.h"

namespace jav::testing {

using BinaryQuadsFn = void (*)(const float* a, const float* b, float* out, std::size_t quads);
using BinaryExactFn = double (*)(double a, double b);

struct BinaryWorst {
  double ulp = 0;
  float a = 0;
  float b = 0;
  float got = 0;
  void take(double e, float aa, float bb, float g) {
    if (e > ulp) *this = BinaryWorst{e, aa, bb, g};
  }
};

inline BinaryWorst worse(const BinaryWorst& x, const BinaryWorst& y) { return x.ulp >= y.ulp ? x : y; }

class BinaryChecker {
 public:
  BinaryChecker(BinaryQuadsFn quads, BinaryExactFn exact) : quads_(quads), exact_(exact) {}
  void add(float a, float b) {
    as_.push_back(a);
    bs_.push_back(b);
    if (as_.size() == kBlock) flush();
  }
  BinaryWorst finish() {
    flush();
    return worst_;
  }

 private:
  static constexpr std::size_t kBlock = 4096;
  void flush() {
    const std::size_t n = as_.size();
    if (n == 0) return;
    const std::size_t quads = (n + 3) / 4;
    as_.resize(4 * quads, 1.0f);
    bs_.resize(4 * quads, 1.0f);
    out_.resize(4 * quads);
    quads_(as_.data(), bs_.data(), out_.data(), quads);
    for (std::size_t i = 0; i < n; ++i) {
      const double exact = exact_(static_cast<double>(as_[i]), static_cast<double>(bs_[i]));
      worst_.take(ulp_error(out_[i], exact), as_[i], bs_[i], out_[i]);
    }
    as_.clear();
    bs_.clear();
  }
  BinaryQuadsFn quads_;
  BinaryExactFn exact_;
  std::vector<float> as_, bs_, out_;
  BinaryWorst worst_;
};

// Calls pairs_of_row(row, checker) for rows 0 .. rows-1 spread over all threads and
// returns the worst error found.
template <class Fn>
BinaryWorst parallel_rows(BinaryQuadsFn quads, BinaryExactFn exact, std::uint64_t rows, Fn pairs_of_row) {
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<BinaryWorst> worst(threads);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      BinaryChecker checker(quads, exact);
      for (std::uint64_t row = t; row < rows; row += threads) pairs_of_row(row, checker);
      worst[t] = checker.finish();
    });
  }
  for (auto& th : pool) th.join();
  BinaryWorst w;
  for (const BinaryWorst& each : worst) w = worse(w, each);
  return w;
}

// 3 quads: the first two go at eight lanes, the last at four. Each pair from
// draw(rng, trial) is placed in every position among random neighbours (NaNs,
// infinities and zeros among them) and must get the bits it gets in a quad of its own.
template <class Draw>
void expect_position_independent(BinaryQuadsFn quads, const char* name, int trials, Draw draw) {
  Xorshift rng;
  for (int trial = 0; trial < trials; ++trial) {
    const auto [a, b] = draw(rng, trial);
    float alone_a[4] = {a, a, a, a}, alone_b[4] = {b, b, b, b}, alone_out[4];
    quads(alone_a, alone_b, alone_out, 1);
    float as[12], bs[12], out[12];
    for (int i = 0; i < 12; ++i) {
      as[i] = std::bit_cast<float>(rng.next());
      bs[i] = std::bit_cast<float>(rng.next());
    }
    const int pos = trial % 12;
    as[pos] = a;
    bs[pos] = b;
    quads(as, bs, out, 3);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(out[pos]), std::bit_cast<std::uint32_t>(alone_out[0]))
        << name << "(" << a << ", " << b << ") at position " << pos;
  }
}

}  // namespace jav::testing
