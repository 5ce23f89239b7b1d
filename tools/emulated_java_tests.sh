#!/usr/bin/env bash
# The JUnit suite of a build folder under -Xcheck:jni, on a JVM given as a command
# (an emulated one: tools/aarch64.sh, tools/targets.sh). A JNI warning fails it, as
# in CTest's java_checked_jni. Left out: StressTest, a timed run of many threads
# under GC pressure with a child JVM, which emulation slows beyond CI's budget.
#
#   tools/emulated_java_tests.sh BUILD_DIR JAVA_COMMAND...
#
# The output goes to BUILD_DIR/emulated-java-tests.log; on failure it is printed.
set -euo pipefail
build=$1
shift
log=$build/emulated-java-tests.log
status=0
"$@" -Xcheck:jni -Dvantrel.jnialtivec.library="$build/native/JNIAltivec/libJNIAltivec.so" \
  -jar /usr/share/java/junit-platform-console-standalone.jar \
  --class-path "$build/JNIAltivecTests.jar:$build/JNIAltivec-classes.jar" \
  --scan-class-path "$build/JNIAltivecTests.jar" --exclude-classname '.*\.StressTest' \
  --fail-if-no-tests --disable-banner --details=summary --details-theme=ascii >"$log" 2>&1 || status=$?
if [[ $status -ne 0 ]] || grep -qE 'WARNING in native method|FATAL ERROR in native method|WARNING: JNI' "$log"; then
  cat "$log"
  echo "Java tests failed (status $status) on: $*" >&2
  exit 1
fi
grep -E 'tests (successful|failed)' "$log"
