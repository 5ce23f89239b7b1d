// What this machine's CPU offers the vector paths: the library's one CPU probe. The
// dispatch chooses its target from it (vector/dispatch.cpp) and IsAltiVecAvailable,
// Java's choice of path, answers from it.
#pragma once

#include <cstdint>

namespace jav::cpu {

struct Features {
  bool probed = false;       // whether vector_unit is known: false where nothing answers
  bool vector_unit = false;  // SSE2 on x86-64, Advanced SIMD on aarch64: the baseline targets
  bool avx2_fma = false;     // AVX2 and FMA, with the AVX state saved by the OS: the avx2 target
  bool avx512 = false;       // AVX-512 F, DQ, VL and BW, with the ZMM state saved by the OS
};

// Asks the hardware (libgcc's CPU model on x86-64, and CPUID with XGETBV for AVX-512;
// the auxiliary vector on aarch64 Linux) and, for the vector unit, sysctl where the system knows HW_VECTORUNIT.
// Nothing is cached; every call asks again.
Features probe();

// A hardware query in the manner of sysctl(CTL_HW, HW_VECTORUNIT): returns 0 on
// success and then stores the answer (non-zero: a vector unit) in *answer.
using VectorUnitQuery = int (*)(std::int32_t* answer);

// The platform's query: the probe's vector_unit; it fails where that is not known.
int platform_vector_unit_query(std::int32_t* answer);

// The decision rule: a failed query is false, a zero answer false, anything else
// true. Nothing is cached; every call asks again.
inline bool vector_unit_available(VectorUnitQuery query) {
  std::int32_t answer = 0;
  return query(&answer) == 0 && answer != 0;
}

// The AVX-512 rule on its own, from the words the CPU gives: CPUID leaf 1's ECX
// (OSXSAVE, bit 27: XGETBV may be asked), leaf 7's EBX (F 16, DQ 17, BW 30, VL 31) and
// XCR0 from XGETBV (the SSE, AVX, opmask and both ZMM parts saved: bits 1, 2, 5, 6, 7).
// The OS must save the state, or a context switch would lose the upper lanes.
bool avx512_usable(std::uint32_t leaf1_ecx, std::uint32_t leaf7_ebx, std::uint64_t xcr0);

}  // namespace jav::cpu
