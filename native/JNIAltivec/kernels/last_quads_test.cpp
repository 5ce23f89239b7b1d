// The last whole quads of a vector-path call go through the lanes like every other:
// at eight lanes a call of 8k + 4 to 8k + 7 elements ends in an odd quad (taken at
// four lanes through the same template), at sixteen lanes one of 16k + 4 to 16k + 15
// in one to three quads that fill no whole vector (taken at eight and four lanes), and
// their elements must have the bits they get inside a full vector, not those of the
// scalar computation (which differ in a few per cent of the transcendental results).
// Every unary and binary row: the elements of the last whole quads of such a call
// against the same elements of a call of 16k + 16 over the same operands.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "testing/expect_clean.h"
#include "testing/float_bits.h"
#include "testing/recording_jni.h"
#include "vantrel_FloatMathNatives.h"

namespace {

using jav::testing::RecordingJni;

// out = row(x[, y]) over n elements through the vector path's window entry point.
std::vector<float> vector_call(bool binary, jint op, const std::vector<float>& x, const std::vector<float>& y,
                               std::size_t n) {
  RecordingJni jni;
  const jfloatArray a = jni.floats(x), b = jni.floats(y), out = jni.floats(std::vector<float>(x.size(), -7.0f));
  const jint status = binary ? Java_vantrel_FloatMathNatives_vbinary(jni.env(), nullptr, op, a, 0, b, 0, out, 0,
                                                                     static_cast<jint>(n))
                             : Java_vantrel_FloatMathNatives_vunary(jni.env(), nullptr, op, a, 0, out, 0,
                                                                    static_cast<jint>(n));
  EXPECT_EQ(status, vantrel_FloatMathNatives_DONE);
  jav::testing::expect_clean(jni);
  return jni.contents<float>(out);
}

TEST(LastQuads, OddLastQuadsHaveTheLaneBits) {
  std::mt19937 rng(2024);
  // Operands where the lanes and the scalar computation part most often: moderate
  // magnitudes of both signs (every row's domain is met by some of them).
  std::uniform_real_distribution<float> wide(-12.0f, 12.0f), unit(-1.0f, 1.0f);
  struct Family {
    bool binary;
    int rows;
  };
  for (const Family f : {Family{false, vantrel_FloatMathNatives_UNARY_KERNELS},
                         Family{true, vantrel_FloatMathNatives_BINARY_KERNELS}}) {
    for (jint op = 0; op < f.rows; ++op) {
      std::size_t checked = 0, differing_from_scalar = 0;
      for (int trial = 0; trial < 150; ++trial) {
        const std::size_t k = static_cast<std::size_t>(trial % 3);
        std::vector<float> x(16 * k + 16), y(16 * k + 16);
        for (std::size_t i = 0; i < x.size(); ++i) {
          x[i] = trial % 2 == 0 ? wide(rng) : unit(rng);
          y[i] = wide(rng);
        }
        const std::vector<float> full = vector_call(f.binary, op, x, y, 16 * k + 16);
        for (std::size_t r = 4; r <= 15; ++r) {
          const std::size_t n = 16 * k + r;
          const std::vector<float> got = vector_call(f.binary, op, x, y, n);
          for (std::size_t i = 16 * k; i < 16 * k + r / 4 * 4; ++i) {
            ++checked;
            if (!jav::testing::same(got[i], full[i])) {
              ADD_FAILURE() << (f.binary ? "binary" : "unary") << " op " << op << " n=" << n << " element " << i
                            << ": " << std::hexfloat << got[i] << ", inside a full vector " << full[i];
              if (++differing_from_scalar >= 3) break;
            }
          }
        }
        if (differing_from_scalar >= 3) break;
      }
      EXPECT_EQ(differing_from_scalar, 0u) << (f.binary ? "binary" : "unary") << " op " << op << ", " << checked
                                           << " elements";
    }
  }
}

}  // namespace
