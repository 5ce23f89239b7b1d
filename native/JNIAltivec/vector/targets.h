// The vector units the library is built for, and the one this process uses.
//
// Every target instantiates the same vector function templates (vector/wide/) at its
// own width; its table holds their array forms, one row per function. The rows give
// the same bits on every target, so which one runs changes only the speed. The list
// of targets is the build's (CMake option JNIALTIVEC_TARGETS, widest first); at run
// time the first one the CPU can run is used, unless JNIALTIVEC_ISA asks for a lower
// one (avx2) or for the last one, the architecture's baseline (baseline).
//
// Plain declarations only: the target units (compiled for their own instruction
// sets) include this header too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vector/operations.h"

namespace jav::vec {

// The array forms of a target's rows, at the target's full width (four, eight or
// sixteen lanes). Each computes the first 4 * quads elements of its arrays: the count
// is of groups of four elements, the vector path's unit on every target (the groups
// that fill no whole vector run at eight and four lanes, through the same template).
using UnaryForm = void (*)(const float* in, float* out, std::size_t quads);
using BinaryForm = void (*)(const float* a, const float* b, float* out, std::size_t quads);
// out[i] = f(a[i], n[i]) with an int operand.
using FloatIntForm = void (*)(const float* a, const std::int32_t* n, float* out, std::size_t quads);
// out[i] = remainder of a[i] / b[i] and quotients[i] = its quotient word; out may be
// null, and then only the quotients are stored.
using RemainderQuotientForm = void (*)(const float* a, const float* b, std::int32_t* quotients, float* out,
                                       std::size_t quads);
// out[i] = f(in[i]), a 32-bit word.
using FloatWordForm = void (*)(const float* in, std::int32_t* out, std::size_t quads);
// out[k] = table word 4·floor(k/4) + indices[k], counted from words (see
// vector/vbits.h: table_word); every selected word lies inside the table.
using TableLookupForm = void (*)(const std::int32_t* indices, const std::uint32_t* words, std::int32_t* out,
                                 std::size_t quads);

// Rows of a target's table, over whole groups of four elements: out[i] = f(in[i]) (or f(a[i], b[i])),
// one per line of vector/operations.h and numbered as the op codes of FloatMathNatives, and the
// rows with int operands or results.
namespace row {
#define JAV_ROW_ENUMERATOR_(name, CODE, ...) CODE,
enum Unary : int { JAV_UNARY_OPERATIONS(JAV_ROW_ENUMERATOR_) kUnaryCount };
enum Binary : int { JAV_BINARY_OPERATIONS(JAV_ROW_ENUMERATOR_) kBinaryCount };
#undef JAV_ROW_ENUMERATOR_
enum FloatInt : int { kScalb, kIpow, kFloatIntCount };
enum FloatWord : int { kClassify, kSignbit, kFloatWordCount };
}  // namespace row

struct Target {
  const char* name;  // as in JNIALTIVEC_TARGETS
  int lanes;         // floats per vector
  UnaryForm unary[row::kUnaryCount];
  BinaryForm binary[row::kBinaryCount];
  FloatIntForm float_int[row::kFloatIntCount];
  RemainderQuotientForm remainder_quotient;
  FloatWordForm float_word[row::kFloatWordCount];
  TableLookupForm table_lookup;
};

// The targets of this build, widest first, the baseline last.
std::size_t target_count();
const Target& target(std::size_t index);

// The target of this process, chosen once: the first the CPU can run, or the baseline
// when the environment variable JNIALTIVEC_ISA is "baseline"; a target's name there
// ("avx2") makes the search start at that target, so that a lower one runs.
std::size_t active_index();
#if !defined(JAV_TARGET)
// (Inline in baseline code only: the target units have no use for it.)
// (Inlined where it is called: out of line, a square root of 16 elements through the
// downcall route paid a call for it.)
[[gnu::always_inline]] inline const Target& active_target() {
  static const Target& chosen = target(active_index());
  return chosen;
}
#endif

// The choice rule on its own: the first of the targets whose name the CPU can run,
// from the one the setting names (from the first when it names none), the last one
// for "baseline".
bool cpu_runs(const char* target_name);
std::size_t choose_target(const char* isa_setting);

}  // namespace jav::vec
