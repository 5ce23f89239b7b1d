// Kernels with integer operands or results: scaling by powers of two, integer
// powers, remainder with quotient, classification, sign bit, table lookup. Each
// row: name, the array form of the targets' row, per-element computation. The
// per-element computations widen to double, call the standard math library once
// and round once; each row gives the same value for every input (vector/wide/integer.cpp).
// Java twin (the Java engine): java/src/vantrel/engine/IntegerKernels.java.
#include <cmath>
#include <cstdint>
#include <limits>

#include "kernels/downcalls.h"
#include "kernels/integer_families.h"
#include "vantrel_FloatMathNatives.h"
#include "vantrel_JNIAltivec.h"
#include "vector/quads.h"
#include "vector/targets.h"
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

// Remainder (exact, so the rounding to float changes nothing) and the quotient word
// that glibc's double remquo stores for the floats widened to double: the sign of
// a / b on the integral quotient rounded to nearest, reduced to 0 .. 8 by the steps
// glibc takes (the vector lanes take them too, vector/wide/integer.cpp). C asks only
// for the quotient's last three bits, and C libraries differ beyond them (MinGW-w64's
// remquo stores 0 where glibc's stores 8), so the steps are taken here, the same
// on every platform. Where remquo is undefined (b zero or NaN, a infinite or NaN)
// the remainder is a NaN and the word 0.
float remainder_with_quotient(float a, float b, std::int32_t* quotient) {
  const double x = std::fabs(static_cast<double>(a)), y = std::fabs(static_cast<double>(b));
  if (b == 0.0f || std::isnan(b) || !(x < std::numeric_limits<double>::infinity())) {
    *quotient = 0;
    return (a * b) / (a * b);
  }
  double r = std::fmod(x, 8.0 * y);  // exact
  int q = 0;
  if (r >= 4.0 * y) {
    r -= 4.0 * y;
    q += 4;
  }
  if (r >= 2.0 * y) {
    r -= 2.0 * y;
    q += 2;
  }
  if (r > 0.5 * y) {
    r -= y;
    ++q;
    if (r >= 0.5 * y) {
      r -= y;
      ++q;
    }
  }
  *quotient = std::signbit(a) != std::signbit(b) ? -q : q;
  const float magnitude = static_cast<float>(r);
  return std::signbit(a) ? -magnitude : magnitude;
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

namespace vec = jav::vec;
using jav::kernels::RowCost;
// The costs of the rows (RowCost): nanoseconds per element on the four-lane baseline
// target and on the scalar path, at the larger of 64 Ki and 16 Mi elements over the
// benchmark's inputs; the remainder with quotient over random bit patterns, whose
// quotients of up to 2^277 take longest (the C library's remquo about 200 ns there).
// The table lookup reaches its table at random: at 16 Mi it waits for memory on both
// paths.
JAV_FLOAT_INT_ROW(scalbf, SCALB, vec::float_int_quads<vec::row::kScalb>, (RowCost{1.0, 6}), scale)
JAV_FLOAT_INT_ROW(ipowf, IPOW, vec::float_int_quads<vec::row::kIpow>, (RowCost{15, 25}), integer_power)
JAV_REMAINDER_QUOTIENT_ROW(remquof, vec::remainder_quotient_quads, (RowCost{60, 200}), remainder_with_quotient)
JAV_FLOAT_WORD_ROW(classifyf, CLASSIFY, vec::float_word_quads<vec::row::kClassify>, (RowCost{0.5, 8}), classify)
JAV_FLOAT_WORD_ROW(signbitf, SIGNBIT, vec::float_word_quads<vec::row::kSignbit>, (RowCost{0.45, 0.45}), sign_bit)
JAV_TABLE_LOOKUP_ROW(tablelookup, vec::table_lookup_quads, (RowCost{5.5, 5.5}), vec::table_word)

// The entry points of vantrel.FloatMathNatives: every operand as an array window or
// as a direct buffer. The families of one row have no op code.
namespace {
namespace kernels = jav::kernels;
constexpr auto kFloatIntRows = kernels::row_table<kernels::FloatIntRow, vantrel_FloatMathNatives_SCALED_KERNELS>();
constexpr auto kFloatWordRows = kernels::row_table<kernels::FloatWordRow, vantrel_FloatMathNatives_TO_INT_KERNELS>();
constexpr kernels::PathPair<
    &kernels::remainder_quotient<vec::remainder_quotient_quads, remainder_with_quotient, remquof_slices,
                                 jav::Path::kVector>,
    &kernels::remainder_quotient<vec::remainder_quotient_quads, remainder_with_quotient, remquof_slices,
                                 jav::Path::kScalar>>
    kRemainderQuotient;
constexpr kernels::PathPair<
    &kernels::remainder_quotient<vec::remainder_quotient_quads, remainder_with_quotient, remquof_slices,
                                 jav::Path::kVector, true>,
    &kernels::remainder_quotient<vec::remainder_quotient_quads, remainder_with_quotient, remquof_slices,
                                 jav::Path::kScalar, true>>
    kNativeRemainderQuotient;  // the instances of the downcall entry points
constexpr kernels::PathPair<
    &kernels::table_lookup<vec::table_lookup_quads, vec::table_word, tablelookup_slices, jav::Path::kVector>,
    &kernels::table_lookup<vec::table_lookup_quads, vec::table_word, tablelookup_slices, jav::Path::kScalar>>
    kTableLookup;
constexpr kernels::RowSlices kIntegerRowSlices[] = {
    {"scalbf", scalbf_slices},       {"ipowf", ipowf_slices},         {"remquof", remquof_slices},
    {"classifyf", classifyf_slices}, {"signbitf", signbitf_slices}, {"tablelookup", tablelookup_slices}};
}  // namespace

std::span<const jav::kernels::RowSlices> jav::kernels::integer_row_slices() { return kIntegerRowSlices; }
void jav::kernels::downcalls::put_integer(std::int64_t* to) {
  put_rows<Scaled, FloatIntRow, vantrel_FloatMathNatives_SCALED_KERNELS>(to);
  to += vantrel_FloatMathNatives_SCALED_KERNELS * kSlotsPerRow;
  put_rows<ToInt, FloatWordRow, vantrel_FloatMathNatives_TO_INT_KERNELS>(to);
  to += vantrel_FloatMathNatives_TO_INT_KERNELS * kSlotsPerRow;
  put_row(to, &Remquo<kNativeRemainderQuotient.vector>::call, &Remquo<kNativeRemainderQuotient.scalar>::call,
          remquof_slices);
  to += kSlotsPerRow;
  put_row(to,
          &TableLookup<&table_lookup_from<vec::table_lookup_quads, vec::table_word, tablelookup_slices,
                                          jav::Path::kVector>>::call,
          &TableLookup<&table_lookup_from<vec::table_lookup_quads, vec::table_word, tablelookup_slices,
                                          jav::Path::kScalar>>::call,
          tablelookup_slices);
}

JAV_FLOAT_MATH_PAIR(scaled,
                    (jint op, jfloatArray x, jint xOffset, jintArray n, jint nOffset, jfloatArray out, jint outOffset,
                     jint length),
                    (return kernels::run_row<P>(kFloatIntRows, op, env, length,
                                                Operand::window(x, xOffset, length, Role::kInput),
                                                Operand::window(n, nOffset, length, Role::kInput),
                                                Operand::window(out, outOffset, length, Role::kOutput));))
JAV_FLOAT_MATH_PAIR(scaledDirect,
                    (jint op, jobject x, jint xIndex, jobject n, jint nIndex, jobject out, jint outIndex, jint length),
                    (return kernels::run_row<P>(kFloatIntRows, op, env, length,
                                                Operand::direct<float>(env, x, xIndex, length, Role::kInput),
                                                Operand::direct<jint>(env, n, nIndex, length, Role::kInput),
                                                Operand::direct<float>(env, out, outIndex, length, Role::kOutput));))
JAV_FLOAT_MATH_PAIR(remquo,
                    (jfloatArray x, jint xOffset, jfloatArray y, jint yOffset, jfloatArray out, jint outOffset,
                     jintArray quotients, jint quotientsOffset, jint length),
                    (return kernels::run_row<P>(kRemainderQuotient, env, length,
                                                Operand::window(x, xOffset, length, Role::kInput),
                                                Operand::window(y, yOffset, length, Role::kInput),
                                                Operand::window(quotients, quotientsOffset, length, Role::kRequiredOutput),
                                                Operand::window(out, outOffset, length, Role::kOutput));))
JAV_FLOAT_MATH_PAIR(remquoDirect,
                    (jobject x, jint xIndex, jobject y, jint yIndex, jobject out, jint outIndex, jobject quotients,
                     jint quotientsIndex, jint length),
                    (return kernels::run_row<P>(kRemainderQuotient, env, length,
                                                Operand::direct<float>(env, x, xIndex, length, Role::kInput),
                                                Operand::direct<float>(env, y, yIndex, length, Role::kInput),
                                                Operand::direct<jint>(env, quotients, quotientsIndex, length,
                                                                      Role::kRequiredOutput),
                                                Operand::direct<float>(env, out, outIndex, length, Role::kOutput));))
JAV_FLOAT_MATH_PAIR(toInt, (jint op, jfloatArray x, jint xOffset, jintArray out, jint outOffset, jint length),
                    (return kernels::run_row<P>(kFloatWordRows, op, env, length,
                                                Operand::window(x, xOffset, length, Role::kInput),
                                                Operand::window(out, outOffset, length, Role::kOutput));))
// The op ENTRY_POINTS (no row's) asks for the table of the downcall entry points in
// out instead (kernels/downcalls.h); x is not read.
JAV_FLOAT_MATH_PAIR(toIntDirect, (jint op, jobject x, jint xIndex, jobject out, jint outIndex, jint length),
                    (if (op == vantrel_FloatMathNatives_ENTRY_POINTS) {
                       return jav::kernels::downcalls::write_table(env, out, outIndex, length);
                     }
                     return kernels::run_row<P>(kFloatWordRows, op, env, length,
                                                Operand::direct<float>(env, x, xIndex, length, Role::kInput),
                                                Operand::direct<jint>(env, out, outIndex, length, Role::kOutput));))
// Results stored over indices not yet read would select words outside the table.
JAV_FLOAT_MATH_PAIR(tableLookup,
                    (jintArray indices, jint indicesOffset, jlongArray table, jint tableOffset, jintArray out,
                     jint outOffset, jint length),
                    (const Operand in = Operand::window(indices, indicesOffset, length, Role::kInput);
                     const Operand to = Operand::window(out, outOffset, length, Role::kOutput);
                     if (jav::bridge::overlapping_windows(env, to, in)) return vantrel_FloatMathNatives_OVERLAP;
                     return kernels::run_row<P>(kTableLookup, env, length, in,
                                                Operand::window(table, tableOffset, length, Role::kWhole), to);))
JAV_FLOAT_MATH_PAIR(tableLookupDirect,
                    (jobject indices, jint indicesIndex, jobject table, jint tableIndex, jobject out, jint outIndex,
                     jint length),
                    (return kernels::run_row<P>(kTableLookup, env, length,
                                                Operand::direct<jint>(env, indices, indicesIndex, length, Role::kInput),
                                                Operand::direct<std::int64_t>(env, table, tableIndex, length,
                                                                              Role::kWhole),
                                                Operand::direct<jint>(env, out, outIndex, length, Role::kOutput));))
