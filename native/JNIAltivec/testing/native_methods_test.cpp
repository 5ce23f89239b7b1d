// The table of native methods read from the generated JNI header, and the bad
// input sweep over every method it links: deterministic pseudo-random calls (and
// the committed fuzz corpus) replayed through the recording JNI environment, in
// every build, so that the sanitizer and memcheck runs cover them as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "testing/native_call_check.h"
#include "testing/native_methods.h"

namespace {

using jav::testing::Kind;
using jav::testing::native_methods;

TEST(NativeMethods, SignaturesComeFromTheHeader) {
  struct Case {
    const char* name;
    const char* signature;
  };
  const Case cases[] = {
      {"IsAltiVecAvailable", "IsAltiVecAvailable() -> boolean"},
      {"vdivf", "vdivf(float[], float[], float[]) -> void"},
      {"vdivf2", "vdivf2(float[], float[], float[]) -> int"},
      {"vremquof", "vremquof(float[], float[], int[], float[]) -> void"},
      {"stablelookup", "stablelookup(int[], long[], int[]) -> void"},
      {"vpseudovoigt", "vpseudovoigt(float[], int, int, float, float, float, float) -> float[]"},
      {"sComputeTextureAngles", "sComputeTextureAngles(float[], float[], float[], float[], float[], float) -> int"},
      {"vunary", "vunary(int, float[], int, float[], int, int) -> int"},
      {"stableLookupDirect", "stableLookupDirect(Buffer, int, Buffer, int, Buffer, int, int) -> int"},
  };
  for (const Case& c : cases) {
    const auto* m = jav::testing::find_native_method(c.name);
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_EQ(m->signature(), c.signature);
  }
  // A buffer holds what the array at its place in the array twin holds.
  const auto* direct = jav::testing::find_native_method("vtableLookupDirect");
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(direct->owner, "FloatMathNatives");
  EXPECT_EQ(direct->buffers, (std::vector<Kind>{Kind::kIntArray,
                                                Kind::kVoid, Kind::kLongArray, Kind::kVoid, Kind::kIntArray,
                                                Kind::kVoid, Kind::kVoid}));
}

// Every native method of the class has its JNI function in the library: a method
// without one would throw UnsatisfiedLinkError in the caller's JVM, and every sweep
// below would pass over it in silence.
TEST(NativeMethods, EveryMethodOfTheClassIsLinked) {
  std::string missing;
  for (const auto& m : native_methods()) {
    if (!m.linked()) missing.append(" ").append(m.name);
  }
  ASSERT_FALSE(native_methods().empty());
  EXPECT_TRUE(missing.empty()) << "native methods without a JNI function:" << missing;
}

TEST(NativeMethods, EveryPairHasOneSignature) {
  int pairs = 0;
  for (const auto& m : native_methods()) {
    if (m.name[0] != 'v') continue;
    std::string other(m.name);
    other[0] = 's';
    const auto* s = jav::testing::find_native_method(other);
    if (s == nullptr) continue;
    ++pairs;
    EXPECT_EQ(jav::testing::twin_of(m), s) << m.name;
    EXPECT_EQ(jav::testing::twin_of(*s), &m) << other;
  }
  EXPECT_GT(pairs, 0);
  EXPECT_EQ(jav::testing::twin_of(*jav::testing::find_native_method("vdivfA")), nullptr);
}

// Pseudo-random calls of one method: its index first, then random bytes.
void sweep(const jav::testing::NativeMethod& m, std::size_t index, int count) {
  std::mt19937 rng(static_cast<unsigned>(index) * 7919u + 17u);
  for (int k = 0; k < count; ++k) {
    std::vector<std::uint8_t> bytes(1 + rng() % 200);
    bytes[0] = static_cast<std::uint8_t>(index);
    for (std::size_t b = 1; b < bytes.size(); ++b) bytes[b] = static_cast<std::uint8_t>(rng());
    const auto plan = jav::testing::decode_call(bytes.data(), bytes.size());
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(plan->method, &m);
    const auto faults = jav::testing::run_and_check(*plan);
    ASSERT_TRUE(faults.empty()) << jav::testing::describe(*plan) << "\n  " << faults.front();
  }
}

TEST(BadInputSweep, EveryLinkedMethodSurvivesRandomCalls) {
  const auto& methods = native_methods();
  ASSERT_LE(methods.size(), 256u);  // the first input byte names the method
  for (std::size_t i = 0; i < methods.size(); ++i) {
    SCOPED_TRACE(std::string(methods[i].name));
    ASSERT_TRUE(methods[i].linked());
    sweep(methods[i], i, 400);
  }
}

TEST(BadInputSweep, CommittedFuzzCorpusReplaysClean) {
  const std::filesystem::path dir = JAV_FUZZ_CORPUS_DIR;
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream file(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto plan = jav::testing::decode_call(bytes.data(), bytes.size());
    if (!plan) continue;
    ++replayed;
    const auto faults = jav::testing::run_and_check(*plan);
    EXPECT_TRUE(faults.empty()) << entry.path().filename() << ": " << jav::testing::describe(*plan) << "\n  "
                                << faults.front();
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace
