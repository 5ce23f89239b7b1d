// Division: fvC[i] = fvA[i] / fvB[i], exact IEEE 754 single precision on both paths.
#include "kernels/elementwise.h"
#include "vantrel_JNIAltivec.h"
#include "vector/vmath.h"

namespace {
float divide(float a, float b) { return a / b; }
}  // namespace

JAV_BINARY_FLOAT_ROW(divf, jav::vec::vdivf, divide)
