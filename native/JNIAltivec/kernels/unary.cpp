// Unary kernels: fvB[i] = f(fvA[i]). The vector path sends whole quads through the
// vector operation; the scalar path and the vector path's last n mod 4 elements
// compute in double precision and round once to float (absolute value: exact, in
// single precision).
#include <cmath>

#include "kernels/elementwise.h"
#include "vantrel_JNIAltivec.h"
#include "vector/vmath.h"

using jav::kernels::through_double;
namespace vec = jav::vec;

namespace {
// |x| in single precision: the sign bit cleared, exact.
float absolute(float x) { return std::fabs(x); }
}  // namespace

JAV_UNARY_FLOAT_ROW(sqrtf, vec::vsqrtf, through_double<+[](double x) { return std::sqrt(x); }>)
JAV_UNARY_FLOAT_ROW(rsqrtf, vec::vrsqrtf,
                    through_double<+[](double x) { return 1.0 / std::sqrt(x); }>)
JAV_UNARY_FLOAT_ROW(expf, vec::vexpf, through_double<+[](double x) { return std::exp(x); }>)
// e^x - 1 through the dedicated function: exp(x) - 1.0 would cancel to zero for
// tiny x, a complete loss of accuracy.
JAV_UNARY_FLOAT_ROW(expm1f, vec::vexpm1f, through_double<+[](double x) { return std::expm1(x); }>)
JAV_UNARY_FLOAT_ROW(logf, vec::vlogf, through_double<+[](double x) { return std::log(x); }>)
JAV_UNARY_FLOAT_ROW(log1pf, vec::vlog1pf, through_double<+[](double x) { return std::log1p(x); }>)
JAV_UNARY_FLOAT_ROW(logbf, vec::vlogbf, through_double<+[](double x) { return std::logb(x); }>)
JAV_UNARY_FLOAT_ROW(fabf, vec::vfabf, absolute)
JAV_UNARY_FLOAT_ROW(sinf, vec::vsinf, through_double<+[](double x) { return std::sin(x); }>)
JAV_UNARY_FLOAT_ROW(cosf, vec::vcosf, through_double<+[](double x) { return std::cos(x); }>)
JAV_UNARY_FLOAT_ROW(tanf, vec::vtanf, through_double<+[](double x) { return std::tan(x); }>)
JAV_UNARY_FLOAT_ROW(asinf, vec::vasinf, through_double<+[](double x) { return std::asin(x); }>)
JAV_UNARY_FLOAT_ROW(acosf, vec::vacosf, through_double<+[](double x) { return std::acos(x); }>)
JAV_UNARY_FLOAT_ROW(atanf, vec::vatanf, through_double<+[](double x) { return std::atan(x); }>)
JAV_UNARY_FLOAT_ROW(sinhf, vec::vsinhf, through_double<+[](double x) { return std::sinh(x); }>)
JAV_UNARY_FLOAT_ROW(coshf, vec::vcoshf, through_double<+[](double x) { return std::cosh(x); }>)
JAV_UNARY_FLOAT_ROW(tanhf, vec::vtanhf, through_double<+[](double x) { return std::tanh(x); }>)
JAV_UNARY_FLOAT_ROW(asinhf, vec::vasinhf, through_double<+[](double x) { return std::asinh(x); }>)
JAV_UNARY_FLOAT_ROW(acoshf, vec::vacoshf, through_double<+[](double x) { return std::acosh(x); }>)
JAV_UNARY_FLOAT_ROW(atanhf, vec::vatanhf, through_double<+[](double x) { return std::atanh(x); }>)
