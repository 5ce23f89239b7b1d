// Four-lane vectors as the library computes with them: GCC/Clang vector
// extensions, so that +, -, *, / and comparisons are lane-wise on every target and
// convert freely to the platform's own register types.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define JAV_X86 1
#elif defined(__aarch64__)
#include <arm_neon.h>
#define JAV_NEON 1
#endif

namespace jav {

typedef float v4f __attribute__((vector_size(16)));
typedef std::int32_t v4i __attribute__((vector_size(16)));
typedef std::uint32_t v4u __attribute__((vector_size(16)));

inline constexpr int kLanes = 4;

// Unaligned loads and stores of one quad: the Java heap gives no 16-byte alignment,
// and every vector unit we target loads unaligned quads at full speed.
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
inline v4i as_int(v4u v) { return std::bit_cast<v4i>(v); }
inline v4u as_uint(v4i v) { return std::bit_cast<v4u>(v); }

// Double-precision lanes beside the quads, for the steps that need more than single
// precision: a quad widened whole (v4d) or by halves (v2d), with their integer masks.
typedef double v2d __attribute__((vector_size(16)));
typedef double v4d __attribute__((vector_size(32)));
typedef std::int64_t v2l __attribute__((vector_size(16)));
typedef std::int64_t v4l __attribute__((vector_size(32)));

inline constexpr std::uint32_t kSignBit = 0x80000000u;
inline constexpr std::uint32_t kMagnitude = 0x7fffffffu;

// Lane-wise choice: where the mask (from a comparison: all ones or zero per lane, of
// the width of V's lanes) is set, a; elsewhere b.
template <class M, class V>
inline V select(M mask, V a, V b) {
  static_assert(sizeof(M) == sizeof(V), "a mask has the width of the lanes it chooses");
  return std::bit_cast<V>((std::bit_cast<M>(a) & mask) | (std::bit_cast<M>(b) & ~mask));
}

// Is a comparison's mask set in any lane, in all lanes? Used only to skip work no
// lane needs: a lane's result never depends on whether the branch was taken.
inline bool any(v4i m) { return ((m[0] | m[1]) | (m[2] | m[3])) != 0; }
inline bool all(v4i m) { return ((m[0] & m[1]) & (m[2] & m[3])) != 0; }
inline bool any(v4l m) { return ((m[0] | m[1]) | (m[2] | m[3])) != 0; }

// |x| lane-wise: the sign bit cleared, NaN payloads kept.
inline v4f magnitude(v4f x) { return from_bits(bits(x) & kMagnitude); }
// NaN lanes: all ones where x is NaN.
inline v4i is_nan(v4f x) { return x != x; }

// A quad widened to double, exactly, and four doubles rounded to float once each.
inline v4d widen(v4f x) { return __builtin_convertvector(x, v4d); }
inline v4f narrow(v4d x) { return __builtin_convertvector(x, v4f); }

}  // namespace jav
