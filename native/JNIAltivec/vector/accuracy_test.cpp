// Accuracy of every unary and binary vector operation against the double-precision
// C library, whose results are within a double ULP of the exact value and so serve
// as the exact value here. Inputs are spread evenly over the float bit patterns (a
// fixed stride through all 2^32 of them, both signs, every binade, subnormals, the
// infinities and NaNs) plus a list of special values and domain edges; binary
// operations get pairs from the same spread, every pair of special values, and
// pairs aimed at the hard regions of each function.
//
// Error of a lane result r against the reference e: |r - e| / ulp(e), where ulp(e)
// is the spacing of the floats in the binade of e (testing/ulp.h: 2^-149 for
// subnormals, an infinite r counts as 2^128; a NaN where the reference is not, or
// the reverse, a zero of the wrong sign, or another value where the reference is
// infinite is an infinite error). Exact operations must reproduce the reference bits.
//
// The per-element bound is the scalar path's: each input also goes, a block at a
// time, through the s method's JNI function (in the recording JNI environment; for an
// operation without a raw pair, the scalar entry point of FloatMathNatives), whose
// result must be the reference rounded once, within 0.5 + 2^-20 ULP. The operations,
// their references and contracts are the lines of vector/operations.h.
//
// The worst error and its argument are printed per function. The environment
// variable JAV_ACCURACY_STRIDE sets the stride of the unary operations (1 checks
// every float exhaustively, some minutes per function).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "testing/native_methods.h"
#include "vantrel_FloatMathNatives.h"
#include "testing/recording_jni.h"
#include "testing/ulp.h"
#include "vector/vmath.h"
#include "testing/float_bits.h"

namespace {

using jav::testing::bits_of;
using jav::testing::float_of;

using jav::v4f;
namespace vec = jav::vec;
using jav::testing::ulp_error;

std::uint32_t stride() {
  const char* s = std::getenv("JAV_ACCURACY_STRIDE");
  const long v = s != nullptr ? std::strtol(s, nullptr, 10) : 0;
  return v > 0 ? static_cast<std::uint32_t>(v) : 1021u;  // about 4.2 million floats
}

// Special values and domain edges of the functions below.
std::vector<float> special_values() {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> v = {0.0f,
                          inf,
                          std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::denorm_min(),
                          float_of(0x007fffff),  // largest subnormal
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          1.0f,
                          std::nextafter(1.0f, 0.0f),
                          std::nextafter(1.0f, 2.0f),
                          0.5f,
                          2.0f,
                          3.0f,
                          0x1p-12f,
                          0x1p-24f,
                          0x1p-60f,
                          88.72283f,  // expf overflows above
                          88.72284f,
                          89.41599f,  // sinhf, coshf overflow above
                          89.416f,
                          -87.33655f,   // expf leaves the normals
                          -103.97208f,  // expf underflows to zero
                          -104.0f,
                          9.010913f,   // tanhf rounds to 1 above
                          1.5707964f,  // pi / 2
                          3.1415927f,  // pi
                          6.2831855f,  // 2 pi
                          1e10f,
                          1.0e30f,
                          0x1p64f,
                          0x1p127f};
  const std::size_t positive = v.size();
  for (std::size_t i = 0; i < positive; ++i) v.push_back(-v[i]);
  return v;
}

// Every float of the stride, then the special values; produced one at a time, so
// that an exhaustive run needs no memory.
class SpreadInputs {
 public:
  SpreadInputs() : step_(stride()), strided_(((std::uint64_t{1} << 32) + step_ - 1) / step_) {}
  std::uint64_t size() const { return strided_ + special_.size(); }
  float operator[](std::uint64_t i) const {
    return i < strided_ ? float_of(static_cast<std::uint32_t>(i * step_)) : special_[i - strided_];
  }

 private:
  std::uint64_t step_;
  std::uint64_t strided_;
  std::vector<float> special_ = special_values();
};

struct Worst {
  double bound = 0;
  double error = 0;
  float a = 0, b = 0;
  float got = 0;
  long double want = 0;
  std::uint64_t points = 0;
  std::uint64_t beyond = 0;  // points whose error exceeds the bound
  std::string samples;       // the first few of them

  void note(double e, float x, float y, float r, long double w) {
    ++points;
    if (!(e <= bound) && beyond++ < 6) {
      char line[160];
      std::snprintf(line, sizeof line, "    (%a, %a): got %a, want %La\n", double(x), double(y),
                    double(r), w);
      samples += line;
    }
    if (e > error || (std::isnan(e) && !std::isnan(error))) {
      error = e;
      a = x;
      b = y;
      got = r;
      want = w;
    }
  }
};

void report(const char* name, const char* path, const Worst& w, bool binary) {
  if (w.beyond > 0) {
    std::printf("  %-12s %-8s %llu points beyond %.4f ULP, first:\n%s", name, path,
                static_cast<unsigned long long>(w.beyond), w.bound, w.samples.c_str());
  }
  char where[64];
  if (binary) {
    std::snprintf(where, sizeof where, "(%a, %a)", double(w.a), double(w.b));
  } else {
    std::snprintf(where, sizeof where, "%a", double(w.a));
  }
  std::printf("  %-12s %-8s worst %.6f ULP over %llu points at %s: got %a, want %La\n", name, path,
              w.error, static_cast<unsigned long long>(w.points), where, double(w.got), w.want);
}

// The per-element computation of the kernels (scalar path and vector tail) rounds
// the double-precision function once: at most half an ULP plus the double
// function's own error, far below 2^-20 ULP.
constexpr double kElementBound = 0.5 + 0x1p-20;

// The scalar path of a vector operation's kernel (vsqrtf: ssqrtf), on blocks of
// kBlock elements: fill input(k), then run(). Through the raw JNI function where the
// operation has one, else through the entry point of FloatMathNatives with its op code.
class ScalarPath {
 public:
  static constexpr std::size_t kBlock = 4096;

  ScalarPath(const char* lanes_name, std::size_t operands, int code) : operands_(operands), code_(code) {
    std::string name(lanes_name);
    name[0] = 's';
    const auto* method = jav::testing::find_native_method(name);
    if (method != nullptr && method->linked()) function_ = method->function;
    for (std::size_t k = 0; k <= operands_; ++k) arrays_[k] = jni_.floats(std::vector<float>(kBlock));
  }
  bool raw() const { return function_ != nullptr; }
  float* input(std::size_t operand) { return jni_.elements<float>(arrays_[operand]); }
  const float* run() {
    using Unary = void(JNICALL*)(JNIEnv*, jclass, jfloatArray, jfloatArray);
    using Binary = void(JNICALL*)(JNIEnv*, jclass, jfloatArray, jfloatArray, jfloatArray);
    constexpr jint n = static_cast<jint>(kBlock);
    if (operands_ == 1) {
      if (function_ != nullptr) {
        reinterpret_cast<Unary>(function_)(jni_.env(), nullptr, arrays_[0], arrays_[1]);
      } else {
        EXPECT_EQ(Java_vantrel_FloatMathNatives_sunary(jni_.env(), nullptr, code_, arrays_[0], 0, arrays_[1], 0, n),
                  vantrel_FloatMathNatives_DONE);
      }
    } else if (function_ != nullptr) {
      reinterpret_cast<Binary>(function_)(jni_.env(), nullptr, arrays_[0], arrays_[1], arrays_[2]);
    } else {
      EXPECT_EQ(Java_vantrel_FloatMathNatives_sbinary(jni_.env(), nullptr, code_, arrays_[0], 0, arrays_[1], 0,
                                                      arrays_[2], 0, n),
                vantrel_FloatMathNatives_DONE);
    }
    EXPECT_TRUE(jni_.faults().empty() && jni_.outstanding() == 0) << "the JNI protocol broke";
    jni_.clear_calls();
    return jni_.elements<float>(arrays_[operands_]);
  }

 private:
  jav::testing::RecordingJni jni_;
  std::size_t operands_;
  jint code_;
  jfloatArray arrays_[3] = {};
  void (*function_)() = nullptr;
};

// ------------------------------------------------------------------ unary table

struct UnaryCase {
  const char* name;
  v4f (*lanes)(v4f);
  double (*reference)(double);          // the exact value, through double precision
  long double (*precise)(long double);  // the same in extended precision
  double max_ulp;
  bool exact;  // must give the reference rounded once to float, bit for bit (NaN: a NaN)
  int code;    // the op code
  bool raw;    // has the raw pair v<name>f / s<name>f
};

std::ostream& operator<<(std::ostream& os, const UnaryCase& c) { return os << c.name; }

// Every unary line of vector/operations.h: its value in double and in long double
// precision, and its contract.
#define JAV_UNARY_CASE_(name, CODE, java, raw, source, vector_ns, scalar_ns, ulps, accuracy, element, ...) \
  {"v" #name "f", vec::v##name##f, [](double x) { return static_cast<double>(__VA_ARGS__); },          \
   [](long double x) { return static_cast<long double>(__VA_ARGS__); }, ulps, JAV_OPERATION_IS_EXACT(accuracy),   \
   vec::row::CODE, JAV_OPERATION_HAS_RAW(raw)},
const UnaryCase kUnary[] = {JAV_UNARY_OPERATIONS(JAV_UNARY_CASE_)};
#undef JAV_UNARY_CASE_

class UnaryAccuracy : public testing::TestWithParam<UnaryCase> {};

TEST_P(UnaryAccuracy, WorstErrorOverTheFloatBitPatterns) {
  const UnaryCase& c = GetParam();
  const SpreadInputs inputs;
  Worst worst, element;
  worst.bound = c.max_ulp;
  element.bound = c.exact ? c.max_ulp : kElementBound;
  std::uint64_t bit_mismatches = 0;
  float first_mismatch = 0;
  ScalarPath scalar(c.name, 1, c.code);
  ASSERT_EQ(scalar.raw(), c.raw) << "the raw scalar method of " << c.name;
  for (std::uint64_t start = 0; start < inputs.size(); start += ScalarPath::kBlock) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(ScalarPath::kBlock, inputs.size() - start));
    float* in = scalar.input(0);
    for (std::size_t k = 0; k < ScalarPath::kBlock; ++k) in[k] = inputs[start + std::min(k, n - 1)];
    const float* element_result = scalar.run();
    for (std::size_t i = 0; i < n; i += jav::kLanes) {
      v4f x;
      for (int l = 0; l < jav::kLanes; ++l) x[l] = in[i + l];
      const v4f r = c.lanes(x);
      for (int l = 0; l < jav::kLanes && i + l < n; ++l) {
        const long double want = c.precise(x[l]);
        worst.note(ulp_error(r[l], want), x[l], 0, r[l], want);
        const float e = element_result[i + l];
        element.note(ulp_error(e, want), x[l], 0, e, want);
        if (c.exact) {
          const float wantf = static_cast<float>(c.reference(double(x[l])));
          const bool same = std::isnan(wantf) ? std::isnan(r[l]) : bits_of(r[l]) == bits_of(wantf);
          if (!same && bit_mismatches++ == 0) first_mismatch = x[l];
        }
      }
    }
  }
  report(c.name, "lanes", worst, false);
  report(c.name, "element", element, false);
  EXPECT_LE(worst.error, worst.bound) << c.name << " at " << worst.a << " gives " << worst.got;
  EXPECT_LE(element.error, element.bound) << c.name << " per element at " << element.a;
  EXPECT_EQ(bit_mismatches, 0u) << c.name << " is not exact, first at " << first_mismatch;
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, UnaryAccuracy, testing::ValuesIn(kUnary),
                         [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------------------------- binary table

using PairSource = void (*)(std::vector<std::pair<float, float>>&, std::mt19937&);

// Operands whose exact results stay mostly inside the float range: base of any
// positive bit pattern, exponent chosen so that b * log2(a) lies in [-160, 140];
// negative bases with integral exponents (odd and even); bases next to one with
// large exponents.
void pow_pairs(std::vector<std::pair<float, float>>& out, std::mt19937& rng) {
  std::uniform_int_distribution<std::uint32_t> positive(0x00000001u, 0x7f7fffffu);
  std::uniform_real_distribution<double> log_result(-160.0, 140.0);
  std::uniform_int_distribution<int> integral(-300, 300);
  std::uniform_real_distribution<float> near_one(-0x1p-10f, 0x1p-10f);
  std::uniform_real_distribution<float> big(-1e6f, 1e6f);
  for (int i = 0; i < 1000000; ++i) {
    const float a = float_of(positive(rng));
    const double l2 = std::log2(double(a));
    if (l2 == 0) continue;
    out.emplace_back(a, static_cast<float>(log_result(rng) / l2));
  }
  for (int i = 0; i < 300000; ++i) {
    const float a = -float_of(positive(rng) % 0x00fffffu + 0x3e800000u);  // -0.25 .. -2
    out.emplace_back(a, float(integral(rng)));
  }
  for (int i = 0; i < 300000; ++i) out.emplace_back(1.0f + near_one(rng), big(rng));
}

// Quotients near integers and halves (the rounding ties of remainder), and huge
// quotients (many reduction steps).
void remainder_pairs(std::vector<std::pair<float, float>>& out, std::mt19937& rng) {
  std::uniform_int_distribution<std::uint32_t> any(0u, 0xffffffffu);
  std::uniform_int_distribution<int> k(-1 << 20, 1 << 20);
  std::uniform_real_distribution<float> unit(0.5f, 1.0f);
  for (int i = 0; i < 500000; ++i) {
    const float b = unit(rng) * std::ldexp(1.0f, int(any(rng) % 200) - 100);
    const float q = float(k(rng)) + (i % 2 == 0 ? 0.5f : 0.0f);
    out.emplace_back(q * b, b);  // rounding may move q * b off the exact multiple: fine
  }
  for (int i = 0; i < 500000; ++i) {
    const float a = float_of((any(rng) & 0x807fffffu) | ((any(rng) % 64 + 190) << 23));
    const float b = float_of((any(rng) & 0x807fffffu) | ((any(rng) % 80 + 1) << 23));
    out.emplace_back(a, b);  // |a / b| up to 2^190
  }
}

struct BinaryCase {
  const char* name;
  v4f (*lanes)(v4f, v4f);
  double (*reference)(double, double);
  long double (*precise)(long double, long double);
  double max_ulp;
  bool exact;
  PairSource focused;  // extra pairs for the function's hard regions, or null
  int code;            // the op code
  bool raw;            // has the raw pair v<name>f / s<name>f
};

std::ostream& operator<<(std::ostream& os, const BinaryCase& c) { return os << c.name; }

// The operations with pairs of their own, for their hard regions.
PairSource focused_pairs(std::string_view name) {
  if (name == "vpowf") return pow_pairs;
  if (name == "vfmodf" || name == "vremainderf") return remainder_pairs;
  return nullptr;
}

// Every binary line of vector/operations.h, as the unary table.
#define JAV_BINARY_CASE_(name, CODE, java, raw, source, vector_ns, scalar_ns, ulps, accuracy, element, ...)     \
  {"v" #name "f", vec::v##name##f, [](double a, double b) { return static_cast<double>(__VA_ARGS__); },      \
   [](long double a, long double b) { return static_cast<long double>(__VA_ARGS__); }, ulps,                 \
   JAV_OPERATION_IS_EXACT(accuracy), focused_pairs("v" #name "f"), vec::row::CODE,   \
   JAV_OPERATION_HAS_RAW(raw)},
const BinaryCase kBinary[] = {JAV_BINARY_OPERATIONS(JAV_BINARY_CASE_)};
#undef JAV_BINARY_CASE_

std::vector<std::pair<float, float>> binary_inputs(const BinaryCase& c) {
  std::vector<std::pair<float, float>> pairs;
  std::mt19937 rng(20240611);
  // The first operand walks the stride; the second is a random bit pattern.
  std::uniform_int_distribution<std::uint32_t> any(0u, 0xffffffffu);
  for (std::uint64_t b = 0; b <= 0xffffffffu; b += 1021) {
    pairs.emplace_back(float_of(std::uint32_t(b)), float_of(any(rng)));
  }
  // Both operands of the same magnitude range, so that quotients near one occur.
  for (int i = 0; i < 1000000; ++i) {
    const std::uint32_t x = any(rng);
    pairs.emplace_back(float_of(x), float_of((x & 0xff800000u) ^ (any(rng) & 0x80ffffffu)));
  }
  const std::vector<float> special = special_values();
  for (float a : special) {
    for (float b : special) pairs.emplace_back(a, b);
  }
  if (c.focused != nullptr) c.focused(pairs, rng);
  return pairs;
}

class BinaryAccuracy : public testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryAccuracy, WorstErrorOverSpreadAndFocusedPairs) {
  const BinaryCase& c = GetParam();
  const std::vector<std::pair<float, float>> pairs = binary_inputs(c);
  Worst worst, element;
  worst.bound = c.max_ulp;
  element.bound = c.exact ? c.max_ulp : kElementBound;
  std::uint64_t bit_mismatches = 0;
  std::pair<float, float> first_mismatch{};
  ScalarPath scalar(c.name, 2, c.code);
  ASSERT_EQ(scalar.raw(), c.raw) << "the raw scalar method of " << c.name;
  for (std::size_t start = 0; start < pairs.size(); start += ScalarPath::kBlock) {
    const std::size_t n = std::min(ScalarPath::kBlock, pairs.size() - start);
    float* in_a = scalar.input(0);
    float* in_b = scalar.input(1);
    for (std::size_t k = 0; k < ScalarPath::kBlock; ++k) {
      const auto& p = pairs[start + std::min(k, n - 1)];
      in_a[k] = p.first;
      in_b[k] = p.second;
    }
    const float* element_result = scalar.run();
    for (std::size_t i = 0; i < n; i += jav::kLanes) {
      v4f a, b;
      for (int l = 0; l < jav::kLanes; ++l) {
        a[l] = in_a[i + l];
        b[l] = in_b[i + l];
      }
      const v4f r = c.lanes(a, b);
      for (int l = 0; l < jav::kLanes && i + l < n; ++l) {
        const long double want = c.precise(a[l], b[l]);
        worst.note(ulp_error(r[l], want), a[l], b[l], r[l], want);
        const float e = element_result[i + l];
        element.note(ulp_error(e, want), a[l], b[l], e, want);
        if (c.exact) {
          const float wantf = static_cast<float>(c.reference(double(a[l]), double(b[l])));
          const bool same = std::isnan(wantf) ? std::isnan(r[l]) : bits_of(r[l]) == bits_of(wantf);
          if (!same && bit_mismatches++ == 0) first_mismatch = {float(a[l]), float(b[l])};
        }
      }
    }
  }
  report(c.name, "lanes", worst, true);
  report(c.name, "element", element, true);
  EXPECT_LE(worst.error, worst.bound)
      << c.name << " at (" << worst.a << ", " << worst.b << ") gives " << worst.got;
  EXPECT_LE(element.error, element.bound)
      << c.name << " per element at (" << element.a << ", " << element.b << ")";
  EXPECT_EQ(bit_mismatches, 0u) << c.name << " is not exact, first at (" << first_mismatch.first
                                << ", " << first_mismatch.second << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, BinaryAccuracy, testing::ValuesIn(kBinary),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
