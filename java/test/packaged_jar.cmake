# The library's jar on its own (cmake -P): copied into a fresh folder outside the
# build tree and run in fresh JVMs with an empty library path, it loads the native
# library it carries; the demonstration's jar beside it finds it. Inputs: JAR,
# DEMO_JAR, JAVA, JAR_TOOL.

# A fresh folder of a unique name under the system's temporary directory.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(tmp "$ENV{TMPDIR}")
else()
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 12 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 suffix)
set(work "${tmp}/jnialtivec-jar-test-${suffix}")
file(MAKE_DIRECTORY "${work}/empty-library-path" "${work}/extract")
file(COPY_FILE "${JAR}" "${work}/JNIAltivec.jar")
file(COPY_FILE "${DEMO_JAR}" "${work}/JNIAltivec-demo.jar")

set(failures "")
macro(fail what)
  string(APPEND failures "\n  ${what}")
endmacro()

# A JVM that sees only the jar: no LD_LIBRARY_PATH, an empty java.library.path.
set(jvm ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH
  ${JAVA} -Djava.library.path=${work}/empty-library-path)

# 1. `java -jar` runs the self-check: it loads from the jar, the versions agree, both
#    paths divide correctly.
execute_process(COMMAND ${jvm} -jar JNIAltivec.jar
  WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "self-check:\n${out}${err}")
if(NOT rc EQUAL 0)
  fail("the self-check failed (${rc})")
endif()
if(NOT out MATCHES "extracted from the jar")
  fail("the library did not come from the jar")
endif()
if(NOT out MATCHES "libJNIAltivec-[0-9]+\\.[0-9]+\\.[0-9]+\\.so")
  fail("the extracted name lacks the version")
endif()
# Every library the jar carries beside a JNI library (libJNIAltivec.so, Windows'
# JNIAltivec.dll) is the one mapped, from the extraction folder.
execute_process(COMMAND ${JAR_TOOL} --extract --file JNIAltivec.jar
  WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc)
file(GLOB_RECURSE indexes "${work}/vantrel/native/*/libraries.txt")
foreach(index IN LISTS indexes)
  file(STRINGS "${index}" carried)
  foreach(name IN LISTS carried)
    if(NOT name MATCHES "^(libJNIAltivec|JNIAltivec\\.dll$)" AND NOT out MATCHES "mapped beside it:[^\n]* ${name}")
      fail("${name}, carried by the jar, is not the copy in use")
    endif()
  endforeach()
endforeach()
if(NOT indexes)
  fail("the jar carries no libraries.txt")
endif()

# 2. Four JVMs at once, extracting into one chosen folder: all load, and nothing is
#    left in the folder once they have exited. (The commands of one execute_process
#    run at the same time, as a pipeline.)
set(check -Dvantrel.jnialtivec.tmpdir=${work}/extract -jar JNIAltivec.jar --self-check)
execute_process(
  COMMAND ${jvm} ${check} COMMAND ${jvm} ${check} COMMAND ${jvm} ${check} COMMAND ${jvm} ${check}
  WORKING_DIRECTORY "${work}" RESULTS_VARIABLE codes OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE ";" "," codes "${codes}")
if(NOT codes STREQUAL "0,0,0,0")
  fail("concurrent JVMs failed: ${codes}\n${out}${err}")
endif()
if(NOT out MATCHES "${work}/extract/vantrel-jnialtivec-")
  fail("the extraction folder property was ignored: ${out}")
endif()
file(GLOB left "${work}/extract/*")
list(LENGTH left n_left)
if(NOT n_left EQUAL 0)
  fail("left behind after exit: ${left}")
endif()

# 3. When nothing fits, the error names the platform and the properties to set.
file(WRITE "${work}/not-a-folder" "")
execute_process(COMMAND ${jvm} -Dvantrel.jnialtivec.tmpdir=${work}/not-a-folder
    -jar JNIAltivec.jar --self-check
  WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  fail("loading succeeded without a usable extraction folder")
endif()
if(NOT out MATCHES "the library for the platform [a-z0-9_-]+ cannot be extracted: the temporary directory [^\n]*/not-a-folder does not exist or is not a folder")
  fail("the headline does not name the platform and the unusable folder: ${out}")
endif()
if(NOT out MATCHES "-Dvantrel.jnialtivec.library=")
  fail("the error does not name the library property")
endif()
if(NOT out MATCHES "-Dvantrel.jnialtivec.tmpdir=")
  fail("the error does not name the folder property")
endif()
if(NOT out MATCHES "attempt 1: .*attempt 2: ")
  fail("the error does not keep both attempts: ${out}")
endif()

# 4. The manifests: the library's lets newer JDKs load the library without a warning
#    and runs the self-check; the demonstration's finds the library's jar beside it.
#    Both jars carry the license.
file(READ "${work}/META-INF/MANIFEST.MF" manifest)
foreach(line "Main-Class: vantrel.NativeLoader"
    "Enable-Native-Access: ALL-UNNAMED" "Implementation-Version: [0-9]+\\.[0-9]+\\.[0-9]+")
  if(NOT manifest MATCHES "${line}")
    fail("the library's manifest lacks ${line}")
  endif()
endforeach()
file(MAKE_DIRECTORY "${work}/demo-jar")
execute_process(COMMAND ${JAR_TOOL} --extract --file ../JNIAltivec-demo.jar META-INF/MANIFEST.MF META-INF/LICENSE
  WORKING_DIRECTORY "${work}/demo-jar" RESULT_VARIABLE rc)
foreach(license "${work}/META-INF/LICENSE" "${work}/demo-jar/META-INF/LICENSE")
  if(NOT EXISTS "${license}")
    fail("no META-INF/LICENSE: ${license}")
  else()
    file(STRINGS "${license}" title LIMIT_COUNT 3 REGEX "Apache License")
    if(NOT title)
      fail("${license} is not the Apache License")
    endif()
  endif()
endforeach()
file(READ "${work}/demo-jar/META-INF/MANIFEST.MF" manifest)
foreach(line "Main-Class: vantrel.demo.Demo" "Class-Path: JNIAltivec.jar" "Enable-Native-Access: ALL-UNNAMED")
  if(NOT manifest MATCHES "${line}")
    fail("the demonstration's manifest lacks ${line}")
  endif()
endforeach()

# The module works: on the module path the library loads from its jar too.
execute_process(COMMAND ${jvm} -p JNIAltivec.jar -m vantrel.jnialtivec/vantrel.NativeLoader --self-check
  WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "extracted from the jar")
  fail("the module vantrel.jnialtivec does not load its library (${rc}):\n${out}${err}")
endif()

# 5. The library's jar holds the library only: its classes, the natives and the
#    manifest (the Java engine's classes in vantrel/engine/, not exported); the
#    demonstration's jar holds no class of the library.
execute_process(COMMAND ${JAR_TOOL} --list --file JNIAltivec.jar
  WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE listed RESULT_VARIABLE rc)
string(REGEX REPLACE "\n$" "" listed "${listed}")
string(REPLACE "\n" ";" listed "${listed}")
foreach(entry IN LISTS listed)
  if(NOT entry MATCHES "^(META-INF/|META-INF/MANIFEST\\.MF|META-INF/LICENSE|module-info\\.class|vantrel/|vantrel/[A-Za-z]+(\\$[A-Za-z0-9]+)?\\.class|vantrel/engine/|vantrel/engine/[A-Za-z0-9]+(\\$[A-Za-z0-9]+)?\\.class|vantrel/native/.*|META-INF/versions/22/(vantrel/([A-Za-z]+(\\$[A-Za-z0-9]+)?\\.class)?)?)$")
    fail("the library's jar holds ${entry}")
  endif()
endforeach()
# Built with a JDK 22 or later (MULTI_RELEASE): a multi-release jar whose JDK 22 classes
# take over NativeKernels; else none of that.
file(READ "${work}/META-INF/MANIFEST.MF" manifest)
if(MULTI_RELEASE)
  if(NOT listed MATCHES "META-INF/versions/22/vantrel/NativeKernels\\.class" OR NOT manifest MATCHES "Multi-Release: true")
    fail("the library's jar is no multi-release jar with META-INF/versions/22/vantrel/NativeKernels.class")
  endif()
elseif(listed MATCHES "META-INF/versions/")
  fail("the library's jar holds classes of JDK 22 though the build had no JDK 22 or later")
endif()
if(NOT listed MATCHES "vantrel/JNIAltivec\\.class")
  fail("the library's jar lacks vantrel/JNIAltivec.class")
endif()
execute_process(COMMAND ${JAR_TOOL} --list --file JNIAltivec-demo.jar
  WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE listed RESULT_VARIABLE rc)
if(listed MATCHES "(^|\n)vantrel/[A-Za-z]+\\.class" OR listed MATCHES "native/")
  fail("the demonstration's jar carries the library: ${listed}")
endif()

# 6. The demonstration runs with `java -jar` beside the library's jar.
execute_process(COMMAND ${jvm} -jar JNIAltivec-demo.jar --out pictures --points 2000 --peaks 40
    --pole-step 6 --width 600 --height 400 --pole-size 300 --bench-n 4096
  WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("the demonstration failed (${rc}):\n${out}${err}")
endif()
if(NOT out MATCHES "extracted from the jar" OR NOT out MATCHES "\\[3\\] Speed")
  fail("the demonstration did not load the library from JNIAltivec.jar and run every part:\n${out}")
endif()
# Alone, it says where the library's jar belongs.
file(MAKE_DIRECTORY "${work}/alone")
file(COPY_FILE "${work}/JNIAltivec-demo.jar" "${work}/alone/JNIAltivec-demo.jar")
execute_process(COMMAND ${jvm} -jar JNIAltivec-demo.jar --self-check
  WORKING_DIRECTORY "${work}/alone" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "put JNIAltivec.jar beside JNIAltivec-demo.jar")
  fail("the demonstration without the library's jar beside it does not say so (${rc}):\n${out}${err}")
endif()
foreach(png powder-pattern.png pole-figure.png)
  if(NOT EXISTS "${work}/pictures/${png}")
    fail("the demonstration wrote no ${png}")
  endif()
endforeach()

file(REMOVE_RECURSE "${work}")
if(failures)
  message(FATAL_ERROR "packaged jar:${failures}")
endif()
