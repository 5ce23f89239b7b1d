// Four-lane vectors of the baseline code: GCC/Clang vector extensions, so that +, -,
// *, / and comparisons are lane-wise. kLanes is the vector path's unit: the kernels'
// partition into whole groups of four elements ("quads") and a scalar tail of the
// last n mod 4, and the four-lane forms of vector/vmath.h. The targets' array forms
// run those groups at each target's full width (vector/targets.h); the lane types and
// helpers of the vector functions themselves, at every width, are those of
// vector/wide/simd.h.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace jav {

typedef float v4f __attribute__((vector_size(16)));
typedef std::int32_t v4i __attribute__((vector_size(16)));
typedef std::uint32_t v4u __attribute__((vector_size(16)));

inline constexpr int kLanes = 4;

// Unaligned loads and stores of four elements: the Java heap gives no 16-byte
// alignment, and every vector unit we target loads unaligned vectors at full speed.
inline v4f load4(const float* p) {
  v4f v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void store4(float* p, v4f v) { std::memcpy(p, &v, sizeof v); }
inline v4i load4(const std::int32_t* p) {
  v4i v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void store4(std::int32_t* p, v4i v) { std::memcpy(p, &v, sizeof v); }
inline void store4(std::int32_t* p, v4u v) { std::memcpy(p, &v, sizeof v); }

inline v4f splat(float x) { return v4f{x, x, x, x}; }

// Bit casts between lane types.
inline v4u bits(v4f v) { return std::bit_cast<v4u>(v); }
inline v4f from_bits(v4u v) { return std::bit_cast<v4f>(v); }

}  // namespace jav
