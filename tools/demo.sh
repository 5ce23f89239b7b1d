#!/usr/bin/env bash
# Builds the library and runs its demonstration.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
build=${JNIALTIVEC_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target JNIAltivec jnialtivec_jar
exec java -Dvantrel.jnialtivec.library="$PWD/$build/native/JNIAltivec/libJNIAltivec.so" \
  -jar "$build/JNIAltivec.jar" "$@"
