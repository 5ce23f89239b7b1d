// What this machine must give, known apart from the library's own CPU queries, so
// that a test never takes the code under test as its expectation.
#pragma once

namespace jav::testing {

// Whether the v methods have a vector unit to run on here: every x86-64 CPU has
// SSE2 and Linux on aarch64 has Advanced SIMD.
bool host_has_vector_unit();

// Whether the kernel lists avx2 and fma, and (for host_has_avx512) avx512f, avx512dq,
// avx512vl and avx512bw in /proc/cpuinfo: it lists them only where the OS saves their
// registers.
bool host_has_avx2_fma();
bool host_has_avx512();

// The lanes the element-wise vector paths must use here: the environment variable
// JNIALTIVEC_EXPECT_LANES when set (CI sets it from the answer it knows for its
// hosts); otherwise 4 where JNIALTIVEC_ISA=baseline holds the library to its
// baseline, and on x86-64 16 where the build has the avx512 target and the CPU runs
// it (AVX-512 as above, or AVX2 with FMA for its test build through SIMDe) unless
// JNIALTIVEC_ISA=avx2, 8 where the kernel lists avx2 and fma, else 4.
int host_vector_lanes();

}  // namespace jav::testing
