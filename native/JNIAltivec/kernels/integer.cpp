// Kernels with integer operands or results: scaling by powers of two, integer
// powers, remainder with quotient, classification, sign bit, table lookup. Each
// row: name, vector operation, per-element computation. The per-element
// computations widen to double, call the standard math library once and round
// once; each vector operation gives the same value for every input.
#include <cmath>
#include <cstdint>

#include "kernels/integer_families.h"
#include "vantrel_JNIAltivec.h"
#include "vector/vbits.h"

static_assert(jav::vec::kClassNan == vantrel_JNIAltivec_CLASS_NAN);
static_assert(jav::vec::kClassInfinite == vantrel_JNIAltivec_CLASS_INFINITE);
static_assert(jav::vec::kClassZero == vantrel_JNIAltivec_CLASS_ZERO);
static_assert(jav::vec::kClassSubnormal == vantrel_JNIAltivec_CLASS_SUBNORMAL);
static_assert(jav::vec::kClassNormal == vantrel_JNIAltivec_CLASS_NORMAL);

namespace {

// a · 2^e: exact in double unless it leaves the double range, where the float
// result is ±inf or ±0 anyway; one rounding to float.
float scale(float a, std::int32_t e) { return static_cast<float>(std::scalbn(static_cast<double>(a), e)); }

// a^e with the exponent converted exactly to double.
float integer_power(float a, std::int32_t e) {
  return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(e)));
}

// Remainder (exact, so the rounding to float changes nothing) and the quotient
// word remquo stores.
float remainder_with_quotient(float a, float b, std::int32_t* quotient) {
  int q = 0;
  const double r = std::remquo(static_cast<double>(a), static_cast<double>(b), &q);
  *quotient = q;
  return static_cast<float>(r);
}

std::uint32_t classify(float a) {
  switch (std::fpclassify(a)) {
    case FP_NAN:
      return jav::vec::kClassNan;
    case FP_INFINITE:
      return jav::vec::kClassInfinite;
    case FP_ZERO:
      return jav::vec::kClassZero;
    case FP_SUBNORMAL:
      return jav::vec::kClassSubnormal;
    default:
      return jav::vec::kClassNormal;
  }
}

std::uint32_t sign_bit(float a) { return std::signbit(a) ? 1u : 0u; }

}  // namespace

JAV_FLOAT_INT_ROW(scalbf, jav::vec::vscalbf, scale)
JAV_FLOAT_INT_ROW(ipowf, jav::vec::vipowf, integer_power)
JAV_REMAINDER_QUOTIENT_ROW(remquof, jav::vec::vremquof, remainder_with_quotient)
JAV_FLOAT_WORD_ROW(classifyf, jav::vec::vclassifyf, classify)
JAV_FLOAT_WORD_ROW(signbitf, jav::vec::vsignbitf, sign_bit)
JAV_TABLE_LOOKUP_ROW(tablelookup, jav::vec::vtablelookup, jav::vec::table_word)
