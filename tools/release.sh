#!/usr/bin/env bash
# Builds the release into build/release/, for Maven coordinates vantrel:jnialtivec:
#
#   jnialtivec-<version>.jar          the library jar with the natives of linux-x86_64
#                                     (built here), linux-aarch64 (cross-built by
#                                     tools/aarch64.sh) and windows-x86_64 (cross-built
#                                     by tools/windows.sh); its manifest lists them
#   jnialtivec-<version>-sources.jar  the Java sources
#   jnialtivec-<version>-javadoc.jar  the API documentation
#   pom.xml                           the coordinates, for mvn install:install-file
#
# Then it checks the jar: every platform's libraries are there and built for their
# machines (the Windows DLL importing system DLLs only), and the jar passes the packaged-jar checks (java/test/packaged_jar.cmake)
# in fresh JVMs, on x86-64 and on the arm64 JVM under qemu-aarch64
# (JNIALTIVEC_RELEASE_EMULATED=0 leaves that out), and a Maven consumer uses it
# (tools/maven_consumer.sh).
#
# JNIALTIVEC_BUILD_DIR is the x86-64 build folder (default: build),
# JNIALTIVEC_AARCH64_DIR the aarch64 one (default: build-aarch64), JNIALTIVEC_WINDOWS_DIR
# the Windows one (default: build-windows), JNIALTIVEC_JOBS the build parallelism
# (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath -m "${JNIALTIVEC_BUILD_DIR:-build}")
aarch64=$(realpath -m "${JNIALTIVEC_AARCH64_DIR:-build-aarch64}")
windows=$(realpath -m "${JNIALTIVEC_WINDOWS_DIR:-build-windows}")
jobs=${JNIALTIVEC_JOBS:-$(nproc)}
tools/deps.sh

echo "== release: x86-64 build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs" --target jnialtivec_bundle jnialtivec_demo javadoc
JNIALTIVEC_AARCH64_DIR=$aarch64 tools/aarch64.sh build
JNIALTIVEC_WINDOWS_DIR=$windows tools/windows.sh build

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n $version ]] || { echo "no project version in $build/CMakeCache.txt" >&2; exit 1; }
out=$build/release
name=jnialtivec-$version
stage=$out/stage
rm -rf "$out"
mkdir -p "$stage"

# The library jar: the x86-64 jar (classes, manifest, its natives) with the natives
# folder of the aarch64 jar added. Both builds compile the same classes.
unzip -q "$aarch64/JNIAltivec.jar" 'vantrel/native/*' -d "$stage/aarch64"
cp "$build/JNIAltivec.jar" "$out/$name.jar"
jar --update --file "$out/$name.jar" -C "$stage/aarch64" vantrel/native/linux-aarch64
unzip -q "$windows/JNIAltivec.jar" 'vantrel/native/*' -d "$stage/windows"
jar --update --file "$out/$name.jar" -C "$stage/windows" vantrel/native/windows-x86_64
# The list of the platforms the jar carries (vantrel/native/platforms.txt), which the
# loader's errors name, and the manifest's JNIAltivec-Platforms line: made last, from
# the platform folders the jar holds.
mkdir -p "$stage/list/vantrel/native"
jar --list --file "$out/$name.jar" | sed -n 's#^vantrel/native/\([^/]*\)/libraries\.txt$#\1#p' | sort \
  >"$stage/list/vantrel/native/platforms.txt"
jar --update --file "$out/$name.jar" -C "$stage/list" vantrel/native/platforms.txt
printf 'JNIAltivec-Platforms: %s\n' "$(paste -sd' ' "$stage/list/vantrel/native/platforms.txt")" >"$stage/platforms.mf"
jar --update --file "$out/$name.jar" --manifest "$stage/platforms.mf"

# Sources: the Java files of the library and the generated classes (the version, and
# FloatMathNatives with the op codes of the list of operations).
sources=()
while IFS= read -r file; do sources+=(-C java/src "$file"); done < <(cd java/src && find vantrel -name '*.java' | sort)
mkdir -p "$stage/license/META-INF"
cp LICENSE "$stage/license/META-INF/LICENSE"
jar --create --file "$out/$name-sources.jar" "${sources[@]}" -C java/src module-info.java \
  -C "$build/generated-java" vantrel/BuildVersion.java -C "$build/generated-java" vantrel/FloatMathNatives.java \
  -C "$stage/license" META-INF/LICENSE
jar --create --file "$out/$name-javadoc.jar" -C "$build/javadoc" . -C "$stage/license" META-INF/LICENSE

cat >"$out/pom.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<project xmlns="http://maven.apache.org/POM/4.0.0"
         xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
         xsi:schemaLocation="http://maven.apache.org/POM/4.0.0 http://maven.apache.org/xsd/maven-4.0.0.xsd">
  <modelVersion>4.0.0</modelVersion>
  <groupId>vantrel</groupId>
  <artifactId>jnialtivec</artifactId>
  <version>$version</version>
  <packaging>jar</packaging>
  <name>JNIAltivec</name>
  <description>Native float-array arithmetic for Java through JNI: element-wise math,
    pseudo-Voigt line profiles and the texture angle transform. Carries its native
    library for $(paste -sd, "$stage/list/vantrel/native/platforms.txt" | sed 's/,/, /g').</description>
  <licenses>
    <license>
      <name>Apache License, Version 2.0</name>
      <url>https://www.apache.org/licenses/LICENSE-2.0.txt</url>
      <distribution>repo</distribution>
    </license>
  </licenses>
</project>
EOF
rm -rf "$stage"

# --- checks ------------------------------------------------------------------
passed=0 failed=0
check() {
  if "$@"; then echo "ok: $description"; passed=$((passed + 1))
  else echo "FAILED: $description"; failed=$((failed + 1)); fi
}

listing=$(jar --list --file "$out/$name.jar")
natives_of() {  # platform, readelf machine (or objdump's file format of a DLL)
  local platform=$1 machine=$2 lib scratch
  scratch=$(mktemp -d)
  grep -qx "vantrel/native/$platform/libraries.txt" <<<"$listing" || { rm -rf "$scratch"; return 1; }
  (cd "$scratch" && unzip -q "$out/$name.jar" "vantrel/native/$platform/*")
  while read -r lib; do
    [[ -f $scratch/vantrel/native/$platform/$lib ]] && {
      if [[ $lib == *.dll ]]; then
        x86_64-w64-mingw32-objdump -f "$scratch/vantrel/native/$platform/$lib" | grep -q "file format $machine" &&
          cmake -DLIBRARY="$scratch/vantrel/native/$platform/$lib" -DOBJDUMP=x86_64-w64-mingw32-objdump \
            -P native/JNIAltivec/testing/check_imports.cmake >/dev/null
      else
        readelf -h "$scratch/vantrel/native/$platform/$lib" | grep -q "Machine: *$machine"
      fi
    } ||
      { echo "  $platform/$lib: missing or not built for $machine" >&2; rm -rf "$scratch"; return 1; }
  done <"$scratch/vantrel/native/$platform/libraries.txt"
  rm -rf "$scratch"
}
description="the jar carries linux-x86_64's libraries, built for x86-64"
check natives_of linux-x86_64 'Advanced Micro Devices X86-64'
description="the jar carries linux-aarch64's libraries, built for AArch64"
check natives_of linux-aarch64 AArch64
description="the jar carries windows-x86_64's JNIAltivec.dll, built for x86-64, importing system DLLs only"
check natives_of windows-x86_64 pei-x86-64
description="platforms.txt and the manifest list the three platforms, and the jar carries no other"
check bash -c "[[ \$(unzip -p '$out/$name.jar' vantrel/native/platforms.txt | tr '\n' ' ') == 'linux-aarch64 linux-x86_64 windows-x86_64 ' ]] &&
  unzip -p '$out/$name.jar' META-INF/MANIFEST.MF | tr -d '\r' |
    grep -qx 'JNIAltivec-Platforms: linux-aarch64 linux-x86_64 windows-x86_64' &&
  [[ \$(jar --list --file '$out/$name.jar' | sed -n 's|^vantrel/native/\\([^/]*\\)/libraries.txt$|\\1|p' | sort | tr '\n' ' ') == 'linux-aarch64 linux-x86_64 windows-x86_64 ' ]]"
description="sources and javadoc jars, and pom.xml with vantrel:jnialtivec:$version"
check bash -c "jar --list --file '$out/$name-sources.jar' | grep -qx vantrel/JNIAltivec.java &&
  jar --list --file '$out/$name-javadoc.jar' | grep -qx vantrel.jnialtivec/vantrel/JNIAltivec.html &&
  grep -q '<version>$version</version>' '$out/pom.xml'"
description="the license: META-INF/LICENSE in each jar, <licenses> in pom.xml, no build properties"
check bash -c "for j in '$out/$name.jar' '$out/$name-sources.jar' '$out/$name-javadoc.jar'; do
    unzip -p \"\$j\" META-INF/LICENSE | cmp -s - LICENSE || { echo \"  \$j: no META-INF/LICENSE\" >&2; exit 1; }
  done
  grep -q '<name>Apache License, Version 2.0</name>' '$out/pom.xml' && ! grep -q '<properties>' '$out/pom.xml'"

# The checks of the library's jar as a user receives it, with the demonstration's jar
# beside it (it finds the library's jar by its manifest's Class-Path).
# The build compiled the JDK 22 classes (java/java.cmake) where it found a JDK 22 or
# later: the jar must then be a multi-release jar, and else must not be one.
multi_release=OFF
[[ -e $build/classes-22.stamp ]] && multi_release=ON
loads() {  # java command
  cmake -DJAR="$out/$name.jar" -DDEMO_JAR="$build/JNIAltivec-demo.jar" -DJAVA="$1" \
    -DJAR_TOOL="$(command -v jar)" -DMULTI_RELEASE=$multi_release \
    -P java/test/packaged_jar.cmake >"$out/check.log" 2>&1 || { cat "$out/check.log"; return 1; }
}
description="the jar loads itself in fresh JVMs on x86-64"
check loads "$(command -v java)"
if [[ ${JNIALTIVEC_RELEASE_EMULATED:-1} == 1 ]]; then
  description="the jar loads itself in fresh arm64 JVMs under qemu-aarch64"
  check loads "$aarch64/java"
fi
rm -f "$out/check.log"

# The release as a Maven user receives it (README's install command, a consumer
# project under Surefire, exec:java, a shaded jar).
description="a Maven consumer: installed as the README says, tested under Surefire, run shaded"
check bash -c "tools/maven_consumer.sh '$out' >'$out/maven.log' 2>&1 || { cat '$out/maven.log'; exit 1; }; grep -E '^(ok|FAILED):' '$out/maven.log'"
rm -f "$out/maven.log"

ls -l "$out"
echo "release: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
