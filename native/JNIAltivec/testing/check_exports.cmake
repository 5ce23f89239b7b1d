# Compares the dynamic symbols a library defines (or the export table of a Windows
# DLL, with OBJDUMP set to the objdump that reads it) with the names it must export.
# The loader's version query (vantrel.NativeVersion) comes first.
set(plain Java_vantrel_NativeVersion_version Java_vantrel_NativeVersion_vectorLanes
  Java_vantrel_NativeVersion_vectorTarget
  IsAltiVecAvailable vSelElemFP vInsElemFP vInsFP fpInsV vCreateInsFP fpCreateInsV
  sqrtln2pi LN2 PI DEGTOPI PITODEG vLN2 vZero vOne vDEGTOPI vPITODEG)

# HEADERS: the generated JNI headers of the classes whose every native method the
# library implements, separated by |.
string(REPLACE "|" ";" headers "${HEADERS}")
set(expected ${plain})
foreach(header IN LISTS headers)
  file(STRINGS "${header}" names REGEX "Java_vantrel_[A-Za-z0-9]+_[A-Za-z0-9_]+")
  foreach(line IN LISTS names)
    string(REGEX MATCH "Java_vantrel_[A-Za-z0-9]+_[A-Za-z0-9_]+" name "${line}")
    list(APPEND expected ${name})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES expected)
list(SORT expected)

# A Windows DLL (OBJDUMP given): the names of its export table. Elsewhere the
# dynamic symbols the library defines.
set(actual)
if(OBJDUMP)
  execute_process(COMMAND ${OBJDUMP} -p "${LIBRARY}" OUTPUT_VARIABLE table RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${LIBRARY}")
  endif()
  # The export table's name pointers, one "[ index] name" line each, up to the
  # first empty line.
  string(FIND "${table}" "[Ordinal/Name Pointer] Table" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${LIBRARY} has no export table")
  endif()
  string(SUBSTRING "${table}" ${at} -1 table)
  string(REPLACE "\n" ";" lines "${table}")
  list(REMOVE_AT lines 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*\\[ *[0-9]+\\] ([^ ]+)$")
      list(APPEND actual ${CMAKE_MATCH_1})
    elseif(line MATCHES "^[ \t]*$")
      break()
    endif()
  endforeach()
else()
  execute_process(COMMAND nm -D --defined-only "${LIBRARY}" OUTPUT_VARIABLE table RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
  endif()
  string(REPLACE "\n" ";" lines "${table}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] ([^ @]+)")
      list(APPEND actual ${CMAKE_MATCH_1})
    endif()
  endforeach()
endif()
list(SORT actual)

set(missing ${expected})
list(REMOVE_ITEM missing ${actual})
set(extra ${actual})
list(REMOVE_ITEM extra ${expected})
# Version nodes the toolchain may add are not ours.
list(FILTER extra EXCLUDE REGEX "^(_init|_fini|_end|_edata|__bss_start)$")
list(LENGTH expected n_expected)
if(extra)
  message(FATAL_ERROR "exported but not part of the interface: ${extra}")
endif()
if(missing)
  message(FATAL_ERROR "part of the interface but not exported: ${missing}")
endif()
message(STATUS "${n_expected} interface symbols, each exported once")

if(OBJDUMP)
  return()
endif()

# The library's own references to its constants bind locally: no dynamic
# relocation names one of them.
execute_process(COMMAND readelf -rW "${LIBRARY}" OUTPUT_VARIABLE relocations)
foreach(name sqrtln2pi LN2 PI DEGTOPI PITODEG vLN2 vZero vOne vDEGTOPI vPITODEG)
  if(relocations MATCHES "[ \t]${name}[ \t+]")
    message(FATAL_ERROR "the library reaches ${name} through a dynamic relocation")
  endif()
endforeach()
