/*
 * The machine-dependent part of the JNI headers for windows-x86_64, included by the
 * JDK's jni.h (which asks for "jni_md.h" by that name) when the library is built
 * with MinGW-w64. The JDK on the build machine is a Linux one, whose own version of
 * this header fits Linux only.
 *
 * What the Java Native Interface requires of it, for 64-bit Windows:
 *   - JNIEXPORT marks a function the JVM looks up in the library: exported from the
 *     DLL. JNIIMPORT is its counterpart for code that calls into a JNI DLL.
 *   - JNICALL is the calling convention of JNI functions and of the function table:
 *     __stdcall. On x86-64 Windows has one calling convention and the compiler
 *     ignores it; it is kept so that the declarations read as on every Windows.
 *   - jint is 32 bits and jlong 64 bits; jbyte is signed. On Windows long is 32 bits,
 *     so jint may be long (as the Windows JDK declares it, which keeps the mangled
 *     C++ names of our own functions taking a jint the same as a Windows JDK's
 *     headers give them) and jlong must be long long.
 */
#ifndef JNIALTIVEC_WINDOWS_JNI_MD_H
#define JNIALTIVEC_WINDOWS_JNI_MD_H

#if !defined(_WIN32)
#error "this header is for Windows builds; other builds use the JDK's own"
#endif

#define JNIEXPORT __declspec(dllexport)
#define JNIIMPORT __declspec(dllimport)
#define JNICALL __stdcall

typedef long jint;
typedef long long jlong;
typedef signed char jbyte;

#endif /* JNIALTIVEC_WINDOWS_JNI_MD_H */
