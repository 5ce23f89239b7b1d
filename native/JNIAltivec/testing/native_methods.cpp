/*
 * Builds the table of native methods from the macro list in native_methods.inc, which is expanded
 * once to declare the JNI functions weak and once to turn their addresses into entries. The type
 * of each function supplies the kinds of its parameters and result, and picks the instance of
 * invoke that restores this type for a call. A second pass over the finished entries works out
 * what the direct buffers hold. The table is filled on first use and constant afterwards, so the
 * pointers that find_native_method and twin_of return stay valid.
 */
#include "testing/native_methods.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "vantrel_FloatMathNatives.h"
#include "vantrel_JNIAltivec.h"

// Each JNI function of the headers, redeclared as a weak reference: its address is
// null when the library under test does not define it.
#define JAV_NATIVE_METHOD(owner, name)                                                  \
  extern "C" __attribute__((weak)) decltype(Java_vantrel_##owner##_##name)             \
      Java_vantrel_##owner##_##name;
#include "native_methods.inc"
#undef JAV_NATIVE_METHOD

namespace jav::testing {

namespace {

template <class T>
constexpr Kind kind_of() {
  // The comparisons are exact: in C++ the JNI array types differ from jobject, so an array is not
  // taken for a buffer. The assertion depends on T so that it fires only for a type that reaches
  // the last branch.
  if constexpr (std::is_void_v<T>) return Kind::kVoid;
  else if constexpr (std::is_same_v<T, jboolean>) return Kind::kBoolean;
  else if constexpr (std::is_same_v<T, jint>) return Kind::kInt;
  else if constexpr (std::is_same_v<T, jfloat>) return Kind::kFloat;
  else if constexpr (std::is_same_v<T, jfloatArray>) return Kind::kFloatArray;
  else if constexpr (std::is_same_v<T, jintArray>) return Kind::kIntArray;
  else if constexpr (std::is_same_v<T, jlongArray>) return Kind::kLongArray;
  else if constexpr (std::is_same_v<T, jobject>) return Kind::kBuffer;
  else static_assert(!sizeof(T), "a JNI type the test tools do not know yet");
}

template <class T>
T as(const Value& v) {
  // The array cast is unchecked, so the caller must supply an array of the parameter's element
  // type.
  if constexpr (std::is_same_v<T, jint>) return v.i;
  else if constexpr (std::is_same_v<T, jfloat>) return v.f;
  else if constexpr (std::is_same_v<T, jobject>) return v.buffer;
  else return static_cast<T>(v.array);
}

template <class R, class... P>
Result invoke(void (*raw)(), JNIEnv* env, const Value* args) {
  // The pointer must regain its exact type, JNICALL included, before the call; the table stores it
  // untyped so that all entries share one struct.
  auto fn = reinterpret_cast<R(JNICALL*)(JNIEnv*, jclass, P...)>(raw);
  // The index sequence pairs args[I] with the I-th type in P, so args needs at least as many
  // values as P has types.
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
NativeMethod describe(std::string_view owner, std::string_view name, R(JNICALL* fn)(JNIEnv*, jclass, P...)) {
  // An unlinked function arrives as null and stays null through the cast, which is what linked()
  // tests. The empty list is buffers, filled in by native_methods().
  return NativeMethod{owner, name, reinterpret_cast<void (*)()>(fn), kind_of<R>(), {kind_of<P>()...}, {},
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
    case Kind::kBuffer: return "Buffer";
  }
  return "?";
}

Result NativeMethod::call(JNIEnv* env, const std::vector<Value>& args) const {
  // invoke reads args by position without knowing their number, so a wrong count must stop here.
  if (function == nullptr || args.size() != parameters.size()) std::abort();
  // Inside the class, invoke names the member pointer, not the template above.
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
#define JAV_NATIVE_METHOD(owner, name) describe(#owner, #name, &Java_vantrel_##owner##_##name),
#include "native_methods.inc"
#undef JAV_NATIVE_METHOD
    };
    for (NativeMethod& m : all) {
      m.buffers.assign(m.parameters.size(), Kind::kVoid);
      constexpr std::string_view kDirect = "Direct";
      // For vunaryDirect the twin is vunary: buffer k gets the kind of vunary's parameter k.
      // Without a twin of the same owner and parameter count, the entries stay kVoid.
      if (!m.name.ends_with(kDirect)) continue;
      const std::string_view arrays = m.name.substr(0, m.name.size() - kDirect.size());
      for (const NativeMethod& twin : all) {
        if (twin.owner != m.owner || twin.name != arrays || twin.parameters.size() != m.parameters.size()) continue;
        for (std::size_t k = 0; k < m.parameters.size(); ++k) {
          if (m.parameters[k] == Kind::kBuffer) m.buffers[k] = twin.parameters[k];
        }
      }
    }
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
  // The length test keeps name[0] and the swapped name meaningful. A leading v or s alone proves
  // nothing, so the partner must also exist with equal kinds: vsqrtf finds ssqrtf, while vdivfA
  // gets null.
  if (method.name.size() < 2 || (method.name[0] != 'v' && method.name[0] != 's')) return nullptr;
  std::string other(method.name);
  other[0] = other[0] == 'v' ? 's' : 'v';
  const NativeMethod* twin = find_native_method(other);
  return twin != nullptr && twin->parameters == method.parameters && twin->result == method.result ? twin
                                                                                                   : nullptr;
}

}  // namespace jav::testing
