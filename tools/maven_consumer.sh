#!/usr/bin/env bash
# The release as a Maven user receives it, with Debian's Maven run offline against the
# Maven repository Debian's Java packages install (/usr/share/maven-repo, the plugins
# from tools/deps.sh with JNIALTIVEC_MAVEN=1):
#   1. the README's `mvn install:install-file` command, word for word, into a
#      temporary local repository;
#   2. a small consumer project (java/test/consumers/maven) with the README's
#      dependency and the README's Surefire argLine: compiled, its JUnit 5 test run
#      under Surefire on the JDK at hand, packaged, and shaded into a fat jar whose
#      manifest carries the README's Enable-Native-Access line;
#   3. the fat jar run with `java -jar`, and the main class with the README's
#      `MAVEN_OPTS=... mvn exec:java` line; where JDK 24 or later is installed
#      (JNIALTIVEC_JDK_NEW, default /usr/lib/jvm/temurin-25-jdk-amd64), the test
#      under Surefire, the fat jar and exec:java once more on it, each of which must
#      print no warning about the library's native access.
# Gradle is not tested: Debian 12's Gradle (4.4) does not run on JDK 17.
#
# Usage: tools/maven_consumer.sh RELEASE_DIR (the folder tools/release.sh fills)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
release=$(realpath "$1")
JNIALTIVEC_MAVEN=1 tools/deps.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/jnialtivec-maven-test-XXXXXX")
trap "${JNIALTIVEC_KEEP_WORK:+:} rm -rf \"$work\"" EXIT
failures=0 passed=0
check() {  # description, then a command
  local description=$1; shift
  if "$@" >"$work/step.log" 2>&1; then echo "ok: $description"; passed=$((passed + 1))
  else echo "FAILED: $description"; tail -n 40 "$work/step.log"; failures=$((failures + 1)); fi
}

cat >"$work/settings.xml" <<XML
<settings>
  <offline>true</offline>
  <mirrors>
    <mirror>
      <id>debian</id>
      <mirrorOf>central</mirrorOf>
      <url>file:///usr/share/maven-repo</url>
    </mirror>
  </mirrors>
</settings>
XML
repo=$work/repository
# Offline: no network; the file: repository stays allowed.
mvn() { command mvn -B -Dstyle.color=never -o -Daether.offline.protocols=file -s "$work/settings.xml" -Dmaven.repo.local="$repo" "$@"; }

# What the README tells a user; each of these must be found there.
readme() { sed -n "$1" README.md; }
install_command=$(readme '/^mvn install:install-file/,/[^\\]$/p')
dependency=$(readme '/^<dependency>$/,/^<\/dependency>$/p' | head -n 5)
argline=$(grep -m1 -o '<argLine>[^<]*</argLine>' README.md || true)
manifest_entry=$(grep -m1 -o '<Enable-Native-Access>[^<]*</Enable-Native-Access>' README.md || true)
exec_line=$(grep -m1 '^MAVEN_OPTS=.* mvn exec:java ' README.md || true)
for what in install_command dependency argline manifest_entry exec_line; do
  [[ -n ${!what} ]] || { echo "FAILED: the README has no $what for Maven users"; exit 1; }
done
grep -q '<artifactId>jnialtivec</artifactId>' <<<"$dependency" ||
  { echo "FAILED: the README's first dependency is not vantrel:jnialtivec: $dependency"; exit 1; }

# 1. The README's command, in the repository's folder, with the release where the
#    README says it is (build/release/).
install() {
  local command=$install_command
  [[ $release == "$root/build/release" ]] || command=${command//build\/release\//$release\/}
  eval "$command"
  local installed=$repo/vantrel/jnialtivec
  ls "$installed"/*/
  for f in jnialtivec-\*.jar jnialtivec-\*-sources.jar jnialtivec-\*-javadoc.jar jnialtivec-\*.pom; do
    compgen -G "$installed/*/$f" >/dev/null || { echo "not installed: $f"; return 1; }
  done
}
check "the README's mvn install:install-file installs the release (jar, sources, javadoc, pom)" install

# 2. The consumer project: test under Surefire, package, shade.
cp -r java/test/consumers/maven "$work/consumer"
cd "$work/consumer"
python3 - "$dependency" "$argline" "$manifest_entry" <<'PY'
import sys
dependency, argline, entry = sys.argv[1:]
text = open("pom.xml.in").read()
text = text.replace("@DEPENDENCY@", "\n".join("    " + l for l in dependency.splitlines()))
text = text.replace("@ARGLINE@", "          " + argline).replace("@MANIFEST_ENTRY@", "                    " + entry)
open("pom.xml", "w").write(text)
PY
package() {
  mvn package
  grep -q 'Tests run: 1, Failures: 0, Errors: 0, Skipped: 0' "$work/step.log" || { echo "the test did not run"; return 1; }
  ! grep -q 'WARNING: A restricted method' "$work/step.log" || { echo "native access was not enabled"; return 1; }
  [[ -f target/consumer-1.0-shaded.jar ]]
}
check "the consumer's test passes under Surefire with the README's argLine ($(java -version 2>&1 | head -n1)), and it packages and shades" package

runs() {  # the output must show the library from the jar and the right quotients
  "$@"
  # (Maven may put colour codes before a line of the program's output.)
  grep -q 'loaded: JAR .*/libJNIAltivec-[0-9.]*\.so$' "$work/step.log" &&
    grep -q 'quotients: 0.25 0.375 -3.5$' "$work/step.log" &&
    ! grep -q 'has been called by vantrel\.' "$work/step.log"
}
check "the shaded jar runs with java -jar" runs java -Djava.library.path="$work" -jar target/consumer-1.0-shaded.jar
check "the fat jar's manifest carries $manifest_entry" \
  bash -c "unzip -p target/consumer-1.0-shaded.jar META-INF/MANIFEST.MF | tr -d '\r' | grep -qx 'Enable-Native-Access: ALL-UNNAMED'"
exec_java() { eval "${exec_line//com.example.Main/example.consumer.Main} -q"; }
check "mvn exec:java runs the consumer with the README's MAVEN_OPTS" runs exec_java
new_jdk=${JNIALTIVEC_JDK_NEW:-/usr/lib/jvm/temurin-25-jdk-amd64}
if [[ -x $new_jdk/bin/java ]]; then
  new_name=$("$new_jdk/bin/java" -version 2>&1 | head -n1)
  # Surefire forks the test's JVM from the newer JDK (Maven itself stays on this one).
  surefire_new() {
    mvn surefire:test -Djvm="$new_jdk/bin/java"
    grep -q 'Tests run: 1, Failures: 0, Errors: 0, Skipped: 0' "$work/step.log" || { echo "the test did not run"; return 1; }
    ! grep -rq 'WARNING: A restricted method' "$work/step.log" target/surefire-reports ||
      { echo "native access was not enabled"; return 1; }
  }
  check "the consumer's test passes under Surefire on $new_name without a native-access warning" surefire_new
  check "the shaded jar runs on $new_name without a native-access warning" \
    runs "$new_jdk/bin/java" -jar target/consumer-1.0-shaded.jar
  exec_java_new() { JAVA_HOME=$new_jdk exec_java; }
  check "mvn exec:java with the README's MAVEN_OPTS, Maven on $new_name, without a native-access warning" \
    runs exec_java_new
fi

echo "maven consumer: $passed passed, $failures failed"
[[ $failures -eq 0 ]]
