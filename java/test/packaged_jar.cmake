# The self-contained jar on its own (cmake -P): copied into a fresh folder outside the
# build tree and run in fresh JVMs with an empty library path, it loads the native
# library it carries. Inputs: JAR, JAVA, JAR_TOOL.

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

set(failures "")
macro(fail what)
  string(APPEND failures "\n  ${what}")
endmacro()

# A JVM that sees only the jar: no LD_LIBRARY_PATH, an empty java.library.path.
set(jvm ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH
  ${JAVA} -Djava.library.path=${work}/empty-library-path)

# 1. It loads from the jar, the versions agree, both paths divide correctly.
execute_process(COMMAND ${jvm} -cp JNIAltivec.jar vantrel.Demo --self-check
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
# Every library the jar carries is the one mapped, from the extraction folder.
execute_process(COMMAND ${JAR_TOOL} --extract --file JNIAltivec.jar
  WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc)
file(GLOB_RECURSE indexes "${work}/vantrel/native/*/libraries.txt")
foreach(index IN LISTS indexes)
  file(STRINGS "${index}" carried)
  foreach(name IN LISTS carried)
    if(NOT name MATCHES "^libJNIAltivec" AND NOT out MATCHES "mapped beside it:[^\n]* ${name}")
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
set(check -Dvantrel.jnialtivec.tmpdir=${work}/extract -cp JNIAltivec.jar vantrel.Demo --self-check)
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
    -cp JNIAltivec.jar vantrel.Demo --self-check
  WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  fail("loading succeeded without a usable extraction folder")
endif()
if(NOT out MATCHES "for the platform [a-z0-9_-]+")
  fail("the error does not name the platform: ${out}")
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

# 4. The manifest lets newer JDKs load the library without a warning.
file(READ "${work}/META-INF/MANIFEST.MF" manifest)
if(NOT manifest MATCHES "Enable-Native-Access: ALL-UNNAMED")
  fail("the manifest lacks Enable-Native-Access")
endif()
if(NOT manifest MATCHES "Main-Class: vantrel.Demo")
  fail("the manifest lacks the main class")
endif()

file(REMOVE_RECURSE "${work}")
if(failures)
  message(FATAL_ERROR "packaged jar:${failures}")
endif()
