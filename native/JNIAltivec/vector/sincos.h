// Double-precision sine and cosine with the argument reduced exactly (the
// windows-x86_64 build's sin and cos; see sincos.cpp).
#pragma once

namespace jav::vec {

// sin(x) and cos(x) within one ulp (double) for every finite x, the reduction by
// pi/2 exact however large x is; NaN for infinities and NaNs.
double reduced_sin(double x);
double reduced_cos(double x);

}  // namespace jav::vec
