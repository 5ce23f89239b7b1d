# Tests of what a user receives: the self-contained jar, run from a fresh folder in a
# fresh JVM, and the API documentation.

add_test(NAME packaged_jar
  COMMAND ${CMAKE_COMMAND}
    -DJAR=${JNIALTIVEC_BUNDLE_JAR}
    -DJAVA=${Java_JAVA_EXECUTABLE}
    -DJAR_TOOL=${Java_JAR_EXECUTABLE}
    -P ${CMAKE_CURRENT_LIST_DIR}/packaged_jar.cmake)
set_tests_properties(packaged_jar PROPERTIES TIMEOUT 300)

# The Javadoc of the public classes, checked by the doc-comment checker; any warning
# fails it.
add_test(NAME javadoc
  COMMAND ${JNIALTIVEC_JAVADOC_COMMAND} -d ${CMAKE_BINARY_DIR}/javadoc-test)
set_tests_properties(javadoc PROPERTIES TIMEOUT 300)
