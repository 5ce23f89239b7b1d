#include "testing/native_methods.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "vantrel_JNIAltivec.h"

// Each JNI function of the header, redeclared as a weak reference: its address is
// null when the library under test does not define it.
#define JAV_NATIVE_METHOD(name)                                                   \
  extern "C" __attribute__((weak)) decltype(Java_vantrel_JNIAltivec_##name)      \
      Java_vantrel_JNIAltivec_##name;
#include "native_methods.inc"
#undef JAV_NATIVE_METHOD

namespace jav::testing {

namespace {

template <class T>
constexpr Kind kind_of() {
  if constexpr (std::is_void_v<T>) return Kind::kVoid;
  else if constexpr (std::is_same_v<T, jboolean>) return Kind::kBoolean;
  else if constexpr (std::is_same_v<T, jint>) return Kind::kInt;
  else if constexpr (std::is_same_v<T, jfloat>) return Kind::kFloat;
  else if constexpr (std::is_same_v<T, jfloatArray>) return Kind::kFloatArray;
  else if constexpr (std::is_same_v<T, jintArray>) return Kind::kIntArray;
  else if constexpr (std::is_same_v<T, jlongArray>) return Kind::kLongArray;
  else static_assert(!sizeof(T), "a JNI type the test tools do not know yet");
}

template <class T>
T as(const Value& v) {
  if constexpr (std::is_same_v<T, jint>) return v.i;
  else if constexpr (std::is_same_v<T, jfloat>) return v.f;
  else return static_cast<T>(v.array);
}

template <class R, class... P>
Result invoke(void (*raw)(), JNIEnv* env, const Value* args) {
  auto fn = reinterpret_cast<R(JNICALL*)(JNIEnv*, jclass, P...)>(raw);
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    Result r;
    r.kind = kind_of<R>();
    if constexpr (std::is_void_v<R>) {
      fn(env, nullptr, as<P>(args[I])...);
    } else if constexpr (std::is_same_v<R, jboolean>) {
      r.z = fn(env, nullptr, as<P>(args[I])...);
    } else if constexpr (std::is_same_v<R, jint>) {
      r.i = fn(env, nullptr, as<P>(args[I])...);
    } else {
      r.array = fn(env, nullptr, as<P>(args[I])...);
    }
    return r;
  }(std::index_sequence_for<P...>{});
}

template <class R, class... P>
NativeMethod describe(std::string_view name, R(JNICALL* fn)(JNIEnv*, jclass, P...)) {
  return NativeMethod{name, reinterpret_cast<void (*)()>(fn), kind_of<R>(), {kind_of<P>()...},
                      &invoke<R, P...>};
}

}  // namespace

std::string_view kind_name(Kind kind) {
  switch (kind) {
    case Kind::kVoid: return "void";
    case Kind::kBoolean: return "boolean";
    case Kind::kInt: return "int";
    case Kind::kFloat: return "float";
    case Kind::kFloatArray: return "float[]";
    case Kind::kIntArray: return "int[]";
    case Kind::kLongArray: return "long[]";
  }
  return "?";
}

Result NativeMethod::call(JNIEnv* env, const std::vector<Value>& args) const {
  if (function == nullptr || args.size() != parameters.size()) std::abort();
  return invoke(function, env, args.data());
}

std::string NativeMethod::signature() const {
  std::string s(name);
  s += '(';
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i != 0) s += ", ";
    s += kind_name(parameters[i]);
  }
  s += ") -> ";
  s += kind_name(result);
  return s;
}

const std::vector<NativeMethod>& native_methods() {
  static const std::vector<NativeMethod> methods = [] {
    std::vector<NativeMethod> all = {
#define JAV_NATIVE_METHOD(name) describe(#name, &Java_vantrel_JNIAltivec_##name),
#include "native_methods.inc"
#undef JAV_NATIVE_METHOD
    };
    std::sort(all.begin(), all.end(), [](const NativeMethod& a, const NativeMethod& b) { return a.name < b.name; });
    return all;
  }();
  return methods;
}

const NativeMethod* find_native_method(std::string_view name) {
  for (const NativeMethod& m : native_methods()) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

const NativeMethod* twin_of(const NativeMethod& method) {
  if (method.name.size() < 2 || (method.name[0] != 'v' && method.name[0] != 's')) return nullptr;
  std::string other(method.name);
  other[0] = other[0] == 'v' ? 's' : 'v';
  const NativeMethod* twin = find_native_method(other);
  return twin != nullptr && twin->parameters == method.parameters && twin->result == method.result ? twin
                                                                                                   : nullptr;
}

}  // namespace jav::testing
