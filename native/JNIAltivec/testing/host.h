// What this machine must give, known apart from the library's own CPU queries, so
// that a test never takes the code under test as its expectation.
#pragma once

namespace jav::testing {

// Whether the v methods have a vector unit to run on here: every x86-64 CPU has
// SSE2 and Linux on aarch64 has Advanced SIMD.
bool host_has_vector_unit();

// The lanes the element-wise vector paths must use here: the environment variable
// JNIALTIVEC_EXPECT_LANES when set (CI sets 8, the answer it knows for its hosts);
// otherwise 4 where JNIALTIVEC_ISA=baseline holds the library to its baseline, 8 on
// x86-64 when the kernel lists both avx2 and fma in /proc/cpuinfo, else 4.
int host_vector_lanes();

}  // namespace jav::testing
