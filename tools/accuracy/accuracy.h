// Exhaustive accuracy of the unary kernels: every float input (or every k-th)
// through a native method's JNI function on big blocks, against the
// double-precision function, with the worst error in ULPs and its input.
#pragma once

#include <jni.h>

#include <cstdint>
#include <string>
#include <vector>

namespace jav::accuracy {

using UnaryJni = void(JNICALL*)(JNIEnv*, jclass, jfloatArray, jfloatArray);
using Reference = double (*)(double);

struct UnaryMethod {
  std::string name;  // e.g. "vexpf"
  UnaryJni function;
  Reference reference;
};

struct Worst {
  double ulps = 0;          // worst finite error
  std::uint32_t input = 0;  // its input, as bits
  float got = 0;
  double want = 0;
  std::uint64_t special_mismatches = 0;  // NaN, infinity or signed zero where the reference differs
  std::uint32_t first_special_input = 0;
  float first_special_got = 0;
  double first_special_want = 0;
  std::uint64_t inputs = 0;

  // With hardest set: for each binade of the input (its sign and exponent field, 512
  // of them), the input with the largest error above the reference and the one with
  // the largest below it, as signed errors in ULPs (0 where none was seen). A change
  // of a function that shifts its results (a wrong low part of a constant) pushes
  // the extremes of some binade past the bound first.
  struct Extreme {
    double ulps = 0;
    std::uint32_t input = 0;
  };
  std::vector<Extreme> above, below;
};

// The reference of a unary method by its name ("vexpf", "ssqrtf", ...), or null.
Reference reference_for(const std::string& method);

// Inputs first, first + stride, ... below end (at most 2^32), in blocks on threads;
// with hardest, the extremes of every binade too.
Worst measure(const UnaryMethod& method, std::uint64_t first, std::uint64_t end, std::uint32_t stride,
              unsigned threads, bool hardest = false, std::vector<std::uint32_t>* results = nullptr);

// The worst of two measures (of disjoint inputs) in into.
void merge(Worst& into, const Worst& w);

// The given inputs only (their order kept), in one call per block.
Worst measure_inputs(const UnaryMethod& method, const std::vector<std::uint32_t>& inputs);

}  // namespace jav::accuracy
