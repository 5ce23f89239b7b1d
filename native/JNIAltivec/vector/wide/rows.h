// The array forms of one target's vector functions: out[i] = f(in[i]) (or
// f(a[i], b[i]), and the forms with int operands or results) for the 4 * quads
// elements of the whole quads. Each target unit
// defines its own in jav::wide::<target>; the target's table (table.cpp) lists them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vector/operations.h"
#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET {

// One array form per line of vector/operations.h: out[i] = f(in[i]) (or f(a[i], b[i])).
#define JAV_UNARY_FORM_(name, ...) void name##f_quads(const float* in, float* out, std::size_t quads);
#define JAV_BINARY_FORM_(name, ...) void name##f_quads(const float* a, const float* b, float* out, std::size_t quads);
JAV_UNARY_OPERATIONS(JAV_UNARY_FORM_)
JAV_BINARY_OPERATIONS(JAV_BINARY_FORM_)
#undef JAV_UNARY_FORM_
#undef JAV_BINARY_FORM_

// The rows with int operands or results (vector/targets.h).
void scalbf_quads(const float* a, const std::int32_t* n, float* out, std::size_t quads);
void ipowf_quads(const float* a, const std::int32_t* n, float* out, std::size_t quads);
void remquof_quads(const float* a, const float* b, std::int32_t* quotients, float* out, std::size_t quads);
void classifyf_quads(const float* in, std::int32_t* out, std::size_t quads);
void signbitf_quads(const float* in, std::int32_t* out, std::size_t quads);
void tablelookup_quads(const std::int32_t* indices, const std::uint32_t* words, std::int32_t* out,
                       std::size_t quads);

}  // namespace jav::wide::inline JAV_TARGET
