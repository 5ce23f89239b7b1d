#!/usr/bin/env bash
# Builds the library and runs the geometry timing program against it.
#   bench/geometry/run.sh [profiles|texture] [--rounds N]
# JNIALTIVEC_LIBRARY=/path/to/libJNIAltivec.so times another build of the library.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${JNIALTIVEC_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 4 --target JNIAltivec jnialtivec_jar >/dev/null
library=${JNIALTIVEC_LIBRARY:-$PWD/$build/native/JNIAltivec/libJNIAltivec.so}
out=$build/bench/geometry
mkdir -p "$out"
javac -d "$out" --release 17 -cp "$build/JNIAltivec.jar" bench/geometry/GeometryBench.java
exec java -Xms1g -Dvantrel.jnialtivec.library="$library" \
  -cp "$out:$build/JNIAltivec.jar" vantrel.bench.GeometryBench "$@"
