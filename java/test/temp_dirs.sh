#!/usr/bin/env bash
# The library's jar with a temporary directory it cannot use: a read-only file system
# and one mounted noexec, each a tmpfs of a private mount namespace. The error's
# headline must name the folder and the cause and give the folder property.
# Usage: temp_dirs.sh JAVA JAR PLATFORM. Exit status 77 (skipped) where no mount namespace can
# be made.
set -euo pipefail
java=$1
jar=$2
platform=$3

if [[ $(id -u) == 0 ]]; then ns=(unshare --mount); else ns=(unshare --mount --map-root-user); fi
if ! "${ns[@]}" mount -t tmpfs -o size=1m tmpfs /mnt 2>/dev/null; then
  echo "skipped: this machine lets no process make a private mount namespace with a tmpfs"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$jar" "$work/JNIAltivec.jar"
mkdir "$work/read-only" "$work/noexec" "$work/empty"

"${ns[@]}" bash -c '
  set -e
  work=$1 java=$2
  mount -t tmpfs -o ro,size=1m tmpfs "$work/read-only"
  mount -t tmpfs -o noexec,size=64m tmpfs "$work/noexec"
  cd "$work"
  for dir in read-only noexec; do
    status=0
    env -u LD_LIBRARY_PATH "$java" -Djava.library.path="$work/empty" \
      -Dvantrel.jnialtivec.tmpdir="$work/$dir" -jar JNIAltivec.jar >"$work/$dir.out" 2>&1 || status=$?
    echo "exit status $status" >>"$work/$dir.out"
    echo "left behind: $(ls -A "$work/$dir" | tr "\n" " ")" >>"$work/$dir.out"
  done
' _ "$work" "$java"

failures=0
expect() { # file, fixed text
  if ! grep -qF -- "$2" "$work/$1.out"; then
    echo "FAILED: $1: expected \"$2\" in:"
    cat "$work/$1.out"
    failures=$((failures + 1))
  fi
}
expect read-only "the library for the platform $platform cannot be extracted: the temporary directory $work/read-only is not writable ("
expect read-only "Read-only file system"
expect read-only "set -Dvantrel.jnialtivec.tmpdir=<a folder you can write to and execute files from>"
expect read-only "exit status 1"
expect noexec "the temporary directory $work/noexec forbids executing files (mounted noexec?): set -Dvantrel.jnialtivec.tmpdir=<a folder that allows it>"
expect noexec "exit status 1"
if grep -q 'left behind: .' "$work/noexec.out"; then
  echo "FAILED: the useless folder stays in the noexec directory:"; cat "$work/noexec.out"
  failures=$((failures + 1))
fi
for dir in read-only noexec; do sed -n 3p "$work/$dir.out"; done
echo "temporary directories: $failures failed"
[[ $failures == 0 ]]
