# Cross build for linux-aarch64 with Debian's g++-aarch64-linux-gnu.
#
#   cmake -S . -B build-aarch64 --toolchain tools/aarch64-linux-gnu.cmake \
#         -DJNIALTIVEC_AARCH64_SYSROOT=/path/to/sysroot
#
# The test framework comes from
# Debian's arm64 package installed beside the host's (dpkg --add-architecture arm64).
# Test programs run under qemu-aarch64 with JNIALTIVEC_AARCH64_SYSROOT as its library
# prefix: a folder that holds the cross C library (libc6-arm64-cross) in the place of
# the system's, so that the dynamic linker and the C library always come from one
# build. tools/aarch64.sh makes it and passes it here.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The cross compiler searches only its own headers. The arm64 packages' headers
# (/usr/include/aarch64-linux-gnu) and the architecture-independent ones they share
# with the host (GoogleTest's) are searched after those, never before.
set(CMAKE_C_FLAGS_INIT "-idirafter /usr/include/aarch64-linux-gnu -idirafter /usr/include")
set(CMAKE_CXX_FLAGS_INIT "-idirafter /usr/include/aarch64-linux-gnu -idirafter /usr/include")

# pkg-config reads the arm64 packages' files only.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Programs of the build (native tests, test discovery) run emulated.
if(NOT JNIALTIVEC_AARCH64_SYSROOT)
  set(JNIALTIVEC_AARCH64_SYSROOT "$ENV{JNIALTIVEC_AARCH64_SYSROOT}")
endif()
if(JNIALTIVEC_AARCH64_SYSROOT)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${JNIALTIVEC_AARCH64_SYSROOT}")
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
endif()
