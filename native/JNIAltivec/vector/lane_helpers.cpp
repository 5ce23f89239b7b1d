// Lane helpers: single floats and groups of four between a vector and memory.
// Every helper works through a valign scratch; a lane number outside 0..3 selects
// no lane (see JNIAltivec.h).
#include <cstdlib>
#include <limits>

#include "JNIAltivec.h"

namespace {
bool is_lane(int32_t n) { return n >= 0 && n < 4; }
}  // namespace

extern "C" {

float vSelElemFP(int32_t n, jav_vfloat4 x) {
  valign scratch;
  scratch.vf = x;
  return is_lane(n) ? scratch.f[n] : std::numeric_limits<float>::quiet_NaN();
}

jav_vfloat4 vInsElemFP(float xElem, int32_t n, jav_vfloat4 x) {
  valign scratch;
  scratch.vf = x;
  if (is_lane(n)) scratch.f[n] = xElem;
  return scratch.vf;
}

jav_vfloat4 vInsFP(const float* xElem, jav_vfloat4 x) {
  valign scratch;
  scratch.vf = x;
  for (int i = 0; i < 4; ++i) scratch.f[i] = xElem[i];
  return scratch.vf;
}

float* fpInsV(float* xElem, jav_vfloat4 x) {
  valign scratch;
  scratch.vf = x;
  for (int i = 0; i < 4; ++i) xElem[i] = scratch.f[i];
  return xElem;
}

jav_vfloat4 vCreateInsFP(const float* xElem) {
  return vInsFP(xElem, jav_vfloat4{0.0f, 0.0f, 0.0f, 0.0f});
}

float* fpCreateInsV(jav_vfloat4 x) {
  auto* block = static_cast<float*>(std::calloc(4, sizeof(float)));
  if (block == nullptr) return nullptr;
  return fpInsV(block, x);
}

}  // extern "C"
