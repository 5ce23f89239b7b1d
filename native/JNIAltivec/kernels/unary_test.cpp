// The unary kernels' scalar paths where the C library's double function is easy to
// get wrong: the sine and cosine of large floats, whose reduction by pi/2 needs pi to
// well over a hundred bits (MinGW-w64's runtime falls short; the Windows build links
// vector/sincos.cpp in its place).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "testing/expect_clean.h"
#include "testing/recording_jni.h"
#include "vantrel_JNIAltivec.h"

namespace {

using jav::testing::RecordingJni;

TEST(UnaryKernel, ScalarSineAndCosineOfLargeFloatsAreTheRoundedValues) {
  // x, then sin x and cos x correctly rounded to float (worked out to 1400 bits).
  struct Case {
    float x, sin, cos;
  };
  const std::vector<Case> cases = {
      {0x1.158e46p+63f, 0x1.27fc72p-1f, 0x1.a1c67cp-1f},     // 1e19f
      {-0x1.158e46p+63f, -0x1.27fc72p-1f, 0x1.a1c67cp-1f},
      {0x1.fffffep+127f, -0x1.0b3366p-1f, 0x1.b4bf2cp-1f},   // the largest float
      {0x1.93e594p+99f, -0x1.951360p-1f, -0x1.392444p-1f},   // 1e30f
      {0x1p+100f, -0x1.be8edap-1f, 0x1.f4eb40p-2f},
      {0x1.2a05f2p+33f, -0x1.f334c8p-2f, 0x1.bf098ap-1f},    // 1e10f
      {0x1.d6f346p+26f, -0x1.ebbb38p-1f, -0x1.1d4458p-2f},   // 123456789f
      {0x1p+24f, -0x1.8f22f8p-1f, 0x1.40ad68p-1f},
  };
  std::vector<float> x;
  for (const Case& c : cases) x.push_back(c.x);
  RecordingJni jni;
  const jfloatArray in = jni.floats(x), sines = jni.floats(std::vector<float>(x.size())),
                    cosines = jni.floats(std::vector<float>(x.size()));
  Java_vantrel_JNIAltivec_ssinf(jni.env(), nullptr, in, sines);
  Java_vantrel_JNIAltivec_scosf(jni.env(), nullptr, in, cosines);
  jav::testing::expect_clean(jni, "ssinf, scosf");
  const std::vector<float> s = jni.contents<float>(sines), c = jni.contents<float>(cosines);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s[i]), std::bit_cast<std::uint32_t>(cases[i].sin))
        << std::hexfloat << "ssinf(" << cases[i].x << ") = " << s[i] << ", want " << cases[i].sin;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(c[i]), std::bit_cast<std::uint32_t>(cases[i].cos))
        << std::hexfloat << "scosf(" << cases[i].x << ") = " << c[i] << ", want " << cases[i].cos;
  }
}

}  // namespace
