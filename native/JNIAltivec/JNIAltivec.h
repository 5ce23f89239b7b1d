/*
 * JNIAltivec: the library's plain C interface, beside the JNI functions declared
 * in the generated header vantrel_JNIAltivec.h.
 *
 * A four-lane float vector is 16 bytes, 16-byte aligned; lane i is the float at
 * byte offset 4*i.
 */
#ifndef JNIALTIVEC_H
#define JNIALTIVEC_H

#include <stdint.h>

#if defined(_WIN32) && defined(JNIALTIVEC_BUILDING)
#define JNIALTIVEC_API __declspec(dllexport)
#elif defined(_WIN32)
#define JNIALTIVEC_API __declspec(dllimport)
#elif defined(__GNUC__)
#define JNIALTIVEC_API __attribute__((visibility("default")))
#else
#define JNIALTIVEC_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef float jav_vfloat4 __attribute__((vector_size(16), aligned(16)));
typedef unsigned char jav_vuchar16 __attribute__((vector_size(16), aligned(16)));
typedef uint16_t jav_vushort8 __attribute__((vector_size(16), aligned(16)));
typedef uint32_t jav_vuint4 __attribute__((vector_size(16), aligned(16)));

/* 16-byte scratch with every view of a vector register. */
typedef union valign {
  unsigned char c[16];
  signed char sc[16];
  uint16_t s[8];
  int16_t ss[8];
  uint32_t l[4];
  int32_t sl[4];
  float f[4];
  jav_vuchar16 vc;
  jav_vushort8 vs;
  jav_vuint4 vi;
  jav_vfloat4 vf;
} __attribute__((aligned(16))) valign;

/* 1 when this machine can run the v methods, 0 otherwise; asked anew on every call. */
JNIALTIVEC_API unsigned char IsAltiVecAvailable(void);

/*
 * Lane helpers. A lane number outside 0..3 selects no lane: vSelElemFP then
 * returns a quiet NaN and vInsElemFP returns x unchanged. No helper touches
 * memory outside its scratch and the four floats it is given.
 */
JNIALTIVEC_API float vSelElemFP(int32_t n, jav_vfloat4 x);
JNIALTIVEC_API jav_vfloat4 vInsElemFP(float xElem, int32_t n, jav_vfloat4 x);
JNIALTIVEC_API jav_vfloat4 vInsFP(const float* xElem, jav_vfloat4 x);
JNIALTIVEC_API float* fpInsV(float* xElem, jav_vfloat4 x);
JNIALTIVEC_API jav_vfloat4 vCreateInsFP(const float* xElem);
/* A calloc'ed block of four floats holding the lanes of x (release it with free),
   or NULL when the allocation fails. */
JNIALTIVEC_API float* fpCreateInsV(jav_vfloat4 x);

/* Shared constants (writable data, never written by the library). */
JNIALTIVEC_API extern double sqrtln2pi; /* sqrt(ln 2 / pi), 11 decimals */
JNIALTIVEC_API extern double LN2;       /* minus ln 2, 11 decimals */
JNIALTIVEC_API extern double PI;        /* pi, 11 decimals */
JNIALTIVEC_API extern double DEGTOPI;   /* degrees to radians */
JNIALTIVEC_API extern double PITODEG;   /* radians to degrees, 180 / PI */
JNIALTIVEC_API extern jav_vfloat4 vLN2;
JNIALTIVEC_API extern jav_vfloat4 vZero;
JNIALTIVEC_API extern jav_vfloat4 vOne;
JNIALTIVEC_API extern jav_vfloat4 vDEGTOPI;
JNIALTIVEC_API extern jav_vfloat4 vPITODEG;

#ifdef __cplusplus
}
#endif

#endif /* JNIALTIVEC_H */
