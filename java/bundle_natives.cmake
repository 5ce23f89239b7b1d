# Builds the self-contained jar (cmake -P): the classes jar plus, under
# vantrel/native/<platform>/, the JNI library, the shared libraries it needs that a
# user's machine may lack, and the list vantrel.NativeLoader extracts them by; and
# vantrel/native/platforms.txt, the platforms the jar carries.
#
# Inputs: LIBRARY (the JNI library), CLASSES_JAR, OUTPUT_JAR, STAGE (a scratch folder),
# JAVA, JAR_TOOL; PLATFORM for a cross build.

# The folder name comes from the loader itself, so the jar holds the libraries exactly
# where the loader looks for them on this platform. A cross build names the platform
# it builds for in PLATFORM and packs the JNI library alone (the Windows DLL links its
# runtime statically and imports system DLLs only).
if(PLATFORM)
  set(platform ${PLATFORM})
  set(dependencies)
else()
  execute_process(COMMAND ${JAVA} -cp ${CLASSES_JAR} vantrel.NativeLoader --platform
    OUTPUT_VARIABLE platform OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR platform STREQUAL "")
    message(FATAL_ERROR "vantrel.NativeLoader could not name this platform (${rc})")
  endif()

  # Dependencies, resolved by the linker's search rules. Left out: the C library and
  # its dynamic linker, and the compiler's runtime libraries, which every system that
  # runs a JVM has (the JVM needs them itself) and which must not come twice into one
  # process.
  file(GET_RUNTIME_DEPENDENCIES
    LIBRARIES ${LIBRARY}
    RESOLVED_DEPENDENCIES_VAR dependencies
    UNRESOLVED_DEPENDENCIES_VAR unresolved
    PRE_EXCLUDE_REGEXES
      "^(linux-vdso|linux-gate|ld-linux|ld64|ld-musl|libc|libm|libmvec|libdl|libpthread|librt|libresolv|libutil|libgcc_s|libstdc\\+\\+|libatomic|libc\\.musl)([.-].*)?$"
      "^/usr/lib/system/" "^/System/"
    POST_EXCLUDE_REGEXES
      "^/usr/lib/system/" "^/System/")
  if(unresolved)
    message(FATAL_ERROR "${LIBRARY} needs libraries the linker cannot find: ${unresolved}")
  endif()
endif()

get_filename_component(jni_name ${LIBRARY} NAME)
set(folder ${STAGE}/vantrel/native/${platform})
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${folder})

# Each dependency under the name the JNI library asks for (its DT_NEEDED entry, the
# name the linker found it by), with its content rather than a symbolic link.
set(index "")
foreach(dependency IN LISTS dependencies)
  get_filename_component(name ${dependency} NAME)
  file(REAL_PATH ${dependency} real)
  file(COPY_FILE ${real} ${folder}/${name})
  string(APPEND index "${name}\n")
endforeach()
file(COPY_FILE ${LIBRARY} ${folder}/${jni_name})
string(APPEND index "${jni_name}\n")
file(WRITE ${folder}/libraries.txt "${index}")
# The platforms this jar carries, which the loader's errors name (the release adds its
# other platforms to the list).
file(WRITE ${STAGE}/vantrel/native/platforms.txt "${platform}\n")

# The extracted JNI library finds its dependencies beside itself.
if(dependencies)
  file(READ_ELF ${LIBRARY} RUNPATH runpath RPATH rpath CAPTURE_ERROR elf_error)
  if(NOT "${runpath};${rpath}" MATCHES "\\$ORIGIN")
    message(FATAL_ERROR "${LIBRARY} has no $ORIGIN in its run path, so it would not find "
      "${dependencies} beside itself")
  endif()
endif()

set(partial ${OUTPUT_JAR}.partial)
file(COPY_FILE ${CLASSES_JAR} ${partial})
execute_process(COMMAND ${JAR_TOOL} --update --file ${partial} -C ${STAGE} vantrel
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${partial})
  message(FATAL_ERROR "jar --update failed (${rc})")
endif()
file(RENAME ${partial} ${OUTPUT_JAR})

string(REPLACE "\n" " " listed "${index}")
message(STATUS "JNIAltivec.jar: vantrel/native/${platform}/ ${listed}")
