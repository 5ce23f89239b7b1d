// The recording JNI environment's own checks: guard bytes around handed-out
// storage, and null arrays handed to JNI functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/recording_jni.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JAV_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define JAV_TEST_ASAN 1
#endif

namespace {

using jav::testing::RecordingJni;

bool has_fault(const RecordingJni& jni, const std::string& text) {
  for (const auto& f : jni.faults()) {
    if (f.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(RecordingJni, CleanAccessLeavesNoFault) {
  for (bool misalign : {true, false}) {
    RecordingJni jni;
    jni.misalign = misalign;
    jfloatArray a = jni.floats({1, 2, 3});
    JNIEnv* env = jni.env();
    auto* p = static_cast<float*>(env->GetPrimitiveArrayCritical(a, nullptr));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, misalign ? 4u : 0u);
    p[0] = 7;
    p[2] = 9;
    env->ReleasePrimitiveArrayCritical(a, p, 0);
    EXPECT_TRUE(jni.faults().empty());
    EXPECT_EQ(jni.outstanding(), 0);
    EXPECT_EQ(jni.contents<float>(a), (std::vector<float>{7, 2, 9}));
  }
}

#if !defined(JAV_TEST_ASAN)
// Under AddressSanitizer these writes are reported where they happen instead.
TEST(RecordingJni, WritesOutsideTheStorageAreFaults) {
  struct Case {
    int offset;  // element written, relative to the start
    const char* fault;
  };
  for (const Case& c : {Case{3, "past the end"}, Case{10, "past the end"}, Case{-1, "before the storage"}}) {
    for (bool critical : {true, false}) {
      RecordingJni jni;
      jfloatArray a = jni.floats({1, 2, 3});
      JNIEnv* env = jni.env();
      float* p = critical ? static_cast<float*>(env->GetPrimitiveArrayCritical(a, nullptr))
                          : env->GetFloatArrayElements(a, nullptr);
      p[c.offset] = 5;
      if (critical) env->ReleasePrimitiveArrayCritical(a, p, JNI_ABORT);
      else env->ReleaseFloatArrayElements(a, p, JNI_ABORT);
      EXPECT_TRUE(has_fault(jni, c.fault)) << c.offset << (critical ? " critical" : " elements");
      EXPECT_EQ(jni.contents<float>(a), (std::vector<float>{1, 2, 3}));
    }
  }
}
#endif

TEST(RecordingJni, NullArraysAreFaultsNotCrashes) {
  RecordingJni jni;
  JNIEnv* env = jni.env();
  EXPECT_EQ(env->GetArrayLength(nullptr), 0);
  EXPECT_EQ(env->GetPrimitiveArrayCritical(nullptr, nullptr), nullptr);
  EXPECT_EQ(env->GetFloatArrayElements(nullptr, nullptr), nullptr);
  EXPECT_EQ(env->GetIntArrayElements(nullptr, nullptr), nullptr);
  float one = 1;
  env->SetFloatArrayRegion(nullptr, 0, 1, &one);
  EXPECT_EQ(jni.faults().size(), 5u);
  EXPECT_TRUE(has_fault(jni, "GetArrayLength of a null array"));
  EXPECT_EQ(jni.outstanding(), 0);
}

}  // namespace
