// Vector operations applied to the whole quads of an array: the form in which the
// element-wise kernels call them. Where a wide (AVX2 with FMA) form exists and the
// CPU has it, every quad of every call goes through it; otherwise through the
// four-lane operation. The choice is made once per process, so a value gives the
// same lane result wherever it stands and whatever the array's length.
#pragma once

#include <cstddef>

#include "vector/simd.h"
#include "vector/vmath.h"
#include "vector/wide_ops.h"

namespace jav::vec {

using UnaryQuads = void (*)(const float* in, float* out, std::size_t quads);
using BinaryQuads = void (*)(const float* a, const float* b, float* out, std::size_t quads);

// Whether the wide forms are used in this process.
inline bool wide_enabled() {
  static const bool enabled = wide::available();
  return enabled;
}

// The wide form of a four-lane operation, where there is one.
template <v4f (*Op)(v4f)>
inline constexpr UnaryQuads wide_form = nullptr;
template <v4f (*Op)(v4f, v4f)>
inline constexpr BinaryQuads wide_form2 = nullptr;
#if defined(JAV_WIDE)
// One row per operation with a wide form: the four-lane operation, its array form.
#define JAV_WIDE_FORM(table, op, wide_quads) \
  template <>                                \
  inline constexpr decltype(&wide::wide_quads) table<op> = &wide::wide_quads;
JAV_WIDE_FORM(wide_form, vexpf, expf_quads)
JAV_WIDE_FORM(wide_form, vlogf, logf_quads)
JAV_WIDE_FORM(wide_form, vsinf, sinf_quads)
JAV_WIDE_FORM(wide_form, vcosf, cosf_quads)
JAV_WIDE_FORM(wide_form, vtanf, tanf_quads)
JAV_WIDE_FORM(wide_form, vacosf, acosf_quads)
JAV_WIDE_FORM(wide_form, vatanf, atanf_quads)
JAV_WIDE_FORM(wide_form, vsinhf, sinhf_quads)
JAV_WIDE_FORM(wide_form, vtanhf, tanhf_quads)
JAV_WIDE_FORM(wide_form, vcoshf, coshf_quads)
JAV_WIDE_FORM(wide_form, vlog1pf, log1pf_quads)
JAV_WIDE_FORM(wide_form, vexpm1f, expm1f_quads)
JAV_WIDE_FORM(wide_form, vasinhf, asinhf_quads)
JAV_WIDE_FORM(wide_form, vacoshf, acoshf_quads)
JAV_WIDE_FORM(wide_form, vatanhf, atanhf_quads)
JAV_WIDE_FORM(wide_form, vasinf, asinf_quads)
JAV_WIDE_FORM(wide_form2, vatan2f, atan2f_quads)
JAV_WIDE_FORM(wide_form2, vpowf, powf_quads)
#undef JAV_WIDE_FORM
#endif

// out = Op(in) over `quads` whole quads, through its wide form when there is one and
// the CPU has it.
template <v4f (*Op)(v4f), UnaryQuads Wide = wide_form<Op>>
void quads(const float* in, float* out, std::size_t quads) {
  if constexpr (Wide != nullptr) {
    if (wide_enabled()) return Wide(in, out, quads);
  }
  for (std::size_t i = 0; i < kLanes * quads; i += kLanes) store4(out + i, Op(load4(in + i)));
}

template <v4f (*Op)(v4f, v4f), BinaryQuads Wide = wide_form2<Op>>
void quads(const float* a, const float* b, float* out, std::size_t quads) {
  if constexpr (Wide != nullptr) {
    if (wide_enabled()) return Wide(a, b, out, quads);
  }
  for (std::size_t i = 0; i < kLanes * quads; i += kLanes) {
    store4(out + i, Op(load4(a + i), load4(b + i)));
  }
}

}  // namespace jav::vec

