#!/usr/bin/env bash
# Builds the library and the benchmarks, runs them and writes docs/benchmarks.md.
#
#   tools/bench.sh            full run, about 16 minutes: the original thirteen functions
#                             at n = 16, 1 Ki, 64 Ki, 16 Mi, every other kernel at 64 Ki
#                             and 16 Mi; then every kernel in a JVM held to AVX2
#                             (-XX:UseAVX=2, when this CPU has AVX-512) at 64 Ki and
#                             16 Mi, and on JDK 25 at 64 Ki (when it is installed)
#   tools/bench.sh --quick    every kernel at n = 64 Ki only, short budgets: about a
#                             minute; the last line printed holds the key ratios
#   tools/bench.sh --quick --avx2 --jdk25   the same with the AVX2 and JDK 25 rows
#   tools/bench.sh --only sin,profiles   just those workloads (with or without --quick)
#
# Each workload runs in a JVM of its own; the native benchmark of the vector layer
# (Google Benchmark, no JNI) runs first. Output file: BENCH_OUT (default docs/benchmarks.md).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
build=${JNIALTIVEC_BENCH_BUILD_DIR:-build-bench}
out=${BENCH_OUT:-docs/benchmarks.md}

quick=0
for arg in "$@"; do [[ "$arg" == --quick ]] && quick=1; done

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DJNIALTIVEC_TESTS=OFF -DJNIALTIVEC_BENCH=ON >/dev/null
cmake --build "$build" -j 4 --target jnialtivec_bench 2>&1 | grep -v -e "incubating module" -e "^1 warning$" || true
test -x "$build/bench/jnialtivec_vector_bench"

native_md="$build/bench/vector_layer.md"
min_time=0.3
[[ $quick == 1 ]] && min_time=0.02
"$build/bench/jnialtivec_vector_bench" --benchmark_color=false --benchmark_min_time="$min_time" --markdown="$native_md" >&2

java=${JAVA_HOME:+$JAVA_HOME/bin/}java
command="tools/bench.sh${*:+ $*}"
exec "$java" --add-modules=jdk.incubator.vector \
  -Dvantrel.jnialtivec.library="$PWD/$build/native/JNIAltivec/libJNIAltivec.so" \
  -Dvantrel.bench.floor.library="$PWD/$build/bench/libjnialtivec_bench_floor.so" \
  -cp "$build/bench/JNIAltivecBench.jar:$build/JNIAltivec-classes.jar" \
  vantrel.bench.Main --out "$out" --append "$native_md" --command "$command" "$@" 2> >(grep -v "Using incubator modules" >&2)
