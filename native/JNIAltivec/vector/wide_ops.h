// Wide (AVX2 with FMA) array forms of vector math operations, for the whole quads
// of an element-wise kernel. Each lane's result is the same at eight lanes and at
// four, so it does not depend on where an element stands or how long the array is.
//
// Call a *_quads function only when wide::available() is true; on other CPUs (and
// on other architectures, where none of these is built) the kernels use the
// four-lane operations of vector/vmath.h.
#pragma once

#include <cstddef>

namespace jav::wide {

// True when the CPU has AVX2 and FMA and the operating system saves their state.
bool available();

#if defined(__x86_64__)
#define JAV_WIDE 1
// out[i] = f(in[i]) for the 4 * quads elements of the whole quads.
void expf_quads(const float* in, float* out, std::size_t quads);
void logf_quads(const float* in, float* out, std::size_t quads);
void sinf_quads(const float* in, float* out, std::size_t quads);
void cosf_quads(const float* in, float* out, std::size_t quads);
void tanf_quads(const float* in, float* out, std::size_t quads);
void acosf_quads(const float* in, float* out, std::size_t quads);
void atanf_quads(const float* in, float* out, std::size_t quads);
void sinhf_quads(const float* in, float* out, std::size_t quads);
void tanhf_quads(const float* in, float* out, std::size_t quads);
void coshf_quads(const float* in, float* out, std::size_t quads);
void log1pf_quads(const float* in, float* out, std::size_t quads);
void expm1f_quads(const float* in, float* out, std::size_t quads);
void asinhf_quads(const float* in, float* out, std::size_t quads);
void acoshf_quads(const float* in, float* out, std::size_t quads);
void atanhf_quads(const float* in, float* out, std::size_t quads);
void asinf_quads(const float* in, float* out, std::size_t quads);
// out[i] = atan2(y[i], x[i]).
void atan2f_quads(const float* y, const float* x, float* out, std::size_t quads);
// out[i] = pow(x[i], y[i]).
void powf_quads(const float* x, const float* y, float* out, std::size_t quads);
#endif

}  // namespace jav::wide
