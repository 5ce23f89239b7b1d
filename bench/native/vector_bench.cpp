// Native benchmark of the vector layer, without JNI: ns per element of every
// four-lane operation the layer provides, measured on arrays in L1 (1 Ki floats),
// in L2 (64 Ki) and in memory (16 Mi), next to two references that bound what any
// operation can reach on this machine:
//   fma_peak    independent four-lane multiply-adds on registers only: the compute
//               limit, one vector multiply-add slot per quad;
//   fma_stream  out[i] = in[i] * k + c over the same arrays: the cost of moving
//               the data, the floor of every element-wise kernel at that size.
// The summary (with --markdown=FILE) gives each operation's cost in multiply-add
// slots per quad and its distance from the data-movement floor.
//
// Which operations exist is found at compile time: the list below names every
// operation the layer is meant to have, and each one the layer does not declare yet
// is reported as missing instead of benchmarked. Nothing else needs to change when
// an operation lands.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

#include "vector/quads.h"
#include "vector/simd.h"
#include "vector/streaming.h"
#include "vector/targets.h"
#include "vector/vmath.h"

// The operations of the vector layer, by argument count: every line of
// vector/operations.h, each through JAV_BENCH_EACH(v<name>f), which the user of the
// list defines.
#define JAV_BENCH_NAME_(name, ...) JAV_BENCH_EACH(v##name##f)
#define JAV_BENCH_UNARY_OPS JAV_UNARY_OPERATIONS(JAV_BENCH_NAME_)
#define JAV_BENCH_BINARY_OPS JAV_BINARY_OPERATIONS(JAV_BENCH_NAME_)

// Lookup with a fallback: a name the layer declares is found in jav::vec and wins
// overload resolution (a non-template exact match); a name it lacks resolves to
// the fallback, whose result type says "missing". The fallback is never called.
namespace bench_probe {
struct Missing {};
#define JAV_BENCH_FALLBACK(name) \
  template <class... A>          \
  Missing name(A...);
#define JAV_BENCH_EACH JAV_BENCH_FALLBACK
JAV_BENCH_UNARY_OPS
JAV_BENCH_BINARY_OPS
#undef JAV_BENCH_EACH
#undef JAV_BENCH_FALLBACK
}  // namespace bench_probe

namespace bench_lookup {
using namespace jav::vec;     // NOLINT: the point of this namespace
using namespace bench_probe;  // NOLINT
}  // namespace bench_lookup

namespace {

using jav::load4;
using jav::store4;
using jav::v4f;

constexpr std::size_t kSizes[] = {std::size_t{1} << 10, std::size_t{1} << 16, std::size_t{1} << 24};

// Input ranges by operation, inside each function's domain.
struct Range {
  float lo, hi;
};
Range input_range(const std::string& name, int argument) {
  static const std::map<std::string, Range> first = {
      {"vsqrtf", {0, 1000}},    {"vrsqrtf", {0.001f, 1000}}, {"vexpf", {-80, 80}},
      {"vexpm1f", {-80, 80}},   {"vlogf", {1e-6f, 1e6f}},    {"vlog1pf", {-0.9f, 1e6f}},
      {"vlogbf", {1e-6f, 1e6f}}, {"vsinf", {-100, 100}},     {"vcosf", {-100, 100}},
      {"vtanf", {-100, 100}},   {"vasinf", {-1, 1}},         {"vacosf", {-1, 1}},
      {"vatanf", {-100, 100}},  {"vsinhf", {-10, 10}},       {"vcoshf", {-10, 10}},
      {"vtanhf", {-10, 10}},    {"vasinhf", {-100, 100}},    {"vacoshf", {1, 100}},
      {"vatanhf", {-0.99f, 0.99f}}, {"vpowf", {0.01f, 10}},  {"vdivf", {-100, 100}},
  };
  if (argument == 1) {
    if (name == "vdivf") return {0.5f, 100};
    if (name == "vpowf") return {-10, 10};
    return {-10, 10};
  }
  auto it = first.find(name);
  return it != first.end() ? it->second : Range{-10, 10};
}

struct Buffers {
  std::vector<float> a, b, out;
  // The rows with int operands or results: exponents (or table indices), int
  // results, and a table of n longs.
  std::vector<std::int32_t> ints, words;
  std::vector<std::int64_t> table;
};

// The inputs of the (operation, size) being measured, made once and reused by every
// repetition; only the latest set is kept, since the runs of one operation follow
// each other.
Buffers& buffers(const std::string& name, std::size_t n) {
  static std::pair<std::string, std::size_t> key;
  static Buffers b;
  if (key == std::make_pair(name, n)) return b;
  key = {name, n};
  // splitmix64: fast enough to fill 16 Mi floats in a few milliseconds.
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  auto fill = [&](std::vector<float>& v, Range r) {
    v.resize(n);
    for (float& x : v) {
      std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
      z ^= z >> 31;
      const double u = static_cast<double>(z >> 11) * 0x1p-53;
      x = static_cast<float>(r.lo + (r.hi - r.lo) * u);
    }
  };
  fill(b.a, input_range(name, 0));
  fill(b.b, input_range(name, 1));
  b.out.assign(n, 0.0f);
  // Exponents: scaling from -20 to 20, integer powers from -8 to 8. Lookups select a
  // random word of the whole table from each element's quad origin.
  b.ints.resize(n);
  b.words.assign(n, 0);
  b.table.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 31)) * 0xBF58476D1CE4E5B9u;
    z ^= z >> 29;
    b.table[i] = static_cast<std::int64_t>(z);
    const auto origin = static_cast<std::int64_t>(i / 4 * 4);
    b.ints[i] = name == "vtablelookup" ? static_cast<std::int32_t>(static_cast<std::int64_t>(z % (2 * n)) - origin)
                : name == "vipowf"     ? static_cast<std::int32_t>(z % 17) - 8
                                       : static_cast<std::int32_t>(z % 41) - 20;
  }
  return b;
}

template <class Op>
void run_unary(benchmark::State& state, const std::string& name, Op op) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Buffers& buf = buffers(name, n);
  const float* a = buf.a.data();
  float* out = buf.out.data();
  for (auto _ : state) {
    for (std::size_t i = 0; i < n; i += 4) store4(out + i, op(load4(a + i)));
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_element"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
      benchmark::Counter::kIs1000);
}

template <class Op>
void run_binary(benchmark::State& state, const std::string& name, Op op) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Buffers& buf = buffers(name, n);
  const float* a = buf.a.data();
  const float* b = buf.b.data();
  float* out = buf.out.data();
  for (auto _ : state) {
    for (std::size_t i = 0; i < n; i += 4) store4(out + i, op(load4(a + i), load4(b + i)));
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_element"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
      benchmark::Counter::kIs1000);
}

std::vector<std::string> g_missing;

template <class Op>
void register_unary(const char* name, Op op) {
  if constexpr (std::is_same_v<std::invoke_result_t<Op, v4f>, v4f>) {
    auto* b = benchmark::RegisterBenchmark(name, [op, name](benchmark::State& s) { run_unary(s, name, op); });
    for (std::size_t n : kSizes) b->Arg(static_cast<int64_t>(n));
  } else {
    g_missing.emplace_back(name);
  }
}

template <class Op>
void register_binary(const char* name, Op op) {
  if constexpr (std::is_same_v<std::invoke_result_t<Op, v4f, v4f>, v4f>) {
    auto* b = benchmark::RegisterBenchmark(name, [op, name](benchmark::State& s) { run_binary(s, name, op); });
    for (std::size_t n : kSizes) b->Arg(static_cast<int64_t>(n));
  } else {
    g_missing.emplace_back(name);
  }
}

// The array form the kernels call, jav::vec::quads<op>: the wide form where the CPU
// has one (eight lanes), else the four-lane operation quad by quad. Its rows, named
// "<op>.quads", stand beside the four-lane operation's.
void run_pass(const Buffers& buf, float* out, std::size_t quads, jav::vec::UnaryForm f) {
  f(buf.a.data(), out, quads);
}
void run_pass(const Buffers& buf, float* out, std::size_t quads, jav::vec::BinaryForm f) {
  f(buf.a.data(), buf.b.data(), out, quads);
}
// One row "<op>.quads": pass(buffers, quads) over the arrays of op, `arrays` arrays
// of 4-byte elements, with the stores the kernels choose for a call of that size
// (past the caches beyond the last-level cache: vector/streaming.h).
template <class Pass>
void register_pass(const char* op, std::size_t arrays, Pass pass) {
  const std::string name = std::string(op) + ".quads";
  auto* b = benchmark::RegisterBenchmark(name.c_str(), [pass, op, arrays](benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Buffers& buf = buffers(op, n);
    for (auto _ : state) {
      jav::vec::storing_for(arrays * 4 * n, [&] { pass(buf, n / 4); });
      benchmark::ClobberMemory();
    }
    state.counters["ns_per_element"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
  });
  for (std::size_t n : kSizes) b->Arg(static_cast<int64_t>(n));
}
template <class Quads>
void register_quads(const char* op, Quads quads) {
  const std::size_t arrays = std::is_same_v<Quads, jav::vec::UnaryForm> ? 2 : 3;
  register_pass(op, arrays, [quads](Buffers& b, std::size_t q) { run_pass(b, b.out.data(), q, quads); });
}

// The rows with int operands or results, as the kernels call them: the active
// target's array form over every whole quad.
void register_integer_rows() {
  namespace row = jav::vec::row;
  const jav::vec::Target* t = &jav::vec::active_target();
  register_pass("vscalbf", 3, [t](Buffers& b, std::size_t quads) {
    t->float_int[row::kScalb](b.a.data(), b.ints.data(), b.out.data(), quads);
  });
  register_pass("vipowf", 3, [t](Buffers& b, std::size_t quads) {
    t->float_int[row::kIpow](b.a.data(), b.ints.data(), b.out.data(), quads);
  });
  register_pass("vremquof", 4, [t](Buffers& b, std::size_t quads) {
    t->remainder_quotient(b.a.data(), b.b.data(), b.words.data(), b.out.data(), quads);
  });
  register_pass("vclassifyf", 2,
                [t](Buffers& b, std::size_t quads) { t->float_word[row::kClassify](b.a.data(), b.words.data(), quads); });
  register_pass("vsignbitf", 2,
                [t](Buffers& b, std::size_t quads) { t->float_word[row::kSignbit](b.a.data(), b.words.data(), quads); });
  register_pass("vtablelookup", 2, [t](Buffers& b, std::size_t quads) {
    t->table_lookup(b.ints.data(), reinterpret_cast<const std::uint32_t*>(b.table.data()), b.words.data(), quads);
  });
}

// The data-movement floor: one multiply-add per element over the arrays.
void fma_stream(benchmark::State& state) {
  run_unary(state, "fma_stream", [](v4f x) { return x * jav::splat(1.0001f) + jav::splat(0.5f); });
}

// The compute limit: 12 independent chains of four-lane multiply-adds (enough to
// cover the latency of two multiply-add units), no memory; the machine's fused
// multiply-add when it has one, whatever the library itself is compiled for.
// Reported per quad, that is per vector multiply-add.
constexpr int kChains = 12;
constexpr int kSteps = 4096;

void fma_steps_plain(v4f* acc, v4f m, v4f k) {
  for (int s = 0; s < kSteps; ++s) {
    for (int c = 0; c < kChains; ++c) acc[c] = acc[c] * m + k;
  }
}
#if defined(__x86_64__)
__attribute__((target("fma"))) void fma_steps_fused(v4f* acc, v4f m, v4f k) {
  __m128 r[kChains];
  for (int c = 0; c < kChains; ++c) r[c] = std::bit_cast<__m128>(acc[c]);
  const __m128 mm = std::bit_cast<__m128>(m);
  const __m128 kk = std::bit_cast<__m128>(k);
  for (int s = 0; s < kSteps; ++s) {
    for (int c = 0; c < kChains; ++c) r[c] = _mm_fmadd_ps(r[c], mm, kk);
  }
  for (int c = 0; c < kChains; ++c) acc[c] = std::bit_cast<v4f>(r[c]);
}
bool has_fma() { return __builtin_cpu_supports("fma"); }
#elif defined(__aarch64__)
void fma_steps_fused(v4f* acc, v4f m, v4f k) {
  float32x4_t r[kChains];
  for (int c = 0; c < kChains; ++c) r[c] = std::bit_cast<float32x4_t>(acc[c]);
  const float32x4_t mm = std::bit_cast<float32x4_t>(m), kk = std::bit_cast<float32x4_t>(k);
  for (int s = 0; s < kSteps; ++s) {
    for (int c = 0; c < kChains; ++c) r[c] = vfmaq_f32(kk, r[c], mm);
  }
  for (int c = 0; c < kChains; ++c) acc[c] = std::bit_cast<v4f>(r[c]);
}
bool has_fma() { return true; }
#else
void fma_steps_fused(v4f* acc, v4f m, v4f k) { fma_steps_plain(acc, m, k); }
bool has_fma() { return false; }
#endif

void fma_peak(benchmark::State& state) {
  v4f acc[kChains];
  for (int c = 0; c < kChains; ++c) acc[c] = jav::splat(1.0f + 0.01f * static_cast<float>(c));
  const v4f m = jav::splat(0.999999f);
  const v4f k = jav::splat(1e-7f);
  auto* steps = has_fma() ? fma_steps_fused : fma_steps_plain;
  for (auto _ : state) {
    steps(acc, m, k);
    benchmark::DoNotOptimize(acc);
  }
  state.SetLabel(has_fma() ? "fused" : "multiply then add");
  state.counters["ns_per_quad"] = benchmark::Counter(
      static_cast<double>(kChains) * kSteps,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// Collects every run for the summary while printing the usual console table.
class Collector : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::map<int64_t, double>> ns;  // name -> n -> ns per element (or per quad)
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      std::string name = r.run_name.function_name;
      int64_t n = 0;
      if (!r.run_name.args.empty()) n = std::stoll(r.run_name.args.substr(r.run_name.args.find_first_of("0123456789")));
      for (const auto& [counter, value] : r.counters) {
        // Inverted rates come as seconds per element (or quad).
        if (counter == "ns_per_element" || counter == "ns_per_quad") ns[name][n] = 1e9 * value.value;
      }
    }
  }
};

std::string fixed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, v >= 100 ? "%.1f" : v >= 10 ? "%.2f" : "%.3f", v);
  return buf;
}

void write_markdown(const Collector& c, const char* path) {
  FILE* f = std::fopen(path, "w");
  if (f == nullptr) {
    std::perror(path);
    return;
  }
  auto peak_it = c.ns.find("fma_peak");
  const double peak = peak_it != c.ns.end() ? peak_it->second.begin()->second : NAN;
  const auto& stream = c.ns.at("fma_stream");
  std::fprintf(f, "## Vector layer without JNI (native benchmark)\n\n");
  std::fprintf(f,
               "Four-lane operations of the vector layer on aligned arrays, `bench/native/vector_bench.cpp` "
               "(Google Benchmark). References: `fma_peak`, independent four-lane multiply-adds on registers "
               "(%s ns per quad: the compute limit), and `fma_stream`, `out[i] = in[i] * k + c` over the same "
               "arrays (the cost of moving the data). *FMA slots per quad* = ns per quad at 1 Ki ÷ "
               "`fma_peak`: how many multiply-adds the machine could have issued in the time one quad took. "
               "*÷ stream*: time ÷ the `fma_stream` time at the same size (1.0 means memory-bound; "
               "the `.quads` rows store as the kernels do, past the caches where the arrays exceed the "
               "last-level cache, so at 16 Mi they can go below it).\n\n",
               fixed(peak).c_str());
  std::fprintf(f, "| operation | ns/element 1 Ki | 64 Ki | 16 Mi | FMA slots per quad | ÷ stream 1 Ki | ÷ stream 16 Mi |\n");
  std::fprintf(f, "|---|---:|---:|---:|---:|---:|---:|\n");
  for (const auto& [name, by_n] : c.ns) {
    if (name == "fma_peak") continue;
    auto at = [&](std::size_t n) {
      auto it = by_n.find(static_cast<int64_t>(n));
      return it != by_n.end() ? it->second : NAN;
    };
    auto stream_at = [&](std::size_t n) {
      auto it = stream.find(static_cast<int64_t>(n));
      return it != stream.end() ? it->second : NAN;
    };
    std::fprintf(f, "| `%s` | %s | %s | %s | %s | %s | %s |\n", name.c_str(), fixed(at(kSizes[0])).c_str(),
                 fixed(at(kSizes[1])).c_str(), fixed(at(kSizes[2])).c_str(),
                 fixed(4 * at(kSizes[0]) / peak).c_str(), fixed(at(kSizes[0]) / stream_at(kSizes[0])).c_str(),
                 fixed(at(kSizes[2]) / stream_at(kSizes[2])).c_str());
  }
  if (!g_missing.empty()) {
    std::fprintf(f, "\nNot in the vector layer yet:");
    for (const std::string& m : g_missing) std::fprintf(f, " `%s`", m.c_str());
    std::fprintf(f, ".\n");
  }
  std::fprintf(f, "\n");
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  const char* markdown = nullptr;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--markdown=", 11) == 0) {
      markdown = argv[i] + 11;
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());

  benchmark::RegisterBenchmark("fma_peak", fma_peak);
  auto* s = benchmark::RegisterBenchmark("fma_stream", fma_stream);
  for (std::size_t n : kSizes) s->Arg(static_cast<int64_t>(n));
#define JAV_BENCH_REGISTER_UNARY(name) \
  register_unary(#name, [](auto x) -> decltype(bench_lookup::name(x)) { return bench_lookup::name(x); });
#define JAV_BENCH_REGISTER_BINARY(name)                                                           \
  register_binary(#name, [](auto x, auto y) -> decltype(bench_lookup::name(x, y)) { \
    return bench_lookup::name(x, y);                                                              \
  });
#define JAV_BENCH_EACH JAV_BENCH_REGISTER_UNARY
  JAV_BENCH_UNARY_OPS
#undef JAV_BENCH_EACH
#define JAV_BENCH_EACH JAV_BENCH_REGISTER_BINARY
  JAV_BENCH_BINARY_OPS
#undef JAV_BENCH_EACH
#define JAV_BENCH_REGISTER_QUADS(name) register_quads(#name, &jav::vec::quads<jav::vec::name>);
#define JAV_BENCH_EACH JAV_BENCH_REGISTER_QUADS
  JAV_BENCH_UNARY_OPS
  JAV_BENCH_BINARY_OPS
#undef JAV_BENCH_EACH
  register_integer_rows();

  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  if (!g_missing.empty()) {
    std::printf("not in the vector layer yet:");
    for (const std::string& m : g_missing) std::printf(" %s", m.c_str());
    std::printf("\n");
  }
  if (markdown != nullptr) write_markdown(collector, markdown);
  return 0;
}
