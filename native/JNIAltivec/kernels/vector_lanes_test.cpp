// The lane count the library reports to Java is the one this machine must give: on a
// host with AVX2 and FMA a missing wide unit fails here, once, instead of every wide
// test skipping in silence.
#include <gtest/gtest.h>

#include "testing/host.h"
#include "vantrel_NativeVersion.h"

namespace {

TEST(VectorLanes, TheHostsLaneCount) {
  EXPECT_EQ(Java_vantrel_NativeVersion_vectorLanes(nullptr, nullptr), jav::testing::host_vector_lanes());
}

}  // namespace
