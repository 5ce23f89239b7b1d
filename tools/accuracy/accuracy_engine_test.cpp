// The accuracy tool's measurement, on fixture methods whose errors are known.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "accuracy.h"
#include "testing/recording_jni.h"

namespace {

using jav::accuracy::measure;

// A unary JNI function through the recording environment's critical access.
template <float (*F)(float)>
void JNICALL fixture(JNIEnv* env, jclass, jfloatArray a, jfloatArray b) {
  // Works on the whole array, so it also computes the repeated inputs that fill up a short block.
  const jsize n = env->GetArrayLength(a);
  auto* x = static_cast<float*>(env->GetPrimitiveArrayCritical(a, nullptr));
  auto* y = static_cast<float*>(env->GetPrimitiveArrayCritical(b, nullptr));
  for (jsize i = 0; i < n; ++i) y[i] = F(x[i]);
  // The input is only read, so JNI_ABORT releases it without copying back; mode 0 below makes the
  // results reach the output array.
  env->ReleasePrimitiveArrayCritical(a, x, JNI_ABORT);
  env->ReleasePrimitiveArrayCritical(b, y, 0);
}

float exact_sqrt(float x) { return std::sqrt(x); }
// One ULP off at exactly one input, 2.0f.
float sqrt_off_at_two(float x) {
  // The rounded root of 2 lies about 0.2 ULP below the true one, so the next float up is about 0.8
  // ULP above it. That is why the test expects an error between 0.5 and 1.5.
  const float r = std::sqrt(x);
  return x == 2.0f ? std::nextafter(r, 2.0f) : r;
}
// Loses the sign of a zero.
float sqrt_unsigned_zero(float x) { return x == 0 ? 0.0f : std::sqrt(x); }

double ref_sqrt(double x) { return std::sqrt(x); }

TEST(Accuracy, FindsTheWorstInputOverAStridedSweep) {
  // Every 4097th bit pattern of the positive floats up to 4.0, and 2.0 itself.
  const std::uint32_t two = std::bit_cast<std::uint32_t>(2.0f);
  const std::uint32_t stride = 4097;
  // Starting at the remainder puts 2.0 on the stride: first is 64, and 64 + 262080 * 4097 is
  // 0x40000000.
  const std::uint64_t first = two % stride;
  const auto exact = measure({"vsqrtf", &fixture<exact_sqrt>, &ref_sqrt}, first, 0x40800000u, stride, 3);
  EXPECT_LE(exact.ulps, 0.5);
  EXPECT_EQ(exact.special_mismatches, 0u);
  // This is 264128 inputs, four full blocks and a short one of 1984, so the count also shows that
  // the padding of the last block is not counted.
  EXPECT_EQ(exact.inputs, (0x40800000u - first + stride - 1) / stride);

  const auto off = measure({"vsqrtf", &fixture<sqrt_off_at_two>, &ref_sqrt}, first, 0x40800000u, stride, 3);
  EXPECT_GT(off.ulps, 0.5);
  EXPECT_LT(off.ulps, 1.5);
  EXPECT_EQ(off.input, two);
  EXPECT_EQ(off.got, std::nextafter(std::sqrt(2.0f), 2.0f));
}

TEST(Accuracy, CountsSpecialMismatches) {
  // The range holds the single pattern of -0.0, whose root is -0.0, while the fixture returns
  // +0.0.
  const auto w = measure({"vsqrtf", &fixture<sqrt_unsigned_zero>, &ref_sqrt}, 0x80000000u, 0x80000001u, 1, 1);
  EXPECT_EQ(w.inputs, 1u);
  EXPECT_EQ(w.special_mismatches, 1u);
  EXPECT_EQ(w.first_special_input, 0x80000000u);
}

TEST(Accuracy, KnowsTheReferenceOfEveryUnaryKernel) {
  for (const char* f : {"sqrt", "rsqrt", "exp", "expm1", "log", "log1p", "logb", "fab", "sin", "cos", "tan", "asin",
                        "acos", "atan", "sinh", "cosh", "tanh", "asinh", "acosh", "atanh"}) {
    for (const char* path : {"v", "s"}) {
      EXPECT_NE(jav::accuracy::reference_for(std::string(path) + f + "f"), nullptr) << path << f;
    }
  }
  // The name has the right first and last letters, so it is the table lookup of "div" that fails.
  EXPECT_EQ(jav::accuracy::reference_for("vdivf"), nullptr);
  EXPECT_DOUBLE_EQ(jav::accuracy::reference_for("srsqrtf")(4.0), 0.5);
}

}  // namespace
