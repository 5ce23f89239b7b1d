/*
 * Feeds float bit patterns in blocks through a native method called over a recording JNI
 * environment, and scores each result against a double-precision reference. measure spreads a
 * strided range over threads that pull block numbers from a shared counter; each thread keeps its
 * own Worst, which record fills and merge folds into the total under a lock. measure_inputs takes
 * a given list instead, on the calling thread. Both abort the process when the environment reports
 * faults or anything outstanding.
 */
#include "accuracy.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <map>
#include <mutex>
#include <thread>

#include "testing/recording_jni.h"
#include "testing/ulp.h"
#include "vector/operations.h"

namespace jav::accuracy {

namespace {
constexpr std::size_t kBlock = 1 << 16;  // a multiple of four: every input goes through a lane


// One result into the worst so far (and the binade's extremes when collected).
void record(Worst& mine, std::uint32_t bits, float got, double want) {
  const double err = testing::ulp_error(got, want);
  // An infinite error counts as a special mismatch and stays out of the worst and the extremes,
  // which hold finite errors only.
  if (std::isinf(err)) {
    if (mine.special_mismatches++ == 0) {
      mine.first_special_input = bits;
      mine.first_special_got = got;
      mine.first_special_want = want;
    }
  } else {
    if (err > mine.ulps) {
      mine.ulps = err;
      mine.input = bits;
      mine.got = got;
      mine.want = want;
    }
    // A non-empty above is the sign that extremes are wanted; exact results never become one.
    if (!mine.above.empty() && err != 0) {
      const double signed_err = static_cast<double>(got) > want || (std::isinf(got) && got > 0) ? err : -err;
      // Sign and exponent bits form the index: 2.0f (0x40000000) gives 128, -2.0f gives 384.
      const std::size_t binade = bits >> 23;
      if (signed_err > mine.above[binade].ulps) mine.above[binade] = {signed_err, bits};
      if (signed_err < mine.below[binade].ulps) mine.below[binade] = {signed_err, bits};
    }
  }
  ++mine.inputs;
}
constexpr std::size_t kBinades = 512;
}  // namespace


void merge(Worst& into, const Worst& w) {
  if (w.ulps > into.ulps) {
    into.ulps = w.ulps;
    into.input = w.input;
    into.got = w.got;
    into.want = w.want;
  }
  // Must run before the counts are added below, since a zero count means that into has no first
  // input yet. Taking the lower bits makes the result independent of the order in which threads
  // finish.
  if (w.special_mismatches != 0 && (into.special_mismatches == 0 || w.first_special_input < into.first_special_input)) {
    into.first_special_input = w.first_special_input;
    into.first_special_got = w.first_special_got;
    into.first_special_want = w.first_special_want;
  }
  into.special_mismatches += w.special_mismatches;
  into.inputs += w.inputs;
  if (into.above.size() < w.above.size()) {
    into.above.resize(w.above.size());
    into.below.resize(w.below.size());
  }
  for (std::size_t b = 0; b < w.above.size(); ++b) {
    if (w.above[b].ulps > into.above[b].ulps) into.above[b] = w.above[b];
    if (w.below[b].ulps < into.below[b].ulps) into.below[b] = w.below[b];
  }
}

Reference reference_for(const std::string& method) {
  // Every unary line of vector/operations.h, by name: its value in double precision.
#define JAV_REFERENCE_(name, CODE, java, raw, source, vector_ns, scalar_ns, ulps, accuracy, element, ...) \
  {#name, [](double x) { return static_cast<double>(__VA_ARGS__); }},
  static const std::map<std::string, Reference> table = {JAV_UNARY_OPERATIONS(JAV_REFERENCE_)};
#undef JAV_REFERENCE_
  if (method.size() < 3 || (method[0] != 'v' && method[0] != 's') || method.back() != 'f') return nullptr;
  // Strips the path letter and the final f: "vexpf" looks up "exp".
  const auto it = table.find(method.substr(1, method.size() - 2));
  return it == table.end() ? nullptr : it->second;
}

Worst measure(const UnaryMethod& method, std::uint64_t first, std::uint64_t end, std::uint32_t stride,
              unsigned threads, bool hardest, std::vector<std::uint32_t>* results) {
  end = std::min<std::uint64_t>(end, std::uint64_t{1} << 32);
  // Rounds up, so first 0, end 10, stride 4 gives 3 inputs: 0, 4 and 8. The stride must not be 0.
  const std::uint64_t count = end > first ? (end - first + stride - 1) / stride : 0;
  const std::uint64_t blocks = (count + kBlock - 1) / kBlock;
  // Sized before any thread starts; each block then writes its own slots, so no lock is needed.
  if (results != nullptr) results->assign(static_cast<std::size_t>(count), 0);
  std::atomic<std::uint64_t> next{0};
  std::mutex lock;
  Worst total;
  // Below any real error, so that even an exact first result records its input, got and want.
  total.ulps = -1;
  auto work = [&] {
    testing::RecordingJni jni;
    jfloatArray in = jni.floats(std::vector<float>(kBlock));
    jfloatArray out = jni.floats(std::vector<float>(kBlock));
    float* x = jni.elements<float>(in);
    const float* y = jni.elements<float>(out);
    Worst mine;
    mine.ulps = -1;
    if (hardest) {
      mine.above.resize(kBinades);
      mine.below.resize(kBinades);
    }
    // Each fetch_add hands out a block once; b below blocks also means n is at least 1, so n - 1
    // cannot wrap.
    for (std::uint64_t b; (b = next.fetch_add(1)) < blocks;) {
      const std::uint64_t start = b * kBlock;
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, count - start));
      for (std::size_t k = 0; k < kBlock; ++k) {
        // A short last block repeats its last input, so every input stays in a whole quad.
        const std::uint64_t index = start + std::min(k, n - 1);
        x[k] = std::bit_cast<float>(static_cast<std::uint32_t>(first + index * stride));
      }
      method.function(jni.env(), nullptr, in, out);
      jni.clear_calls();
      // Only the first n results count; the repeated inputs would inflate the total.
      for (std::size_t k = 0; k < n; ++k) {
        if (results != nullptr) (*results)[static_cast<std::size_t>(start + k)] = std::bit_cast<std::uint32_t>(y[k]);
        record(mine, std::bit_cast<std::uint32_t>(x[k]), y[k], method.reference(static_cast<double>(x[k])));
      }
    }
    if (!jni.faults().empty() || jni.outstanding() != 0) std::abort();  // the call broke the JNI protocol
    std::lock_guard<std::mutex> guard(lock);
    merge(total, mine);
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too. The workers refer to this function's locals,
  // so they must be joined before it returns.
  for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  // Still -1 only when no finite error was recorded, as for an empty range.
  if (total.ulps < 0) total.ulps = 0;
  return total;
}

Worst measure_inputs(const UnaryMethod& method, const std::vector<std::uint32_t>& inputs) {
  testing::RecordingJni jni;
  Worst total;
  for (std::size_t start = 0; start < inputs.size(); start += kBlock) {
    const std::size_t n = std::min(kBlock, inputs.size() - start);
    // Whole quads: the last input repeated, so that every input goes through a lane.
    std::vector<float> x((n + 3) / 4 * 4);
    // Five inputs give eight floats, with slots 5 to 7 repeating the fifth.
    for (std::size_t k = 0; k < x.size(); ++k) x[k] = std::bit_cast<float>(inputs[start + std::min(k, n - 1)]);
    jfloatArray in = jni.floats(x);
    jfloatArray out = jni.floats(std::vector<float>(x.size()));
    method.function(jni.env(), nullptr, in, out);
    const std::vector<float> y = jni.contents<float>(out);
    for (std::size_t k = 0; k < n; ++k) record(total, inputs[start + k], y[k], method.reference(static_cast<double>(x[k])));
  }
  if (!jni.faults().empty() || jni.outstanding() != 0) std::abort();  // the call broke the JNI protocol
  return total;
}

}  // namespace jav::accuracy
