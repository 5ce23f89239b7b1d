# Each pattern of FILTERS ("|"-separated GoogleTest filters) names at least one test
# of the executable TESTS: a test renamed away from its list (the heavy sweeps, the
# threaded tests) would otherwise fall back among the quick tests without a word.
cmake_minimum_required(VERSION 3.16)
string(REPLACE "|" ";" FILTERS "${FILTERS}")
set(unmatched)
foreach(filter IN LISTS FILTERS)
  execute_process(COMMAND "${TESTS}" --gtest_list_tests "--gtest_filter=${filter}"
    OUTPUT_VARIABLE listed RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${TESTS} --gtest_list_tests failed (${rc})")
  endif()
  # Suites end in "." at the start of a line, their tests are indented below them.
  if(NOT listed MATCHES "\n  [A-Za-z_]")
    list(APPEND unmatched "${filter}")
  endif()
endforeach()
if(unmatched)
  string(REPLACE ";" "\n  " text "${unmatched}")
  message(FATAL_ERROR "filters that name no test:\n  ${text}")
endif()
list(LENGTH FILTERS n)
message(STATUS "each of the ${n} filters names a test")
