#!/usr/bin/env bash
# The avx512 target on this machine. Its test build (JNIALTIVEC_AVX512_THROUGH_SIMDE:
# the same source compiled for AVX2 with FMA, the 512-bit intrinsics from Debian's
# libsimde-dev) runs on any x86-64 CPU with AVX2 and FMA, at sixteen lanes:
#
#   tools/avx512.sh test    builds it, runs the native tests (without the heavy
#                           sweeps), the JUnit suite once (plain JNI; the classes of the
#                           loader and the JVM left out) with its library, the
#                           accuracy tool over every 4099th float, and writes the
#                           kernel hashes of its avx512 target into
#                           <folder>/kernel-hashes/avx512-simde.txt, compared with those
#                           of the main build's targets (avx2 or avx512 as the CPU runs,
#                           and sse2)
#
# The main build (JNIALTIVEC_BUILD_DIR, default: build) holds the real avx512 target
# too: where the CPU has AVX-512 it runs that one, natively (tools/test.sh says which
# ran). JNIALTIVEC_AVX512_DIR is the test build's folder (default: build-avx512-simde),
# JNIALTIVEC_JOBS the parallelism (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."

[[ "${1:-}" == test ]] || { sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
dir=$(realpath -m "${JNIALTIVEC_AVX512_DIR:-build-avx512-simde}")
build=$(realpath -m "${JNIALTIVEC_BUILD_DIR:-build}")
jobs=${JNIALTIVEC_JOBS:-$(nproc)}
JNIALTIVEC_SIMDE=1 tools/deps.sh
if ! grep -qw avx2 /proc/cpuinfo || ! grep -qw fma /proc/cpuinfo; then
  echo "this CPU has no AVX2 with FMA: the avx512 test build cannot run here" >&2
  exit 1
fi

echo "== avx512 through SIMDe (test build): native tests, Java suite, strided accuracy, kernel hashes"
# Its targets: avx512 and the baseline (avx2 is the main build's), so the test build
# compiles two copies of the vector functions, not three.
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DJNIALTIVEC_TESTS=ON -DJNIALTIVEC_AVX512_THROUGH_SIMDE=ON \
  "-DJNIALTIVEC_TARGETS=avx512;sse2" >/dev/null
tool=tools/kernel_hashes/jnialtivec_kernel_hashes
cmake --build "$dir" -j "$jobs" --target jnialtivec_native_tests jnialtivec_accuracy_engine_test \
  jnialtivec_accuracy jnialtivec_kernel_hashes JNIAltivec jnialtivec_test_jar
# Here the test build runs its avx512 target: sixteen lanes (JNIALTIVEC_ISA=avx2 would
# hold it to eight).
JNIALTIVEC_EXPECT_LANES=16 ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 \
  -L '^(native|vector-paths|accuracy)$' -E '^(accuracy_hardest_inputs|accuracy_every_float_near_one|accuracy_refuses_a_bound_too_tight)$'

hashes=$dir/kernel-hashes
rm -rf "$hashes"
mkdir -p "$hashes"
"$dir/$tool" >"$hashes/avx512-simde.txt"
cmake --build "$build" -j "$jobs" --target jnialtivec_kernel_hashes >/dev/null
"$build/$tool" >"$hashes/main-widest.txt"
JNIALTIVEC_ISA=avx2 "$build/$tool" >"$hashes/main-avx2.txt"
JNIALTIVEC_ISA=baseline "$build/$tool" >"$hashes/main-baseline.txt"
tools/kernel_hashes/compare.sh "$hashes/avx512-simde.txt" "$hashes/main-widest.txt" "$hashes/main-avx2.txt" \
  "$hashes/main-baseline.txt"
