// The entry points of the foreign-function route: on JDK 22 and later,
// vantrel.NativeKernels reaches every row of the element-wise families through plain
// C functions, one per row and path, called by address as critical downcalls. Their
// operands are (pointer, length) forms: a pinned Java array's elements or native
// memory, at any address a multiple of the element size or not (the frame moves
// misaligned memory through its blocks). The library exports none of them: Java reads
// their addresses once, as a table, through an entry point of
// vantrel.FloatMathNatives (toIntDirect with the op ENTRY_POINTS, write_table).
//
// A downcall cannot be cut by the frame in between (the arrays stay pinned for the
// whole call), so the Java side cuts a long call into parts as the frame cuts its
// slices (bridge/frame.h): the first of the row's first slice, which the table carries
// beside each address, each later one sized from the time the one before took
// (next_slice, whose constants the table carries too); each part is one downcall. The functions check what they can see, as the JNI entry
// points do, with the same statuses: a negative length, a null operand, written
// memory over another operand's.
#pragma once

#include <jni.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "bridge/frame.h"
#include "kernels/elementwise.h"
#include "vantrel_FloatMathNatives.h"
#include "vector/streaming.h"

namespace jav::kernels::downcalls {

// Runs a family's path (Family, called with no JNI environment: every operand is
// native memory) on length elements.
template <auto Family, class... Operands>
[[gnu::always_inline]] inline jint run(jint length, Operands... operands) {
  if (length < 0) return vantrel_FloatMathNatives_REFUSED;
  if (bridge::overlapping_native(operands...)) return vantrel_FloatMathNatives_OVERLAP;
  return float_math_status(Family(nullptr, operands...));
}

using bridge::Operand;
using bridge::Role;

// While it lives, one part of a call that goes through call_bytes of memory in place
// has the stream forms store past the caches when the whole call is larger than they
// are: the frame sees the part only, so this does for the parts of a call what the
// frame does for a call it cuts itself (0: no hint, the part is the call). A guard
// rather than a function around the call: the entry point then stays one function,
// with its arguments in registers (through a lambda taken by reference, a square root
// of 16 elements spent some 3 ns reloading them from the stack).
class PartOf {
 public:
  explicit PartOf(std::int64_t call_bytes) {
    if (call_bytes > 0 && vec::exceeds_caches(static_cast<std::size_t>(call_bytes))) past_.emplace();
  }

 private:
  std::optional<vec::StoresPastCaches> past_;
};

// The entry point of each family, for the family's template on one row and path;
// call_bytes is the memory the whole call goes through in place, when this is one of
// its parts (PartOf).
template <auto Family>
struct Unary {  // out[i] = f(x[i])
  static jint call(const float* x, float* out, jint length, std::int64_t call_bytes) {
    const PartOf part(call_bytes);
    return run<Family>(length, Operand::native(x, length, Role::kInput), Operand::native(out, length, Role::kOutput));
  }
};
template <auto Family>
struct Binary {  // out[i] = f(x[i], y[i])
  static jint call(const float* x, const float* y, float* out, jint length, std::int64_t call_bytes) {
    const PartOf part(call_bytes);
    return run<Family>(length, Operand::native(x, length, Role::kInput), Operand::native(y, length, Role::kInput),
                       Operand::native(out, length, Role::kOutput));
  }
};
template <auto Family>
struct Scaled {  // out[i] = f(x[i], n[i])
  static jint call(const float* x, const std::int32_t* n, float* out, jint length, std::int64_t) {
    // (plain stores, as the family's JNI entry points use, whatever the size)
    return run<Family>(length, Operand::native(x, length, Role::kInput), Operand::native(n, length, Role::kInput),
                       Operand::native(out, length, Role::kOutput));
  }
};
template <auto Family>
struct ToInt {  // out[i] = f(x[i]), a word
  static jint call(const float* x, std::int32_t* out, jint length, std::int64_t call_bytes) {
    const PartOf part(call_bytes);
    return run<Family>(length, Operand::native(x, length, Role::kInput), Operand::native(out, length, Role::kOutput));
  }
};
template <auto Family>
struct Remquo {  // out[i], quotients[i] = remquo(x[i], y[i])
  static jint call(const float* x, const float* y, float* out, std::int32_t* quotients, jint length,
                   std::int64_t) {
    // (plain stores, as for Scaled)
    return run<Family>(length, Operand::native(x, length, Role::kInput), Operand::native(y, length, Role::kInput),
                       Operand::native(quotients, length, Role::kRequiredOutput),
                       Operand::native(out, length, Role::kOutput));
  }
};
// A table lookup, or the part of one from its element first on: indices and out at
// that element, table the lookup's whole table of tableLength longs (its stores are
// plain ones, whatever the size).
template <auto Family>
struct TableLookup {
  static jint call(const std::int32_t* indices, const std::int64_t* table, jint tableLength, std::int32_t* out,
                   jint length, jint first) {
    if (length < 0 || tableLength < 0 || first < 0) return vantrel_FloatMathNatives_REFUSED;
    const std::array<Operand, 3> operands{{Operand::native(indices, length, Role::kInput),
                                           Operand::native(table, tableLength, Role::kWhole),
                                           Operand::native(out, length, Role::kOutput)}};
    if (bridge::overlapping_memory<3>(operands)) return vantrel_FloatMathNatives_OVERLAP;
    return float_math_status(Family(nullptr, operands[0], operands[1], operands[2], static_cast<std::size_t>(first)));
  }
};

// The table: slot 0 holds the number of slots; slots 1 to 4 how the frame sizes the
// slices after the first (bridge::next_slice: the nanoseconds a slice aims at, the
// shortest and the longest slice, the granule every slice is a multiple of); then
// every row of the families in this order, each in kSlotsPerRow slots (the vector path's entry point, the scalar
// path's, the vector path's slice, the scalar path's): the unary rows, the binary
// rows, the scaled rows, the rows to int (each family by op code), the remainder
// with quotient, the table lookup.
inline constexpr std::size_t kSlotsPerRow = 4;
inline constexpr std::size_t kRows = vantrel_FloatMathNatives_UNARY_KERNELS + vantrel_FloatMathNatives_BINARY_KERNELS +
                                     vantrel_FloatMathNatives_SCALED_KERNELS +
                                     vantrel_FloatMathNatives_TO_INT_KERNELS + 2;
inline constexpr std::size_t kHeaderSlots = 5;
inline constexpr std::size_t kSlots = kHeaderSlots + kRows * kSlotsPerRow;

// Puts one row's slots at `to`.
template <class Fn>
void put_row(std::int64_t* to, Fn vector, Fn scalar, bridge::FamilySlices slices) {
  to[0] = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(vector));
  to[1] = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(scalar));
  to[2] = static_cast<std::int64_t>(slices.vector);
  to[3] = static_cast<std::int64_t>(slices.scalar);
}

// A row's paths for native memory: its instances for native memory only where it has
// them (bridge::elementwise's kNativeOnly), else its paths.
template <class R>
constexpr auto native_vector() {
  if constexpr (requires { R::native_vector; }) {
    return R::native_vector;
  } else {
    return R::vector;
  }
}
template <class R>
constexpr auto native_scalar() {
  if constexpr (requires { R::native_scalar; }) {
    return R::native_scalar;
  } else {
    return R::scalar;
  }
}

// Puts the rows Row<0> .. Row<K - 1> of a family, each through Entry<its path>.
template <template <auto> class Entry, template <int> class Row, std::size_t K>
void put_rows(std::int64_t* to) {
  [to]<std::size_t... I>(std::index_sequence<I...>) {
    (put_row(to + I * kSlotsPerRow, &Entry<native_vector<Row<static_cast<int>(I)>>()>::call,
             &Entry<native_scalar<Row<static_cast<int>(I)>>()>::call, Row<static_cast<int>(I)>::slices),
     ...);
  }(std::make_index_sequence<K>{});
}

// Each family's rows, from the file that defines them; each puts K * kSlotsPerRow
// slots.
void put_unary(std::int64_t* to);
void put_binary(std::int64_t* to);
void put_integer(std::int64_t* to);  // scaled, to int, remainder with quotient, table lookup

// Writes the table into a direct buffer (its capacity read as bytes, which no
// buffer has fewer of) of at least length bytes from byte index: length must be
// kSlots * 8, index 0. Returns a status of vantrel.FloatMathNatives.
jint write_table(JNIEnv* env, jobject buffer, jint index, jint length);

}  // namespace jav::kernels::downcalls
