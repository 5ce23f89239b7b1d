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
};

// The reference of a unary method by its name ("vexpf", "ssqrtf", ...), or null.
Reference reference_for(const std::string& method);

// Inputs first, first + stride, ... below end (at most 2^32), in blocks on threads.
Worst measure(const UnaryMethod& method, std::uint64_t first, std::uint64_t end, std::uint32_t stride,
              unsigned threads, std::vector<std::uint32_t>* results = nullptr);

}  // namespace jav::accuracy
