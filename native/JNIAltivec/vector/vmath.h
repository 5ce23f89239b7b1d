// Vector math operations on four-lane float vectors. Every operation is lane-wise:
// lane i of the result depends only on lane i of the arguments, and the same input
// value gives the same result bits in every lane and on every CPU.
//
// Each operation is one row of the targets' tables (vector/targets.h): the vector
// function templates of vector/wide/, run through the target this process uses. The
// kernels reach the rows through vec::quads, a whole array at a time; the four-lane
// forms here serve the tests that work quad by quad.
#pragma once

#include "vector/simd.h"
#include "vector/targets.h"

namespace jav::vec {

// One quad through a row of the target this process uses.
inline v4f through_row(row::Unary r, v4f x) {
  float in[kLanes], out[kLanes];
  store4(in, x);
  active_target().unary[r](in, out, 1);
  return load4(out);
}
inline v4f through_row(row::Binary r, v4f a, v4f b) {
  float x[kLanes], y[kLanes], out[kLanes];
  store4(x, a);
  store4(y, b);
  active_target().binary[r](x, y, out, 1);
  return load4(out);
}

// One four-lane operation per line of vector/operations.h, v<name>f: the row of the
// line through the target this process uses. Their accuracy is the line's: the
// exact operations give the correctly rounded value bit for bit, the others are
// within their bound of it (vector/accuracy_test.cpp measures them).
#define JAV_UNARY_LANES_(name, CODE, ...) \
  inline v4f v##name##f(v4f x) { return through_row(row::CODE, x); }
#define JAV_BINARY_LANES_(name, CODE, ...) \
  inline v4f v##name##f(v4f a, v4f b) { return through_row(row::CODE, a, b); }
JAV_UNARY_OPERATIONS(JAV_UNARY_LANES_)
JAV_BINARY_OPERATIONS(JAV_BINARY_LANES_)
#undef JAV_UNARY_LANES_
#undef JAV_BINARY_LANES_

}  // namespace jav::vec
