/*
 * Checks the exported constants through their C symbols, against bit patterns written out again
 * here, so changing a constant means changing both places. The tests share these writable globals
 * within one process, so a test that modifies one has to put it back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "JNIAltivec.h"

namespace {

std::uint64_t bits_of(double d) { return std::bit_cast<std::uint64_t>(d); }

TEST(Constants, ScalarsHaveTheirExactBitPatterns) {
  struct Case {
    const char* name;
    double value;
    std::uint64_t bits;
  } cases[] = {
      {"sqrtln2pi", sqrtln2pi, 0x3FDE0FDEC4951C92},
      {"LN2", LN2, 0xBFE62E42FEFA3BDC},
      {"PI", PI, 0x400921FB54442EEA},
      {"DEGTOPI", DEGTOPI, 0x3F91DF46A2529E83},
      {"PITODEG", PITODEG, 0x404CA5DC1A63BFE5},
  };
  for (const Case& c : cases) EXPECT_EQ(bits_of(c.value), c.bits) << c.name;
  EXPECT_LT(LN2, 0.0);
  EXPECT_EQ(180.0 / PI, PITODEG);
  // For a positive double, subtracting 1 from the bit pattern gives the next smaller double, hence
  // one ulp below the quotient.
  EXPECT_EQ(std::bit_cast<double>(bits_of(PI / 180.0) - 1), DEGTOPI);
}

TEST(Constants, VectorsAreAlignedWithEqualLanes) {
  struct Case {
    const char* name;
    const jav_vfloat4* v;
    std::uint32_t lane_bits;
  } cases[] = {
      {"vLN2", &vLN2, 0xBF317218},         {"vZero", &vZero, 0x00000000},
      {"vOne", &vOne, 0x3F800000},         {"vDEGTOPI", &vDEGTOPI, 0x3C8EFA35},
      {"vPITODEG", &vPITODEG, 0x42652EE1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(c.v) % 16, 0u) << c.name;
    std::uint32_t lanes[4];
    // Comparing the lanes as raw words tells 0x00000000 from 0x80000000, which compare equal as
    // floats.
    std::memcpy(lanes, c.v, sizeof lanes);
    for (std::uint32_t lane : lanes) EXPECT_EQ(lane, c.lane_bits) << c.name;
  }
}

TEST(Constants, AreWritableData) {
  // Kept because the bit pattern test would fail on 1.0 if it ran later in this process.
  const double saved = PITODEG;
  PITODEG = 1.0;
  EXPECT_EQ(PITODEG, 1.0);
  PITODEG = saved;
}

}  // namespace
