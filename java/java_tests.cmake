# Java tests: JUnit 5 (Debian's junit5) against the real JVM, once under
# -Xcheck:jni (whose warnings fail the run) and once without it, since checked JNI
# hands out aligned copies and would hide misaligned vector access.
set(JUNIT_DIR /usr/share/java CACHE PATH "Folder with the JUnit 5 jars")
find_file(JUNIT_CONSOLE junit-platform-console-standalone.jar PATHS ${JUNIT_DIR} NO_DEFAULT_PATH REQUIRED)

file(GLOB_RECURSE JNIALTIVEC_JAVA_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/test/*.java)
add_jar(jnialtivec_test_jar
  SOURCES ${JNIALTIVEC_JAVA_TESTS}
  INCLUDE_JARS jnialtivec_jar jnialtivec_demo_jar ${JUNIT_CONSOLE}
  OUTPUT_NAME JNIAltivecTests)
get_target_property(JNIALTIVEC_JAR jnialtivec_jar JAR_FILE)
get_target_property(JNIALTIVEC_TEST_JAR jnialtivec_test_jar JAR_FILE)

# A stand-in for the library of another build, for the loader's version check.
add_library(jnialtivec_other_version MODULE ${CMAKE_CURRENT_LIST_DIR}/test/native/other_version.c)
target_include_directories(jnialtivec_other_version PRIVATE ${JNI_INCLUDE_DIRS})

# What the loader tests expect of this build, known here without the code under test.
string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" JNIALTIVEC_TEST_PLATFORM)
set(JNIALTIVEC_JUNIT_ARGS
  -Dvantrel.jnialtivec.library=$<TARGET_FILE:JNIAltivec>
  -Dvantrel.test.platform=${JNIALTIVEC_TEST_PLATFORM}
  -Dvantrel.test.version=${PROJECT_VERSION}
  -Dvantrel.test.otherVersionLibrary=$<TARGET_FILE:jnialtivec_other_version>
  -jar ${JUNIT_CONSOLE}
  --class-path ${JNIALTIVEC_TEST_JAR}:${JNIALTIVEC_JAR}:${JNIALTIVEC_DEMO_JAR}
  --scan-class-path ${JNIALTIVEC_TEST_JAR}
  --fail-if-no-tests --disable-banner --details=summary --details-theme=ascii)

add_test(NAME java_checked_jni
  COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni ${JNIALTIVEC_JUNIT_ARGS})
set_tests_properties(java_checked_jni PROPERTIES
  FAIL_REGULAR_EXPRESSION "WARNING in native method|FATAL ERROR in native method|WARNING: JNI")
add_test(NAME java_plain_jni
  COMMAND ${Java_JAVA_EXECUTABLE} ${JNIALTIVEC_JUNIT_ARGS})
