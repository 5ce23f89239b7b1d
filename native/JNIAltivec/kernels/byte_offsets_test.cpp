// Direct buffers at any byte address: every entry point of vantrel.FloatMathNatives
// that takes buffers, on both paths, with its operands, its results or both at byte
// offsets 0 to 3 from a float's alignment (an 8-byte table also at 4 to 7), and its
// results at every 4-byte offset below 64 (every head of a 64-byte vector), gives
// the bits of the same call on Java arrays, touches nothing outside its buffers'
// parts (guard bytes, and AddressSanitizer in the sanitizer build; UBSan there also
// reports any element reached through a misaligned pointer) and makes no JNI call
// but asking for the buffers. Lengths: the scalar tail alone, heads and tails around
// whole vectors, more than one block of the stack (1024 floats, 512 longs), and
// more than one slice of a row.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "testing/expect_clean.h"
#include "testing/recording_jni.h"
#include "vantrel_FloatMathNatives.h"

namespace {

using jav::testing::RecordingJni;

enum class Kind { kFloat, kInt, kLong };
std::size_t bytes_of(Kind k) { return k == Kind::kLong ? 8 : 4; }

// One operand of an entry point: its element type, whether the call writes it, and
// how its values are made for n elements (as raw bytes of that type).
struct Slot {
  Kind kind;
  bool written;
  std::function<std::vector<unsigned char>(std::size_t n, std::uint32_t seed)> values;
};

template <class T>
std::vector<unsigned char> as_bytes(const std::vector<T>& v) {
  std::vector<unsigned char> out(v.size() * sizeof(T));
  if (!v.empty()) std::memcpy(out.data(), v.data(), out.size());
  return out;
}

std::uint32_t next(std::uint32_t& s) { return s = s * 1664525u + 1013904223u; }

// Finite floats over many binades, both signs, with zeros, subnormals and specials.
std::vector<unsigned char> floats(std::size_t n, std::uint32_t seed) {
  std::vector<std::uint32_t> v(n);
  for (std::uint32_t& w : v) {
    const std::uint32_t s = next(seed);
    w = (s & 0x80000000u) | ((1 + (s >> 8) % 253) << 23) | ((s >> 3) & 0x7fffffu);
    if (s % 97 == 3) w = s & 0x807fffffu;  // subnormal or zero
    if (s % 101 == 5) w = 0x7f800000u | (s & 0x80000000u);
  }
  return as_bytes(v);
}
// Small ints: exponents of the scaling rows.
std::vector<unsigned char> small_ints(std::size_t n, std::uint32_t seed) {
  std::vector<std::int32_t> v(n);
  for (std::int32_t& x : v) x = static_cast<std::int32_t>(next(seed) % 81) - 40;
  return as_bytes(v);
}
// Indices into a table of n longs (2n words; n >= 3), each selecting a word inside it.
std::vector<unsigned char> indices(std::size_t n, std::uint32_t seed) {
  std::vector<std::int32_t> v(n);
  for (std::int32_t& x : v) x = static_cast<std::int32_t>(next(seed) % 4);
  return as_bytes(v);
}
std::vector<unsigned char> longs(std::size_t n, std::uint32_t seed) {
  std::vector<std::uint64_t> v(n);
  for (std::uint64_t& x : v) x = (std::uint64_t{next(seed)} << 32) | next(seed);
  return as_bytes(v);
}
// What an output holds before the call: a NaN pattern no operation computes.
std::vector<unsigned char> before(std::size_t n, std::uint32_t) { return as_bytes(std::vector<std::uint32_t>(n, 0x7fc0dead)); }

// An entry point family: its slots in argument order, its number of op codes (0:
// none), and its window and direct forms on each path, given the operands (arrays
// or buffers) and the op code; every index and offset is 0.
using Call = std::function<jint(JNIEnv*, bool vector, jint op, const std::vector<jobject>&, jint n)>;
struct Family {
  const char* name;
  std::vector<Slot> slots;
  int ops;
  Call window;
  Call direct;
};

#define JAV_PATHS(v, s) (vector ? &Java_vantrel_FloatMathNatives_##v : &Java_vantrel_FloatMathNatives_##s)

std::vector<Family> families() {
  const Slot in{Kind::kFloat, false, floats};
  const Slot out{Kind::kFloat, true, before};
  const Slot word_out{Kind::kInt, true, before};
  return {
      {"unary", {in, out}, vantrel_FloatMathNatives_UNARY_KERNELS,
       [](JNIEnv* env, bool vector, jint op, const std::vector<jobject>& a, jint n) {
         return JAV_PATHS(vunary, sunary)(env, nullptr, op, static_cast<jfloatArray>(a[0]), 0,
                                          static_cast<jfloatArray>(a[1]), 0, n);
       },
       [](JNIEnv* env, bool vector, jint op, const std::vector<jobject>& a, jint n) {
         return JAV_PATHS(vunaryDirect, sunaryDirect)(env, nullptr, op, a[0], 0, a[1], 0, n);
       }},
      {"binary", {in, in, out}, vantrel_FloatMathNatives_BINARY_KERNELS,
       [](JNIEnv* env, bool vector, jint op, const std::vector<jobject>& a, jint n) {
         return JAV_PATHS(vbinary, sbinary)(env, nullptr, op, static_cast<jfloatArray>(a[0]), 0,
                                            static_cast<jfloatArray>(a[1]), 0, static_cast<jfloatArray>(a[2]), 0, n);
       },
       [](JNIEnv* env, bool vector, jint op, const std::vector<jobject>& a, jint n) {
         return JAV_PATHS(vbinaryDirect, sbinaryDirect)(env, nullptr, op, a[0], 0, a[1], 0, a[2], 0, n);
       }},
      {"scaled", {in, {Kind::kInt, false, small_ints}, out}, vantrel_FloatMathNatives_SCALED_KERNELS,
       [](JNIEnv* env, bool vector, jint op, const std::vector<jobject>& a, jint n) {
         return JAV_PATHS(vscaled, sscaled)(env, nullptr, op, static_cast<jfloatArray>(a[0]), 0,
                                            static_cast<jintArray>(a[1]), 0, static_cast<jfloatArray>(a[2]), 0, n);
       },
       [](JNIEnv* env, bool vector, jint op, const std::vector<jobject>& a, jint n) {
         return JAV_PATHS(vscaledDirect, sscaledDirect)(env, nullptr, op, a[0], 0, a[1], 0, a[2], 0, n);
       }},
      {"remquo", {in, in, out, word_out}, 0,
       [](JNIEnv* env, bool vector, jint, const std::vector<jobject>& a, jint n) {
         return JAV_PATHS(vremquo, sremquo)(env, nullptr, static_cast<jfloatArray>(a[0]), 0,
                                            static_cast<jfloatArray>(a[1]), 0, static_cast<jfloatArray>(a[2]), 0,
                                            static_cast<jintArray>(a[3]), 0, n);
       },
       [](JNIEnv* env, bool vector, jint, const std::vector<jobject>& a, jint n) {
         return JAV_PATHS(vremquoDirect, sremquoDirect)(env, nullptr, a[0], 0, a[1], 0, a[2], 0, a[3], 0, n);
       }},
      {"toInt", {in, word_out}, vantrel_FloatMathNatives_TO_INT_KERNELS,
       [](JNIEnv* env, bool vector, jint op, const std::vector<jobject>& a, jint n) {
         return JAV_PATHS(vtoInt, stoInt)(env, nullptr, op, static_cast<jfloatArray>(a[0]), 0,
                                          static_cast<jintArray>(a[1]), 0, n);
       },
       [](JNIEnv* env, bool vector, jint op, const std::vector<jobject>& a, jint n) {
         return JAV_PATHS(vtoIntDirect, stoIntDirect)(env, nullptr, op, a[0], 0, a[1], 0, n);
       }},
      {"tableLookup", {{Kind::kInt, false, indices}, {Kind::kLong, false, longs}, word_out}, 0,
       [](JNIEnv* env, bool vector, jint, const std::vector<jobject>& a, jint n) {
         return JAV_PATHS(vtableLookup, stableLookup)(env, nullptr, static_cast<jintArray>(a[0]), 0,
                                                      static_cast<jlongArray>(a[1]), 0,
                                                      static_cast<jintArray>(a[2]), 0, n);
       },
       [](JNIEnv* env, bool vector, jint, const std::vector<jobject>& a, jint n) {
         return JAV_PATHS(vtableLookupDirect, stableLookupDirect)(env, nullptr, a[0], 0, a[1], 0, a[2], 0, n);
       }},
  };
}
#undef JAV_PATHS

jobject make_array(RecordingJni& jni, Kind kind, const std::vector<unsigned char>& bytes) {
  const std::size_t n = bytes.size() / bytes_of(kind);
  auto typed = [&]<class T>(T) {
    std::vector<T> v(n);
    if (n != 0) std::memcpy(v.data(), bytes.data(), bytes.size());
    return v;
  };
  if (kind == Kind::kLong) return jni.longs(typed(std::int64_t{}));
  if (kind == Kind::kFloat) return jni.floats(typed(float{}));
  return jni.ints(typed(std::int32_t{}));
}

jobject make_buffer(RecordingJni& jni, Kind kind, const std::vector<unsigned char>& bytes, std::size_t byte_offset) {
  const std::size_t n = bytes.size() / bytes_of(kind);
  if (kind == Kind::kLong) {
    std::vector<std::int64_t> v(n);
    std::memcpy(v.data(), bytes.data(), bytes.size());
    return jni.buffer(v, byte_offset);
  }
  std::vector<std::int32_t> v(n);
  if (n != 0) std::memcpy(v.data(), bytes.data(), bytes.size());
  return jni.buffer(v, byte_offset);
}

std::vector<unsigned char> array_bytes(const RecordingJni& jni, Kind kind, jobject a) {
  return kind == Kind::kLong ? as_bytes(jni.contents<std::int64_t>(static_cast<jarray>(a)))
                             : as_bytes(jni.contents<std::int32_t>(static_cast<jarray>(a)));
}
std::vector<unsigned char> buffer_bytes(const RecordingJni& jni, Kind kind, jobject b) {
  return kind == Kind::kLong ? as_bytes(jni.buffer_contents<std::int64_t>(b)) : as_bytes(jni.buffer_contents<std::int32_t>(b));
}

// Where the buffers start: byte offsets of the operands that are only read and of
// those that are written.
struct Offsets {
  std::size_t read;
  std::size_t written;
};

// Runs one call both ways and compares; n elements, outputs 3 elements longer.
void check(const Family& f, bool vector, jint op, std::size_t n, Offsets at, bool misalign) {
  SCOPED_TRACE(std::string(f.name) + " op " + std::to_string(op) + (vector ? " vector" : " scalar") + " n=" +
               std::to_string(n) + " operands at +" + std::to_string(at.read) + ", results at +" +
               std::to_string(at.written) + (misalign ? " past 16k+4" : " past 16k"));
  std::vector<std::vector<unsigned char>> values;
  for (std::size_t k = 0; k < f.slots.size(); ++k) {
    const Slot& s = f.slots[k];
    values.push_back(s.values(s.written ? n + 3 : n, static_cast<std::uint32_t>(17 * k + n + 1)));
  }
  RecordingJni arrays;
  std::vector<jobject> a;
  for (std::size_t k = 0; k < f.slots.size(); ++k) a.push_back(make_array(arrays, f.slots[k].kind, values[k]));
  ASSERT_EQ(f.window(arrays.env(), vector, op, a, static_cast<jint>(n)), vantrel_FloatMathNatives_DONE);

  RecordingJni direct;
  direct.misalign = misalign;
  std::vector<jobject> b;
  for (std::size_t k = 0; k < f.slots.size(); ++k) {
    b.push_back(make_buffer(direct, f.slots[k].kind, values[k], f.slots[k].written ? at.written : at.read));
  }
  EXPECT_EQ(f.direct(direct.env(), vector, op, b, static_cast<jint>(n)), vantrel_FloatMathNatives_DONE);
  direct.check_buffers();
  expect_clean(direct);
  for (const auto& call : direct.calls()) {
    EXPECT_TRUE(call.function == "GetDirectBufferAddress" || call.function == "GetDirectBufferCapacity")
        << call.function;
  }
  for (std::size_t k = 0; k < f.slots.size(); ++k) {
    const std::vector<unsigned char> want = array_bytes(arrays, f.slots[k].kind, a[k]);
    const std::vector<unsigned char> got = buffer_bytes(direct, f.slots[k].kind, b[k]);
    if (got == want) continue;
    std::size_t e = 0;
    const std::size_t width = bytes_of(f.slots[k].kind);
    while (std::memcmp(got.data() + e * width, want.data() + e * width, width) == 0) ++e;
    ADD_FAILURE() << "operand " << k << " differs from the array call, first at element " << e;
  }
}

TEST(NativeMemory, EveryEntryPointAtEveryByteOffset) {
  const Offsets placements[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 1}, {2, 3}, {3, 2}};
  for (const Family& f : families()) {
    const bool has_long = f.name == std::string("tableLookup");
    for (const bool vector : {true, false}) {
      for (jint op = 0; op < (f.ops == 0 ? 1 : f.ops); ++op) {
        for (const std::size_t n : {3u, 13u, 1035u}) {
          for (const bool misalign : {false, true}) {
            for (const Offsets at : placements) check(f, vector, op, n, at, misalign);
          }
        }
        if (has_long) {
          for (const std::size_t read : {4u, 5u, 7u}) check(f, vector, op, 1035, {read, 2}, true);
        }
        // Every head length of a 64-byte vector before the aligned stores (storage 36
        // bytes past a 64-byte boundary, then the offset), with a tail of 7 quads and 3.
        for (std::size_t written = 4; written < 64; written += 4) check(f, vector, op, 1035, {written % 3, written}, true);
        // Across slices of a row and blocks of the stack.
        check(f, vector, op, 40009, {1, 3}, true);
      }
    }
  }
}

}  // namespace
