#!/usr/bin/env bash
# windows-x86_64 on an x86-64 Debian 12 machine: the library cross-compiled with
# Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix), its tests run under Debian's
# wine64 (headless, 64-bit only: no i386 packages).
#
#   tools/windows.sh build        the Wine prefix and the cross build
#   tools/windows.sh test         build, then the DLL's export table and imports, and
#                                 the native tests and the accuracy tool under Wine
#   tools/windows.sh run PROGRAM ARGS   runs a Windows program of the build under Wine
#
# JNIALTIVEC_WINDOWS_DIR is the build folder (default: build-windows), and
# JNIALTIVEC_JOBS the build and test parallelism (default: all cores).
#
# No Windows JVM can be had here: the Java side is the same classes as on Linux, and
# the DLL is tested through the native tests and their recording JNI environment.
# GoogleTest is built from the sources of Debian's googletest package. The Wine
# prefix lives in the build folder ($dir/wineprefix), made on first use.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${JNIALTIVEC_WINDOWS_DIR:-build-windows}
jobs=${JNIALTIVEC_JOBS:-$(nproc)}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
export WINEPREFIX=$dir/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64

prefix() {
  [[ -f $WINEPREFIX/system.reg ]] && return
  echo "== windows: a new Wine prefix in $WINEPREFIX"
  # wineboot prints a line for the 32-bit part it cannot start without i386 packages.
  "$wine" wineboot --init >/dev/null 2>&1 || true
  /usr/lib/wine/wineserver -w
}

build() {
  JNIALTIVEC_WINDOWS=1 tools/deps.sh
  prefix
  echo "== windows: cross build ($(x86_64-w64-mingw32-g++-posix --version | head -n 1); $("$wine" --version))"
  cmake -S . -B "$dir" --toolchain "$PWD/tools/x86_64-w64-mingw32.cmake" \
    -DJNIALTIVEC_WINEPREFIX="$WINEPREFIX" -DCMAKE_BUILD_TYPE=Release -DJNIALTIVEC_TESTS=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# The heavy sweeps (the label heavy in the Linux build) run natively on Linux; the
# accuracy tool below measures every unary method under Wine instead.
heavy="EveryOperation/UnaryAccuracy.*:EveryOperation/BinaryAccuracy.*"
heavy+=":GaussianFactor.VectorExponentialIsPlusZeroForEveryFloatBelowTheThreshold"
heavy+=":AzimuthLanes.SixteenMillionPairsEqualTheLaneStep"
heavy+=":Wide.AccuracyOverSpreadBitPatterns:WideAtan2.AccuracyOverGridsOfBothOperands"

# The host's lane count: eight where the CPU has AVX2 and FMA (the DLL's avx2 target).
lanes() {
  if [[ -n ${JNIALTIVEC_EXPECT_LANES:-} ]]; then echo "$JNIALTIVEC_EXPECT_LANES"
  elif [[ ${JNIALTIVEC_ISA:-} == baseline ]]; then echo 4
  elif grep -qw avx2 /proc/cpuinfo && grep -qw fma /proc/cpuinfo; then echo 8
  else echo 4; fi
}

native_tests() {
  local shards=$(( jobs < 4 ? jobs : 4 )) pids=() failed=0 i
  local tests=$dir/native/JNIAltivec/testing/jnialtivec_native_tests.exe
  for ((i = 0; i < shards; ++i)); do
    JNIALTIVEC_EXPECT_LANES=$(lanes) GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
      "$wine" "$tests" --gtest_brief=1 --gtest_filter="-$heavy" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  # The tests of the eight-lane templates run where the CPU has AVX2 and FMA.
  if [[ $(lanes) == 8 ]]; then
    "$wine" "$dir/native/JNIAltivec/testing/jnialtivec_wide_tests.exe" --gtest_brief=1 || failed=1
  fi
  return $failed
}

case "${1:-}" in
  build) build ;;
  test)
    build
    echo "== windows: the DLL's export table, its imports, no AVX2 copy shared with baseline code"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
    echo "== windows: native tests under Wine (without the heavy sweeps, run on Linux)"
    native_tests || { echo "native tests failed under Wine" >&2; exit 1; }
    echo "== windows: JNIALTIVEC_ISA=baseline, the same under Wine"
    JNIALTIVEC_ISA=baseline native_tests || { echo "native tests failed under Wine (baseline)" >&2; exit 1; }
    echo "== windows: every 4099th float through every unary method under Wine, within 1 ULP"
    "$wine" "$dir/tools/accuracy/jnialtivec_accuracy.exe" --stride 4099 --threads "$jobs" | tr -d '\r'
    /usr/lib/wine/wineserver -k || true
    ;;
  run) shift; prefix; exec "$wine" "$@" ;;
  *) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
