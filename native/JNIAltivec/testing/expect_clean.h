// The check every JNI-level test makes after a call through the recording
// environment: no protocol fault, and everything taken released.
#pragma once

#include <gtest/gtest.h>

#include "testing/recording_jni.h"

namespace jav::testing {

inline void expect_clean(const RecordingJni& jni, const char* what = "") {
  EXPECT_TRUE(jni.faults().empty()) << what << ": " << (jni.faults().empty() ? "" : jni.faults().front());
  EXPECT_EQ(jni.outstanding(), 0) << what;
}

}  // namespace jav::testing
