// The element partition shared by every element-wise kernel, and the frames of
// its families. A kernel is one row of a family's table: a name, the vector
// operation applied to each whole quad, and the per-element computation used by
// the scalar path and by the vector path's scalar tail (the last n mod 4 elements).
#pragma once

#include <jni.h>

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "bridge/frame.h"
#include "vantrel_FloatMathNatives.h"
#include "vector/path.h"
#include "vector/quads.h"
#include "vector/simd.h"
#include "vector/streaming.h"

namespace jav::kernels {

// Elements covered by whole quads: all of them but the tail on the vector path,
// none on the scalar path.
template <Path P>
constexpr std::size_t quad_elements(std::size_t n) {
  return P == Path::kVector ? n / kLanes * kLanes : 0;
}

// The usual per-element computation: widen to double, one call of the
// double-precision C library function, one rounding to float at the store.
// (The Java engine's twin: java/src/vantrel/engine/ScalarElements.java, with
// StrictMath for the C library.)
template <double (*F)(double)>
float through_double(float x) {
  return static_cast<float>(F(static_cast<double>(x)));
}
template <double (*F)(double, double)>
float through_double(float a, float b) {
  return static_cast<float>(F(static_cast<double>(a), static_cast<double>(b)));
}

// How long calls are cut (bridge/frame.h): every row declares what an element costs
// it, and its calls hold their arrays for a first slice of about a millisecond of
// that work on the slowest CPU, the arrays released and taken again between slices
// (region copies through the stack cost the fast rows up to a third of their time;
// see docs/reliability.md).
using bridge::FamilySlices;
using bridge::RowCost;
// The costs of the unary and binary rows, by op code (vector/operations.h).
#define JAV_ROW_COST_(name, CODE, java, raw, source, vector_ns, scalar_ns, ...) RowCost{vector_ns, scalar_ns},
inline constexpr RowCost kUnaryCosts[] = {JAV_UNARY_OPERATIONS(JAV_ROW_COST_)};
inline constexpr RowCost kBinaryCosts[] = {JAV_BINARY_OPERATIONS(JAV_ROW_COST_)};
#undef JAV_ROW_COST_
inline constexpr RowCost kDivisionCost = kBinaryCosts[vec::row::DIV];  // every division: vdivf and its variants

// The name of a row (sqrtf, divf, ...) and its slices.
struct RowSlices {
  std::string_view name;
  bridge::FamilySlices slices;
};
// Every row of the unary and of the binary family, by op code.
std::span<const RowSlices> unary_row_slices();
std::span<const RowSlices> binary_row_slices();

using UnaryElement = float (*)(float);

// The family functions below are inlined into their entry points, like the frame:
// their operands are then constants (passed through a call, the small fields of
// Operand cost a stalled store-to-load forward each, some 45 ns per call).

// out[i] = op(in[i]) for i below n = |in|.
// (kNativeOnly: the instance of the downcall entry points, bridge::elementwise.)
template <vec::UnaryForm Form, UnaryElement Element, bridge::FamilySlices Slices, Path P, bool kNativeOnly = false>
[[gnu::always_inline]] inline bridge::Outcome unary_float(JNIEnv* env, bridge::Operand in, bridge::Operand out) {
  const auto body = [](const bridge::Storage<2>& s, std::size_t n) {
    const float* a = s.at<const float>(0);
    float* b = s.at<float>(1);
    std::size_t i = quad_elements<P>(n);
    if (i != 0) vec::storing_for(s.direct_bytes, [&] { Form(a, b, i / kLanes); });
    for (; i < n; ++i) b[i] = Element(a[i]);
  };
  if constexpr (kNativeOnly) {
    return bridge::elementwise_native(Slices.on(P == Path::kVector), body, bridge::ShortestRequired{}, in, out);
  } else {
    return bridge::elementwise<2>(env, {{in, out}}, Slices.on(P == Path::kVector), body);
  }
}

using BinaryElement = float (*)(float, float);

// out[i] = op(a[i], b[i]) for i below n = min(|a|, |b|).
template <vec::BinaryForm Form, BinaryElement Element, bridge::FamilySlices Slices, Path P, bool kNativeOnly = false>
[[gnu::always_inline]] inline bridge::Outcome binary_float(JNIEnv* env, bridge::Operand a, bridge::Operand b, bridge::Operand out) {
  const auto body = [](const bridge::Storage<3>& s, std::size_t n) {
    const float* x = s.at<const float>(0);
    const float* y = s.at<const float>(1);
    float* c = s.at<float>(2);
    std::size_t i = quad_elements<P>(n);
    if (i != 0) vec::storing_for(s.direct_bytes, [&] { Form(x, y, c, i / kLanes); });
    for (; i < n; ++i) c[i] = Element(x[i], y[i]);
  };
  if constexpr (kNativeOnly) {
    return bridge::elementwise_native(Slices.on(P == Path::kVector), body, bridge::ShortestRequired{}, a, b, out);
  } else {
    return bridge::elementwise<3>(env, {{a, b, out}}, Slices.on(P == Path::kVector), body);
  }
}

// ------------------------------------------------- the entry points of FloatMath
// vantrel.FloatMathNatives reaches the rows of a family through one entry point per
// path and kind of operand (array windows, direct buffers), with the op code of the
// row. Each row macro below also specialises its family's Row template at the row's
// op code, so a family's table holds exactly its rows, in the order of the codes.

// A row's two paths, as the family template instantiated for each (the row of a
// family of one row; the rows of a table are its Row specialisations). The paths
// are constants of the type, not pointers held in a table, so that the frame is
// inlined into each entry point with the roles and kinds of its operands as
// constants: called through a pointer, with the operands as arguments, a square
// root of 16 elements took 99 ns instead of 77 (AMD EPYC, AVX2).
template <auto Vector, auto Scalar>
struct PathPair {
  static constexpr auto vector = Vector;
  static constexpr auto scalar = Scalar;
};

template <int Code>
struct UnaryRow;  // specialised by JAV_UNARY_FLOAT_ROW
template <int Code>
struct BinaryRow;  // specialised by JAV_BINARY_FLOAT_ROW

// The rows Row<0> .. Row<K - 1> of a family, by op code; a code without a row does
// not compile.
template <template <int> class Row, std::size_t K>
struct RowTable {};

template <template <int> class Row, std::size_t K>
constexpr RowTable<Row, K> row_table() {
  return {};
}

// The names and slices of the rows Row<0> .. Row<K - 1> of a family.
template <template <int> class Row, std::size_t K>
constexpr auto row_slices_table() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array{RowSlices{Row<static_cast<int>(I)>::label, Row<static_cast<int>(I)>::slices}...};
  }(std::make_index_sequence<K>{});
}

// The status an entry point of vantrel.FloatMathNatives returns for an outcome.
constexpr jint float_math_status(bridge::Outcome outcome) {
  switch (outcome) {
    case bridge::Outcome::kDone:
      return vantrel_FloatMathNatives_DONE;
    case bridge::Outcome::kNoAccess:
      return vantrel_FloatMathNatives_NO_STORAGE;
    default:
      return vantrel_FloatMathNatives_REFUSED;
  }
}

// Runs one row's path on length elements of the operands: a negative length, or
// native memory written over another operand's, is refused before anything is read.
template <Path P, class Row, class... Operands>
[[gnu::always_inline]] inline jint run_row(Row, JNIEnv* env, jint length, Operands... operands) {
  if (length < 0) return vantrel_FloatMathNatives_REFUSED;
  if (bridge::overlapping_memory<sizeof...(Operands)>({{operands...}})) return vantrel_FloatMathNatives_OVERLAP;
  return float_math_status((P == Path::kVector ? Row::vector : Row::scalar)(env, operands...));
}

// Runs the row Row<I> whose I is op (a jump table, once compiled); REFUSED for none.
template <Path P, template <int> class Row, class... Operands, std::size_t... I>
[[gnu::always_inline]] inline jint run_coded(std::index_sequence<I...>, jint op, JNIEnv* env, jint length,
                                             Operands... operands) {
  jint status = vantrel_FloatMathNatives_REFUSED;
  (void)((op == static_cast<jint>(I) &&
          (status = run_row<P>(Row<static_cast<int>(I)>{}, env, length, operands...), true)) ||
         ...);
  return status;
}

// The same, for the row of a table that op names; an unknown op is refused.
template <Path P, template <int> class Row, std::size_t K, class... Operands>
[[gnu::always_inline]] inline jint run_row(RowTable<Row, K>, jint op, JNIEnv* env, jint length,
                                           Operands... operands) {
  return run_coded<P, Row>(std::make_index_sequence<K>{}, op, env, length, operands...);
}

}  // namespace jav::kernels

#define JAV_UNPAREN(...) __VA_ARGS__

// The two entry points Java_vantrel_FloatMathNatives_v<name> and ..._s<name>: params
// after the class, and a body that sees the path as P.
#define JAV_FLOAT_MATH_PAIR(name, params, body)                                             \
  extern "C" JNIEXPORT jint JNICALL Java_vantrel_FloatMathNatives_v##name(JNIEnv* env, jclass, \
                                                                         JAV_UNPAREN params) { \
    [[maybe_unused]] constexpr auto P = jav::Path::kVector;                                    \
    using jav::bridge::Operand;                                                               \
    using jav::bridge::Role;                                                                  \
    JAV_UNPAREN body                                                                          \
  }                                                                                           \
  extern "C" JNIEXPORT jint JNICALL Java_vantrel_FloatMathNatives_s##name(JNIEnv* env, jclass, \
                                                                         JAV_UNPAREN params) { \
    [[maybe_unused]] constexpr auto P = jav::Path::kScalar;                                    \
    using jav::bridge::Operand;                                                               \
    using jav::bridge::Role;                                                                  \
    JAV_UNPAREN body                                                                          \
  }

// One row of a family: its Row specialisation at the op code (label, slices, the
// family template on each path) and, for an operation of the raw layer (raw: raw,
// rather than none), the row's two raw JNI functions, Java_vantrel_JNIAltivec_v<name>
// (vector path) and Java_vantrel_JNIAltivec_s<name> (scalar path). The families
// differ only in arity: family is the family template, params the raw functions'
// arrays after the class and operands their Operands.
#define JAV_FLOAT_ROW_(family, Row, Element, name, code, raw, lanes, cost, element, params, operands) \
  static_assert(vantrel_FloatMathNatives_##code == jav::vec::row::code,                           \
                "FloatMathNatives." #code " is not the row's op code");                          \
  namespace {                                                                                     \
  constexpr jav::kernels::Element name##_element = element;                                       \
  }                                                                                               \
  template <>                                                                                     \
  struct jav::kernels::Row<vantrel_FloatMathNatives_##code> {                                     \
    static constexpr std::string_view label = #name;                                              \
    static constexpr bridge::FamilySlices slices = bridge::slices_of(cost);                       \
    static constexpr auto vector = &family<jav::vec::quads<lanes>, name##_element, slices, Path::kVector>; \
    static constexpr auto scalar = &family<jav::vec::quads<lanes>, name##_element, slices, Path::kScalar>; \
    static constexpr auto native_vector =                                                         \
        &family<jav::vec::quads<lanes>, name##_element, slices, Path::kVector, true>;             \
    static constexpr auto native_scalar =                                                         \
        &family<jav::vec::quads<lanes>, name##_element, slices, Path::kScalar, true>;             \
  };                                                                                              \
  JAV_FLOAT_ROW_RAW_##raw(family, Row, name, code, lanes, params, operands)

#define JAV_FLOAT_ROW_RAW_none(...)
#define JAV_FLOAT_ROW_RAW_raw(family, Row, name, code, lanes, params, operands)      \
  JAV_FLOAT_ROW_PATH_(v, kVector, family, Row, name, code, lanes, params, operands) \
  JAV_FLOAT_ROW_PATH_(s, kScalar, family, Row, name, code, lanes, params, operands)

#define JAV_FLOAT_ROW_PATH_(prefix, path, family, Row, name, code, lanes, params, operands)  \
  extern "C" JNIEXPORT void JNICALL Java_vantrel_JNIAltivec_##prefix##name(                  \
      JNIEnv* env, jclass, JAV_UNPAREN params) {                                             \
    using jav::bridge::Role;                                                                 \
    jav::kernels::family<jav::vec::quads<lanes>, name##_element,                             \
                         jav::kernels::Row<vantrel_FloatMathNatives_##code>::slices,         \
                         jav::Path::path>(env, JAV_UNPAREN operands);                        \
  }

// The per-element computation of a line of vector/operations.h, from its element
// token and value: in double, rounded once to float, or on the floats themselves.
#define JAV_UNARY_ELEMENT_double(...) jav::kernels::through_double<+[](double x) { return __VA_ARGS__; }>
#define JAV_UNARY_ELEMENT_float(...) +[](float x) { return __VA_ARGS__; }
#define JAV_BINARY_ELEMENT_double(...) \
  jav::kernels::through_double<+[](double a, double b) { return __VA_ARGS__; }>
#define JAV_BINARY_ELEMENT_float(...) +[](float a, float b) { return __VA_ARGS__; }

// The rows of the two families, one per line of vector/operations.h: the kernel
// <name>f at op code CODE, its vector path through the four-lane operation's row,
// its cost and its per-element computation.
#define JAV_UNARY_FLOAT_ROW(name, CODE, java, raw, source, vector_ns, scalar_ns, ulps, accuracy, element, ...)     \
  JAV_FLOAT_ROW_(unary_float, UnaryRow, UnaryElement, name##f, CODE, raw, jav::vec::v##name##f,                  \
                 jav::kernels::kUnaryCosts[jav::vec::row::CODE], JAV_UNARY_ELEMENT_##element(__VA_ARGS__),       \
                 (jfloatArray fvA, jfloatArray fvB), ({fvA, Role::kInput}, {fvB, Role::kOutput}))
#define JAV_BINARY_FLOAT_ROW(name, CODE, java, raw, source, vector_ns, scalar_ns, ulps, accuracy, element, ...)    \
  JAV_FLOAT_ROW_(binary_float, BinaryRow, BinaryElement, name##f, CODE, raw, jav::vec::v##name##f,               \
                 jav::kernels::kBinaryCosts[jav::vec::row::CODE], JAV_BINARY_ELEMENT_##element(__VA_ARGS__),     \
                 (jfloatArray fvA, jfloatArray fvB, jfloatArray fvC),                                            \
                 ({fvA, Role::kInput}, {fvB, Role::kInput}, {fvC, Role::kOutput}))
