// The entry points of the downcall route (kernels/downcalls.h), reached as Java
// reaches them: the table read through toIntDirect with the op ENTRY_POINTS, then
// each entry point called by its address. Their own checks (what NativeKernels on
// JDK 22 never passes them), a call cut into parts against one call of the JNI entry
// point (a table lookup's indices reaching back over the start of a part), and the
// table's refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kernels/downcalls.h"
#include "testing/expect_clean.h"
#include "testing/recording_jni.h"
#include "vantrel_FloatMathNatives.h"

namespace {

namespace downcalls = jav::kernels::downcalls;
using jav::testing::RecordingJni;

using UnaryEntry = jint (*)(const float*, float*, jint, std::int64_t);
using LookupEntry = jint (*)(const std::int32_t*, const std::int64_t*, jint, std::int32_t*, jint, jint);

constexpr std::size_t kTableBytes = downcalls::kSlots * sizeof(std::int64_t);

// The table as Java reads it, through a direct buffer of bytes.
std::vector<std::int64_t> read_table() {
  RecordingJni jni;
  const jobject buffer = jni.buffer(std::vector<std::int8_t>(kTableBytes));
  const jint status = Java_vantrel_FloatMathNatives_vtoIntDirect(
      jni.env(), nullptr, vantrel_FloatMathNatives_ENTRY_POINTS, nullptr, 0, buffer, 0, static_cast<jint>(kTableBytes));
  EXPECT_EQ(status, vantrel_FloatMathNatives_DONE);
  const std::vector<std::int8_t> bytes = jni.buffer_contents<std::int8_t>(buffer);
  std::vector<std::int64_t> slots(downcalls::kSlots);
  std::memcpy(slots.data(), bytes.data(), kTableBytes);
  jav::testing::expect_clean(jni);
  return slots;
}

// Slot of row `row`'s entry point on a path.
std::size_t entry_slot(std::size_t row, bool vector) {
  return downcalls::kHeaderSlots + row * downcalls::kSlotsPerRow + (vector ? 0 : 1);
}

template <class Fn>
Fn entry(const std::vector<std::int64_t>& table, std::size_t row, bool vector) {
  return reinterpret_cast<Fn>(static_cast<std::uintptr_t>(table[entry_slot(row, vector)]));
}

constexpr std::size_t kLookupRow = downcalls::kRows - 1;

TEST(Downcalls, TheTableIsRefusedOutsideItsOwnBuffer) {
  struct Case {
    const char* what;
    std::size_t capacity;
    jint index;
    jint length;
  };
  const Case cases[] = {
      {"a buffer one slot short", kTableBytes - 8, 0, static_cast<jint>(kTableBytes)},
      {"a length one slot short", kTableBytes, 0, static_cast<jint>(kTableBytes - 8)},
      {"a length one slot long", kTableBytes + 8, 0, static_cast<jint>(kTableBytes + 8)},
      {"an index past 0", kTableBytes + 8, 8, static_cast<jint>(kTableBytes)},
  };
  for (const Case& c : cases) {
    RecordingJni jni;
    const jobject buffer = jni.buffer(std::vector<std::int8_t>(c.capacity, 0x5a));
    EXPECT_EQ(Java_vantrel_FloatMathNatives_stoIntDirect(jni.env(), nullptr, vantrel_FloatMathNatives_ENTRY_POINTS,
                                                         nullptr, 0, buffer, c.index, c.length),
              vantrel_FloatMathNatives_REFUSED)
        << c.what;
    for (std::int8_t b : jni.buffer_contents<std::int8_t>(buffer)) ASSERT_EQ(b, 0x5a) << c.what;
    jav::testing::expect_clean(jni);
  }
  RecordingJni jni;
  EXPECT_EQ(Java_vantrel_FloatMathNatives_vtoIntDirect(jni.env(), nullptr, vantrel_FloatMathNatives_ENTRY_POINTS,
                                                       nullptr, 0, nullptr, 0, static_cast<jint>(kTableBytes)),
            vantrel_FloatMathNatives_REFUSED);
  const std::vector<std::int64_t> table = read_table();
  EXPECT_EQ(table[0], static_cast<std::int64_t>(downcalls::kSlots));
}

// What an entry point refuses itself, and what it computes in place.
TEST(Downcalls, EntryPointsCheckWhatTheySee) {
  const std::vector<std::int64_t> table = read_table();
  const auto sqrt_v = entry<UnaryEntry>(table, vantrel_FloatMathNatives_SQRT, true);
  std::vector<float> m(64, 4.0f);
  struct Case {
    const char* what;
    const float* x;
    float* out;
    jint length;
    jint status;
  };
  const Case cases[] = {
      {"negative length", m.data(), m.data() + 32, -1, vantrel_FloatMathNatives_REFUSED},
      {"no input", nullptr, m.data() + 32, 8, vantrel_FloatMathNatives_REFUSED},
      {"no output", m.data(), nullptr, 8, vantrel_FloatMathNatives_REFUSED},
      {"output shifted over the input", m.data(), m.data() + 4, 8, vantrel_FloatMathNatives_OVERLAP},
  };
  for (const Case& c : cases) {
    std::vector<float> before = m;
    EXPECT_EQ(sqrt_v(c.x, c.out, c.length, 0), c.status) << c.what;
    EXPECT_EQ(std::memcmp(before.data(), m.data(), m.size() * sizeof(float)), 0) << c.what << ": memory changed";
  }
  EXPECT_EQ(sqrt_v(m.data(), m.data(), 16, 0), vantrel_FloatMathNatives_DONE);
  for (std::size_t i = 0; i < m.size(); ++i) EXPECT_EQ(m[i], i < 16 ? 2.0f : 4.0f) << i;

  const auto lookup = entry<LookupEntry>(table, kLookupRow, true);
  std::vector<std::int32_t> indices(8, 0), out(8, -1);
  std::vector<std::int64_t> words(8, 0);
  EXPECT_EQ(lookup(indices.data(), words.data(), -1, out.data(), 8, 0), vantrel_FloatMathNatives_REFUSED);
  EXPECT_EQ(lookup(indices.data(), words.data(), 8, out.data(), 8, -8), vantrel_FloatMathNatives_REFUSED);
  indices[5] = 2 * 8;  // word 4 + 16 of a table of 16 words
  EXPECT_EQ(lookup(indices.data(), words.data(), 8, out.data(), 8, 0), vantrel_FloatMathNatives_REFUSED);
  EXPECT_EQ(out, std::vector<std::int32_t>(8, -1));
}

// A table lookup cut into parts, each with the whole table and its first element,
// gives the words of one call of the JNI entry point: the indices near the start of a
// part reach back into the words before it.
TEST(Downcalls, ALookupInPartsSelectsTheWordsOfOneCall) {
  const std::vector<std::int64_t> table = read_table();
  constexpr std::size_t n = 3 * 1024 + 12;
  constexpr std::size_t part = 1024;
  std::mt19937 rng(27);
  std::vector<std::int32_t> indices(n);
  for (std::size_t k = 0; k < n; ++k) {
    const std::int64_t base = static_cast<std::int64_t>(k / 4 * 4);
    // Near each part's start, indices that reach back up to 64 words before it.
    const std::int64_t lo = k % part < 16 && base >= 64 ? -64 : -base;
    indices[k] = static_cast<std::int32_t>(lo + static_cast<std::int64_t>(rng() % static_cast<unsigned>(2 * n - base - lo)));
  }
  std::vector<std::int64_t> words(n);
  for (auto& w : words) w = static_cast<std::int64_t>(rng()) << 32 | rng();

  RecordingJni jni;
  const jintArray ji = jni.ints(indices), jo = jni.ints(std::vector<std::int32_t>(n, -1));
  const jlongArray jt = jni.longs(words);
  for (bool vector : {true, false}) {
    const jint expected = vector ? Java_vantrel_FloatMathNatives_vtableLookup(jni.env(), nullptr, ji, 0, jt, 0, jo, 0, n)
                                 : Java_vantrel_FloatMathNatives_stableLookup(jni.env(), nullptr, ji, 0, jt, 0, jo, 0, n);
    ASSERT_EQ(expected, vantrel_FloatMathNatives_DONE);
    const std::vector<std::int32_t> one_call = jni.contents<std::int32_t>(jo);
    const auto lookup = entry<LookupEntry>(table, kLookupRow, vector);
    std::vector<std::int32_t> parts(n, -1);
    for (std::size_t first = 0; first < n; first += part) {
      const std::size_t count = n - first < part ? n - first : part;
      ASSERT_EQ(lookup(indices.data() + first, words.data(), static_cast<jint>(n), parts.data() + first,
                       static_cast<jint>(count), static_cast<jint>(first)),
                vantrel_FloatMathNatives_DONE)
          << "part from " << first;
    }
    EXPECT_EQ(parts, one_call) << (vector ? "vector path" : "scalar path");
  }
  jav::testing::expect_clean(jni);
}

}  // namespace
