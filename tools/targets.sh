#!/usr/bin/env bash
# The library on every supported CPU that this x86-64 machine can run or emulate
# (Debian's qemu-user):
#
#   1. aarch64: the cross build, its native tests under qemu-aarch64 and the Java
#      tests on Debian's arm64 OpenJDK 17 (tools/aarch64.sh test-native, test-java;
#      the Java tests run beside those of 2.);
#   2. the x86-64 baseline: the Java tests and the native tests under qemu-x86_64
#      -cpu Nehalem, a CPU without AVX2 and FMA;
#   3. windows-x86_64: the MinGW-w64 cross build, its export table and imports, its
#      native tests and the accuracy tool under Wine (tools/windows.sh test);
#   4. the same bits everywhere: the kernel hashes of x86-64 as it runs here (avx512
#      where the CPU has AVX-512, else avx2), of x86-64 with JNIALTIVEC_ISA=avx2 and
#      with JNIALTIVEC_ISA=baseline, of Nehalem, of aarch64 and of Windows under Wine
#      (both targets), and the file JNIALTIVEC_AVX512_HASHES names where it is set
#      (the avx512 test build's, tools/avx512.sh), compared
#      (tools/kernel_hashes/compare.sh); and the scalar paths' hashes of Linux and of
#      Windows under Wine.
#
# It builds the main build first when needed. JNIALTIVEC_BUILD_DIR is the main build
# folder (default: build), JNIALTIVEC_AARCH64_DIR the aarch64 one (default:
# build-aarch64), JNIALTIVEC_WINDOWS_DIR the Windows one (default: build-windows),
# JNIALTIVEC_JOBS the parallelism (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath -m "${JNIALTIVEC_BUILD_DIR:-build}")
aarch64=$(realpath -m "${JNIALTIVEC_AARCH64_DIR:-build-aarch64}")
windows=$(realpath -m "${JNIALTIVEC_WINDOWS_DIR:-build-windows}")
jobs=${JNIALTIVEC_JOBS:-$(nproc)}
JNIALTIVEC_BASELINE=1 tools/deps.sh

cmake -S . -B "$build" -DJNIALTIVEC_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"
JNIALTIVEC_AARCH64_DIR=$aarch64 tools/aarch64.sh test-native
JNIALTIVEC_WINDOWS_DIR=$windows tools/windows.sh test

# The host JVM on an emulated Nehalem: SSE4.2, no AVX, no FMA (the JVM's own CPU
# flags prove it). The launcher runs without LD_LIBRARY_PATH, as on aarch64.
echo "== x86-64 baseline: Java tests under qemu-x86_64 -cpu Nehalem, under -Xcheck:jni"
java=$(readlink -f "$(command -v java)")
nehalem=(env -u LD_LIBRARY_PATH qemu-x86_64 -cpu Nehalem)
flags=$("${nehalem[@]}" "$java" -XX:+PrintFlagsFinal -version 2>/dev/null | grep -E ' (UseAVX|UseFMA) ')
if ! grep -qE 'UseAVX += 0 ' <<<"$flags" || ! grep -qE 'UseFMA += false ' <<<"$flags"; then
  echo "the emulated CPU offers AVX or FMA:"$'\n'"$flags" >&2
  exit 1
fi
# The two Java suites behind an emulator each keep about one and a half of two cores
# busy (the JVM's compiler threads beside the test thread): aarch64's runs beside
# Nehalem's, its output held back until both have ended.
aarch64_java_log=$aarch64/aarch64-java-tests.out
JNIALTIVEC_AARCH64_DIR=$aarch64 tools/aarch64.sh test-java >"$aarch64_java_log" 2>&1 &
aarch64_java=$!

# The host's /proc/cpuinfo shows through the emulation, so the lane count the tests
# expect is given: the baseline's four. Left out: the Java engine's tests (this CPU has
# no FMA, so the JDK computes every Math.fma in BigDecimal; the engine's bits are shown
# natively and on aarch64), the engine choice's child JVMs and the downcall routes
# (JDK 22 and later only).
nehalem_status=0
JNIALTIVEC_EMULATED_JAVA_EXCLUDE='.*\.(JavaElementwiseTest|JavaEngineEqualityTest|EngineChoiceTest|RoutesTest)$' \
  JNIALTIVEC_EXPECT_LANES=4 tools/emulated_java_tests.sh "$build" "qemu-x86_64 -cpu Nehalem" "${nehalem[@]}" "$java" ||
  nehalem_status=$?
aarch64_status=0
wait "$aarch64_java" || aarch64_status=$?
cat "$aarch64_java_log"
[[ $nehalem_status == 0 && $aarch64_status == 0 ]] || { echo "Java tests failed under emulation" >&2; exit 1; }

# The native tests on the same CPU, in shards side by side. Left out: the heavy sweeps
# and the few tests that take over ten seconds each under emulation (long calls, the
# eight-against-four-lane comparison, which has nothing to compare here, the profile
# and pow sweeps, the stream rows' call beyond the caches: every target's stream rows
# are checked on small calls natively); they run natively in the main build.
echo "== x86-64 baseline: native tests under qemu-x86_64 -cpu Nehalem"
slow="EveryOperation/*:GaussianFactor.*:AzimuthLanes.SixteenMillionPairsEqualTheLaneStep:Wide.Accuracy*"
slow+=":WideAtan2.AccuracyOverGridsOfBothOperands:LongCalls.EqualSingleSliceCallsBitForBitAndHoldAtMostOneSlice"
slow+=":Wide.LaneResultIsTheSameAtEightAndFourLanes:WidePow.AccuracyOverFocusedSweeps"
slow+=":LargeCalls.StreamRowsGiveTheResultsOfSmallCalls"
shards=$(( jobs < 4 ? jobs : 4 ))
pids=()
for ((i = 0; i < shards; ++i)); do
  JNIALTIVEC_EXPECT_LANES=4 GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i "${nehalem[@]}" \
    "$build/native/JNIAltivec/testing/jnialtivec_native_tests" --gtest_brief=1 --gtest_filter="-$slow" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[[ $failed == 0 ]] || { echo "native tests failed under qemu-x86_64 -cpu Nehalem" >&2; exit 1; }

echo "== kernel hashes on every target"
hashes=$build/kernel-hashes
rm -rf "$hashes"
mkdir -p "$hashes"
tool=tools/kernel_hashes/jnialtivec_kernel_hashes
host=x86-64
grep -qw avx2 /proc/cpuinfo && grep -qw fma /proc/cpuinfo && host=x86-64-avx2
windows_host=$host  # (the DLL has no avx512 target)
if [[ $host == x86-64-avx2 ]] && grep -qw avx512f /proc/cpuinfo && grep -qw avx512dq /proc/cpuinfo &&
    grep -qw avx512vl /proc/cpuinfo && grep -qw avx512bw /proc/cpuinfo; then
  host=x86-64-avx512
fi
# Every target's run is a process of its own (most of them behind an emulator, one
# thread each): they run side by side, and the comparisons follow.
hashes_into() {  # output file, then the command
  local out=$1
  shift
  "$@" >"$out"
}
windows_hashes_into() {  # output file, JNIALTIVEC_ISA (or empty), then the program's arguments
  local out=$1 isa=$2
  shift 2
  # Windows programs print \r\n.
  env ${isa:+JNIALTIVEC_ISA=$isa} JNIALTIVEC_WINDOWS_DIR="$windows" tools/windows.sh run "$windows/$tool.exe" "$@" |
    tr -d '\r' >"$out"
}
pids=()
hashes_into "$hashes/$host.txt" "$build/$tool" & pids+=($!)
hashes_into "$hashes/x86-64-isa-avx2.txt" env JNIALTIVEC_ISA=avx2 "$build/$tool" & pids+=($!)
hashes_into "$hashes/x86-64-baseline.txt" env JNIALTIVEC_ISA=baseline "$build/$tool" & pids+=($!)
hashes_into "$hashes/scalar-linux.txt" "$build/$tool" --scalar & pids+=($!)
hashes_into "$hashes/x86-64-nehalem.txt" env -u LD_LIBRARY_PATH qemu-x86_64 -cpu Nehalem "$build/$tool" & pids+=($!)
hashes_into "$hashes/aarch64.txt" env -u LD_LIBRARY_PATH qemu-aarch64 -L "$aarch64/sysroot" "$aarch64/$tool" &
pids+=($!)
windows_hashes_into "$hashes/windows-$windows_host.txt" "" & pids+=($!)
windows_hashes_into "$hashes/windows-x86-64-baseline.txt" baseline & pids+=($!)
windows_hashes_into "$hashes/scalar-windows.txt" "" --scalar & pids+=($!)
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[[ $failed == 0 ]] || { echo "a target's kernel hashes could not be computed" >&2; exit 1; }
others=()
if [[ -n ${JNIALTIVEC_AVX512_HASHES:-} ]]; then
  cp "$JNIALTIVEC_AVX512_HASHES" "$hashes/avx512-simde.txt"
  others+=("$hashes/avx512-simde.txt")
fi
tools/kernel_hashes/compare.sh "$hashes/$host.txt" "$hashes/x86-64-isa-avx2.txt" "$hashes/x86-64-baseline.txt" \
  "$hashes/x86-64-nehalem.txt" "$hashes/aarch64.txt" "$hashes/windows-$windows_host.txt" \
  "$hashes/windows-x86-64-baseline.txt" "${others[@]}"
# The scalar paths go through the C library: Windows' (MinGW-w64's runtime linked in,
# msvcrt.dll, here Wine's) must give glibc's bits.
echo "== scalar-path hashes: Linux and Windows under Wine"
tools/kernel_hashes/compare.sh "$hashes/scalar-linux.txt" "$hashes/scalar-windows.txt"
