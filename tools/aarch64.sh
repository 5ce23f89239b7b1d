#!/usr/bin/env bash
# linux-aarch64 on an x86-64 Debian 12 machine: the library cross-compiled with
# Debian's g++-aarch64-linux-gnu, its tests run under qemu-aarch64 (Debian's
# qemu-user), the Java tests on Debian's arm64 OpenJDK 17.
#
#   tools/aarch64.sh build        the sysroot, the arm64 JVM and the cross build
#   tools/aarch64.sh test         build, then the native tests and the Java tests
#   tools/aarch64.sh test-native  build, then the native tests only
#   tools/aarch64.sh test-java    the Java tests only, on a build made before
#   tools/aarch64.sh java ARGS    runs the arm64 JVM (emulated) with ARGS
#
# JNIALTIVEC_AARCH64_DIR is the build folder (default: build-aarch64), and
# JNIALTIVEC_JOBS the build and test parallelism (default: all cores).
#
# The emulated programs find their libraries in a sysroot, given to qemu-aarch64 as
# its library prefix (QEMU_LD_PREFIX): the cross C library of libc6-arm64-cross with
# libstdc++ and libgcc of the cross compiler, zlib and the JDK, both unpacked from
# Debian's arm64 packages (apt-get download, dpkg -x). Libraries missing there (the
# test framework's) are found in the system's arm64 folder. There is no binfmt
# registration here: whatever starts an arm64 program puts qemu-aarch64 in front of it.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${JNIALTIVEC_AARCH64_DIR:-build-aarch64}
jobs=${JNIALTIVEC_JOBS:-$(nproc)}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
root=$dir/sysroot
jdk=/usr/lib/jvm/java-17-openjdk-arm64

# Debian's arm64 packages unpacked into the sysroot: the candidate versions, fetched
# once into $dir/debs and unpacked again when one of them changes.
sysroot() {
  local packages=(openjdk-17-jre-headless:arm64 zlib1g:arm64) files=() uri file
  mkdir -p "$dir/debs"
  while read -r uri file _; do
    file=$dir/debs/$file
    files+=("$file")
    [[ -s $file ]] || (cd "$dir/debs" && apt-get download -q=2 "${packages[@]}" 2>/dev/null)
  done < <(apt-get download --print-uris "${packages[@]}" 2>/dev/null | tr -d "'")
  [[ ${#files[@]} -eq ${#packages[@]} ]] || { echo "apt-get cannot download ${packages[*]}" >&2; exit 1; }
  if [[ -f $root/.debs && "$(cat "$root/.debs")" == "${files[*]}" ]]; then return; fi

  rm -rf "$root"
  mkdir -p "$root/lib/aarch64-linux-gnu"
  for file in "${files[@]}"; do dpkg -x "$file" "$root"; done
  # The packages' absolute links (the JDK's configuration in /etc) point into the sysroot.
  local link target
  while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$root$target" "$link"
  done < <(find "$root" -type l -lname '/*' -print0)
  # The cross C library and the compiler's runtime in the places of the system's, so
  # that the arm64 C library of the system (libc6:arm64, pulled in by the arm64 -dev
  # packages) never meets the cross dynamic linker.
  ln -sfn /usr/aarch64-linux-gnu/lib/ld-linux-aarch64.so.1 "$root/lib/ld-linux-aarch64.so.1"
  for file in /usr/aarch64-linux-gnu/lib/*.so*; do
    ln -sfn "$file" "$root/lib/aarch64-linux-gnu/${file##*/}"
  done
  # The JVM as one command, for CMake and for the tests.
  cat >"$dir/java" <<EOF
#!/bin/sh
# Debian's arm64 OpenJDK 17 under qemu-aarch64 (made by tools/aarch64.sh). The
# launcher must not see LD_LIBRARY_PATH: it would re-execute itself, natively. The JVM
# starts its child processes by fork and exec, not through its helper program
# jspawnhelper, an arm64 program that the kernel cannot start here.
unset LD_LIBRARY_PATH
QEMU_LD_PREFIX='$root' exec qemu-aarch64 '$root$jdk/bin/java' -Djdk.lang.Process.launchMechanism=FORK "\$@"
EOF
  chmod +x "$dir/java"
  printf '%s' "${files[*]}" >"$root/.debs"
}

build() {
  JNIALTIVEC_AARCH64=1 tools/deps.sh
  sysroot
  echo "== aarch64: cross build ($("$dir/java" -version 2>&1 | head -n 1))"
  cmake -S . -B "$dir" --toolchain "$PWD/tools/aarch64-linux-gnu.cmake" \
    -DJNIALTIVEC_AARCH64_SYSROOT="$root" -DJava_JAVA_EXECUTABLE="$dir/java" \
    -DCMAKE_BUILD_TYPE=Release -DJNIALTIVEC_TESTS=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# Native tests left out under emulation, beyond the heavy sweeps (label heavy, not
# native): the long-call sweep of every method (a minute of emulated time; the frame's
# slicing is the same code on every target, and the kernel hashes compare aarch64's
# bits with x86-64's), the check of the heavy-test list (it runs the test program
# itself, not through the emulator; the list is the same on every target), and the
# calls larger than the last-level cache (over a minute emulated; aarch64 stores
# plainly at every size, so they run the same loop as the small calls there).
left_out='^LongCalls\.EqualSingleSliceCallsBitForBitAndHoldAtMostOneSlice$|^heavy_test_list$|^LargeCalls\.'

native_tests() {
  echo "== aarch64: native tests under qemu-aarch64 (without the heavy sweeps, run on x86-64)"
  JNIALTIVEC_EXPECT_LANES=4 ctest --test-dir "$dir" -L native -E "$left_out" --output-on-failure -j "$jobs"
  ctest --test-dir "$dir" -R '^exported_symbols$' --output-on-failure
}

java_tests() {
  echo "== aarch64: Java tests on the arm64 JVM under -Xcheck:jni"
  # Left out: the engine choice's child JVMs (each a JVM behind the emulator; run
  # natively) and the downcall routes (JDK 22 and later only). Four lanes: aarch64's
  # vector unit.
  JNIALTIVEC_EXPECT_LANES=4 JNIALTIVEC_EMULATED_JAVA_EXCLUDE='.*\.(EngineChoiceTest|RoutesTest)$' \
    tools/emulated_java_tests.sh "$dir" qemu-aarch64 "$dir/java"
}

case "${1:-}" in
  build) build ;;
  test) build; native_tests; java_tests ;;
  test-native) build; native_tests ;;
  test-java) java_tests ;;
  java) shift; sysroot; exec "$dir/java" "$@" ;;
  *) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
