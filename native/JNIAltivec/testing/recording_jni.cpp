/*
 * Plays the part of a JVM for native code by filling a JNI function table whose implemented
 * entries log their calls and collect protocol breaches as text in faults_. Gets go through
 * hand_out, which copies an array into a fenced block and adds a hold; releases go through
 * take_back, which finds that hold, checks the fences, and writes the copy back or drops it. Both
 * work on held_, copies_ and the section counter, so the order of their updates matters. Direct
 * buffers use the same fenced blocks, but their fences are examined only when check_buffers is
 * called.
 */
#include "testing/recording_jni.h"

#include <algorithm>
#include <cstdlib>
#if defined(_WIN32)
#include <malloc.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces the sanitizer through __has_feature, which needs its own nested #if because
// other preprocessors may not parse the call.
#define JAV_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces it with this macro instead. Should both tests succeed, the second definition is
// identical to the first, which the preprocessor accepts.
#define JAV_ASAN 1
#endif
#if defined(JAV_ASAN)
#include <sanitizer/asan_interface.h>
#define JAV_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define JAV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
// The casts use both arguments, so callers get no unused-variable warnings in builds without the
// sanitizer.
#define JAV_POISON(p, n) ((void)(p), (void)(n))
#define JAV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace jav::testing {

namespace {
// The environment built last on this thread. It tells the destructor whether current_faults still
// points into the object being destroyed.
thread_local RecordingJni* current = nullptr;
// Where unexpected_function reports. It has no usable JNIEnv argument, so it can't reach its
// environment the way the other entries do.
thread_local std::vector<std::string>* current_faults = nullptr;

// 64-byte aligned blocks (a cache line, the widest target's vector): the C library's
// aligned allocation, which Windows keeps apart from malloc's (its blocks go back
// through _aligned_free, never free). So a given byte offset puts the data at the
// same place within a vector on every run.
void* aligned_block(std::size_t size) {
#if defined(_WIN32)
  void* raw = _aligned_malloc(size, 64);
  if (raw == nullptr) std::abort();
#else
  void* raw = nullptr;
  // posix_memalign returns its error code, so the result is tested rather than the pointer.
  if (posix_memalign(&raw, 64, size) != 0) std::abort();
#endif
  return raw;
}

// Takes the start of the block, never the data pointer inside it, because only the start came from
// the allocator.
void release_block(void* block) {
#if defined(_WIN32)
  _aligned_free(block);
#else
  std::free(block);
#endif
}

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
  // The pointer is per thread, so a call from a thread that has built no environment records
  // nothing.
  if (current_faults != nullptr) current_faults->push_back("unexpected JNI function called");
}
}  // namespace

// Compare the result with calls() to check a whole frame. For {a, JNI_ABORT} and {b, 0} it gives
// length a, length b, get a, get b, release a with JNI_ABORT, release b with 0; releases are not
// in reverse order.
std::vector<Call> critical_frame_calls(std::initializer_list<std::pair<jarray, jint>> arrays) {
  std::vector<Call> calls;
  for (const auto& [array, mode] : arrays) calls.push_back(Call{"GetArrayLength", array, -1});
  for (const auto& [array, mode] : arrays) calls.push_back(Call{"GetPrimitiveArrayCritical", array, -1});
  for (const auto& [array, mode] : arrays) calls.push_back(Call{"ReleasePrimitiveArrayCritical", array, mode});
  return calls;
}

// Counts from the call log, so a get that returned null still counts as a get, and clear_calls()
// resets the tally.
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
  // Treats the table as a plain run of pointers, which holds because each JNI slot, reserved ones
  // included, is pointer-sized.
  void** slots = reinterpret_cast<void**>(&table_);
  for (std::size_t i = 0; i < sizeof table_ / sizeof(void*); ++i) {
    slots[i] = reinterpret_cast<void*>(&unexpected_function);
  }
  // The real entries must be set after the loop above, which would otherwise overwrite them.
  table_.GetArrayLength = &GetArrayLength;
  table_.GetPrimitiveArrayCritical = &GetPrimitiveArrayCritical;
  table_.ReleasePrimitiveArrayCritical = &ReleasePrimitiveArrayCritical;
  table_.GetFloatArrayElements = &GetArrayElements<"GetFloatArrayElements">;
  table_.ReleaseFloatArrayElements = &ReleaseArrayElements<"ReleaseFloatArrayElements">;
  table_.GetIntArrayElements = &GetArrayElements<"GetIntArrayElements">;
  table_.ReleaseIntArrayElements = &ReleaseArrayElements<"ReleaseIntArrayElements">;
  table_.SetFloatArrayRegion = &SetArrayRegion<"SetFloatArrayRegion">;
  table_.GetFloatArrayRegion = &GetArrayRegion<"GetFloatArrayRegion">;
  table_.GetIntArrayRegion = &GetArrayRegion<"GetIntArrayRegion">;
  table_.SetIntArrayRegion = &SetArrayRegion<"SetIntArrayRegion">;
  table_.GetLongArrayRegion = &GetArrayRegion<"GetLongArrayRegion">;
  table_.NewFloatArray = &NewFloatArray;
  table_.IsSameObject = &IsSameObject;
  table_.GetDirectBufferAddress = &GetDirectBufferAddress;
  table_.GetDirectBufferCapacity = &GetDirectBufferCapacity;
  // Native code sees only &holder_.env. As env is the first member of Holder, of() can cast that
  // pointer back to the Holder and reach self.
  holder_.env.functions = &table_;
  holder_.self = this;
  current = this;
  current_faults = &faults_;
}

RecordingJni::~RecordingJni() {
  for (auto& copy : copies_) {
    // The length spans front guard, data and back guard, so the whole block is unpoisoned before
    // it is freed. Copies that were never released are freed here too.
    JAV_UNPOISON(copy->block, static_cast<std::size_t>(copy->data - copy->block) + copy->size + kGuard);
    release_block(copy->block);
  }
  for (auto& d : buffers_) {
    JAV_UNPOISON(d->block, static_cast<std::size_t>(d->data - d->block) + d->length * d->element_size + kGuard);
    release_block(d->block);
  }
  // If a later environment has taken over the thread's pointers, they are left alone; otherwise
  // they would dangle into this object's faults_.
  if (current == this) {
    current = nullptr;
    current_faults = nullptr;
  }
}

int RecordingJni::critical_depth() const {
  int depth = 0;
  // Counts holds rather than arrays: the same array taken twice gives 2.
  for (const Held& h : held_) depth += h.critical ? 1 : 0;
  return depth;
}

void RecordingJni::record(const char* function, jarray array, jint mode, bool allowed_in_critical) {
  // The depth is read before the call takes effect, so only holds from earlier calls count.
  if (!allowed_in_critical && critical_depth() > 0) {
    faults_.push_back(std::string(function) + " called inside a critical section");
  }
  // The call is logged even when it is a fault or fails later, so calls() shows what the native
  // code attempted.
  calls_.push_back(Call{function, array, mode});
}

// Returns true when the array is null, after recording the fault; callers then leave before
// dereferencing it.
bool RecordingJni::null_array(jarray array, const char* function) {
  if (array != nullptr) return false;
  faults_.push_back(std::string(function) + " of a null array");
  return true;
}

// A block fenced by guard zones holding size bytes copied from values (see below).
static std::pair<unsigned char*, unsigned char*> fenced_block(std::size_t size, bool misalign, const void* values,
                                                              std::size_t byte_offset = 0) {
  // Distance from block to data. Three misaligned floats give 32 + 4 = 36 bytes in front, 12 of
  // data and 32 behind, 80 in all.
  const std::size_t front = kGuard + (misalign ? 4 : 0) + byte_offset;
  void* raw = aligned_block(front + size + kGuard);
  auto* block = static_cast<unsigned char*>(raw);
  unsigned char* data = block + front;
  // The guards are filled before they are poisoned below, since touching poisoned memory would
  // itself be reported.
  std::memset(block, kGuardByte, front);
  std::memset(data + size, kGuardByte, kGuard);
  // With size 0 the source may be null, which memcpy must not be given.
  if (size != 0) std::memcpy(data, values, size);
  JAV_POISON(block, front);
  JAV_POISON(data + size, kGuard);
  return {block, data};
}

// Layout of a block: front guard (kGuard bytes, 4 more when misaligned), the
// array's bytes, back guard (kGuard bytes). The block starts 64-byte aligned, so
// the data starts 4 bytes past a 16-byte boundary when misaligned (36 bytes past a
// 64-byte one). A critical get
// of an array already held critically shares that hold's copy.
void* RecordingJni::hand_out(jarray array, bool critical) {
  Array* a = reinterpret_cast<Array*>(array);
  // Tested before the new hold is added, because a section begins only when no critical hold is
  // open. Nested gets stay in the same section.
  if (critical && critical_depth() == 0) ++sections_;
  if (critical) {
    for (const Held& h : held_) {
      if (h.critical && h.array == a) {
        // Saved to a local because push_back may reallocate held_ and leave h dangling.
        Copy* shared = h.copy;
        ++shared->holders;
        held_.push_back(Held{a, shared, true});
        deepest_critical_ = std::max(deepest_critical_, critical_depth());
        return shared->data;
      }
    }
  }
  const std::size_t size = a->bytes.size();
  auto [block, data] = fenced_block(size, misalign, a->bytes.data());
  // Keeps a second snapshot of the content in handed, against which take_back later compares what
  // the native code wrote. The holder count starts at 1 for this get.
  auto copy = std::make_unique<Copy>(Copy{a, block, data, size, a->bytes, 1, false});
  // The raw pointer stays valid when the unique_ptr moves into copies_ and when that vector grows,
  // since the Copy itself doesn't move.
  held_.push_back(Held{a, copy.get(), critical});
  copies_.push_back(std::move(copy));
  // Measured after the hold is added, so it includes this get.
  if (critical) deepest_critical_ = std::max(deepest_critical_, critical_depth());
  return data;
}

// Call this only once no entry of held_ refers to the copy: erasing its owner destroys the Copy,
// and the pointer must not be used afterwards.
void RecordingJni::free_copy(Copy* copy) {
  const std::size_t front = static_cast<std::size_t>(copy->data - copy->block);
  JAV_UNPOISON(copy->block, front + copy->size + kGuard);
  release_block(copy->block);
  for (auto it = copies_.begin(); it != copies_.end(); ++it) {
    if (it->get() == copy) {
      copies_.erase(it);
      return;
    }
  }
}

// Where two equally long byte strings differ, element by element.
static Written changed_elements(jarray array, const unsigned char* now, const unsigned char* before,
                                std::size_t bytes, std::size_t element_size) {
  Written w{array, 0, 0, 0};
  for (std::size_t e = 0; e * element_size < bytes; ++e) {
    // Compares bytes, not values: rewriting the same number is no change, while 0.0 turned into
    // -0.0 is one.
    if (std::memcmp(now + e * element_size, before + e * element_size, element_size) == 0) continue;
    // The first difference fixes begin, and each later one moves end. With {1, 2, 3, 4} before and
    // {1, 2, 30, 4} now, begin is 2, end 3 and changed 1.
    if (w.changed++ == 0) w.begin = e;
    w.end = e + 1;
  }
  return w;
}

void RecordingJni::take_back(jarray array, void* data, jint mode, bool critical, const char* function) {
  for (auto it = held_.begin(); it != held_.end(); ++it) {
    Copy* copy = it->copy;
    // All three must match, so an element release can't end a critical hold. Two critical holds of
    // one array share a data pointer and match alike; the first found is ended, and either gives
    // the same result.
    if (copy->data != data || reinterpret_cast<jarray>(it->array) != array || it->critical != critical) continue;
    Array* a = it->array;
    const std::size_t front = static_cast<std::size_t>(copy->data - copy->block);
    // The guards must be readable for the check. They are poisoned again afterwards because the
    // copy may live on, after JNI_COMMIT or with another holder.
    JAV_UNPOISON(copy->block, front);
    JAV_UNPOISON(copy->data + copy->size, kGuard);
    if (!guard_intact(copy->block, front)) faults_.push_back(std::string(function) + ": write before the storage of an array");
    if (!guard_intact(copy->data + copy->size, kGuard)) faults_.push_back(std::string(function) + ": write past the end of an array");
    JAV_POISON(copy->block, front);
    JAV_POISON(copy->data + copy->size, kGuard);
    // An unknown mode copies nothing back but still ends the hold, as JNI_ABORT does.
    if (mode != 0 && mode != JNI_COMMIT && mode != JNI_ABORT) faults_.push_back(std::string(function) + " with an unknown mode");
    if (mode == 0 || mode == JNI_COMMIT) {
      if (critical) {
        // Must run before handed is refreshed below, or no change would be found.
        written_.push_back(changed_elements(array, copy->data, copy->handed.data(), copy->size, a->element_size));
        written_.back().section = sections_;
      }
      if (copy->size != 0) std::memcpy(a->bytes.data(), copy->data, copy->size);
      // Later releases of the same copy are compared with this state, so a second holder's record
      // shows only changes made since.
      copy->handed = a->bytes;
      copy->delivered = true;
    }
    // JNI_COMMIT writes back but keeps the hold, so a further release is still needed to end it.
    if (mode == JNI_COMMIT) return;
    held_.erase(it);
    // The erase above invalidated the iterator, but copy is still owned by copies_. Other holders
    // keep the storage alive.
    if (--copy->holders > 0) return;
    // A copy that was written back once is exempt, so an output aliased with an input may change
    // it.
    if (!copy->delivered && copy->size != 0 && std::memcmp(copy->data, copy->handed.data(), copy->size) != 0) {
      faults_.push_back(std::string(function) + ": write into an array released with JNI_ABORT");
    }
    free_copy(copy);
    return;
  }
  faults_.push_back(std::string(function) + " of something never taken");
}

bool RecordingJni::region_fits(jarray array, jsize start, jsize len, const void* buf, const char* function) {
  if (null_array(array, function)) return false;
  const Array* a = reinterpret_cast<const Array*>(array);
  // Negative values are ruled out before the casts, and the sum is formed in size_t so that it
  // can't overflow jsize. In an array of 5, start 4 with len 2 gives 6 and is refused, while start
  // 5 with len 0 fits.
  if (start < 0 || len < 0 || static_cast<std::size_t>(start) + static_cast<std::size_t>(len) > a->length) {
    faults_.push_back(std::string(function) + " out of bounds");
    return false;
  }
  if (len > 0 && buf == nullptr) {
    faults_.push_back(std::string(function) + " with a null buffer");
    return false;
  }
  return true;
}

template <class T>
void RecordingJni::get_region(jarray array, jsize start, jsize len, T* buf, const char* function) {
  record(function, array, -1, false);
  if (!region_fits(array, start, len, buf, function)) return;
  // Added only after the bounds check, so regions() lists accepted requests while calls() lists
  // the refused ones as well.
  regions_.push_back(Region{function, array, start, len});
  Array* a = reinterpret_cast<Array*>(array);
  if (a->element_size != sizeof(T)) faults_.push_back(std::string(function) + " of an array of another type");
  if (len > 0) std::memcpy(buf, a->bytes.data() + sizeof(T) * static_cast<std::size_t>(start), sizeof(T) * static_cast<std::size_t>(len));
}

template <class T>
void RecordingJni::set_region(jarray array, jsize start, jsize len, const T* buf, const char* function) {
  record(function, array, -1, false);
  if (!region_fits(array, start, len, buf, function)) return;
  regions_.push_back(Region{function, array, start, len});
  Array* a = reinterpret_cast<Array*>(array);
  if (a->element_size != sizeof(T)) faults_.push_back(std::string(function) + " of an array of another type");
  // Writes straight into the array's own bytes; copies already handed out don't see it.
  if (len > 0) std::memcpy(a->bytes.data() + sizeof(T) * static_cast<std::size_t>(start), buf, sizeof(T) * static_cast<std::size_t>(len));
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
  // The flag is reported as a fault and left unwritten.
  if (is_copy != nullptr) self.faults_.push_back("GetPrimitiveArrayCritical asked for is-copy");
  if (self.null_array(array, "GetPrimitiveArrayCritical")) return nullptr;
  // The counter starts at 0, so the default of -1 never matches. With 1, the second get fails,
  // leaving no hold and nothing to release. Null arrays return earlier and use up no number.
  if (self.critical_gets_++ == self.fail_critical_get_at) return nullptr;
  return self.hand_out(array, true);
}

void JNICALL RecordingJni::ReleasePrimitiveArrayCritical(JNIEnv* env, jarray array, void* data, jint mode) {
  RecordingJni& self = of(env);
  self.record("ReleasePrimitiveArrayCritical", array, mode, true);
  self.take_back(array, data, mode, true, "ReleasePrimitiveArrayCritical");
}

template <JniName Name, class T, class ArrayRef>
T* JNICALL RecordingJni::GetArrayElements(JNIEnv* env, ArrayRef array, jboolean* is_copy) {
  RecordingJni& self = of(env);
  self.record(Name.text, array, -1, false);
  // Truthful here, since hand_out gives element access a copy of its own.
  if (is_copy != nullptr) *is_copy = JNI_TRUE;
  if (self.null_array(array, Name.text)) return nullptr;
  if (self.elements_gets_++ == self.fail_elements_get_at) return nullptr;
  return static_cast<T*>(self.hand_out(array, false));
}

template <JniName Name, class T, class ArrayRef>
void JNICALL RecordingJni::ReleaseArrayElements(JNIEnv* env, ArrayRef array, T* data, jint mode) {
  RecordingJni& self = of(env);
  // Recorded as not allowed in a critical section, so releasing elements while a critical hold is
  // open is a fault, though the release still takes place.
  self.record(Name.text, array, mode, false);
  self.take_back(array, data, mode, false, Name.text);
}

template <JniName Name, class T, class ArrayRef>
void JNICALL RecordingJni::GetArrayRegion(JNIEnv* env, ArrayRef array, jsize start, jsize len, T* buf) {
  of(env).get_region(array, start, len, buf, Name.text);
}

template <JniName Name, class T, class ArrayRef>
void JNICALL RecordingJni::SetArrayRegion(JNIEnv* env, ArrayRef array, jsize start, jsize len, const T* buf) {
  of(env).set_region(array, start, len, buf, Name.text);
}

// A buffer's block has the layout of a handed-out copy (see hand_out).
jobject RecordingJni::new_buffer(std::size_t element_size, std::size_t length, const void* values,
                                 std::size_t byte_offset) {
  // With misalign on and a byte_offset of 1, the data begins 32 + 4 + 1 = 37 bytes into the block.
  auto [block, data] = fenced_block(element_size * length, misalign, values, byte_offset);
  buffers_.push_back(std::make_unique<Direct>(Direct{element_size, length, block, data}));
  // The handle is the address of the Direct, which stays put when buffers_ grows because the
  // vector holds only pointers to it.
  return reinterpret_cast<jobject>(buffers_.back().get());
}

const RecordingJni::Direct* RecordingJni::find_buffer(jobject buffer) const {
  for (const auto& d : buffers_) {
    // Compares addresses without dereferencing the handle, so null or an array's handle simply
    // isn't found.
    if (reinterpret_cast<jobject>(d.get()) == buffer) return d.get();
  }
  return nullptr;
}

void RecordingJni::check_buffers() {
  for (const auto& d : buffers_) {
    const std::size_t front = static_cast<std::size_t>(d->data - d->block);
    const std::size_t size = d->length * d->element_size;
    JAV_UNPOISON(d->block, front);
    JAV_UNPOISON(d->data + size, kGuard);
    // The damaged bytes are not restored, so each later call reports the same buffer again.
    if (!guard_intact(d->block, front)) faults_.push_back("write before the storage of a direct buffer");
    if (!guard_intact(d->data + size, kGuard)) faults_.push_back("write past the end of a direct buffer");
    JAV_POISON(d->block, front);
    JAV_POISON(d->data + size, kGuard);
  }
}

jboolean JNICALL RecordingJni::IsSameObject(JNIEnv* env, jobject a, jobject b) {
  // The log has a single array field, so neither operand is recorded.
  of(env).record("IsSameObject", nullptr, -1, false);
  return a == b ? JNI_TRUE : JNI_FALSE;
}

// As a JVM: null for anything that is not a direct buffer (an array included).
void* JNICALL RecordingJni::GetDirectBufferAddress(JNIEnv* env, jobject buffer) {
  RecordingJni& self = of(env);
  self.record("GetDirectBufferAddress", nullptr, -1, false);
  const Direct* d = self.find_buffer(buffer);
  return d != nullptr ? d->data : nullptr;
}

jlong JNICALL RecordingJni::GetDirectBufferCapacity(JNIEnv* env, jobject buffer) {
  RecordingJni& self = of(env);
  self.record("GetDirectBufferCapacity", nullptr, -1, false);
  const Direct* d = self.find_buffer(buffer);
  // Capacity counts elements, not bytes: a buffer of 8 floats gives 8. JNI uses -1 for an object
  // that has no accessible direct storage.
  return d != nullptr ? static_cast<jlong>(d->length) : -1;
}

jfloatArray JNICALL RecordingJni::NewFloatArray(JNIEnv* env, jsize len) {
  RecordingJni& self = of(env);
  self.record("NewFloatArray", nullptr, -1, false);
  // Unlike the numbered failures, fail_new_array makes every call fail for as long as it is set.
  if (self.fail_new_array || len < 0) return nullptr;
  // The vector's elements start at zero, as a new Java array's do. The array belongs to the
  // environment and lasts until that is destroyed.
  return self.floats(std::vector<float>(static_cast<std::size_t>(len)));
}

}  // namespace jav::testing
