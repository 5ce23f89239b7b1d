// exp, sinh, tanh, cosh and expm1 of vector/wide/ take long arrays several vectors at a time
// (packs of eight-lane vectors), the rest at eight lanes and the last odd quad at
// four. Every element must get the bits it gets alone, whichever of these paths it
// falls into and whatever its neighbours are.
#include "testing/target_rows.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "testing/xorshift.h"

namespace {

struct Op {
  const char* name;
  void (*quads)(const float*, float*, std::size_t);
};

const Op kOps[] = {
    {"exp", &jav::wide::expf_quads},
    {"sinh", &jav::wide::sinhf_quads},
    {"tanh", &jav::wide::tanhf_quads},
    {"cosh", &jav::wide::coshf_quads},
    {"expm1", &jav::wide::expm1f_quads},
};

TEST(WideExp, EveryPositionOfALongArrayGetsTheBitsOfTheValueAlone) {
  // 103 quads: several whole packs, then single eight-lane vectors, then one quad.
  constexpr std::size_t kQuads = 103;
  jav::testing::Xorshift random(88172645u);
  auto next = [&] { return random.next(); };
  std::vector<float> in(4 * kQuads), out(4 * kQuads);
  for (const Op& op : kOps) {
    for (int trial = 0; trial < 200; ++trial) {
      // Half the values from all bit patterns, half from the range where the results
      // go from zero through the subnormals to overflow.
      for (float& v : in) {
        const std::uint32_t bits = next();
        v = (bits & 1) ? std::bit_cast<float>(next())
                       : -110.0f + 220.0f * static_cast<float>(bits >> 8) / 16777216.0f;
      }
      op.quads(in.data(), out.data(), kQuads);
      for (std::size_t i = 0; i < in.size(); ++i) {
        float alone[4] = {in[i], in[i], in[i], in[i]}, alone_out[4];
        op.quads(alone, alone_out, 1);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(out[i]), std::bit_cast<std::uint32_t>(alone_out[0]))
            << op.name << "(" << in[i] << ") at position " << i;
      }
    }
  }
}

// Results defined to the bit: signed zeros, infinities, NaN of any payload, the
// first inputs that overflow (the exact value at least half an ulp beyond the largest
// float) and tiny inputs that return themselves.
TEST(WideExp, SpecialInputsGiveTheExactBits) {
  const float inf = std::numeric_limits<float>::infinity();
  const float tiny = std::numeric_limits<float>::denorm_min();
  struct Case {
    void (*quads)(const float*, float*, std::size_t);
    const char* name;
    float x;
    float expected;
  };
  const Case cases[] = {
      {&jav::wide::expf_quads, "exp", 0.0f, 1.0f},
      {&jav::wide::expf_quads, "exp", -0.0f, 1.0f},
      {&jav::wide::expf_quads, "exp", inf, inf},
      {&jav::wide::expf_quads, "exp", -inf, 0.0f},
      {&jav::wide::expf_quads, "exp", 88.72283935546875f, inf},  // e^x just beyond max + ulp/2
      {&jav::wide::expf_quads, "exp", 1e30f, inf},
      {&jav::wide::expf_quads, "exp", -104.0f, 0.0f},
      {&jav::wide::expf_quads, "exp", -1e30f, 0.0f},
      {&jav::wide::expf_quads, "exp", tiny, 1.0f},
      {&jav::wide::sinhf_quads, "sinh", 0.0f, 0.0f},
      {&jav::wide::sinhf_quads, "sinh", -0.0f, -0.0f},
      {&jav::wide::sinhf_quads, "sinh", inf, inf},
      {&jav::wide::sinhf_quads, "sinh", -inf, -inf},
      {&jav::wide::sinhf_quads, "sinh", tiny, tiny},
      {&jav::wide::sinhf_quads, "sinh", -tiny, -tiny},
      {&jav::wide::sinhf_quads, "sinh", 1e-20f, 1e-20f},
      {&jav::wide::sinhf_quads, "sinh", 89.4159927368164f, inf},
      {&jav::wide::sinhf_quads, "sinh", -89.4159927368164f, -inf},
      {&jav::wide::sinhf_quads, "sinh", -1e30f, -inf},
      {&jav::wide::tanhf_quads, "tanh", 0.0f, 0.0f},
      {&jav::wide::tanhf_quads, "tanh", -0.0f, -0.0f},
      {&jav::wide::tanhf_quads, "tanh", inf, 1.0f},
      {&jav::wide::tanhf_quads, "tanh", -inf, -1.0f},
      {&jav::wide::tanhf_quads, "tanh", tiny, tiny},
      {&jav::wide::tanhf_quads, "tanh", -tiny, -tiny},
      {&jav::wide::tanhf_quads, "tanh", 1e-20f, 1e-20f},
      {&jav::wide::tanhf_quads, "tanh", 9.02f, 1.0f},
      {&jav::wide::tanhf_quads, "tanh", -9.02f, -1.0f},
      {&jav::wide::tanhf_quads, "tanh", 1e30f, 1.0f},
      {&jav::wide::coshf_quads, "cosh", 0.0f, 1.0f},
      {&jav::wide::coshf_quads, "cosh", -0.0f, 1.0f},
      {&jav::wide::coshf_quads, "cosh", tiny, 1.0f},
      {&jav::wide::coshf_quads, "cosh", inf, inf},
      {&jav::wide::coshf_quads, "cosh", -inf, inf},
      {&jav::wide::coshf_quads, "cosh", 89.4159927368164f, inf},
      {&jav::wide::coshf_quads, "cosh", -89.4159927368164f, inf},
      {&jav::wide::coshf_quads, "cosh", -1e30f, inf},
  };
  for (const Case& c : cases) {
    float in[4] = {c.x, 0.5f, c.x, -3.0f}, out[4];
    c.quads(in, out, 1);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(out[0]), std::bit_cast<std::uint32_t>(c.expected))
        << c.name << "(" << c.x << ") = " << out[0] << ", expected " << c.expected;
  }

  // The last inputs before the overflow stay finite.
  for (const Case& c : {Case{&jav::wide::expf_quads, "exp", 88.72283172607422f, 0.0f},
                        Case{&jav::wide::sinhf_quads, "sinh", 89.41598510742188f, 0.0f},
                        Case{&jav::wide::sinhf_quads, "sinh", -89.41598510742188f, 0.0f},
                        Case{&jav::wide::coshf_quads, "cosh", -89.41598510742188f, 0.0f}}) {
    float in[4] = {c.x, c.x, c.x, c.x}, out[4];
    c.quads(in, out, 1);
    EXPECT_TRUE(std::isfinite(out[0])) << c.name << "(" << c.x << ") = " << out[0];
  }

  // NaN of either sign and any payload stays NaN.
  const std::uint32_t nans[] = {0x7fc00000u, 0x7f800001u, 0xffc00123u, 0xff800fffu, 0x7fffffffu};
  for (const Op& op : kOps) {
    for (std::uint32_t bits : nans) {
      const float x = std::bit_cast<float>(bits);
      float in[4] = {x, 1.0f, x, x}, out[4];
      op.quads(in, out, 1);
      EXPECT_TRUE(std::isnan(out[0])) << op.name << "(NaN 0x" << std::hex << bits << ") = " << out[0];
    }
  }
}

}  // namespace

