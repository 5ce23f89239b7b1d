// Scoped ownership of what a native call takes from the JVM: critical array
// access, element buffers and heap blocks. Every exit path releases exactly what
// was taken.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdlib>
#include <memory>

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
  ~CriticalSpan() {
    for (std::size_t i = 0; i < count_; ++i) {
      const Held& h = held_[i];
      env_->ReleasePrimitiveArrayCritical(h.array, h.data, committed_ ? h.mode : JNI_ABORT);
    }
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

// Element access (Get<Type>ArrayElements) to one array, released with the mode
// given at construction (JNI_ABORT unless the buffer is to be copied back).
template <class T>
class Elements;

#define JAV_ELEMENTS(JType, ArrayType, Name)                                          \
  template <>                                                                         \
  class Elements<JType> {                                                             \
   public:                                                                            \
    Elements(JNIEnv* env, ArrayType array, jint mode)                                 \
        : env_(env), array_(array), mode_(mode),                                      \
          data_(env->Get##Name##ArrayElements(array, nullptr)) {}                     \
    Elements(const Elements&) = delete;                                               \
    Elements& operator=(const Elements&) = delete;                                    \
    ~Elements() {                                                                     \
      if (data_ != nullptr) env_->Release##Name##ArrayElements(array_, data_, mode_); \
    }                                                                                 \
    JType* get() const { return data_; }                                              \
    explicit operator bool() const { return data_ != nullptr; }                       \
                                                                                      \
   private:                                                                           \
    JNIEnv* env_;                                                                     \
    ArrayType array_;                                                                 \
    jint mode_;                                                                       \
    JType* data_;                                                                     \
  };
JAV_ELEMENTS(jfloat, jfloatArray, Float)
JAV_ELEMENTS(jint, jintArray, Int)
#undef JAV_ELEMENTS

// A heap block owned by the call, freed on every exit path.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using HeapBlock = std::unique_ptr<T[], FreeDeleter>;

// A zero-filled block of count elements, or null when the allocation fails.
template <class T>
HeapBlock<T> zeroed_block(std::size_t count) {
  return HeapBlock<T>(static_cast<T*>(std::calloc(count == 0 ? 1 : count, sizeof(T))));
}

}  // namespace jav::bridge
