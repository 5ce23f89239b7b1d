# Cross build for windows-x86_64 with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix).
#
#   cmake -S . -B build-windows --toolchain tools/x86_64-w64-mingw32.cmake
#
# The DLL and the test programs link the compiler's runtime, the C++ library and the
# threads library statically: they import system DLLs only (KERNEL32.dll, msvcrt.dll).
# Test programs run under Debian's wine64, in the Wine prefix JNIALTIVEC_WINEPREFIX
# (tools/windows.sh makes it and passes it here).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_OBJDUMP x86_64-w64-mingw32-objdump)

# Libraries and headers from the MinGW-w64 tree only; programs (javac, jar) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

if(NOT JNIALTIVEC_WINEPREFIX)
  set(JNIALTIVEC_WINEPREFIX "$ENV{JNIALTIVEC_WINEPREFIX}")
endif()
if(JNIALTIVEC_WINEPREFIX)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${JNIALTIVEC_WINEPREFIX} WINEDEBUG=-all /usr/lib/wine/wine64)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all /usr/lib/wine/wine64)
endif()
