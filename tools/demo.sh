#!/usr/bin/env bash
# Builds the self-contained jar and runs its demonstration with `java -jar`: the jar
# loads the native library it carries, no property or library path needed. The
# pictures go to <build>/demo unless --out names another folder; other options are
# passed on (--help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
build=${JNIALTIVEC_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target jnialtivec_bundle
exec java -jar "$build/JNIAltivec.jar" --out "$build/demo" "$@"
