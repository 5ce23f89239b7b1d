// Unary kernels: fvB[i] = f(fvA[i]), one per line of vector/operations.h. The vector
// path sends whole quads through the vector operation; the scalar path and the vector
// path's last n mod 4 elements compute in double precision and round once to float
// (absolute value: exact, in single precision).
#include <cmath>

#include "kernels/downcalls.h"
#include "kernels/elementwise.h"
#include "vantrel_FloatMathNatives.h"
#include "vantrel_JNIAltivec.h"
#include "vector/vmath.h"

// One row per line of vector/operations.h (its cost: see there).
JAV_UNARY_OPERATIONS(JAV_UNARY_FLOAT_ROW)

// The rows by op code, and the entry points of vantrel.FloatMathNatives: x and out
// as array windows or as direct buffers.
namespace {
static_assert(vantrel_FloatMathNatives_UNARY_KERNELS == jav::vec::row::kUnaryCount);
constexpr auto kUnaryRows = jav::kernels::row_table<jav::kernels::UnaryRow, vantrel_FloatMathNatives_UNARY_KERNELS>();
constexpr auto kUnaryRowSlices =
    jav::kernels::row_slices_table<jav::kernels::UnaryRow, vantrel_FloatMathNatives_UNARY_KERNELS>();
}  // namespace

std::span<const jav::kernels::RowSlices> jav::kernels::unary_row_slices() { return kUnaryRowSlices; }
void jav::kernels::downcalls::put_unary(std::int64_t* to) {
  put_rows<Unary, UnaryRow, vantrel_FloatMathNatives_UNARY_KERNELS>(to);
}

JAV_FLOAT_MATH_PAIR(unary, (jint op, jfloatArray x, jint xOffset, jfloatArray out, jint outOffset, jint length),
                    (return jav::kernels::run_row<P>(kUnaryRows, op, env, length,
                                                     Operand::window(x, xOffset, length, Role::kInput),
                                                     Operand::window(out, outOffset, length, Role::kOutput));))
JAV_FLOAT_MATH_PAIR(unaryDirect, (jint op, jobject x, jint xIndex, jobject out, jint outIndex, jint length),
                    (return jav::kernels::run_row<P>(kUnaryRows, op, env, length,
                                                     Operand::direct<float>(env, x, xIndex, length, Role::kInput),
                                                     Operand::direct<float>(env, out, outIndex, length, Role::kOutput));))
