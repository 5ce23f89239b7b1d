// Binary kernels: fvC[i] = f(fvA[i], fvB[i]), the first operand from fvA, one per line
// of vector/operations.h. The vector path sends whole quads through the vector
// operation; the scalar path and the vector path's last n mod 4 elements compute in
// double precision and round once to float (division: one IEEE single-precision
// division on both paths; nextafter: in single precision, the neighbouring float).
#include <cmath>

#include "kernels/downcalls.h"
#include "kernels/elementwise.h"
#include "vantrel_FloatMathNatives.h"
#include "vantrel_JNIAltivec.h"
#include "vector/vmath.h"

// One row per line of vector/operations.h (its cost: see there).
JAV_BINARY_OPERATIONS(JAV_BINARY_FLOAT_ROW)

// The rows by op code, and the entry points of vantrel.FloatMathNatives.
namespace {
static_assert(vantrel_FloatMathNatives_BINARY_KERNELS == jav::vec::row::kBinaryCount);
constexpr auto kBinaryRows = jav::kernels::row_table<jav::kernels::BinaryRow, vantrel_FloatMathNatives_BINARY_KERNELS>();
constexpr auto kBinaryRowSlices =
    jav::kernels::row_slices_table<jav::kernels::BinaryRow, vantrel_FloatMathNatives_BINARY_KERNELS>();
}  // namespace

std::span<const jav::kernels::RowSlices> jav::kernels::binary_row_slices() { return kBinaryRowSlices; }
void jav::kernels::downcalls::put_binary(std::int64_t* to) {
  put_rows<Binary, BinaryRow, vantrel_FloatMathNatives_BINARY_KERNELS>(to);
}

JAV_FLOAT_MATH_PAIR(binary,
                    (jint op, jfloatArray x, jint xOffset, jfloatArray y, jint yOffset, jfloatArray out, jint outOffset,
                     jint length),
                    (return jav::kernels::run_row<P>(kBinaryRows, op, env, length,
                                                     Operand::window(x, xOffset, length, Role::kInput),
                                                     Operand::window(y, yOffset, length, Role::kInput),
                                                     Operand::window(out, outOffset, length, Role::kOutput));))
JAV_FLOAT_MATH_PAIR(binaryDirect,
                    (jint op, jobject x, jint xIndex, jobject y, jint yIndex, jobject out, jint outIndex, jint length),
                    (return jav::kernels::run_row<P>(kBinaryRows, op, env, length,
                                                     Operand::direct<float>(env, x, xIndex, length, Role::kInput),
                                                     Operand::direct<float>(env, y, yIndex, length, Role::kInput),
                                                     Operand::direct<float>(env, out, outIndex, length, Role::kOutput));))
