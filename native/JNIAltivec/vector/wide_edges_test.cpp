// Domain edges and special inputs of the wide expm1, log1p, asin, asinh, acosh and
// atanh, as the C functions give them: where the double result of C is a float (the
// zeros with their signs, the infinities, one, and tiny inputs that return
// themselves) the bits must be the same, a NaN must be a NaN, and elsewhere the result
// is within one ulp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "testing/as_c.h"
#include "testing/target_rows.h"


namespace {

TEST(WideEdges, DomainEdgesAndSpecialInputsAsCGivesThem) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float max = std::numeric_limits<float>::max();
  const float normal = std::numeric_limits<float>::min();
  const float above_one = std::nextafter(1.0f, 2.0f), below_one = std::nextafter(1.0f, 0.0f);
  const std::vector<float> everywhere = {0.0f, -0.0f, inf, -inf, nan, tiny, -tiny, normal, -normal, max, -max,
                                         1.0f, -1.0f, above_one, -above_one, below_one, -below_one};
  struct Case {
    const char* name;
    void (*quads)(const float*, float*, std::size_t);
    double (*exact)(double);
    std::vector<float> edges;  // besides `everywhere`
  };
  const Case cases[] = {
      {"expm1", &jav::wide::expm1f_quads, [](double x) { return std::expm1(x); },
       {88.72283172607422f, 88.72283935546875f, 89.0f, -17.0f, -17.4f, -40.0f, -104.0f, 0x1p-25f, -0x1p-25f}},
      {"log1p", &jav::wide::log1pf_quads, [](double x) { return std::log1p(x); },
       {std::nextafter(-1.0f, 0.0f), std::nextafter(-1.0f, -2.0f), -0.5f, 0x1p-25f, -0x1p-25f, 0x1p-30f, 0x1p64f,
        0x1p127f}},
      {"asin", &jav::wide::asinf_quads, [](double x) { return std::asin(x); },
       {0.5f, -0.5f, std::nextafter(0.5f, 1.0f), std::nextafter(-0.5f, -1.0f), 0x1p-12f, -0x1p-12f}},
      {"asinh", &jav::wide::asinhf_quads, [](double x) { return std::asinh(x); },
       {0x1p-12f, -0x1p-12f, 0x1p32f, -0x1p32f, 0x1p64f, -0x1p64f, 1e-30f, -1e-30f}},
      {"acosh", &jav::wide::acoshf_quads, [](double x) { return std::acosh(x); },
       {std::nextafter(1.0f, 2.0f), 0x1p32f, 0x1p64f, 0.5f, -2.0f}},
      {"atanh", &jav::wide::atanhf_quads, [](double x) { return std::atanh(x); },
       {0.5f, -0.5f, 0x1p-12f, -0x1p-12f, 1e-30f, -1e-30f, 2.0f, -2.0f}},
  };
  for (const Case& c : cases) {
    std::vector<float> in = everywhere;
    in.insert(in.end(), c.edges.begin(), c.edges.end());
    in.resize((in.size() + 3) / 4 * 4, 0.25f);
    std::vector<float> out(in.size());
    c.quads(in.data(), out.data(), in.size() / 4);
    for (std::size_t i = 0; i < in.size(); ++i) {
      jav::testing::expect_as_c(out[i], c.exact(in[i]), jav::testing::call_text(c.name, in[i]));
    }
  }
}

}  // namespace

