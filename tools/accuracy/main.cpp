// jnialtivec_accuracy: the worst error of every unary kernel the library links,
// over every float input (2^32 of them) or every k-th, on both paths.
//
//   jnialtivec_accuracy [--threads N] [--stride K] [--bound B] [--only vexpf,sexpf,...]
//                       [--results DIR]
//
// One line per method: the worst error in ULPs against the double-precision
// function, the input where it occurs, and the inputs whose NaN, infinity or zero
// sign differs from the reference. Exit status 0 when every method is within B ULP
// (default 1) and has no special mismatch; 1 when one is not, or when no method was
// measured; 2 for a bad command line.
//
// --results DIR compares platforms: the result bits of each method go into
// DIR/<method>.bin where that file is missing; where it exists (written by a run
// elsewhere, with the same stride), the line ends with the number of results that
// differ from it. A run on Linux, then one under Wine, counts the floats in which
// Windows differs.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "accuracy.h"
#include "testing/native_methods.h"

namespace {
void usage() {
  std::fprintf(stderr, "usage: jnialtivec_accuracy [--threads N] [--stride K] [--bound ULP] [--only name,name,...] [--results DIR]\n");
  std::exit(2);
}
// Writes the results into `file` where it does not exist; else the number of them
// that differ from the file's.
std::string compare_or_write(const std::string& file, const std::vector<std::uint32_t>& results) {
  const std::size_t bytes = results.size() * sizeof(std::uint32_t);
  if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
    std::vector<std::uint32_t> other(results.size());
    const bool complete = std::fread(other.data(), 1, bytes, f) == bytes && std::fgetc(f) == EOF;
    std::fclose(f);
    if (!complete) return "(" + file + " holds another number of results)";
    // NaNs count as the same whatever their sign and payload (C libraries differ there).
    std::uint64_t differ = 0, nan_bits = 0;
    auto nan = [](std::uint32_t b) { return (b & 0x7FFFFFFFu) > 0x7F800000u; };
    for (std::size_t i = 0; i < results.size(); ++i) {
      if (results[i] == other[i]) continue;
      if (nan(results[i]) && nan(other[i])) ++nan_bits;
      else ++differ;
    }
    return std::to_string(differ) + " differ from " + file + " (NaNs of other bits: " + std::to_string(nan_bits) + ")";
  }
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (f == nullptr || std::fwrite(results.data(), 1, bytes, f) != bytes) {
    if (f != nullptr) std::fclose(f);
    return "(cannot write " + file + ")";
  }
  std::fclose(f);
  return "written to " + file;
}
}  // namespace

int main(int argc, char** argv) {
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::uint32_t stride = 1;
  double bound = 1.0;
  std::vector<std::string> only;
  std::string results_dir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) usage();
    if (a == "--threads") threads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--stride") stride = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--bound") bound = std::strtod(argv[++i], nullptr);
    else if (a == "--results") results_dir = argv[++i];
    else if (a == "--only") {
      std::stringstream list(argv[++i]);
      for (std::string name; std::getline(list, name, ',');) only.push_back(name);
    } else usage();
  }
  if (stride == 0 || threads == 0 || !(bound >= 0)) usage();

  using jav::testing::Kind;
  std::vector<jav::accuracy::UnaryMethod> methods;
  for (const auto& m : jav::testing::native_methods()) {
    const std::string name(m.name);
    if (!m.linked() || m.result != Kind::kVoid ||
        m.parameters != std::vector<Kind>{Kind::kFloatArray, Kind::kFloatArray}) continue;
    if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
    const auto reference = jav::accuracy::reference_for(name);
    if (reference == nullptr) {
      std::printf("%-10s no double-precision reference known; skipped\n", name.c_str());
      continue;
    }
    methods.push_back({name, reinterpret_cast<jav::accuracy::UnaryJni>(m.function), reference});
  }
  std::printf("%zu unary methods linked; inputs: every %s float bit pattern; %u threads\n", methods.size(),
              stride == 1 ? "one of the 2^32" : (std::to_string(stride) + "th").c_str(), threads);
  std::printf("%-10s %12s  %-12s %-16s %-16s %-24s %s\n", "method", "worst ULP", "input bits", "input", "result",
              "double reference", "special mismatches (first input)");
  std::vector<std::string> failed;
  for (const auto& m : methods) {
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<std::uint32_t> results;
    const auto w = jav::accuracy::measure(m, 0, std::uint64_t{1} << 32, stride, threads,
                                          results_dir.empty() ? nullptr : &results);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%-10s %12.4f  0x%08" PRIx32 "   %-16.9g %-16.9g %-24.17g %" PRIu64, m.name.c_str(), w.ulps,
                w.input, static_cast<double>(std::bit_cast<float>(w.input)), static_cast<double>(w.got), w.want,
                w.special_mismatches);
    if (w.special_mismatches != 0) {
      std::printf(" (0x%08" PRIx32 ": got %g, want %g)", w.first_special_input,
                  static_cast<double>(w.first_special_got), w.first_special_want);
    }
    const bool within = w.ulps <= bound && w.special_mismatches == 0;
    if (!within) failed.push_back(m.name);
    std::printf("  [%" PRIu64 " inputs, %.1f s]%s", w.inputs, seconds, within ? "" : "  BEYOND THE BOUND");
    if (!results_dir.empty()) std::printf("  %s", compare_or_write(results_dir + "/" + m.name + ".bin", results).c_str());
    std::printf("\n");
    std::fflush(stdout);
  }
  if (methods.empty()) {
    std::printf("no method measured\n");
    return 1;
  }
  if (!failed.empty()) {
    std::printf("%zu of %zu methods beyond %g ULP or with special mismatches:", failed.size(), methods.size(), bound);
    for (const auto& name : failed) std::printf(" %s", name.c_str());
    std::printf("\n");
    return 1;
  }
  std::printf("all %zu methods within %g ULP, no special mismatch\n", methods.size(), bound);
  return 0;
}
