# Tests of what a user receives: the self-contained jar, run from a fresh folder in a
# fresh JVM, and the API documentation.

add_test(NAME packaged_jar
  COMMAND ${CMAKE_COMMAND}
    -DJAR=${JNIALTIVEC_BUNDLE_JAR}
    -DDEMO_JAR=${JNIALTIVEC_DEMO_JAR}
    -DJAVA=${Java_JAVA_EXECUTABLE}
    -DJAR_TOOL=${Java_JAR_EXECUTABLE}
    -DMULTI_RELEASE=${JNIALTIVEC_HAS_JDK22}
    -P ${CMAKE_CURRENT_LIST_DIR}/packaged_jar.cmake)
set_tests_properties(packaged_jar PROPERTIES TIMEOUT 300)

# Temporary directories the loader cannot use (read-only, noexec), made in a private
# mount namespace; skipped where the machine allows none.
add_test(NAME packaged_jar_temp_dirs
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/temp_dirs.sh ${Java_JAVA_EXECUTABLE} ${JNIALTIVEC_BUNDLE_JAR}
    ${JNIALTIVEC_TEST_PLATFORM})
set_tests_properties(packaged_jar_temp_dirs PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# The jar as a module of a jlink image, with a small application module, run through
# the image's launcher; linked by the jlink of the JDK that builds.
get_filename_component(JNIALTIVEC_JDK_BIN ${Java_JAVA_EXECUTABLE} DIRECTORY)
add_test(NAME packaged_jar_jlink
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/jlink.sh ${JNIALTIVEC_JDK_BIN} ${JNIALTIVEC_BUNDLE_JAR})
set_tests_properties(packaged_jar_jlink PROPERTIES TIMEOUT 300)

# The Javadoc of the public classes, checked by the doc-comment checker; any warning
# fails it.
add_test(NAME javadoc
  COMMAND ${JNIALTIVEC_JAVADOC_COMMAND} -d ${CMAKE_BINARY_DIR}/javadoc-test)
set_tests_properties(javadoc PROPERTIES TIMEOUT 300)
