// exp, sinh and tanh of vector/wide/ take long arrays several vectors at a time
// (packs of eight-lane vectors), the rest at eight lanes and the last odd quad at
// four. Every element must get the bits it gets alone, whichever of these paths it
// falls into and whatever its neighbours are.
#include "vector/wide_ops.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#if defined(JAV_WIDE)

namespace {

struct Op {
  const char* name;
  void (*quads)(const float*, float*, std::size_t);
};

const Op kOps[] = {
    {"exp", &jav::wide::expf_quads},
    {"sinh", &jav::wide::sinhf_quads},
    {"tanh", &jav::wide::tanhf_quads},
};

TEST(WideExp, EveryPositionOfALongArrayGetsTheBitsOfTheValueAlone) {
  if (!jav::wide::available()) GTEST_SKIP() << "no AVX2 with FMA";
  // 103 quads: several whole packs, then single eight-lane vectors, then one quad.
  constexpr std::size_t kQuads = 103;
  std::uint32_t state = 88172645u;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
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

}  // namespace

#endif  // JAV_WIDE
