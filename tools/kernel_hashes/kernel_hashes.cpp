// Prints one hash per vector-path native method of vantrel.JNIAltivec: the bits of everything the method
// delivers (every array it was given, afterwards, and its result) for a fixed set of
// 2^18 inputs, NaNs made canonical (their payloads and signs may follow the
// hardware). Run on every target, the lists must agree line by line
// (tools/kernel_hashes/compare.sh).
//
//   jnialtivec_kernel_hashes            "name hash" for each method, sorted by name
//   jnialtivec_kernel_hashes --scalar   the same for the scalar-path methods, whose
//                                       bits are the C library's (to compare
//                                       platforms by hand: their C libraries differ)
//
// The methods are called through the recording JNI environment, so every method the
// library defines is covered by the table of native methods; a vector method whose
// parameters match no input shape below is an error, so that a new one is not
// left out unnoticed.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "testing/native_methods.h"
#include "testing/recording_jni.h"
#include "testing/xorshift.h"

namespace {

using jav::testing::Kind;
using jav::testing::NativeMethod;
using jav::testing::RecordingJni;
using jav::testing::Value;

constexpr std::size_t kCount = std::size_t{1} << 18;

// FNV-1a over 32-bit words.
struct Hash {
  std::uint64_t state = 0xcbf29ce484222325u;
  void add(std::uint32_t word) {
    for (int i = 0; i < 4; ++i) {
      state ^= (word >> (8 * i)) & 0xffu;
      state *= 0x100000001b3u;
    }
  }
};

float from_bits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// Values every kernel must get right: zeros, infinities, NaNs, the ends of the
// subnormal and normal ranges, small integers and halves, the thresholds of the
// exponentials, and points near multiples of pi/2.
std::vector<float> special_values() {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> v = {0.0f, 1.0f, 2.0f, 3.0f, 0.5f, 1.5f, 10.0f, 100.0f, inf,
                          from_bits(0x7fc00000u), from_bits(0x7f800001u), from_bits(0x7fffffffu),
                          std::numeric_limits<float>::denorm_min(), from_bits(0x007fffffu),
                          std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::epsilon(), 1.0f - 0x1p-24f, 1.0f + 0x1p-23f,
                          88.72283f, 88.72284f, 89.41599f, 103.97208f, 104.0f, 126.0f, 127.0f,
                          128.0f, 150.0f, 1.5707964f, 3.1415927f, 4.712389f, 6.2831855f,
                          1e-10f, 1e-20f, 1e-30f, 1e10f, 1e20f, 1e30f, 0x1p24f, 0x1p24f + 2.0f,
                          0x1p23f + 0.5f, 823549.6f, 0.7853982f, 0.1f, 0.9999999f, 9.0f, 16.0f};
  const std::size_t positives = v.size();
  for (std::size_t i = 0; i < positives; ++i) v.push_back(-v[i]);
  return v;
}

// The input set of one operand: the special values; then a sweep over every bit
// pattern (the 32-bit space cut into equal cells, one random pattern from each); then
// random floats of |x| < 1, < 128 and < 2^14, where the functions are used most.
std::vector<float> operand(jav::testing::Xorshift& random) {
  std::vector<float> v = special_values();
  const std::size_t quarter = kCount / 4;
  const std::uint32_t cell = static_cast<std::uint32_t>((std::uint64_t{1} << 32) / quarter);
  for (std::uint32_t i = 0; v.size() < quarter; ++i) v.push_back(from_bits(i * cell + random.next() % cell));
  for (const float scale : {1.0f, 128.0f, 16384.0f}) {
    for (std::size_t i = 0; i < quarter; ++i) {
      const float unit = static_cast<float>(random.next() >> 8) * 0x1p-24f;  // [0, 1)
      v.push_back(scale * (2.0f * unit - 1.0f));
    }
  }
  v.resize(kCount);
  return v;
}

// The first operands again, paired with the special values: every pair of two
// special values comes first.
std::vector<float> second_operand(jav::testing::Xorshift& random) {
  std::vector<float> v = operand(random);
  const std::vector<float> s = special_values();
  for (std::size_t i = 0; i < s.size() * s.size(); ++i) v[i] = s[i / s.size()];
  return v;
}

std::vector<float> first_of_pairs(jav::testing::Xorshift& random) {
  std::vector<float> v = operand(random);
  const std::vector<float> s = special_values();
  for (std::size_t i = 0; i < s.size() * s.size(); ++i) v[i] = s[i % s.size()];
  return v;
}

// Integer operands: small ones, the ends of the range and random words.
std::vector<std::int32_t> integer_operand(jav::testing::Xorshift& random) {
  std::vector<std::int32_t> v = {0, 1, -1, 2, -2, 127, -126, -149, 128, -150, 255, -300,
                                 std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min()};
  while (v.size() < kCount / 2) v.push_back(static_cast<std::int32_t>(random.next() % 601) - 300);
  while (v.size() < kCount) v.push_back(static_cast<std::int32_t>(random.next()));
  return v;
}

std::vector<float> uniform(jav::testing::Xorshift& random, std::size_t n, float low, float high) {
  std::vector<float> v(n);
  for (float& x : v) x = low + (high - low) * (static_cast<float>(random.next() >> 8) * 0x1p-24f);
  return v;
}

std::uint32_t canonical(float x) { return x != x ? 0x7fc00000u : std::bit_cast<std::uint32_t>(x); }

void add_array(Hash& hash, RecordingJni& jni, jarray array, Kind kind) {
  if (array == nullptr) {
    hash.add(0xffffffffu);
    return;
  }
  switch (kind) {
    case Kind::kFloatArray:
      for (const float x : jni.contents<float>(array)) hash.add(canonical(x));
      break;
    case Kind::kIntArray:
      for (const std::int32_t x : jni.contents<std::int32_t>(array)) hash.add(static_cast<std::uint32_t>(x));
      break;
    case Kind::kLongArray:
      for (const std::int64_t x : jni.contents<std::int64_t>(array)) {
        hash.add(static_cast<std::uint32_t>(x));
        hash.add(static_cast<std::uint32_t>(static_cast<std::uint64_t>(x) >> 32));
      }
      break;
    default:
      break;
  }
}

using Kinds = std::vector<Kind>;
constexpr Kind F = Kind::kFloatArray, I = Kind::kIntArray, L = Kind::kLongArray;

// The arguments of one call of the method, or nothing when no shape fits.
bool arguments(const NativeMethod& m, RecordingJni& jni, std::vector<Value>& args) {
  jav::testing::Xorshift random;
  const auto floats = [&](std::vector<float> v) { return Value{jni.floats(v)}; };
  const auto out_floats = [&] { return Value{jni.floats(std::vector<float>(kCount))}; };
  const auto out_ints = [&] { return Value{jni.ints(std::vector<std::int32_t>(kCount))}; };
  const Kinds& p = m.parameters;
  if (p == Kinds{F, F}) {  // unary
    args = {floats(operand(random)), out_floats()};
  } else if (p == Kinds{F, F, F}) {  // binary, the division variants
    std::vector<float> a = first_of_pairs(random);
    args = {floats(a), floats(second_operand(random)), out_floats()};
  } else if (p == Kinds{F, I, F}) {  // scalb, ipow
    std::vector<float> a = operand(random);
    args = {floats(a), Value{jni.ints(integer_operand(random))}, out_floats()};
  } else if (p == Kinds{F, F, I, F}) {  // remquo
    std::vector<float> a = first_of_pairs(random);
    args = {floats(a), floats(second_operand(random)), out_ints(), out_floats()};
  } else if (p == Kinds{F, I}) {  // classify, signbit
    args = {floats(operand(random)), out_ints()};
  } else if (p == Kinds{I, L, I}) {  // table lookup: word 4*(k/4) + index of a table of kCount words
    std::vector<std::int32_t> index(kCount);
    for (auto& i : index) i = static_cast<std::int32_t>(random.next() % 4);
    std::vector<std::int64_t> table(kCount / 2);
    for (auto& w : table) w = static_cast<std::int64_t>((std::uint64_t{random.next()} << 32) | random.next());
    args = {Value{jni.ints(index)}, Value{jni.longs(table)}, out_ints()};
  } else if (m.name == "vpseudovoigt" || m.name == "spseudovoigt") {  // one peak over 2-theta from 5 to 125 degrees
    std::vector<float> x(kCount);
    for (std::size_t i = 0; i < kCount; ++i) x[i] = 5.0f + 120.0f * static_cast<float>(i) / kCount;
    args = {floats(x), Value{.i = 3}, Value{.i = static_cast<jint>(kCount - 2)}, Value{.f = 1234.5f},
            Value{.f = 0.37f}, Value{.f = 0.083f}, Value{.f = 47.25f}};
  } else if (p == Kinds{F, F, I, I, F, F, F, F}) {  // many peaks added to a pattern
    std::vector<float> x(kCount);
    for (std::size_t i = 0; i < kCount; ++i) x[i] = 5.0f + 120.0f * static_cast<float>(i) / kCount;
    constexpr std::size_t peaks = 300;
    std::vector<std::int32_t> lo(peaks), hi(peaks);
    std::vector<float> position = uniform(random, peaks, 6.0f, 124.0f);
    for (std::size_t k = 0; k < peaks; ++k) {
      const auto centre = static_cast<std::int32_t>((position[k] - 5.0f) / 120.0f * kCount);
      lo[k] = centre > 3000 ? centre - 3000 : 0;
      hi[k] = centre + 3001 < static_cast<std::int32_t>(kCount) ? centre + 3001 : static_cast<std::int32_t>(kCount);
    }
    args = {floats(x), floats(uniform(random, kCount, 0.0f, 10.0f)), Value{jni.ints(lo)}, Value{jni.ints(hi)},
            floats(uniform(random, peaks, 1.0f, 1e4f)), floats(uniform(random, peaks, 0.0f, 1.0f)),
            floats(uniform(random, peaks, 0.01f, 0.5f)), floats(position)};
  } else if (p == (Kinds{F, F, F, F, F, Kind::kFloat})) {  // texture angles, in place
    const float pi = 3.14159265f;
    args = {floats(uniform(random, kCount, -pi, pi)), floats(uniform(random, kCount, -pi, pi)),
            floats(uniform(random, kCount, -2 * pi, 2 * pi)), floats(uniform(random, kCount, -pi, pi)),
            floats({12.5f, -33.0f, 1.75f}), Value{.f = 38.4f}};
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool scalar = argc == 2 && std::strcmp(argv[1], "--scalar") == 0;
  if (argc > 2 || (argc == 2 && !scalar)) {
    std::fprintf(stderr, "usage: jnialtivec_kernel_hashes [--scalar]\n");
    return 2;
  }
  const char path = scalar ? 's' : 'v';
  int unknown = 0;
  for (const NativeMethod& m : jav::testing::native_methods()) {
    // The raw layer's vector methods: each kernel once (the entry points of the
    // Java-shaped layer reach the same kernels through the same tables).
    if (m.owner != "JNIAltivec" || !m.linked() || m.name.empty() || m.name[0] != path) continue;
    RecordingJni jni;
    std::vector<Value> args;
    if (!arguments(m, jni, args)) {
      std::fprintf(stderr, "no inputs for %s\n", m.signature().c_str());
      ++unknown;
      continue;
    }
    const auto arrays_hash = [&] {
      Hash hash;
      for (std::size_t i = 0; i < args.size(); ++i) {
        if (jav::testing::is_array(m.parameters[i])) add_array(hash, jni, args[i].array, m.parameters[i]);
      }
      return hash;
    };
    const std::uint64_t before = arrays_hash().state;
    const jav::testing::Result r = m.call(jni.env(), args);
    Hash hash = arrays_hash();
    // A call that rejected its inputs would hash the same on every target and show nothing.
    if (hash.state == before && !(jav::testing::is_array(r.kind) && r.array != nullptr)) {
      std::fprintf(stderr, "%s delivered nothing\n", m.signature().c_str());
      return 1;
    }
    if (r.kind == Kind::kInt) hash.add(static_cast<std::uint32_t>(r.i));
    if (r.kind == Kind::kBoolean) hash.add(r.z);
    if (jav::testing::is_array(r.kind)) add_array(hash, jni, r.array, r.kind);
    if (!jni.faults().empty() || jni.outstanding() != 0) {
      std::fprintf(stderr, "%.*s: JNI protocol fault: %s\n", static_cast<int>(m.name.size()), m.name.data(),
                   jni.faults().empty() ? "array not released" : jni.faults().front().c_str());
      return 1;
    }
    std::printf("%.*s %016llx\n", static_cast<int>(m.name.size()), m.name.data(),
                static_cast<unsigned long long>(hash.state));
  }
  return unknown == 0 ? 0 : 1;
}
