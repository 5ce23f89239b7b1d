// Unary kernels: fvB[i] = f(fvA[i]). The vector path sends whole quads through the
// vector operation; the scalar path and the vector path's last n mod 4 elements
// compute in double precision and round once to float (absolute value: exact, in
// single precision).
#include <cmath>

#include "kernels/downcalls.h"
#include "kernels/elementwise.h"
#include "vantrel_FloatMathNatives.h"
#include "vantrel_JNIAltivec.h"
#include "vector/vmath.h"

using jav::kernels::through_double;
namespace vec = jav::vec;

namespace {
// |x| in single precision: the sign bit cleared, exact.
float absolute(float x) { return std::fabs(x); }
}  // namespace

// The costs of the rows (RowCost): nanoseconds per element on the four-lane baseline
// target (whose fused multiply-add is in software) and on the scalar path. The cheap
// rows: the larger of 64 Ki and 16 Mi elements, over random bit patterns; the others
// at 64 Ki over the benchmark's ranges (bench/native/vector_bench.cpp), on a loaded
// machine, with 50 ns on the scalar path (the family's bound before its rows declared
// their own).
JAV_UNARY_FLOAT_ROW(sqrtf, SQRT, vec::vsqrtf, (RowCost{0.6, 1.7}),
                    through_double<+[](double x) { return std::sqrt(x); }>)
JAV_UNARY_FLOAT_ROW(rsqrtf, RSQRT, vec::vrsqrtf, (RowCost{1.9, 3.6}),
                    through_double<+[](double x) { return 1.0 / std::sqrt(x); }>)
JAV_UNARY_FLOAT_ROW(expf, EXP, vec::vexpf, (RowCost{65, 50}), through_double<+[](double x) { return std::exp(x); }>)
// e^x - 1 through the dedicated function: exp(x) - 1.0 would cancel to zero for
// tiny x, a complete loss of accuracy.
JAV_UNARY_FLOAT_ROW(expm1f, EXPM1, vec::vexpm1f, (RowCost{24, 50}),
                    through_double<+[](double x) { return std::expm1(x); }>)
JAV_UNARY_FLOAT_ROW(logf, LOG, vec::vlogf, (RowCost{49, 50}), through_double<+[](double x) { return std::log(x); }>)
JAV_UNARY_FLOAT_ROW(log1pf, LOG1P, vec::vlog1pf, (RowCost{55, 50}),
                    through_double<+[](double x) { return std::log1p(x); }>)
JAV_UNARY_FLOAT_ROW(logbf, LOGB, vec::vlogbf, (RowCost{0.8, 2.4}),
                    through_double<+[](double x) { return std::logb(x); }>)
JAV_UNARY_FLOAT_ROW(fabf, ABS, vec::vfabf, (RowCost{0.25, 0.45}), absolute)
JAV_UNARY_FLOAT_ROW(sinf, SIN, vec::vsinf, (RowCost{89, 50}), through_double<+[](double x) { return std::sin(x); }>)
JAV_UNARY_FLOAT_ROW(cosf, COS, vec::vcosf, (RowCost{90, 50}), through_double<+[](double x) { return std::cos(x); }>)
JAV_UNARY_FLOAT_ROW(tanf, TAN, vec::vtanf, (RowCost{33, 50}), through_double<+[](double x) { return std::tan(x); }>)
JAV_UNARY_FLOAT_ROW(asinf, ASIN, vec::vasinf, (RowCost{65, 50}), through_double<+[](double x) { return std::asin(x); }>)
JAV_UNARY_FLOAT_ROW(acosf, ACOS, vec::vacosf, (RowCost{71, 50}), through_double<+[](double x) { return std::acos(x); }>)
JAV_UNARY_FLOAT_ROW(atanf, ATAN, vec::vatanf, (RowCost{50, 50}), through_double<+[](double x) { return std::atan(x); }>)
JAV_UNARY_FLOAT_ROW(sinhf, SINH, vec::vsinhf, (RowCost{23, 50}), through_double<+[](double x) { return std::sinh(x); }>)
JAV_UNARY_FLOAT_ROW(coshf, COSH, vec::vcoshf, (RowCost{18, 50}), through_double<+[](double x) { return std::cosh(x); }>)
JAV_UNARY_FLOAT_ROW(tanhf, TANH, vec::vtanhf, (RowCost{21, 50}), through_double<+[](double x) { return std::tanh(x); }>)
JAV_UNARY_FLOAT_ROW(asinhf, ASINH, vec::vasinhf, (RowCost{20, 50}),
                    through_double<+[](double x) { return std::asinh(x); }>)
JAV_UNARY_FLOAT_ROW(acoshf, ACOSH, vec::vacoshf, (RowCost{20, 50}),
                    through_double<+[](double x) { return std::acosh(x); }>)
JAV_UNARY_FLOAT_ROW(atanhf, ATANH, vec::vatanhf, (RowCost{16, 50}),
                    through_double<+[](double x) { return std::atanh(x); }>)

// The rows by op code, and the entry points of vantrel.FloatMathNatives: x and out
// as array windows or as direct buffers.
namespace {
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
