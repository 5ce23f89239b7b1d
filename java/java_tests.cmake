# Java tests: JUnit 5 (Debian's junit5) against the real JVM, once under
# -Xcheck:jni (whose warnings fail the run) and once without it, since checked JNI
# hands out aligned copies and would hide misaligned vector access.
set(JUNIT_DIR /usr/share/java CACHE PATH "Folder with the JUnit 5 jars")
find_file(JUNIT_CONSOLE junit-platform-console-standalone.jar PATHS ${JUNIT_DIR} NO_DEFAULT_PATH REQUIRED)

file(GLOB_RECURSE JNIALTIVEC_JAVA_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/test/*.java)
# The consumer projects (a jlink application, a Maven project) are built by their own tests.
list(FILTER JNIALTIVEC_JAVA_TESTS EXCLUDE REGEX "/test/consumers/")
# The demonstration's manifest names JNIAltivec.jar on its class path, which javac
# follows; the sanitizer build compiles the tests without packing that jar (its
# library needs the sanitizer's runtime), so a missing path element is no error here.
set(CMAKE_JAVA_COMPILE_FLAGS ${CMAKE_JAVA_COMPILE_FLAGS} -Xlint:-path)
# The tests' copy of the list of element-wise operations (read by java/java.cmake):
# the tests that keep a table per operation check theirs against it.
foreach(family UNARY BINARY)
  set(${family}_OPERATIONS "")
  foreach(java raw code has_raw IN ZIP_LISTS JAV_${family}_JAVA JAV_${family}_NAME JAV_${family}_CODE
      JAV_${family}_RAW)
    if(has_raw STREQUAL "raw")
      set(raw "\"${raw}\"")
    else()
      set(raw null)
    endif()
    string(APPEND ${family}_OPERATIONS "\n      new Operation(\"${java}\", ${raw}, FloatMathNatives.${code}),")
  endforeach()
  string(REGEX REPLACE ",$" "" ${family}_OPERATIONS "${${family}_OPERATIONS}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/test/vantrel/OperationList.java.in
  ${CMAKE_BINARY_DIR}/generated-test-java/vantrel/OperationList.java @ONLY)
list(APPEND JNIALTIVEC_JAVA_TESTS ${CMAKE_BINARY_DIR}/generated-test-java/vantrel/OperationList.java)
add_jar(jnialtivec_test_jar
  SOURCES ${JNIALTIVEC_JAVA_TESTS}
  INCLUDE_JARS jnialtivec_jar jnialtivec_demo_jar ${JUNIT_CONSOLE}
  OUTPUT_NAME JNIAltivecTests
  # OutOfMemoryAsFailure, an extension of every test class (autodetection below).
  RESOURCES NAMESPACE META-INF/services
    ${CMAKE_CURRENT_LIST_DIR}/test/META-INF/services/org.junit.jupiter.api.extension.Extension
  GENERATE_NATIVE_HEADERS jnialtivec_test_jni_header
    DESTINATION ${CMAKE_BINARY_DIR}/generated-test)
add_dependencies(jnialtivec_test_jar jnialtivec_jar22)
get_target_property(JNIALTIVEC_JAR jnialtivec_jar JAR_FILE)
get_target_property(JNIALTIVEC_TEST_JAR jnialtivec_test_jar JAR_FILE)

# A stand-in for the library of another build, for the loader's version check.
add_library(jnialtivec_other_version MODULE ${CMAKE_CURRENT_LIST_DIR}/test/native/other_version.c)
target_include_directories(jnialtivec_other_version PRIVATE ${JNI_INCLUDE_DIRS})

# What checked JNI prints for a misuse; any of it in the output fails a Java test run
# (the StressTest child JVM included, which receives the pattern as a property).
# JniWarningsTest shows that it fires, on a test-only native that misuses JNI on
# purpose in a child JVM (the probe library below, built only with the tests).
set(JNIALTIVEC_JNI_WARNINGS "WARNING in native method|FATAL ERROR in native method|WARNING: JNI")

add_library(jnialtivec_jni_probe SHARED ${CMAKE_CURRENT_LIST_DIR}/test/native/jni_misuse.cpp)
target_link_libraries(jnialtivec_jni_probe PRIVATE jnialtivec_test_jni_header)
target_include_directories(jnialtivec_jni_probe PRIVATE ${JNI_INCLUDE_DIRS})

# What the loader tests expect of this build, known here without the code under test
# (with the avx512 target: native, or its test build through SIMDe).
string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" JNIALTIVEC_TEST_PLATFORM)
set(JNIALTIVEC_TEST_AVX512 none)
if("avx512" IN_LIST JNIALTIVEC_TARGETS)
  set(JNIALTIVEC_TEST_AVX512 native)
  if(JNIALTIVEC_AVX512_THROUGH_SIMDE)
    set(JNIALTIVEC_TEST_AVX512 simde)
  endif()
endif()
set(JNIALTIVEC_JUNIT_ARGS
  -Dvantrel.jnialtivec.library=$<TARGET_FILE:JNIAltivec>
  -Dvantrel.test.platform=${JNIALTIVEC_TEST_PLATFORM}
  -Dvantrel.test.version=${PROJECT_VERSION}
  -Dvantrel.test.avx512=${JNIALTIVEC_TEST_AVX512}
  -Dvantrel.test.otherVersionLibrary=$<TARGET_FILE:jnialtivec_other_version>
  -Dvantrel.test.jniWarnings=${JNIALTIVEC_JNI_WARNINGS}
  -Dvantrel.test.jniProbe=$<TARGET_FILE:jnialtivec_jni_probe>
  -jar ${JUNIT_CONSOLE}
  --class-path ${JNIALTIVEC_TEST_JAR}:${JNIALTIVEC_JAR}:${JNIALTIVEC_DEMO_JAR}
  --scan-class-path ${JNIALTIVEC_TEST_JAR}
  --config=junit.jupiter.extensions.autodetection.enabled=true
  --fail-if-no-tests --disable-banner --details=summary --details-theme=ascii)

add_test(NAME java_checked_jni
  COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Dvantrel.test.route=JNI ${JNIALTIVEC_JUNIT_ARGS})
set_tests_properties(java_checked_jni PROPERTIES FAIL_REGULAR_EXPRESSION "${JNIALTIVEC_JNI_WARNINGS}")
add_test(NAME java_plain_jni
  COMMAND ${Java_JAVA_EXECUTABLE} -Dvantrel.test.route=JNI ${JNIALTIVEC_JUNIT_ARGS})
# FloatMath's suite once more on the Java engine (the engine property), whose results
# must be the raw layer's bits: the test classes that go through FloatMath, and the
# engine choice test, which checks that this JVM runs the engine asked for.
add_test(NAME java_engine_java
  COMMAND ${Java_JAVA_EXECUTABLE} -Dvantrel.floatmath.engine=java ${JNIALTIVEC_JUNIT_ARGS}
    --include-classname "^vantrel\\.(FloatMath|FloatMathApi|BufferRules|LargeBuffers|EngineChoice)Test$")
# StressTest runs a dozen threads (and a child JVM); about 15 s each on this machine.
set_tests_properties(java_checked_jni java_plain_jni java_engine_java PROPERTIES LABELS java TIMEOUT 600 PROCESSORS 2)

# On the JDK of JNIALTIVEC_JDK22 (java/java.cmake) the jar's JDK 22 classes take over and
# FloatMath reaches its kernels through critical downcalls: the FloatMath part of the suite
# (and RoutesTest, which compares the two routes bit for bit) runs once more there, under
# -Xcheck:jni (the library still loads, hands out its table and computes the profiles and
# texture angles through JNI). JDK 24 and later ask for native access for both.
if(JNIALTIVEC_HAS_JDK22)
  add_test(NAME java_ffm_checked_jni
    COMMAND ${JNIALTIVEC_JDK22}/bin/java -Xcheck:jni --enable-native-access=ALL-UNNAMED
      -Dvantrel.test.route=FFM ${JNIALTIVEC_JUNIT_ARGS}
      "--include-classname=^vantrel[.](FloatMath|FloatMathApi|BufferRules|LargeBuffers|Routes)Test$")
  set_tests_properties(java_ffm_checked_jni PROPERTIES LABELS java TIMEOUT 600 PROCESSORS 2
    FAIL_REGULAR_EXPRESSION "${JNIALTIVEC_JNI_WARNINGS}|WARNING: A restricted method")
endif()
# The avx512 test build (tools/avx512.sh) runs the suite once more, plain JNI, on its
# sixteen lanes: without the classes of the loader and the JVM around it (child JVMs,
# threads, the demonstration, the checked-JNI filter), which nothing of the vector
# target reaches and the main build runs (8 s on two cores instead of 15).
if(JNIALTIVEC_AVX512_THROUGH_SIMDE)
  add_test(NAME java_vector_paths COMMAND ${Java_JAVA_EXECUTABLE} ${JNIALTIVEC_JUNIT_ARGS}
    "--exclude-classname=.*\\.(StressTest|NativeLoaderTest|ProcessSettingsTest|DemoTest|JniWarningsTest|OutOfMemoryAsFailureTest|EngineChoiceTest|RoutesTest)$")
  set_tests_properties(java_vector_paths PROPERTIES LABELS vector-paths TIMEOUT 600 PROCESSORS 2)
endif()

# In a sanitizer build: the JUnit suite once, under -Xcheck:jni, in a JVM that
# preloads the compiler's shared AddressSanitizer runtime. The JVM's checked-JNI
# copies of arrays then come from the sanitizer's allocator, so an access past the
# storage a call was given is caught in a real JVM. The JVM handles SIGSEGV itself;
# the test of native memory growth is left out (freed blocks sit in quarantine). So are
# the scalar division beyond the caches (tag long-scalar-call: its many slices each copy
# 96 MiB under checked JNI, over a minute here) and the Java engine's sweeps against the
# native lanes (JavaElementwiseTest, 45 s here): what they check is the engine's bits and
# the quotients, which the main build's runs check, and the native code they reach is
# reached here by the kernels' own test classes and by the sanitized native tests.
if(JNIALTIVEC_SANITIZE)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-${CMAKE_SYSTEM_PROCESSOR}.so
      OUTPUT_VARIABLE JNIALTIVEC_ASAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
  else()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
      OUTPUT_VARIABLE JNIALTIVEC_ASAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  add_test(NAME java_checked_jni_sanitized
    COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni ${JNIALTIVEC_JUNIT_ARGS} --exclude-tag=native-memory
      --exclude-tag=long-scalar-call "--exclude-classname=^vantrel[.]JavaElementwiseTest$")
  set_tests_properties(java_checked_jni_sanitized PROPERTIES
    LABELS jvm-sanitizer TIMEOUT 600
    ENVIRONMENT "LD_PRELOAD=${JNIALTIVEC_ASAN_RUNTIME};ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"
    FAIL_REGULAR_EXPRESSION "${JNIALTIVEC_JNI_WARNINGS}|ERROR: AddressSanitizer|runtime error:")
endif()
