// The array forms of one target's vector functions: out[i] = f(in[i]) (or
// f(a[i], b[i]), and the forms with int operands or results) for the 4 * quads
// elements of the whole quads. Each target unit
// defines its own in jav::wide::<target>; the target's table (table.cpp) lists them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vector/wide/simd.h"

namespace jav::wide::inline JAV_TARGET {

void expf_quads(const float* in, float* out, std::size_t quads);
void logf_quads(const float* in, float* out, std::size_t quads);
void sinf_quads(const float* in, float* out, std::size_t quads);
void cosf_quads(const float* in, float* out, std::size_t quads);
void tanf_quads(const float* in, float* out, std::size_t quads);
void acosf_quads(const float* in, float* out, std::size_t quads);
void atanf_quads(const float* in, float* out, std::size_t quads);
void sinhf_quads(const float* in, float* out, std::size_t quads);
void tanhf_quads(const float* in, float* out, std::size_t quads);
void sqrtf_quads(const float* in, float* out, std::size_t quads);
void rsqrtf_quads(const float* in, float* out, std::size_t quads);
void logbf_quads(const float* in, float* out, std::size_t quads);
void fabf_quads(const float* in, float* out, std::size_t quads);
void coshf_quads(const float* in, float* out, std::size_t quads);
void log1pf_quads(const float* in, float* out, std::size_t quads);
void expm1f_quads(const float* in, float* out, std::size_t quads);
void asinhf_quads(const float* in, float* out, std::size_t quads);
void acoshf_quads(const float* in, float* out, std::size_t quads);
void atanhf_quads(const float* in, float* out, std::size_t quads);
void asinf_quads(const float* in, float* out, std::size_t quads);

// out[i] = atan2(y[i], x[i]).
void atan2f_quads(const float* y, const float* x, float* out, std::size_t quads);
void divf_quads(const float* a, const float* b, float* out, std::size_t quads);
void copysignf_quads(const float* a, const float* b, float* out, std::size_t quads);
void nextafterf_quads(const float* a, const float* b, float* out, std::size_t quads);
void fmodf_quads(const float* a, const float* b, float* out, std::size_t quads);
void remainderf_quads(const float* a, const float* b, float* out, std::size_t quads);
// out[i] = pow(x[i], y[i]).
void powf_quads(const float* x, const float* y, float* out, std::size_t quads);

// The rows with int operands or results (vector/targets.h).
void scalbf_quads(const float* a, const std::int32_t* n, float* out, std::size_t quads);
void ipowf_quads(const float* a, const std::int32_t* n, float* out, std::size_t quads);
void remquof_quads(const float* a, const float* b, std::int32_t* quotients, float* out, std::size_t quads);
void classifyf_quads(const float* in, std::int32_t* out, std::size_t quads);
void signbitf_quads(const float* in, std::int32_t* out, std::size_t quads);
void tablelookup_quads(const std::int32_t* indices, const std::uint32_t* words, std::int32_t* out,
                       std::size_t quads);

}  // namespace jav::wide::inline JAV_TARGET
