#!/usr/bin/env bash
# The library's jar as a module of a jlink image: a small application module
# (java/test/consumers/jlink/example.consumer) that requires vantrel.jnialtivec is compiled
# against the jar, linked with it into a runtime image by the JDK's jlink, and run
# through the image's own launcher in a fresh folder, with an empty library path. The
# image finds the native library where the module path does: among the module's
# resources, extracted on first use. Also checks the module's descriptor: it exports
# the package vantrel and nothing else.
#
# Where JDK 24 or later is installed (JNIALTIVEC_JDK_NEW, default
# /usr/lib/jvm/temurin-25-jdk-amd64), a second image is linked by its jlink with the
# README's option for native access, and must run without a warning about it.
#
# Usage: jlink.sh JDK_BIN_DIR JNIAltivec.jar
set -euo pipefail
bin=$1 jar=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/jnialtivec-jlink-test-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The descriptor: the module, its one exported package, the self-check as main class.
described=$("$bin/jar" --describe-module --file "$jar")
echo "$described"
grep -q '^vantrel.jnialtivec jar:' <<<"$described" || fail "the jar is not the module vantrel.jnialtivec"
exports=$(grep '^exports ' <<<"$described" || true)
[[ $exports == "exports vantrel" ]] || fail "the module exports '${exports//$'\n'/, }', not vantrel alone"
grep -q '^main-class vantrel.NativeLoader$' <<<"$described" || fail "the module's main class is not vantrel.NativeLoader"
if grep -E '^(opens|requires) ' <<<"$described" | grep -vq '^requires java.base mandated$'; then
  fail "the module requires or opens more than java.base"
fi

# The application module, compiled against the library's module and linked with it
# by the jlink of JDK_BIN_DIR (with jlink's further options), then run through the
# image's launcher; no warning about the library's native access may show.
link_and_run() {  # jdk bin folder, name of the image, jlink options...
  local jdk=$1 name=$2 image=$work/$2
  shift 2
  rm -rf "$work/classes"
  mkdir -p "$work/classes"
  "$jdk/javac" --release 17 -Xlint:all -Werror -p "$jar" -d "$work/classes" \
    $(find "$here/consumers/jlink/example.consumer" -name '*.java')
  "$jdk/jar" --create --file "$work/example.consumer.jar" --main-class example.consumer.Main -C "$work/classes" .
  "$jdk/jlink" -p "$jar:$work/example.consumer.jar" --add-modules example.consumer \
    --launcher consumer=example.consumer --strip-debug --no-header-files --no-man-pages "$@" --output "$image"

  local modules out
  modules=$("$image/bin/java" --list-modules | sed 's/@.*//' | sort | tr '\n' ' ')
  [[ $modules == "example.consumer java.base vantrel.jnialtivec " ]] || fail "$name holds the modules $modules"
  # (The launcher sets its own JLINK_VM_OPTIONS; the java launcher reads JDK_JAVA_OPTIONS.)
  if out=$(cd "$work/empty" && env -u LD_LIBRARY_PATH \
      JDK_JAVA_OPTIONS="-Djava.library.path=$work/empty -Djava.io.tmpdir=$work" "$image/bin/consumer" 2>&1); then :
  else fail "$name: the launcher failed ($?)"; fi
  echo "$out"
  grep -q "^loaded: JAR $work/vantrel-jnialtivec-[^/]*/libJNIAltivec-[0-9.]*\.so$" <<<"$out" ||
    fail "$name did not load the library from the module's resources"
  grep -q 'quotients: 0.25 0.375 -3.5' <<<"$out" || fail "$name: the division is wrong"
  if grep -q 'has been called by vantrel\.' <<<"$out"; then fail "$name: native access is not enabled for the library"; fi
  [[ -z $(find "$work" -maxdepth 1 -name 'vantrel-jnialtivec-*') ]] || fail "$name: the JVM left its extraction folder behind"
}
mkdir -p "$work/empty"
link_and_run "$bin" image
# Where JDK 24 or later is installed, an image of it too, with the jlink option the
# README gives for native access.
new_jdk=${JNIALTIVEC_JDK_NEW:-/usr/lib/jvm/temurin-25-jdk-amd64}
if [[ -x $new_jdk/bin/jlink ]]; then
  link_and_run "$new_jdk/bin" image-new-jdk --add-options=--enable-native-access=vantrel.jnialtivec
fi

echo "jlink: $((failures == 0 ? 1 : 0)) passed, $failures failed"
[[ $failures -eq 0 ]]
