#!/usr/bin/env bash
# Builds the library and runs every test: the native tests, the export check and
# the Java tests against a real JVM (with and without -Xcheck:jni).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
build=${JNIALTIVEC_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DJNIALTIVEC_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
