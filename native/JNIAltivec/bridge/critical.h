// Scoped ownership of what a native call takes from the JVM: critical array
// access. Every exit path releases exactly what was taken.
#pragma once

#include <jni.h>

#include <cstddef>

namespace jav::bridge {

// Critical access to up to N arrays, released in the order taken. Until commit()
// every array is released with JNI_ABORT (the call delivers nothing); after it,
// each with the mode it was taken for (0 for arrays that received results).
template <std::size_t N>
class CriticalSpan {
 public:
  explicit CriticalSpan(JNIEnv* env) : env_(env) {}
  CriticalSpan(const CriticalSpan&) = delete;
  CriticalSpan& operator=(const CriticalSpan&) = delete;
  ~CriticalSpan() { release(); }

  // Releases what is held, as the destructor does; the span can then take again.
  void release() {
    for (std::size_t i = 0; i < count_; ++i) {
      const Held& h = held_[i];
      env_->ReleasePrimitiveArrayCritical(h.array, h.data, committed_ ? h.mode : JNI_ABORT);
    }
    count_ = 0;
  }

  // The array's storage, or null when the JVM yields none (nothing is then held).
  void* take(jarray array, jint mode) {
    void* data = env_->GetPrimitiveArrayCritical(array, nullptr);
    if (data != nullptr) held_[count_++] = Held{array, data, mode};
    return data;
  }

  void commit() { committed_ = true; }

 private:
  struct Held {
    jarray array;
    void* data;
    jint mode;
  };
  JNIEnv* env_;
  Held held_[N] = {};
  std::size_t count_ = 0;
  bool committed_ = false;
};

}  // namespace jav::bridge
