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

// A copy released with JNI_ABORT by every holder must come back unchanged: the
// write would be lost on a JVM that copies, and seen on one that does not.
TEST(RecordingJni, WriteIntoAnAbortedCopyIsAFault) {
  for (bool critical : {true, false}) {
    for (bool write : {false, true}) {
      RecordingJni jni;
      jfloatArray a = jni.floats({1, 2, 3});
      JNIEnv* env = jni.env();
      float* p = critical ? static_cast<float*>(env->GetPrimitiveArrayCritical(a, nullptr))
                          : env->GetFloatArrayElements(a, nullptr);
      if (write) p[1] = 8;
      if (critical) env->ReleasePrimitiveArrayCritical(a, p, JNI_ABORT);
      else env->ReleaseFloatArrayElements(a, p, JNI_ABORT);
      EXPECT_EQ(has_fault(jni, "write into an array released with JNI_ABORT"), write)
          << (critical ? "critical" : "elements") << (write ? " written" : " read only");
      EXPECT_EQ(jni.contents<float>(a), (std::vector<float>{1, 2, 3}));
      EXPECT_EQ(jni.outstanding(), 0);
    }
  }
}

// The same array held twice by critical access is one storage, as on HotSpot: a
// write through the output is seen through the input, and an input released with
// JNI_ABORT before the output does not make the output's write a fault.
TEST(RecordingJni, AliasedCriticalHoldsShareOneStorage) {
  RecordingJni jni;
  jfloatArray a = jni.floats({1, 2, 3, 4});
  JNIEnv* env = jni.env();
  auto* in = static_cast<float*>(env->GetPrimitiveArrayCritical(a, nullptr));
  auto* out = static_cast<float*>(env->GetPrimitiveArrayCritical(a, nullptr));
  EXPECT_EQ(in, out);
  EXPECT_EQ(jni.critical_depth(), 2);
  out[2] = 30;
  EXPECT_EQ(in[2], 30);
  env->ReleasePrimitiveArrayCritical(a, in, JNI_ABORT);
  EXPECT_EQ(jni.outstanding(), 1);
  env->ReleasePrimitiveArrayCritical(a, out, 0);
  EXPECT_TRUE(jni.faults().empty()) << jni.faults().front();
  EXPECT_EQ(jni.outstanding(), 0);
  EXPECT_EQ(jni.contents<float>(a), (std::vector<float>{1, 2, 30, 4}));
  ASSERT_EQ(jni.written().size(), 1u);
  EXPECT_EQ(jni.written()[0].begin, 2u);
  EXPECT_EQ(jni.written()[0].end, 3u);
  EXPECT_EQ(jni.written()[0].changed, 1u);
  EXPECT_EQ(jni.written()[0].section, 1);
  EXPECT_EQ(jni.critical_sections(), 1);

  // Two holds both released with JNI_ABORT: a write through either is a fault.
  auto* x = static_cast<float*>(env->GetPrimitiveArrayCritical(a, nullptr));
  auto* y = static_cast<float*>(env->GetPrimitiveArrayCritical(a, nullptr));
  y[0] = -1;
  env->ReleasePrimitiveArrayCritical(a, x, JNI_ABORT);
  env->ReleasePrimitiveArrayCritical(a, y, JNI_ABORT);
  EXPECT_TRUE(has_fault(jni, "write into an array released with JNI_ABORT"));
  EXPECT_EQ(jni.contents<float>(a), (std::vector<float>{1, 2, 30, 4}));

  // Element access stays a copy of its own.
  jfloat* e = env->GetFloatArrayElements(a, nullptr);
  auto* c = static_cast<float*>(env->GetPrimitiveArrayCritical(a, nullptr));
  EXPECT_NE(static_cast<void*>(e), static_cast<void*>(c));
  env->ReleasePrimitiveArrayCritical(a, c, JNI_ABORT);
  env->ReleaseFloatArrayElements(a, e, JNI_ABORT);
  EXPECT_EQ(jni.outstanding(), 0);
}

TEST(RecordingJni, RegionCopiesAreRecordedAndBoundsChecked) {
  RecordingJni jni;
  jfloatArray a = jni.floats({1, 2, 3, 4, 5});
  JNIEnv* env = jni.env();
  float buf[3] = {};
  env->GetFloatArrayRegion(a, 1, 3, buf);
  EXPECT_EQ(buf[0], 2);
  EXPECT_EQ(buf[2], 4);
  buf[1] = 9;
  env->SetFloatArrayRegion(a, 2, 2, buf + 1);
  EXPECT_EQ(jni.contents<float>(a), (std::vector<float>{1, 2, 9, 4, 5}));
  ASSERT_EQ(jni.regions().size(), 2u);
  EXPECT_EQ(jni.regions()[1].start, 2);
  EXPECT_EQ(jni.regions()[1].length, 2);
  EXPECT_TRUE(jni.faults().empty());
  env->GetFloatArrayRegion(a, 4, 2, buf);
  EXPECT_TRUE(has_fault(jni, "GetFloatArrayRegion out of bounds"));
  // Inside a critical section a region copy is a protocol fault.
  void* p = env->GetPrimitiveArrayCritical(a, nullptr);
  env->GetFloatArrayRegion(a, 0, 1, buf);
  env->ReleasePrimitiveArrayCritical(a, p, JNI_ABORT);
  EXPECT_TRUE(has_fault(jni, "GetFloatArrayRegion called inside a critical section"));
}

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
