#!/usr/bin/env bash
# Builds the library and runs every test: the native tests, the export check and
# the Java tests against a real JVM (with and without -Xcheck:jni).
#
# With CI=true, or with each variable set to 1, it also runs the reliability
# stages (set a variable to 0 to leave its stage out):
#   JNIALTIVEC_MEMCHECK=1  the native tests under valgrind's memcheck
#   JNIALTIVEC_SANITIZE=1  the native tests built with AddressSanitizer and UBSan, and
#                          the Java suite once against that library in a real JVM
#   JNIALTIVEC_SIMDE=1     the avx512 target's test build through SIMDe, on any CPU with
#                          AVX2: its native tests, the Java suite once, the strided
#                          accuracy test and its kernel hashes against the main build's
#                          targets (tools/avx512.sh); where the CPU has AVX-512 the
#                          main build runs the real avx512 target besides
#   JNIALTIVEC_FUZZ=1      the sanitizer build with clang and the fuzz target: the
#                          committed corpus replayed, then a bounded campaign of
#                          JNIALTIVEC_FUZZ_SECONDS seconds (default 60)
#   JNIALTIVEC_EMULATED=1  the other targets under qemu-user and Wine (tools/targets.sh):
#                          aarch64's native and Java tests, windows-x86_64's native
#                          tests under Wine, the Java tests on an x86-64 CPU without
#                          AVX2 and FMA, the kernel hashes of every target compared;
#                          then the release jar of the three platforms built and
#                          checked (tools/release.sh), and used by a Maven consumer
#                          (tools/maven_consumer.sh)
# JNIALTIVEC_JOBS sets the build and test parallelism (default: all cores);
# JNIALTIVEC_BUILD_DIR the main build folder (default: build).
# JNIALTIVEC_EXPECT_LANES (CI: 16 on a CPU with AVX-512, else 8) is the lane count the
# tests require of the vector paths here; unset, they read it from /proc/cpuinfo. With
# it set, a missing wide unit fails instead of leaving the wide tests skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

stage_default=0
[[ "${CI:-}" == true ]] && stage_default=1
export JNIALTIVEC_MEMCHECK=${JNIALTIVEC_MEMCHECK:-$stage_default}
export JNIALTIVEC_SANITIZE=${JNIALTIVEC_SANITIZE:-$stage_default}
export JNIALTIVEC_FUZZ=${JNIALTIVEC_FUZZ:-$stage_default}
export JNIALTIVEC_EMULATED=${JNIALTIVEC_EMULATED:-$stage_default}
export JNIALTIVEC_SIMDE=${JNIALTIVEC_SIMDE:-$stage_default}
tools/deps.sh

# The CI hosts are x86-64 with AVX2 and FMA: eight lanes for the main build, sixteen
# where the CPU also has AVX-512 (F, DQ, VL and BW, which the kernel lists only where
# it saves their registers): the main build then runs the avx512 target natively.
avx512_here=1
for flag in avx512f avx512dq avx512vl avx512bw; do grep -qw "$flag" /proc/cpuinfo || avx512_here=0; done
expect=()
[[ -n "${JNIALTIVEC_EXPECT_LANES:-}" ]] && expect=(JNIALTIVEC_EXPECT_LANES="$JNIALTIVEC_EXPECT_LANES")
if [[ "${CI:-}" == true && ${#expect[@]} == 0 ]]; then
  expect=(JNIALTIVEC_EXPECT_LANES=$([[ $avx512_here == 1 ]] && echo 16 || echo 8))
fi
if [[ $avx512_here == 1 ]]; then
  echo "== this CPU has AVX-512: the main build runs the avx512 target natively (and its test build runs too)"
else
  echo "== this CPU has no AVX-512: the avx512 target runs only through its test build (SIMDe)"
fi
jobs=${JNIALTIVEC_JOBS:-$(nproc)}
# Every test has a time limit of its own; this one holds for any that has none.
ctest_limit=(--timeout 600)
build=${JNIALTIVEC_BUILD_DIR:-build}
on() { [[ "$1" == 1 ]] && echo ON || echo OFF; }

echo "== main build: native tests, export check, Java tests$([[ $JNIALTIVEC_MEMCHECK == 1 ]] && echo ', memcheck')"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DJNIALTIVEC_TESTS=ON \
  -DJNIALTIVEC_MEMCHECK="$(on "$JNIALTIVEC_MEMCHECK")" >/dev/null
cmake --build "$build" -j "$jobs"
env "${expect[@]}" ctest --test-dir "$build" --output-on-failure -j "$jobs" "${ctest_limit[@]}"

avx512_dir=$build-avx512-simde
if [[ $JNIALTIVEC_SIMDE == 1 ]]; then
  JNIALTIVEC_BUILD_DIR=$build JNIALTIVEC_AVX512_DIR=$avx512_dir JNIALTIVEC_JOBS=$jobs tools/avx512.sh test
fi

if [[ $JNIALTIVEC_EMULATED == 1 ]]; then
  # The avx512 test build's hashes join the comparison with every other target.
  [[ $JNIALTIVEC_SIMDE == 1 ]] && export JNIALTIVEC_AVX512_HASHES=$avx512_dir/kernel-hashes/avx512-simde.txt
  JNIALTIVEC_BUILD_DIR=$build tools/targets.sh
  JNIALTIVEC_BUILD_DIR=$build tools/release.sh
fi

[[ $JNIALTIVEC_SANITIZE == 1 || $JNIALTIVEC_FUZZ == 1 ]] || exit 0

# The sanitizer build: the native tests, the Java suite once in a JVM that preloads
# the sanitizer's runtime (java_checked_jni_sanitized), and with clang the fuzz
# target too, its coverage instrumentation over the same objects.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Without AVX-512 here the sanitizer build leaves the avx512 target out: its code would
# never run (the test build through SIMDe ran it above).
sanitizer_targets=()
[[ $avx512_here == 0 ]] && sanitizer_targets=("-DJNIALTIVEC_TARGETS=avx2;sse2")
if [[ $JNIALTIVEC_FUZZ == 1 ]]; then
  sbuild=$build-fuzz
  echo "== sanitizer build (clang, AddressSanitizer + UBSan, libFuzzer): native tests, corpus replay"
  CC=clang CXX=clang++ cmake -S . -B "$sbuild" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJNIALTIVEC_TESTS=ON \
    -DJNIALTIVEC_SANITIZE=ON -DJNIALTIVEC_FUZZ=ON "${sanitizer_targets[@]}" >/dev/null
  cmake --build "$sbuild" -j "$jobs" --target jnialtivec_native_tests jnialtivec_wide_tests jnialtivec_accuracy_engine_test fuzz_native_methods \
    JNIAltivec jnialtivec_test_jar jnialtivec_other_version jnialtivec_jni_probe
else
  sbuild=$build-sanitize
  echo "== sanitizer build (AddressSanitizer + UBSan): native tests"
  cmake -S . -B "$sbuild" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJNIALTIVEC_TESTS=ON \
    -DJNIALTIVEC_SANITIZE=ON -DJNIALTIVEC_FUZZ=OFF "${sanitizer_targets[@]}" >/dev/null
  cmake --build "$sbuild" -j "$jobs" --target jnialtivec_native_tests jnialtivec_wide_tests jnialtivec_accuracy_engine_test \
    JNIAltivec jnialtivec_test_jar jnialtivec_other_version jnialtivec_jni_probe
fi
# The heavy sweeps carry the label heavy, not native: left out here, as from memcheck.
env "${expect[@]}" ctest --test-dir "$sbuild" -L 'native|fuzz|jvm-sanitizer' --output-on-failure -j "$jobs" \
  "${ctest_limit[@]}"

[[ $JNIALTIVEC_FUZZ == 1 ]] || exit 0

# A bounded campaign from the committed corpus; what it finds is kept in a
# scratch folder (the committed corpus changes only by hand, see docs/reliability.md).
seconds=${JNIALTIVEC_FUZZ_SECONDS:-60}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/corpus" "$scratch/artifacts"
echo "== fuzz campaign: ${seconds} s"
if ! "$sbuild/native/JNIAltivec/testing/fuzz_native_methods" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$scratch/artifacts/" \
    "$scratch/corpus" native/JNIAltivec/testing/fuzz_corpus >"$scratch/log" 2>&1; then
  tail -n 60 "$scratch/log"
  for f in "$scratch"/artifacts/*; do
    [[ -e $f ]] || continue
    echo "failing input ($(basename "$f")), base64: $(base64 -w0 "$f")"
  done
  echo "fuzz: 0 passed, 1 failed"
  exit 1
fi
grep -E '^(fuzzing|stat::number_of_executed_units|stat::peak_rss_mb)' "$scratch/log" || true
echo "fuzz: 1 passed, 0 failed"
