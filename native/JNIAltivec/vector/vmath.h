// Vector math operations on four-lane float vectors. Every operation is lane-wise:
// lane i of the result depends only on lane i of the arguments, and the same input
// value gives the same result bits in every lane and on every CPU.
//
// Each operation but the bit operations below is one row of the targets' tables
// (vector/targets.h): the vector function templates of vector/wide/, run through the
// target this process uses. The kernels reach the rows through vec::quads, a whole
// array at a time; the four-lane forms here serve the tests that work quad by quad.
#pragma once

#include "vector/simd.h"
#include "vector/targets.h"

namespace jav::vec {

// ------------------------------------------------------------ exact operations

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

// a / b: one IEEE 754 single-precision division per lane.
inline v4f vdivf(v4f a, v4f b) { return a / b; }

// |x|: the sign bit cleared, NaN payloads kept.
inline v4f vfabf(v4f x) { return through_row(row::kAbs, x); }

// The magnitude of a with the sign bit of b (signed zeros and NaNs included).
inline v4f vcopysignf(v4f a, v4f b) { return through_row(row::kCopysign, a, b); }

// Square root, correctly rounded.
inline v4f vsqrtf(v4f x) { return through_row(row::kSqrt, x); }
// The float adjacent to a in the direction of b (as std::nextafter).
inline v4f vnextafterf(v4f a, v4f b) { return through_row(row::kNextafter, a, b); }
// The unbiased binary exponent of x as a float (as std::logb).
inline v4f vlogbf(v4f x) { return through_row(row::kLogb, x); }
// 1 / sqrt(x): square root and division in double precision, one rounding to float.
inline v4f vrsqrtf(v4f x) { return through_row(row::kRsqrt, x); }
// The remainders with the quotient truncated (fmod) and rounded to nearest
// (remainder); exact.
inline v4f vfmodf(v4f a, v4f b) { return through_row(row::kFmod, a, b); }
inline v4f vremainderf(v4f a, v4f b) { return through_row(row::kRemainder, a, b); }

// ------------------------------------------------- transcendental operations
// Each lane within 1 ULP of the exact value (vector/accuracy_test.cpp measures them).

inline v4f vexpf(v4f x) { return through_row(row::kExp, x); }
inline v4f vexpm1f(v4f x) { return through_row(row::kExpm1, x); }
inline v4f vlogf(v4f x) { return through_row(row::kLog, x); }
inline v4f vlog1pf(v4f x) { return through_row(row::kLog1p, x); }
inline v4f vsinf(v4f x) { return through_row(row::kSin, x); }
inline v4f vcosf(v4f x) { return through_row(row::kCos, x); }
inline v4f vtanf(v4f x) { return through_row(row::kTan, x); }
inline v4f vasinf(v4f x) { return through_row(row::kAsin, x); }
inline v4f vacosf(v4f x) { return through_row(row::kAcos, x); }
inline v4f vatanf(v4f x) { return through_row(row::kAtan, x); }
inline v4f vsinhf(v4f x) { return through_row(row::kSinh, x); }
inline v4f vcoshf(v4f x) { return through_row(row::kCosh, x); }
inline v4f vtanhf(v4f x) { return through_row(row::kTanh, x); }
inline v4f vasinhf(v4f x) { return through_row(row::kAsinh, x); }
inline v4f vacoshf(v4f x) { return through_row(row::kAcosh, x); }
inline v4f vatanhf(v4f x) { return through_row(row::kAtanh, x); }

// atan2(a, b): a is the ordinate y, b the abscissa x.
inline v4f vatan2f(v4f a, v4f b) { return through_row(row::kAtan2, a, b); }
inline v4f vpowf(v4f a, v4f b) { return through_row(row::kPow, a, b); }

}  // namespace jav::vec
