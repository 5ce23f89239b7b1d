#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are installed:
# installs the missing ones when run as root, otherwise names them and fails.
set -euo pipefail

packages=(cmake g++ make pkg-config binutils openjdk-17-jdk-headless
          libgtest-dev googletest libbenchmark-dev junit5)
if [[ "${JNIALTIVEC_FUZZ:-0}" == 1 ]]; then packages+=(clang libclang-rt-14-dev); fi
if [[ "${JNIALTIVEC_MEMCHECK:-0}" == 1 ]]; then packages+=(valgrind); fi
# SIMDe: the avx512 target's test build, which runs on any x86-64 CPU with AVX2.
if [[ "${JNIALTIVEC_SIMDE:-0}" == 1 ]]; then packages+=(libsimde-dev); fi
# qemu-user runs the x86-64 baseline (qemu-x86_64 -cpu Nehalem) and aarch64 programs.
if [[ "${JNIALTIVEC_BASELINE:-0}" == 1 ]]; then packages+=(qemu-user); fi
# The aarch64 cross build (tools/aarch64.sh): the cross compiler and C library, and
# the arm64 package of the test framework.
arm64=0
if [[ "${JNIALTIVEC_AARCH64:-0}" == 1 ]]; then
  arm64=1
  packages+=(qemu-user g++-aarch64-linux-gnu libc6-arm64-cross libgtest-dev:arm64)
fi

# The Maven consumer test of the release (tools/maven_consumer.sh): Debian's Maven and
# the plugins it runs offline from /usr/share/maven-repo.
if [[ "${JNIALTIVEC_MAVEN:-0}" == 1 ]]; then
  packages+=(maven libmaven-resources-plugin-java libmaven-compiler-plugin-java libsurefire-java
             libmaven-jar-plugin-java libmaven-install-plugin-java libmaven-shade-plugin-java
             libexec-maven-plugin-java)
fi
# The windows-x86_64 cross build (tools/windows.sh): MinGW-w64 and Wine (64-bit alone).
if [[ "${JNIALTIVEC_WINDOWS:-0}" == 1 ]]; then packages+=(g++-mingw-w64-x86-64-posix wine64); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  echo "installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  if [[ $arm64 == 1 ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
    dpkg --add-architecture arm64
  fi
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "missing Debian packages: ${missing[*]}" >&2
  [[ $arm64 == 1 ]] && echo "(the :arm64 ones after: sudo dpkg --add-architecture arm64 && sudo apt-get update)" >&2
  echo "install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
