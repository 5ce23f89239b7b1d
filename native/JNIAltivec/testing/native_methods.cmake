# Writes the list of native methods declared in the generated JNI headers, one
# JAV_NATIVE_METHOD(Class, name) line per method, class by class in the order given
# and alphabetical within a class, so that test tools cover every method of the
# Java classes without a hand-kept list.
#   -DHEADERS=<vantrel_JNIAltivec.h>|<vantrel_FloatMathNatives.h> -DOUTPUT=<native_methods.inc>
string(REPLACE "|" ";" headers "${HEADERS}")
set(text "// Generated from ${HEADERS}; do not edit.\n")
foreach(header IN LISTS headers)
  file(STRINGS "${header}" lines REGEX "Java_vantrel_[A-Za-z0-9]+_[A-Za-z0-9_]+")
  set(names)
  foreach(line IN LISTS lines)
    string(REGEX MATCH "Java_vantrel_([A-Za-z0-9]+)_([A-Za-z0-9_]+)" _ "${line}")
    set(class ${CMAKE_MATCH_1})
    list(APPEND names ${CMAKE_MATCH_2})
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  foreach(name IN LISTS names)
    string(APPEND text "JAV_NATIVE_METHOD(${class}, ${name})\n")
  endforeach()
endforeach()
file(WRITE "${OUTPUT}.tmp" "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.tmp" "${OUTPUT}")
file(REMOVE "${OUTPUT}.tmp")
