# Writes the list of native methods declared in the generated JNI header, one
# JAV_NATIVE_METHOD(name) line per method in alphabetical order, so that test
# tools cover every method of the Java class without a hand-kept list.
#   -DHEADER=<vantrel_JNIAltivec.h> -DOUTPUT=<native_methods.inc>
file(STRINGS "${HEADER}" lines REGEX "Java_vantrel_JNIAltivec_[A-Za-z0-9_]+")
set(names)
foreach(line IN LISTS lines)
  string(REGEX MATCH "Java_vantrel_JNIAltivec_([A-Za-z0-9_]+)" _ "${line}")
  list(APPEND names ${CMAKE_MATCH_1})
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(text "// Generated from ${HEADER}; do not edit.\n")
foreach(name IN LISTS names)
  string(APPEND text "JAV_NATIVE_METHOD(${name})\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.tmp" "${OUTPUT}")
file(REMOVE "${OUTPUT}.tmp")
