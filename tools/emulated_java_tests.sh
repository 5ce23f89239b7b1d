#!/usr/bin/env bash
# The JUnit suite of a build folder as CTest's java_checked_jni runs it (under
# -Xcheck:jni, a JNI warning fails it), on an emulated JVM given as a command
# (tools/aarch64.sh, tools/targets.sh). Child JVMs of the tests start behind
# CHILD_LAUNCHER (the system property vantrel.test.jvmLauncher); the test of the
# process's native-memory growth skips itself there, since the emulator's translated
# code grows the process too.
#
#   tools/emulated_java_tests.sh BUILD_DIR CHILD_LAUNCHER JAVA_COMMAND...
#
# JNIALTIVEC_EMULATED_JAVA_EXCLUDE, a regular expression of fully qualified class
# names, leaves those test classes out. The tests tagged beyond-the-caches (calls of
# 96 MiB, a minute or more each behind the emulator) always stay out: every target's
# stores past the caches are checked natively, and the calls themselves in the main
# build's Java runs.
#
# The output goes to BUILD_DIR/emulated-java-tests.log; on failure it is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1 launcher=$2
shift 2
log=$build/emulated-java-tests.log
ctest --test-dir "$build" --show-only=json-v1 -R '^java_checked_jni$' >"$log.json"
cmake -DJSON="$log.json" -DOUTPUT="$log.command" -P tools/ctest_command.cmake
mapfile -t command <"$log.command"
rm -f "$log.json" "$log.command"

# qemu-user may deadlock a child process it forks from the multithreaded JVM (seen
# once: a test's child JVM stopped on a futex before exec, the suite waiting on it).
# A run that outlasts its limit is killed and run once more; a failure is final.
exclude=(--exclude-tag=beyond-the-caches)
[[ -n ${JNIALTIVEC_EMULATED_JAVA_EXCLUDE:-} ]] && exclude+=("--exclude-classname=$JNIALTIVEC_EMULATED_JAVA_EXCLUDE")
limit=${JNIALTIVEC_EMULATED_JAVA_LIMIT:-1200}
for try in 1 2; do
  status=0
  timeout -k 30 "$limit" "$@" -Dvantrel.test.jvmLauncher="$launcher" "${command[@]:1}" "${exclude[@]}" >"$log" 2>&1 || status=$?
  [[ $status -eq 124 || $status -eq 137 ]] || break
  echo "Java tests: no end after ${limit} s on the emulator (try $try of 2)" >&2
done
if [[ $status -ne 0 ]] || grep -qE 'WARNING in native method|FATAL ERROR in native method|WARNING: JNI' "$log"; then
  cat "$log"
  echo "Java tests failed (status $status) on: $*" >&2
  exit 1
fi
grep -E 'tests (successful|aborted|failed)' "$log"
