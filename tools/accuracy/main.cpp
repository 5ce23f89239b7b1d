// jnialtivec_accuracy: the worst error of every unary kernel the library links,
// over every float input (2^32 of them) or every k-th, on both paths.
//
//   jnialtivec_accuracy [--threads N] [--stride K] [--bound B] [--only vexpf,sexpf,...]
//                       [--hardest FILE [--keep U]] [--inputs FILE] [--range FROM:TO ...] [--path v|s]
//                       [--results DIR]
//
// One line per method: the worst error in ULPs against the double-precision
// function, the input where it occurs, and the inputs whose NaN, infinity or zero
// sign differs from the reference. Exit status 0 when every method is within B ULP
// (default 1) and has no special mismatch; 1 when one is not, or when no method was
// measured; 2 for a bad command line.
//
// --hardest FILE also writes, per method, the hardest inputs of the sweep: in each
// binade of the input, the one with the largest error above the reference and the
// one with the largest below, where that error is at least U ULP (default 0.5), as
// lines "method input-bits signed-error". --inputs FILE measures only the inputs
// such a file lists, method by method (lines starting with # are comments): the
// table of known hardest inputs the test suite checks in a second or so. --range
// FROM:TO (bit patterns in hex, TO excluded; repeatable) sweeps those inputs only;
// --path v (s) measures the vector (scalar) path's methods only.
//
// --results DIR (with a whole sweep: no --inputs, no --range) compares platforms: the result bits of each method go into
// DIR/<method>.bin where that file is missing; where it exists (written by a run
// elsewhere, with the same stride), the line ends with the number of results that
// differ from it. A run on Linux, then one under Wine, counts the floats in which
// Windows differs.
#include <algorithm>
#include <bit>
#include <cmath>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "accuracy.h"
#include "testing/native_methods.h"

namespace {
void usage() {
  std::fprintf(stderr,
               "usage: jnialtivec_accuracy [--threads N] [--stride K] [--bound ULP] [--only name,name,...]\n"
               "         [--hardest FILE [--keep ULP]] [--inputs FILE] [--range FROM:TO ...] [--path v|s]\n"
               "         [--results DIR]\n");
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
  std::string hardest_file, inputs_file;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
  std::string path;
  double keep = 0.5;
  std::string results_dir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) usage();
    if (a == "--threads") threads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--stride") stride = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--bound") bound = std::strtod(argv[++i], nullptr);
    else if (a == "--hardest") hardest_file = argv[++i];
    else if (a == "--keep") keep = std::strtod(argv[++i], nullptr);
    else if (a == "--inputs") inputs_file = argv[++i];
    else if (a == "--path") {
      path = argv[++i];
      if (path != "v" && path != "s") usage();
    }
    else if (a == "--range") {
      char* rest = nullptr;
      const std::uint64_t from = std::strtoull(argv[++i], &rest, 16);
      if (rest == nullptr || *rest != ':') usage();
      const std::uint64_t to = std::strtoull(rest + 1, nullptr, 16);
      if (to <= from || to > (std::uint64_t{1} << 32)) usage();
      ranges.emplace_back(from, to);
    }
    else if (a == "--results") results_dir = argv[++i];
    else if (a == "--only") {
      std::stringstream list(argv[++i]);
      for (std::string name; std::getline(list, name, ',');) only.push_back(name);
    } else usage();
  }
  if (stride == 0 || threads == 0 || !(bound >= 0)) usage();
  if (!results_dir.empty() && (!inputs_file.empty() || !ranges.empty())) usage();  // a whole sweep only

  using jav::testing::Kind;
  std::vector<jav::accuracy::UnaryMethod> methods;
  for (const auto& m : jav::testing::native_methods()) {
    const std::string name(m.name);
    if (!m.linked() || m.result != Kind::kVoid ||
        m.parameters != std::vector<Kind>{Kind::kFloatArray, Kind::kFloatArray}) continue;
    if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
    if (!path.empty() && name.compare(0, 1, path) != 0) continue;
    const auto reference = jav::accuracy::reference_for(name);
    if (reference == nullptr) {
      std::printf("%-10s no double-precision reference known; skipped\n", name.c_str());
      continue;
    }
    methods.push_back({name, reinterpret_cast<jav::accuracy::UnaryJni>(m.function), reference});
  }
  // The listed inputs of each method, when measuring a table.
  std::map<std::string, std::vector<std::uint32_t>> listed;
  if (!inputs_file.empty()) {
    std::FILE* file = std::fopen(inputs_file.c_str(), "r");
    if (file == nullptr) {
      std::fprintf(stderr, "cannot read %s\n", inputs_file.c_str());
      return 2;
    }
    char line[256];
    while (std::fgets(line, sizeof line, file) != nullptr) {
      char name[64];
      unsigned bits = 0;
      if (line[0] == '#' || std::sscanf(line, "%63s %x", name, &bits) != 2) continue;
      listed[name].push_back(static_cast<std::uint32_t>(bits));
    }
    std::fclose(file);
    std::erase_if(methods, [&](const auto& m) { return !listed.contains(m.name); });
    if (only.empty() && path.empty() && listed.size() != methods.size()) {
      std::fprintf(stderr, "%s lists methods the library does not link\n", inputs_file.c_str());
      return 2;
    }
  }
  std::FILE* hardest = nullptr;
  if (!hardest_file.empty()) {
    hardest = std::fopen(hardest_file.c_str(), "w");
    if (hardest == nullptr) usage();
    std::fprintf(hardest,
                 "# The hardest inputs of each unary method over %s: per binade of the input,\n"
                 "# the largest error above and below the double-precision function, where at least %g ULP.\n"
                 "# Written by jnialtivec_accuracy --hardest; method, input bits, signed error in ULPs.\n",
                 stride == 1 ? "all 2^32 floats" : ("every " + std::to_string(stride) + "th float").c_str(), keep);
  }
  if (inputs_file.empty()) {
    std::printf("%zu unary methods linked; inputs: every %s float bit pattern%s; %u threads\n", methods.size(),
                stride == 1 ? "one of the 2^32" : (std::to_string(stride) + "th").c_str(),
                ranges.empty() ? "" : " of the ranges given", threads);
  } else {
    std::printf("%zu unary methods; inputs: the hardest known, listed in %s\n", methods.size(), inputs_file.c_str());
  }
  std::printf("%-10s %12s  %-12s %-16s %-16s %-24s %s\n", "method", "worst ULP", "input bits", "input", "result",
              "double reference", "special mismatches (first input)");
  std::vector<std::string> failed;
  for (const auto& m : methods) {
    const auto t0 = std::chrono::steady_clock::now();
    jav::accuracy::Worst w;
    std::vector<std::uint32_t> results;
    if (!inputs_file.empty()) {
      w = jav::accuracy::measure_inputs(m, listed[m.name]);
    } else if (ranges.empty()) {
      w = jav::accuracy::measure(m, 0, std::uint64_t{1} << 32, stride, threads, hardest != nullptr,
                                 results_dir.empty() ? nullptr : &results);
    } else {
      for (const auto& [from, to] : ranges) {
        jav::accuracy::merge(w, jav::accuracy::measure(m, from, to, stride, threads, hardest != nullptr));
      }
    }
    if (hardest != nullptr) {
      for (const auto* extremes : {&w.above, &w.below}) {
        for (const auto& e : *extremes) {
          if (std::fabs(e.ulps) >= keep) std::fprintf(hardest, "%s 0x%08" PRIx32 " %.4f\n", m.name.c_str(), e.input, e.ulps);
        }
      }
      std::fflush(hardest);
    }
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
  if (hardest != nullptr) std::fclose(hardest);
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
