// The words of the kernels with integer results: the class codes of classification
// and the layout of a lookup table's 32-bit words. The lane operations that produce
// them are the targets' rows (vector/targets.h, vector/wide/integer.cpp); the
// per-element computations of the scalar paths use the same definitions.
//
// Constants and one plain function, no lane types: the target units include this
// header too (they use its constants only).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace jav::vec {

// Class codes, one per class of float value. The Java class declares the same
// values (CLASS_NAN .. CLASS_NORMAL); the kernels check the two agree at compile time.
inline constexpr std::uint32_t kClassNan = 1;
inline constexpr std::uint32_t kClassInfinite = 2;
inline constexpr std::uint32_t kClassZero = 3;
inline constexpr std::uint32_t kClassSubnormal = 4;
inline constexpr std::uint32_t kClassNormal = 5;

// A table of 64-bit integers seen as 32-bit words: word 2m is the upper half of
// integer m and word 2m + 1 its lower half, on every byte order. Word w then lies
// at memory word w ^ kTableHalfSwap (counted from an even word).
inline constexpr std::ptrdiff_t kTableHalfSwap = std::endian::native == std::endian::little ? 1 : 0;

// Word w of such a table. words points at the first word of an integer (an even
// word), the counting origin; w may be negative when words is not the table's start.
inline std::uint32_t table_word(const std::uint32_t* words, std::ptrdiff_t w) {
  std::uint32_t word;
  std::memcpy(&word, words + (w ^ kTableHalfSwap), sizeof word);
  return word;
}

}  // namespace jav::vec
