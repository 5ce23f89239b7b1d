// Binary kernels: fvC[i] = f(fvA[i], fvB[i]), the first operand from fvA. The
// vector path sends whole quads through the vector operation; the scalar path and
// the vector path's last n mod 4 elements compute in double precision and round
// once to float (nextafter: in single precision, the neighbouring float).
#include <cmath>

#include "kernels/elementwise.h"
#include "vantrel_JNIAltivec.h"
#include "vector/vmath.h"

using jav::kernels::through_double;
namespace vec = jav::vec;

namespace {
// The float adjacent to a in the direction of b, in single precision.
float next_float(float a, float b) { return std::nextafter(a, b); }
}  // namespace

JAV_BINARY_FLOAT_ROW(copysignf, vec::vcopysignf,
                     through_double<+[](double a, double b) { return std::copysign(a, b); }>)
JAV_BINARY_FLOAT_ROW(nextafterf, vec::vnextafterf, next_float)
JAV_BINARY_FLOAT_ROW(atan2f, vec::vatan2f,
                     through_double<+[](double a, double b) { return std::atan2(a, b); }>)
JAV_BINARY_FLOAT_ROW(fmodf, vec::vfmodf,
                     through_double<+[](double a, double b) { return std::fmod(a, b); }>)
JAV_BINARY_FLOAT_ROW(remainderf, vec::vremainderf,
                     through_double<+[](double a, double b) { return std::remainder(a, b); }>)
JAV_BINARY_FLOAT_ROW(powf, vec::vpowf,
                     through_double<+[](double a, double b) { return std::pow(a, b); }>)
