#include "testing/recording_jni.h"

#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JAV_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define JAV_ASAN 1
#endif
#if defined(JAV_ASAN)
#include <sanitizer/asan_interface.h>
#define JAV_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define JAV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define JAV_POISON(p, n) ((void)(p), (void)(n))
#define JAV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace jav::testing {

namespace {
thread_local RecordingJni* current = nullptr;
thread_local std::vector<std::string>* current_faults = nullptr;

// Every handed-out copy sits between two guard zones filled with this byte.
constexpr std::size_t kGuard = 32;
constexpr unsigned char kGuardByte = 0xA5;

bool guard_intact(const unsigned char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] != kGuardByte) return false;
  }
  return true;
}

// Installed in every slot of the function table that the library must not use.
void unexpected_function() {
  if (current_faults != nullptr) current_faults->push_back("unexpected JNI function called");
}
}  // namespace

std::vector<Call> critical_frame_calls(std::initializer_list<std::pair<jarray, jint>> arrays) {
  std::vector<Call> calls;
  for (const auto& [array, mode] : arrays) calls.push_back(Call{"GetArrayLength", array, -1});
  for (const auto& [array, mode] : arrays) calls.push_back(Call{"GetPrimitiveArrayCritical", array, -1});
  for (const auto& [array, mode] : arrays) calls.push_back(Call{"ReleasePrimitiveArrayCritical", array, mode});
  return calls;
}

CriticalTally RecordingJni::critical_tally() const {
  CriticalTally tally;
  for (const Call& call : calls_) {
    tally.gets += call.function == "GetPrimitiveArrayCritical";
    if (call.function == "ReleasePrimitiveArrayCritical") {
      ++tally.releases;
      tally.aborted_releases += call.mode == JNI_ABORT;
    }
  }
  return tally;
}

RecordingJni::RecordingJni() {
  void** slots = reinterpret_cast<void**>(&table_);
  for (std::size_t i = 0; i < sizeof table_ / sizeof(void*); ++i) {
    slots[i] = reinterpret_cast<void*>(&unexpected_function);
  }
  table_.GetArrayLength = &GetArrayLength;
  table_.GetPrimitiveArrayCritical = &GetPrimitiveArrayCritical;
  table_.ReleasePrimitiveArrayCritical = &ReleasePrimitiveArrayCritical;
  table_.GetFloatArrayElements = &GetFloatArrayElements;
  table_.ReleaseFloatArrayElements = &ReleaseFloatArrayElements;
  table_.GetIntArrayElements = &GetIntArrayElements;
  table_.ReleaseIntArrayElements = &ReleaseIntArrayElements;
  table_.SetFloatArrayRegion = &SetFloatArrayRegion;
  table_.NewFloatArray = &NewFloatArray;
  holder_.env.functions = &table_;
  holder_.self = this;
  current = this;
  current_faults = &faults_;
}

RecordingJni::~RecordingJni() {
  for (Held& h : held_) {
    JAV_UNPOISON(h.block, static_cast<std::size_t>(h.data - h.block) + h.size + kGuard);
    std::free(h.block);
  }
  if (current == this) {
    current = nullptr;
    current_faults = nullptr;
  }
}

int RecordingJni::critical_depth() const {
  int depth = 0;
  for (const Held& h : held_) depth += h.critical ? 1 : 0;
  return depth;
}

void RecordingJni::record(const char* function, jarray array, jint mode, bool allowed_in_critical) {
  if (!allowed_in_critical && critical_depth() > 0) {
    faults_.push_back(std::string(function) + " called inside a critical section");
  }
  calls_.push_back(Call{function, array, mode});
}

bool RecordingJni::null_array(jarray array, const char* function) {
  if (array != nullptr) return false;
  faults_.push_back(std::string(function) + " of a null array");
  return true;
}

// Layout of a block: front guard (kGuard bytes, 4 more when misaligned), the
// array's bytes, back guard (kGuard bytes). The block starts 16-byte aligned, so
// the data starts 4 bytes past a 16-byte boundary when misaligned.
void* RecordingJni::hand_out(jarray array, bool critical) {
  Array* a = reinterpret_cast<Array*>(array);
  const std::size_t front = kGuard + (misalign ? 4 : 0);
  const std::size_t size = a->bytes.size();
  void* raw = nullptr;
  if (posix_memalign(&raw, 16, front + size + kGuard) != 0) std::abort();
  auto* block = static_cast<unsigned char*>(raw);
  unsigned char* data = block + front;
  std::memset(block, kGuardByte, front);
  std::memset(data + size, kGuardByte, kGuard);
  if (size != 0) std::memcpy(data, a->bytes.data(), size);
  JAV_POISON(block, front);
  JAV_POISON(data + size, kGuard);
  held_.push_back(Held{a, block, data, size, critical});
  return data;
}

void RecordingJni::take_back(jarray array, void* data, jint mode, bool critical, const char* function) {
  for (auto it = held_.begin(); it != held_.end(); ++it) {
    if (it->data != data || reinterpret_cast<jarray>(it->array) != array || it->critical != critical) continue;
    const std::size_t front = static_cast<std::size_t>(it->data - it->block);
    JAV_UNPOISON(it->block, front);
    JAV_UNPOISON(it->data + it->size, kGuard);
    if (!guard_intact(it->block, front)) faults_.push_back(std::string(function) + ": write before the storage of an array");
    if (!guard_intact(it->data + it->size, kGuard)) faults_.push_back(std::string(function) + ": write past the end of an array");
    if (mode != 0 && mode != JNI_COMMIT && mode != JNI_ABORT) faults_.push_back(std::string(function) + " with an unknown mode");
    if (mode == 0 || mode == JNI_COMMIT) {
      if (!it->array->bytes.empty()) std::memcpy(it->array->bytes.data(), it->data, it->array->bytes.size());
    }
    if (mode != JNI_COMMIT) {
      std::free(it->block);
      held_.erase(it);
    } else {
      JAV_POISON(it->block, front);
      JAV_POISON(it->data + it->size, kGuard);
    }
    return;
  }
  faults_.push_back(std::string(function) + " of something never taken");
}

jsize JNICALL RecordingJni::GetArrayLength(JNIEnv* env, jarray array) {
  RecordingJni& self = of(env);
  self.record("GetArrayLength", array, -1, false);
  if (self.null_array(array, "GetArrayLength")) return 0;
  return static_cast<jsize>(reinterpret_cast<Array*>(array)->length);
}

void* JNICALL RecordingJni::GetPrimitiveArrayCritical(JNIEnv* env, jarray array, jboolean* is_copy) {
  RecordingJni& self = of(env);
  self.record("GetPrimitiveArrayCritical", array, -1, true);
  if (is_copy != nullptr) self.faults_.push_back("GetPrimitiveArrayCritical asked for is-copy");
  if (self.null_array(array, "GetPrimitiveArrayCritical")) return nullptr;
  if (self.critical_gets_++ == self.fail_critical_get_at) return nullptr;
  return self.hand_out(array, true);
}

void JNICALL RecordingJni::ReleasePrimitiveArrayCritical(JNIEnv* env, jarray array, void* data, jint mode) {
  RecordingJni& self = of(env);
  self.record("ReleasePrimitiveArrayCritical", array, mode, true);
  self.take_back(array, data, mode, true, "ReleasePrimitiveArrayCritical");
}

jfloat* JNICALL RecordingJni::GetFloatArrayElements(JNIEnv* env, jfloatArray array, jboolean* is_copy) {
  RecordingJni& self = of(env);
  self.record("GetFloatArrayElements", array, -1, false);
  if (is_copy != nullptr) *is_copy = JNI_TRUE;
  if (self.null_array(array, "GetFloatArrayElements")) return nullptr;
  if (self.elements_gets_++ == self.fail_elements_get_at) return nullptr;
  return static_cast<jfloat*>(self.hand_out(array, false));
}

void JNICALL RecordingJni::ReleaseFloatArrayElements(JNIEnv* env, jfloatArray array, jfloat* data, jint mode) {
  RecordingJni& self = of(env);
  self.record("ReleaseFloatArrayElements", array, mode, false);
  self.take_back(array, data, mode, false, "ReleaseFloatArrayElements");
}

jint* JNICALL RecordingJni::GetIntArrayElements(JNIEnv* env, jintArray array, jboolean* is_copy) {
  RecordingJni& self = of(env);
  self.record("GetIntArrayElements", array, -1, false);
  if (is_copy != nullptr) *is_copy = JNI_TRUE;
  if (self.null_array(array, "GetIntArrayElements")) return nullptr;
  if (self.elements_gets_++ == self.fail_elements_get_at) return nullptr;
  return static_cast<jint*>(self.hand_out(array, false));
}

void JNICALL RecordingJni::ReleaseIntArrayElements(JNIEnv* env, jintArray array, jint* data, jint mode) {
  RecordingJni& self = of(env);
  self.record("ReleaseIntArrayElements", array, mode, false);
  self.take_back(array, data, mode, false, "ReleaseIntArrayElements");
}

void JNICALL RecordingJni::SetFloatArrayRegion(JNIEnv* env, jfloatArray array, jsize start, jsize len,
                                               const jfloat* buf) {
  RecordingJni& self = of(env);
  self.record("SetFloatArrayRegion", array, -1, false);
  if (self.null_array(array, "SetFloatArrayRegion")) return;
  Array* a = reinterpret_cast<Array*>(array);
  if (start < 0 || len < 0 || static_cast<std::size_t>(start) + static_cast<std::size_t>(len) > a->length) {
    self.faults_.push_back("SetFloatArrayRegion out of bounds");
    return;
  }
  if (len > 0 && buf == nullptr) {
    self.faults_.push_back("SetFloatArrayRegion from a null buffer");
    return;
  }
  if (len > 0) std::memcpy(a->bytes.data() + 4 * static_cast<std::size_t>(start), buf, 4 * static_cast<std::size_t>(len));
}

jfloatArray JNICALL RecordingJni::NewFloatArray(JNIEnv* env, jsize len) {
  RecordingJni& self = of(env);
  self.record("NewFloatArray", nullptr, -1, false);
  if (self.fail_new_array || len < 0) return nullptr;
  return self.floats(std::vector<float>(static_cast<std::size_t>(len)));
}

}  // namespace jav::testing
