# Runs the wide test executable (TESTS) where the CPU has AVX2 and FMA; elsewhere it
# exits with 77, which CTest reports as skipped, unless JNIALTIVEC_EXPECT_LANES=8 asks
# for the wide unit (then a CPU without it fails the test).
cmake_minimum_required(VERSION 3.25)
set(flags "")
if(EXISTS /proc/cpuinfo)
  file(STRINGS /proc/cpuinfo flags REGEX "^flags" LIMIT_COUNT 1)
endif()
if(NOT flags MATCHES "[ \t]avx2([ \t]|$)" OR NOT flags MATCHES "[ \t]fma([ \t]|$)")
  if("$ENV{JNIALTIVEC_EXPECT_LANES}" STREQUAL "8")
    message(FATAL_ERROR "JNIALTIVEC_EXPECT_LANES=8, but this CPU has no AVX2 with FMA")
  endif()
  message(STATUS "this CPU has no AVX2 with FMA: the wide tests are skipped")
  cmake_language(EXIT 77)
endif()
execute_process(COMMAND "${TESTS}" --gtest_brief=1 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the wide tests failed (${rc})")
endif()
