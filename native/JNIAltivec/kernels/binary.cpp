// Binary kernels: fvC[i] = f(fvA[i], fvB[i]), the first operand from fvA. The
// vector path sends whole quads through the vector operation; the scalar path and
// the vector path's last n mod 4 elements compute in double precision and round
// once to float (division: one IEEE single-precision division on both paths;
// nextafter: in single precision, the neighbouring float).
#include <cmath>

#include "kernels/downcalls.h"
#include "kernels/elementwise.h"
#include "vantrel_FloatMathNatives.h"
#include "vantrel_JNIAltivec.h"
#include "vector/vmath.h"

using jav::kernels::through_double;
namespace vec = jav::vec;

namespace {
float divide(float a, float b) { return a / b; }

// The float adjacent to a in the direction of b, in single precision.
float next_float(float a, float b) { return std::nextafter(a, b); }
}  // namespace

// The costs of the rows (RowCost): nanoseconds per element on the four-lane baseline
// target and on the scalar path, the larger of 64 Ki and 16 Mi elements (4 Mi for
// atan2 and pow), over random bit patterns (for the remainders: all exponents, so
// quotients up to 2^277). On the scalar path atan2 and pow keep 60 ns, the bound the
// family had before its rows declared their own.
JAV_BINARY_FLOAT_ROW(divf, DIV, vec::vdivf, kDivisionCost, divide)
JAV_BINARY_FLOAT_ROW(copysignf, COPYSIGN, vec::vcopysignf, (RowCost{0.4, 0.75}),
                     through_double<+[](double a, double b) { return std::copysign(a, b); }>)
JAV_BINARY_FLOAT_ROW(nextafterf, NEXTAFTER, vec::vnextafterf, (RowCost{0.85, 3.7}), next_float)
JAV_BINARY_FLOAT_ROW(atan2f, ATAN2, vec::vatan2f, (RowCost{90, 60}),
                     through_double<+[](double a, double b) { return std::atan2(a, b); }>)
JAV_BINARY_FLOAT_ROW(fmodf, FMOD, vec::vfmodf, (RowCost{110, 180}),
                     through_double<+[](double a, double b) { return std::fmod(a, b); }>)
JAV_BINARY_FLOAT_ROW(remainderf, REMAINDER, vec::vremainderf, (RowCost{115, 40}),
                     through_double<+[](double a, double b) { return std::remainder(a, b); }>)
JAV_BINARY_FLOAT_ROW(powf, POW, vec::vpowf, (RowCost{33, 60}),
                     through_double<+[](double a, double b) { return std::pow(a, b); }>)

// The rows by op code, and the entry points of vantrel.FloatMathNatives.
namespace {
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
