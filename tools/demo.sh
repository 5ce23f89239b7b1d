#!/usr/bin/env bash
# Builds the library's jar and the demonstration's jar beside it, and runs the
# demonstration with `java -jar`: it finds JNIAltivec.jar through its manifest, which
# loads the native library it carries, no property or library path needed. The
# pictures go to <build>/demo unless --out names another folder; other options are
# passed on (--help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
build=${JNIALTIVEC_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target jnialtivec_demo
exec java -jar "$build/JNIAltivec-demo.jar" --out "$build/demo" "$@"
