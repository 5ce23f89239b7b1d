# Writes the command of one CTest test, one argument a line (cmake -P), so that a
# script runs it as the build defines it. Inputs: JSON (the output of
# `ctest --show-only=json-v1 -R ...` selecting that one test), OUTPUT.
file(READ "${JSON}" json)
string(JSON tests LENGTH "${json}" tests)
if(NOT tests EQUAL 1)
  message(FATAL_ERROR "${JSON} selects ${tests} tests, not one")
endif()
string(JSON count LENGTH "${json}" tests 0 command)
math(EXPR last "${count} - 1")
set(lines "")
foreach(i RANGE ${last})
  string(JSON argument GET "${json}" tests 0 command ${i})
  string(APPEND lines "${argument}\n")
endforeach()
file(WRITE "${OUTPUT}" "${lines}")
