// Vector operations applied to the whole quads of an array: the form in which the
// element-wise kernels call them. An operation with a row in the targets' tables
// (vector/targets.h) goes through the array form of the target this process uses,
// at that target's full width; the others run their four-lane operation quad by
// quad. Every row gives the same bits on every target, so a value's result depends
// neither on where it stands in the array nor on the CPU.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vector/simd.h"
#include "vector/targets.h"
#include "vector/vmath.h"

namespace jav::vec {

// The row of a four-lane operation, where it has one (-1: none).
template <v4f (*Op)(v4f)>
inline constexpr int unary_row = -1;
template <v4f (*Op)(v4f, v4f)>
inline constexpr int binary_row = -1;
// Every line of vector/operations.h: v<name>f has the row CODE.
#define JAV_UNARY_ROW_(name, CODE, ...) \
  template <>                           \
  inline constexpr int unary_row<v##name##f> = row::CODE;
#define JAV_BINARY_ROW_(name, CODE, ...) \
  template <>                            \
  inline constexpr int binary_row<v##name##f> = row::CODE;
JAV_UNARY_OPERATIONS(JAV_UNARY_ROW_)
JAV_BINARY_OPERATIONS(JAV_BINARY_ROW_)
#undef JAV_UNARY_ROW_
#undef JAV_BINARY_ROW_

// out = Op(in) over `quads` whole quads.
template <v4f (*Op)(v4f)>
void quads(const float* in, float* out, std::size_t quads) {
  if constexpr (unary_row<Op> >= 0) {
    active_target().unary[unary_row<Op>](in, out, quads);
  } else {
    for (std::size_t i = 0; i < kLanes * quads; i += kLanes) store4(out + i, Op(load4(in + i)));
  }
}

template <v4f (*Op)(v4f, v4f)>
void quads(const float* a, const float* b, float* out, std::size_t quads) {
  if constexpr (binary_row<Op> >= 0) {
    active_target().binary[binary_row<Op>](a, b, out, quads);
  } else {
    for (std::size_t i = 0; i < kLanes * quads; i += kLanes) store4(out + i, Op(load4(a + i), load4(b + i)));
  }
}

// The rows with int operands or results (vector/targets.h), over `quads` whole quads
// through the active target.
template <int Row>
void float_int_quads(const float* a, const std::int32_t* n, float* out, std::size_t quads) {
  active_target().float_int[Row](a, n, out, quads);
}
inline void remainder_quotient_quads(const float* a, const float* b, std::int32_t* quotients, float* out,
                                     std::size_t quads) {
  active_target().remainder_quotient(a, b, quotients, out, quads);
}
template <int Row>
void float_word_quads(const float* in, std::int32_t* out, std::size_t quads) {
  active_target().float_word[Row](in, out, quads);
}
inline void table_lookup_quads(const std::int32_t* indices, const std::uint32_t* words, std::int32_t* out,
                               std::size_t quads) {
  active_target().table_lookup(indices, words, out, quads);
}

}  // namespace jav::vec
