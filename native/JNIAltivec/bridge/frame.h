// The frame of every element-wise native method.
//
// An operand is a Java array, a window of one (offset and length), or a block of
// native memory (a direct buffer's address), each with its role. Opening, in this
// order: a null required array ends the call before any JNI call; the length of
// every Java array is read, in argument order, before the first critical access; a
// window that does not lie inside its array ends the call there; the element count
// n follows from the lengths (by default the smallest length of the required
// operands; a method may instead refuse lengths it does not accept); an output is
// usable when it is present and at least n long.
//
// Then the body runs over the n elements in slices, so that no call keeps the
// garbage collector waiting for long, whatever n:
//   - n up to one slice: critical access to the arrays in argument order (an
//     output only when usable), the body over all n, the releases in the same
//     order: read-only arrays with JNI_ABORT, arrays that received results with 0.
//   - more, with Between::kRetake: the same for every slice in turn, each slice's
//     storage released before the next slice's is taken. The first slice has the
//     row's or the family's length (about a millisecond on the slowest CPU, see
//     RowCost); each later one is sized from the time the one before took
//     (next_slice), so a cheap row on a fast CPU does not pay for many releases.
//   - more, with Between::kRegionCopies: no critical access at all; each block of
//     kRegionBlock elements of the arrays that are read (kInput, kReadWrite) is
//     copied in (Get<Type>ArrayRegion) to fixed blocks on the stack, computed
//     there, and the arrays that receive results get their blocks copied out
//     (Set<Type>ArrayRegion). The blocks of the write-only ones (kRequiredOutput,
//     kOutput) are not copied in: the body stores every element of them.
// Slices and blocks start on multiples of kSliceGranule, the widest lane count, so
// the last n mod 4 elements (those of a scalar tail) are the same however n is cut,
// and the results are the same bits as one pass over all n. Native memory operands
// are used where they are, at any address a multiple of their element size; native
// memory at any other byte address (a direct buffer may start anywhere) goes through
// fixed blocks on the stack instead, copied in and out with memcpy by the same rule,
// so that no body ever reaches an element through a misaligned pointer (see
// through_blocks). A whole operand is the exception: it is used where it is, at any
// address, and its readers load it with memcpy.
//
// Between a critical get and its release the frame calls no JNI function and the
// body does nothing but arithmetic and memory copies. The extra memory of a call is
// the fixed blocks on the stack, whatever n.
//
// A call whose output is unusable delivers nothing, so unless it also writes a
// required array in place it returns after reading the lengths. When a critical get
// yields no pointer (only a JVM that copies arrays may refuse), what the slice had
// taken is released with JNI_ABORT and the call ends with kNoAccess: the slices
// before it were delivered, that slice and the ones after it were not.
#pragma once

#include <jni.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "bridge/critical.h"

namespace jav::bridge {

enum class Role : unsigned char {
  kInput,           // required; only read
  kReadWrite,       // required; read, and receives results in place (copied in and out)
  kRequiredOutput,  // required; bounds n; only written, every element (copied out only)
  kOutput,          // optional; receives the results when usable (copied out only)
  kWhole,           // required; only read, whole, at random (a table); does not bound n
};

enum class Element : unsigned char { kFloat, kInt, kLong };

// Bytes per element of each element type.
constexpr std::size_t element_bytes(Element e) { return e == Element::kLong ? 8 : 4; }

// One operand of an element-wise method: where its elements are, and its role.
struct Operand {
  jarray array = nullptr;    // the Java array, or null (a null array, or native memory)
  void* memory = nullptr;    // native memory, when array is null
  jsize offset = 0;          // first element of the window
  jsize length = -1;         // elements of the window; -1: the whole array
  Role role = Role::kInput;
  Element element = Element::kFloat;

  Operand() = default;
  // A whole Java array.
  Operand(jfloatArray a, Role r) : array(a), role(r), element(Element::kFloat) {}
  Operand(jintArray a, Role r) : array(a), role(r), element(Element::kInt) {}
  Operand(jlongArray a, Role r) : array(a), role(r), element(Element::kLong) {}

  // Elements [offset, offset + length) of a Java array.
  template <class A>
  static Operand window(A a, jsize offset, jsize length, Role r) {
    Operand op(a, r);
    op.offset = offset;
    op.length = length;
    return op;
  }
  // length elements of native memory at address (a direct buffer's storage): used
  // where they are, without any JNI call. A null address is a null operand.
  template <class T>
  static Operand native(T* address, jsize length, Role r) {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    Operand op;
    op.memory = const_cast<std::remove_const_t<T>*>(address);
    op.length = length;
    op.role = r;
    op.element = sizeof(T) == 8 ? Element::kLong : std::is_floating_point_v<T> ? Element::kFloat : Element::kInt;
    return op;
  }

  // length elements of a direct java.nio buffer of T from element index on: its
  // storage, used where it is. A buffer that is null, not direct, or whose capacity
  // (counted in its own elements, which must be T) does not hold the window gives a
  // null operand. Asks the JVM for the address and the capacity, so it is made before
  // the frame runs.
  // (The storage may start at any byte address: it is counted in bytes.)
  template <class T>
  static Operand direct(JNIEnv* env, jobject buffer, jint index, jint length, Role r) {
    auto* base = buffer != nullptr ? static_cast<unsigned char*>(env->GetDirectBufferAddress(buffer)) : nullptr;
    const jlong capacity = base != nullptr ? env->GetDirectBufferCapacity(buffer) : -1;
    const bool fits = index >= 0 && length >= 0 && static_cast<jlong>(index) + length <= capacity;
    T* at = fits ? reinterpret_cast<T*>(base + static_cast<std::size_t>(index) * sizeof(T)) : nullptr;
    return native(at, length, r);
  }

  bool present() const { return array != nullptr || memory != nullptr; }
  bool reads() const { return role == Role::kInput || role == Role::kReadWrite || role == Role::kWhole; }
  bool writes() const { return role == Role::kReadWrite || role == Role::kRequiredOutput || role == Role::kOutput; }
  // Native memory (not a whole operand) at an address that is not a multiple of its
  // element size: the frame moves its elements through blocks on the stack.
  bool misaligned() const {
    return memory != nullptr && role != Role::kWhole &&
           reinterpret_cast<std::uintptr_t>(memory) % element_bytes(element) != 0;
  }
};

// Whether a call over these operands goes through blocks of at most kRegionBlock
// elements whatever its slicing, because some operand is misaligned native memory:
// a body that must see a whole call before it stores anything (a check of every
// index) must then check first, as for a call longer than one slice.
template <std::size_t N>
bool through_blocks(const std::array<Operand, N>& operands) {
  for (const Operand& op : operands) {
    if (op.misaligned()) return true;
  }
  return false;
}

// Whether the window written through w and the window of o are of one Java array
// and overlap without being the same elements. Asks the JVM (IsSameObject), so it is
// made before the frame runs.
inline bool overlapping_windows(JNIEnv* env, const Operand& w, const Operand& o) {
  if (w.array == nullptr || o.array == nullptr || w.offset == o.offset || w.length <= 0 || o.length <= 0) {
    return false;
  }
  const std::int64_t w0 = w.offset, o0 = o.offset;
  return w0 < o0 + o.length && o0 < w0 + w.length && env->IsSameObject(w.array, o.array) == JNI_TRUE;
}

// Whether native memory written through one operand overlaps that of another
// without being the same elements read in place: such a call would read results
// as arguments. Java arrays are not compared (the caller checks its windows).
// Inlined, so that it folds away for operands that are all Java arrays; the operands
// one by one, so that operands made in the caller stay in registers.
template <class... Ops>
[[gnu::always_inline]] inline bool overlapping_native(const Ops&... ops) {
  static_assert((std::is_same_v<Ops, Operand> && ...));
  const auto bytes = [](const Operand& op) { return static_cast<std::size_t>(op.length) * element_bytes(op.element); };
  const auto meets = [&](const Operand& w, const Operand& o) {
    if (&w == &o || w.memory == nullptr || !w.writes() || w.length <= 0 || o.memory == nullptr || o.length <= 0) {
      return false;
    }
    const auto* w0 = static_cast<const unsigned char*>(w.memory);
    const auto* o0 = static_cast<const unsigned char*>(o.memory);
    const bool meet = w0 < o0 + bytes(o) && o0 < w0 + bytes(w);
    const bool in_place = w0 == o0 && bytes(w) == bytes(o) && !o.writes();
    return meet && !in_place;
  };
  const auto written_over = [&](const Operand& w) { return (meets(w, ops) || ...); };
  return (written_over(ops) || ...);
}
// The same over an array of operands (the JNI entry points): a loop, as written on
// the operands one by one it made a quotient of 16 elements on JDK 17 some 5 ns
// slower.
template <std::size_t N>
[[gnu::always_inline]] inline bool overlapping_memory(const std::array<Operand, N>& operands) {
  auto bytes = [](const Operand& op) { return static_cast<std::size_t>(op.length) * element_bytes(op.element); };
  for (std::size_t i = 0; i < N; ++i) {
    const Operand& w = operands[i];
    if (w.memory == nullptr || !w.writes() || w.length <= 0) continue;
    const auto* w0 = static_cast<const unsigned char*>(w.memory);
    for (std::size_t j = 0; j < N; ++j) {
      const Operand& o = operands[j];
      if (j == i || o.memory == nullptr || o.length <= 0) continue;
      const auto* o0 = static_cast<const unsigned char*>(o.memory);
      const bool meet = w0 < o0 + bytes(o) && o0 < w0 + bytes(w);
      const bool in_place = w0 == o0 && bytes(w) == bytes(o) && !o.writes();
      if (meet && !in_place) return true;
    }
  }
  return false;
}

enum class Outcome : unsigned char {
  kDone,          // computed and delivered
  kNotDelivered,  // the output failed the reuse rule; nothing changed
  kNullArray,     // a required array was null; no JNI call was made
  kRefused,       // the lengths were refused; only lengths were read
  kOutOfBounds,   // a window does not lie inside its array; only lengths were read
  kNoAccess,      // the JVM yielded no storage for an array; see the frame's note
  kStopped,       // the body stopped the call; the slices before were delivered
};

template <std::size_t N>
using Lengths = std::array<jsize, N>;  // elements of each operand; -1 for a null (optional) one

// Default element count: the smallest length among the operands that bound it.
struct ShortestRequired {
  template <std::size_t N>
  jsize operator()(const std::array<Operand, N>& operands, const Lengths<N>& lengths) const {
    jsize n = std::numeric_limits<jsize>::max();
    for (std::size_t i = 0; i < N; ++i) {
      const Role r = operands[i].role;
      if (r != Role::kOutput && r != Role::kWhole && lengths[i] < n) n = lengths[i];
    }
    return n;
  }
};

// Slice boundaries fall on multiples of this: the widest lane count of any path.
inline constexpr std::size_t kSliceGranule = 8;

// Elements per block of a region copy; one block per operand lives on the stack.
inline constexpr std::size_t kRegionBlock = 1024;
static_assert(kRegionBlock % kSliceGranule == 0);

enum class Between : unsigned char {
  kRetake,        // release and take the arrays again for every slice
  kRegionCopies,  // copy blocks in and out, with no critical access
};

// How a family cuts a long call: at most `slice` elements per critical section
// (about a millisecond of its slowest row's work), and what happens between slices.
// What a critical section of a long call aims at, and the bounds of a slice sized
// from it (the longest also bounds a slice when the clock misleads).
inline constexpr std::int64_t kSliceNanos = 250'000;
inline constexpr std::size_t kShortestSlice = 1024;
inline constexpr std::size_t kLongestSlice = std::size_t{1} << 22;
static_assert(kShortestSlice % kSliceGranule == 0 && kLongestSlice % kSliceGranule == 0);

// The length of the next slice after `count` elements took `nanos`: as many as take
// kSliceNanos at that pace, a multiple of kSliceGranule within the bounds above.
constexpr std::size_t next_slice(std::size_t count, std::int64_t nanos) {
  const std::int64_t spent = nanos < 1 ? 1 : nanos;
  const double at_pace = static_cast<double>(count) * static_cast<double>(kSliceNanos) / static_cast<double>(spent);
  if (!(at_pace < static_cast<double>(kLongestSlice))) return kLongestSlice;
  const std::size_t next = static_cast<std::size_t>(at_pace) / kSliceGranule * kSliceGranule;
  return next < kShortestSlice ? kShortestSlice : next;
}

// A slice of 0 with kRegionCopies copies every call, however short.
struct Slicing {
  std::size_t slice;
  Between between;
};

// The slices of one family on its two paths (elements; the measured cost of the
// family's slowest row stands beside each constant), and what happens between them.
struct FamilySlices {
  std::size_t vector;
  std::size_t scalar;
  Between between = Between::kRetake;
  constexpr Slicing on(bool vector_path) const { return {vector_path ? vector : scalar, between}; }
};

// What one element of a row costs on each path, in nanoseconds: on the slowest CPU
// the path runs on (for the vector path, one without the eight-lane functions),
// with inputs that take the longest, at the size where it is slowest (moving the
// data included). It sets the row's first slice: as many elements as take about
// kFirstSliceNanos at that cost, a multiple of kShortestSlice up to
// kLongestFirstSlice (beyond it a call already takes long enough for one more
// release not to count).
struct RowCost {
  double vector_nanos;
  double scalar_nanos;
};
inline constexpr double kFirstSliceNanos = 1e6;
inline constexpr std::size_t kLongestFirstSlice = 256 * 1024;
static_assert(kLongestFirstSlice % kShortestSlice == 0 && kLongestFirstSlice <= kLongestSlice);

constexpr std::size_t first_slice(double nanos_per_element) {
  const double fits = kFirstSliceNanos / nanos_per_element;
  if (!(fits < static_cast<double>(kLongestFirstSlice))) return kLongestFirstSlice;
  const std::size_t slice = static_cast<std::size_t>(fits) / kShortestSlice * kShortestSlice;
  return slice < kShortestSlice ? kShortestSlice : slice;
}
constexpr FamilySlices slices_of(RowCost cost) {
  return {first_slice(cost.vector_nanos), first_slice(cost.scalar_nanos)};
}

// The storage of each operand, in argument order, for the elements
// [first, first + count) of the call: each pointer is at the element `first` of
// its operand (a kWhole operand's at its element 0). A null output entry means
// the results are not delivered (the body must then not store through it).
// direct_bytes is the size of the element storage the whole call goes through in
// place (every operand but a whole one, over all n elements; 0 when the body works
// on copies), for bodies that choose how to store by the size of the call.
template <std::size_t N>
struct Storage {
  std::array<void*, N> data;
  std::size_t first = 0;
  std::size_t direct_bytes = 0;
  template <class T>
  T* at(std::size_t i) const {
    return static_cast<T*>(data[i]);
  }
};

namespace detail {

// Region copies of float and int arrays (a long operand is always taken by
// critical access).
inline void get_region(JNIEnv* env, const Operand& op, jsize start, jsize count, void* to) {
  if (op.element == Element::kFloat) {
    env->GetFloatArrayRegion(static_cast<jfloatArray>(op.array), start, count, static_cast<jfloat*>(to));
  } else {
    env->GetIntArrayRegion(static_cast<jintArray>(op.array), start, count, static_cast<jint*>(to));
  }
}

inline void set_region(JNIEnv* env, const Operand& op, jsize start, jsize count, const void* from) {
  if (op.element == Element::kFloat) {
    env->SetFloatArrayRegion(static_cast<jfloatArray>(op.array), start, count, static_cast<const jfloat*>(from));
  } else {
    env->SetIntArrayRegion(static_cast<jintArray>(op.array), start, count, static_cast<const jint*>(from));
  }
}

inline void* at_element(void* base, const Operand& op, std::size_t element) {
  return static_cast<unsigned char*>(base) + element_bytes(op.element) * element;
}

// Calls body(storage, count) and reports whether the call goes on: a body may
// return false to stop it (void bodies never do). Kept out of line: the frame is
// inlined into each entry point, and a kernel's loop compiled into that larger
// function lost its constants from registers (vcopysignf took 1.8 times as long).
template <class Body, std::size_t N>
[[gnu::noinline]] bool run(Body& body, const Storage<N>& s, std::size_t count) {
  if constexpr (std::is_same_v<decltype(body(s, count)), bool>) {
    return body(s, count);
  } else {
    body(s, count);
    return true;
  }
}

// Bytes of one block on the stack.
inline constexpr std::size_t kBlockBytes = kRegionBlock * 4;

// As run, with the operands marked in `staged` (misaligned native memory) moved
// through blocks on the stack: count elements in blocks of kBlockBytes of the widest
// staged element, each staged operand that is read copied into its block first,
// each that is written copied out after. The other operands are used where s has
// them. A block the body stops in is not copied out; the blocks before were.
template <class Body, std::size_t N>
[[gnu::noinline]] bool run_in_blocks(Body& body, const Storage<N>& s, std::size_t count,
                                     const std::array<Operand, N>& operands, const std::array<bool, N>& staged) {
  std::size_t widest = 4;
  for (std::size_t i = 0; i < N; ++i) {
    if (staged[i] && element_bytes(operands[i].element) > widest) widest = element_bytes(operands[i].element);
  }
  const std::size_t block = kBlockBytes / widest;
  static_assert(kBlockBytes / 8 % kSliceGranule == 0);
  alignas(64) unsigned char blocks[N][kBlockBytes + 64];  // (rows 4 KiB + a line apart: no 4K aliasing)
  for (std::size_t done = 0; done < count; done += block) {
    const std::size_t part = count - done < block ? count - done : block;
    Storage<N> b = s;
    b.first = s.first + done;
    for (std::size_t i = 0; i < N; ++i) {
      const Operand& op = operands[i];
      if (s.data[i] == nullptr || op.role == Role::kWhole) continue;
      void* at = at_element(s.data[i], op, done);
      b.data[i] = at;
      if (!staged[i]) continue;
      if (op.reads()) std::memcpy(blocks[i], at, part * element_bytes(op.element));
      b.data[i] = blocks[i];
    }
    if (!run(body, b, part)) return false;
    for (std::size_t i = 0; i < N; ++i) {
      const Operand& op = operands[i];
      if (!staged[i] || s.data[i] == nullptr || !op.writes()) continue;
      std::memcpy(at_element(s.data[i], op, done), blocks[i], part * element_bytes(op.element));
    }
  }
  return true;
}

}  // namespace detail

// Runs body(storage, count) over the call's n elements, slice by slice (see the
// note at the top). sizing(operands, lengths) gives n, or a negative value to
// refuse the call. The body stores every element of a usable output in
// [first, first + count) (a region-copied block of an array that receives results,
// in place or not, is not read in first). A body
// may return bool: false stops the call; with region copies that block is then not
// delivered, with critical access the body must not have stored anything in it.
// Inlined into each entry point, where the roles and the kinds of operand are
// constants: the checks of the opening then fold away (a call of 16 elements spends
// about 7 ns less).
namespace detail {

// Whether a native operand may be used where it is by the fast path below: present,
// at a multiple of its element size, not a whole one, inside its bounds.
[[gnu::always_inline]] inline bool in_place(const Operand& op) {
  return op.array == nullptr && op.memory != nullptr && op.role != Role::kWhole && op.offset >= 0 && op.length >= 0 &&
         !op.misaligned();
}

template <std::size_t N, class Body, class Sizing>
[[gnu::always_inline]] inline Outcome sliced(JNIEnv* env, const std::array<Operand, N>& operands, Slicing slicing,
                                             Body& body, Sizing& sizing);

// The same, as a function of its own: the rest of the frame for the instances for
// native memory, out of their fast path's way.
template <std::size_t N, class Body, class Sizing>
[[gnu::noinline]] Outcome sliced_out_of_line(const std::array<Operand, N>& operands, Slicing slicing, Body& body,
                                             Sizing& sizing) {
  return sliced<N>(nullptr, operands, slicing, body, sizing);
}

}  // namespace detail

// The frame for native memory only (the downcall entry points), the operands one by
// one. Native memory used in place, within one slice (every call of the downcall
// route but the long and the misaligned ones): what the rest of the frame does for
// it, without its set-up, which cost a square root of 16 elements about a third of
// its time (AMD EPYC, AVX2); the body then runs in place rather than through a call.
// The operands come as values, not as an array: the compiler keeps an array of two
// or more of them in memory, and the fast path then read each field back from the
// stack (a quotient of 16 elements spent some 6 ns on it). The rest of the frame is a
// function of its own, reached with an array made on the way there.
template <class Body, class Sizing = ShortestRequired, class... Ops>
[[gnu::always_inline]] inline Outcome elementwise_native(Slicing slicing, Body&& body, Sizing&& sizing,
                                                         const Ops&... ops) {
  static_assert((std::is_same_v<Ops, Operand> && ...));
  constexpr std::size_t N = sizeof...(Ops);
  if ((detail::in_place(ops) && ...)) [[likely]] {
    jsize n = std::numeric_limits<jsize>::max();
    if constexpr (std::is_same_v<std::remove_cvref_t<Sizing>, ShortestRequired>) {
      ((ops.role != Role::kOutput && ops.role != Role::kWhole && ops.length < n ? n = ops.length : 0), ...);
    } else {
      n = sizing(std::array<Operand, N>{{ops...}}, Lengths<N>{{ops.length...}});
    }
    const bool usable = ((ops.role != Role::kOutput || ops.length >= n) && ...);
    const std::size_t slice = slicing.slice / kSliceGranule * kSliceGranule;
    if (n >= 0 && usable && slice != 0 && static_cast<std::size_t>(n) <= slice) [[likely]] {
      const std::size_t count = static_cast<std::size_t>(n);
      Storage<N> storage{{{detail::at_element(ops.memory, ops, static_cast<std::size_t>(ops.offset))...}},
                         0,
                         ((count * element_bytes(ops.element)) + ...)};
      if constexpr (std::is_same_v<decltype(body(storage, count)), bool>) {
        return body(storage, count) ? Outcome::kDone : Outcome::kStopped;
      } else {
        body(storage, count);
        return Outcome::kDone;
      }
    }
  }
  return detail::sliced_out_of_line<N>(std::array<Operand, N>{{ops...}}, slicing, body, sizing);
}

// kNativeOnly: the caller passes native memory only (the downcall entry points): the
// frame above.
template <std::size_t N, bool kNativeOnly = false, class Body, class Sizing = ShortestRequired>
[[gnu::always_inline]] inline Outcome elementwise(JNIEnv* env, const std::array<Operand, N>& operands,
                                                  Slicing slicing, Body&& body, Sizing&& sizing = {}) {
  if constexpr (kNativeOnly) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return elementwise_native(slicing, body, sizing, operands[I]...);
    }(std::make_index_sequence<N>{});
  } else {
    return detail::sliced<N>(env, operands, slicing, body, sizing);
  }
}

// The frame past the fast path: every operand, every length, every slice.
template <std::size_t N, class Body, class Sizing>
[[gnu::always_inline]] inline Outcome detail::sliced(JNIEnv* env, const std::array<Operand, N>& operands,
                                                     Slicing slicing, Body& body, Sizing& sizing) {
  bool writes_in_place = false;
  for (const Operand& op : operands) {
    if (op.role != Role::kOutput && !op.present()) return Outcome::kNullArray;
    writes_in_place = writes_in_place || op.role == Role::kReadWrite || op.role == Role::kRequiredOutput;
  }

  Lengths<N> lengths{};
  Lengths<N> array_lengths{};
  for (std::size_t i = 0; i < N; ++i) {
    const Operand& op = operands[i];
    array_lengths[i] = op.array != nullptr ? env->GetArrayLength(op.array) : -1;
    lengths[i] = !op.present() ? -1 : op.length >= 0 ? op.length : array_lengths[i];
  }
  for (std::size_t i = 0; i < N; ++i) {
    const Operand& op = operands[i];
    const bool windowed = op.array != nullptr && op.length >= 0;
    if (op.memory == nullptr && op.array == nullptr) continue;
    if (op.length < -1 || op.offset < 0 || (op.array == nullptr && op.length < 0) ||
        (windowed && static_cast<std::int64_t>(op.offset) + op.length > array_lengths[i]) ||
        (op.array != nullptr && op.length < 0 && op.offset != 0)) {
      return Outcome::kOutOfBounds;
    }
  }
  const jsize n = sizing(operands, lengths);
  if (n < 0) return Outcome::kRefused;

  // Region copies need 4-byte elements, and a whole operand small enough for one
  // block (it is copied once); a large table is taken by critical access instead.
  bool copies = slicing.between == Between::kRegionCopies;
  for (std::size_t i = 0; i < N; ++i) {
    const Operand& op = operands[i];
    copies = copies && element_bytes(op.element) == 4 &&
             (op.role != Role::kWhole || op.array == nullptr ||
              static_cast<std::size_t>(lengths[i]) <= kRegionBlock);
  }

  std::array<bool, N> usable{};
  std::array<bool, N> staged{};  // misaligned native memory, moved through blocks
  bool delivers = true;
  bool any_staged = false;
  for (std::size_t i = 0; i < N; ++i) {
    usable[i] = operands[i].role != Role::kOutput || lengths[i] >= n;
    delivers = delivers && usable[i];
    staged[i] = usable[i] && operands[i].misaligned();
    any_staged = any_staged || staged[i];
  }
  if (!delivers && !writes_in_place) return Outcome::kNotDelivered;
  const Outcome done = delivers ? Outcome::kDone : Outcome::kNotDelivered;

  const std::size_t total = static_cast<std::size_t>(n);
  const std::size_t slice = slicing.slice / kSliceGranule * kSliceGranule;
  const bool one_slice = slice == 0 ? !copies : total <= slice;  // 0: no critical access at all with copies

  if (one_slice || !copies) {
    // 0 when some operand goes through blocks: its results are stored into them, or
    // the body runs block by block, and stores past the caches closed by a fence
    // every 4 KiB took a fifth longer than plain ones (a square root of 16 Mi with
    // its input at an odd address, 9.8 against 8.2 ms on the AMD EPYC here).
    std::size_t direct_bytes = 0;
    for (std::size_t i = 0; i < N && !any_staged; ++i) {
      if (usable[i] && operands[i].present() && operands[i].role != Role::kWhole) {
        direct_bytes += total * element_bytes(operands[i].element);
      }
    }
    std::size_t step = one_slice ? total : slice;
    std::size_t first = 0;
    do {  // once when the call fits in one slice (n = 0 included)
      const std::size_t count = total - first < step ? total - first : step;
      CriticalSpan<N> span(env);
      Storage<N> storage{};
      storage.first = first;
      storage.direct_bytes = direct_bytes;
      for (std::size_t i = 0; i < N; ++i) {
        const Operand& op = operands[i];
        if (!usable[i] || !op.present()) continue;
        const std::size_t from = static_cast<std::size_t>(op.offset) + (op.role == Role::kWhole ? 0 : first);
        void* base = op.memory;
        if (op.array != nullptr) {
          base = span.take(op.array, op.role == Role::kInput || op.role == Role::kWhole ? JNI_ABORT : 0);
          if (base == nullptr) return Outcome::kNoAccess;
        }
        storage.data[i] = detail::at_element(base, op, from);
      }
      const auto start = one_slice ? std::chrono::steady_clock::time_point{} : std::chrono::steady_clock::now();
      const bool go_on = any_staged ? detail::run_in_blocks(body, storage, count, operands, staged)
                                    : detail::run(body, storage, count);
      span.commit();
      if (!go_on) return Outcome::kStopped;
      if (one_slice) break;
      const auto spent = std::chrono::steady_clock::now() - start;
      first += count;
      step = next_slice(count, std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count());
    } while (first < total);
    return done;
  }

  // Region copies: one block of kRegionBlock elements per operand on the stack; a
  // whole operand is copied once.
  alignas(32) unsigned char blocks[N][detail::kBlockBytes];
  for (std::size_t i = 0; i < N; ++i) {
    const Operand& op = operands[i];
    if (op.role == Role::kWhole && op.array != nullptr) {
      detail::get_region(env, op, op.offset, lengths[i], blocks[i]);
    }
  }
  for (std::size_t first = 0; first < total; first += kRegionBlock) {
    const std::size_t count = total - first < kRegionBlock ? total - first : kRegionBlock;
    Storage<N> storage{};
    storage.first = first;
    for (std::size_t i = 0; i < N; ++i) {
      const Operand& op = operands[i];
      if (!usable[i] || !op.present()) continue;
      const std::size_t from = op.role == Role::kWhole ? 0 : first + static_cast<std::size_t>(op.offset);
      if (op.array == nullptr && !staged[i]) {
        storage.data[i] = detail::at_element(op.memory, op, from);
        continue;
      }
      storage.data[i] = blocks[i];
      if (!op.reads() || op.role == Role::kWhole) continue;  // a whole one was copied once
      if (staged[i]) {
        std::memcpy(blocks[i], detail::at_element(op.memory, op, from), count * element_bytes(op.element));
      } else {
        detail::get_region(env, op, static_cast<jsize>(from), static_cast<jsize>(count), blocks[i]);
      }
    }
    if (!detail::run(body, storage, count)) return Outcome::kStopped;
    for (std::size_t i = 0; i < N; ++i) {
      const Operand& op = operands[i];
      if (!usable[i] || !op.present() || !op.writes()) continue;
      const std::size_t from = first + static_cast<std::size_t>(op.offset);
      if (staged[i]) {
        std::memcpy(detail::at_element(op.memory, op, from), blocks[i], count * element_bytes(op.element));
      } else if (op.array != nullptr) {
        detail::set_region(env, op, static_cast<jsize>(from), static_cast<jsize>(count), blocks[i]);
      }
    }
  }
  return done;
}

}  // namespace jav::bridge
