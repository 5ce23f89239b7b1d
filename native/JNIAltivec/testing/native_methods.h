// Every native method of vantrel.JNIAltivec and vantrel.FloatMathNatives, as
// declared in the generated JNI headers, with its JNI function when the library under test defines it (the
// functions are weak references, so a method whose native side is not built yet
// is listed but not linked). Test tools iterate over this table, so they cover a
// method as soon as it lands.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

namespace jav::testing {

// A JNI parameter or result type.
// kBuffer: a direct java.nio buffer (a jobject); its element type is that of the
// array at the same place in the method's array twin (see NativeMethod::buffers).
enum class Kind : unsigned char { kVoid, kBoolean, kInt, kFloat, kFloatArray, kIntArray, kLongArray, kBuffer };

std::string_view kind_name(Kind kind);
inline bool is_array(Kind kind) {
  return kind == Kind::kFloatArray || kind == Kind::kIntArray || kind == Kind::kLongArray;
}

// One argument of a call; which member counts follows from the parameter's kind.
struct Value {
  jarray array = nullptr;
  jobject buffer = nullptr;
  jint i = 0;
  jfloat f = 0;
};

// What a call returned; which member counts follows from the result's kind.
struct Result {
  Kind kind = Kind::kVoid;
  jint i = 0;
  jboolean z = JNI_FALSE;
  jarray array = nullptr;
};

struct NativeMethod {
  std::string_view owner;                // the Java class, e.g. "JNIAltivec"
  std::string_view name;                 // the Java method name, e.g. "vsqrtf"
  void (*function)() = nullptr;          // the JNI function, null when not linked
  Kind result = Kind::kVoid;
  std::vector<Kind> parameters;          // after JNIEnv* and jclass
  // Per parameter: for a kBuffer, the kind of array it holds (that of the same
  // parameter of the method named without "Direct", vunary for vunaryDirect); else kVoid.
  std::vector<Kind> buffers;
  Result (*invoke)(void (*)(), JNIEnv*, const Value*) = nullptr;

  bool linked() const { return function != nullptr; }
  // Calls the JNI function with one Value per parameter (the class is null).
  Result call(JNIEnv* env, const std::vector<Value>& args) const;
  // "vsqrtf(float[], float[]) -> void"
  std::string signature() const;
};

// Every native method of the classes, the raw layer's first, each class sorted by
// name, linked or not.
const std::vector<NativeMethod>& native_methods();
// The method of that name, or null.
const NativeMethod* find_native_method(std::string_view name);
// The other path of a vector/scalar pair (vsqrtf <-> ssqrtf), or null.
const NativeMethod* twin_of(const NativeMethod& method);

}  // namespace jav::testing
