// A JNI environment for native tests: Java arrays are ordinary byte vectors, and
// every JNI call is recorded so that tests can check the protocol of a native
// method (call order, release modes, one release per get, nothing but the
// critical functions inside a critical section) and inject failures.
//
// The storage handed out for an array is a copy in its own heap block, fenced
// by guard bytes on both sides: a release whose guards changed is a fault (a
// write outside the array), and under AddressSanitizer the guards are poisoned
// so that a read or write outside the array is reported where it happens.
//
// As in HotSpot, critical access to an array that is already held critically
// (the same array passed twice, as input and output or as two inputs) yields the
// same storage: a write through one pointer is seen through the other. Element
// access always yields a copy of its own. A copy whose every holder released it
// with JNI_ABORT is compared with what it was handed out with: a change is a fault
// (a write into an array that was only to be read), and it is dropped.
#pragma once

#include <jni.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace jav::testing {

struct Call {
  std::string function;  // e.g. "GetPrimitiveArrayCritical"
  jarray array;          // the array it was given, or null
  jint mode;             // release mode, or -1
  bool operator==(const Call&) const = default;
};

// A JNI function's name as a template argument.
template <std::size_t N>
struct JniName {
  char text[N];
  consteval JniName(const char (&name)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = name[i];
  }
};

// One Get/Set<Type>ArrayRegion call: the elements [start, start + length) it copied.
struct Region {
  std::string function;
  jarray array;
  jsize start;
  jsize length;
};

// One critical section of an array that received results (released with mode 0):
// how many elements changed between the get and the release, the span [begin,
// end) they lie in (empty, begin == end, when none did), and the critical section
// it belongs to (1 for the first: a section runs from a get with nothing held to
// the release that leaves nothing held).
struct Written {
  jarray array;
  std::size_t begin;
  std::size_t end;
  std::size_t changed;
  int section = 0;
};

// The calls of a frame that reads the length of each array, takes each by critical
// access and releases each with its mode, all in the order given.
std::vector<Call> critical_frame_calls(std::initializer_list<std::pair<jarray, jint>> arrays);

// Critical gets and releases among recorded calls.
struct CriticalTally {
  int gets = 0;
  int releases = 0;
  int aborted_releases = 0;  // released with JNI_ABORT
};

class RecordingJni {
 public:
  RecordingJni();
  ~RecordingJni();
  RecordingJni(const RecordingJni&) = delete;
  RecordingJni& operator=(const RecordingJni&) = delete;

  JNIEnv* env() { return &holder_.env; }

  template <class T>
  jarray make(const std::vector<T>& values) {
    auto a = std::make_unique<Array>();
    a->element_size = sizeof(T);
    a->length = values.size();
    a->bytes.resize(values.size() * sizeof(T));
    if (!values.empty()) std::memcpy(a->bytes.data(), values.data(), a->bytes.size());
    arrays_.push_back(std::move(a));
    return reinterpret_cast<jarray>(arrays_.back().get());
  }
  jfloatArray floats(const std::vector<float>& v) { return static_cast<jfloatArray>(make(v)); }
  jintArray ints(const std::vector<std::int32_t>& v) { return static_cast<jintArray>(make(v)); }
  jlongArray longs(const std::vector<std::int64_t>& v) { return static_cast<jlongArray>(make(v)); }

  // A direct java.nio buffer holding values (its capacity, in elements), for the
  // entry points that take buffers. Its storage is fenced by guard bytes like a
  // handed-out copy (poisoned under AddressSanitizer) and lives as long as the
  // environment; a write outside it is reported by check_buffers().
  // byte_offset moves its storage that many bytes further (1 to 3: not at a float's
  // alignment, as a view of a byte buffer sliced at an odd position may be).
  template <class T>
  jobject buffer(const std::vector<T>& values, std::size_t byte_offset = 0) {
    return new_buffer(sizeof(T), values.size(), values.empty() ? nullptr : values.data(), byte_offset);
  }
  template <class T>
  std::vector<T> buffer_contents(jobject buffer) const {
    const Direct* d = find_buffer(buffer);
    std::vector<T> out(d->length);
    if (d->length != 0) std::memcpy(out.data(), d->data, d->length * sizeof(T));
    return out;
  }
  // Reports a fault for every buffer whose guard bytes changed.
  void check_buffers();

  template <class T>
  std::vector<T> contents(jarray array) const {
    const Array* a = reinterpret_cast<const Array*>(array);
    std::vector<T> out(a->length);
    if (a->length != 0) std::memcpy(out.data(), a->bytes.data(), a->bytes.size());
    return out;
  }

  // The array's own storage (not a handed-out copy), for tools that refill a big
  // array between calls instead of making new ones.
  template <class T>
  T* elements(jarray array) {
    Array* a = reinterpret_cast<Array*>(array);
    return reinterpret_cast<T*>(a->bytes.data());
  }

  // The recorded calls, and the protocol faults seen so far (a JNI call other than
  // a critical get or release inside a critical section, a release of something
  // never taken, a null array handed to a JNI function, a write outside the
  // storage of an array, an unexpected JNI function).
  const std::vector<Call>& calls() const { return calls_; }
  const std::vector<std::string>& faults() const { return faults_; }
  // Gets not yet released; must be 0 after every native call.
  int outstanding() const { return static_cast<int>(held_.size()); }
  void clear_calls() {
    calls_.clear();
    regions_.clear();
    written_.clear();
  }
  CriticalTally critical_tally() const;
  // Every region copy, and what each critical section of an output changed.
  const std::vector<Region>& regions() const { return regions_; }
  const std::vector<Written>& written() const { return written_; }
  // Critical holds open now (a shared storage counts once per get).
  int critical_depth() const;
  // The largest number of critical holds open at once so far, and the number of
  // critical sections begun.
  int deepest_critical() const { return deepest_critical_; }
  int critical_sections() const { return sections_; }

  // Failure injection: the k-th (0-based) call of a kind returns null.
  int fail_critical_get_at = -1;
  int fail_elements_get_at = -1;
  bool fail_new_array = false;
  // Hand out storage that begins 4 bytes past a 16-byte boundary, as a JVM may.
  bool misalign = true;

 private:
  struct Array {
    std::size_t element_size = 0;
    std::size_t length = 0;
    std::vector<unsigned char> bytes;
  };
  // A handed-out copy; shared by the critical holds of one array.
  struct Copy {
    Array* array;
    unsigned char* block;  // allocation holding the copy
    unsigned char* data;   // what the native code got
    std::size_t size;      // bytes of array storage at data
    std::vector<unsigned char> handed;  // the content as handed out (or last committed)
    int holders = 0;
    bool delivered = false;  // some holder released it with mode 0 or JNI_COMMIT
  };
  struct Held {
    Array* array;
    Copy* copy;
    bool critical;
  };
  struct Holder {
    JNIEnv env;
    RecordingJni* self;
  };
  struct Direct {
    std::size_t element_size;
    std::size_t length;
    unsigned char* block;  // front guard, the storage, back guard
    unsigned char* data;
  };
  jobject new_buffer(std::size_t element_size, std::size_t length, const void* values, std::size_t byte_offset);
  const Direct* find_buffer(jobject buffer) const;

  static RecordingJni& of(JNIEnv* env) { return *reinterpret_cast<Holder*>(env)->self; }
  void record(const char* function, jarray array, jint mode, bool allowed_in_critical);
  void* hand_out(jarray array, bool critical);
  void take_back(jarray array, void* data, jint mode, bool critical, const char* function);
  void free_copy(Copy* copy);
  bool null_array(jarray array, const char* function);
  bool region_fits(jarray array, jsize start, jsize len, const void* buf, const char* function);
  template <class T>
  void get_region(jarray array, jsize start, jsize len, T* buf, const char* function);
  template <class T>
  void set_region(jarray array, jsize start, jsize len, const T* buf, const char* function);

  static jsize JNICALL GetArrayLength(JNIEnv*, jarray);
  static void* JNICALL GetPrimitiveArrayCritical(JNIEnv*, jarray, jboolean*);
  static void JNICALL ReleasePrimitiveArrayCritical(JNIEnv*, jarray, void*, jint);
  // The functions of each element type, written once: the table's entry for a type
  // is the template at its JNI name (Name, recorded with every call), the element and
  // array types deduced from the entry.
  template <JniName Name, class T, class ArrayRef>
  static T* JNICALL GetArrayElements(JNIEnv*, ArrayRef, jboolean*);
  template <JniName Name, class T, class ArrayRef>
  static void JNICALL ReleaseArrayElements(JNIEnv*, ArrayRef, T*, jint);
  template <JniName Name, class T, class ArrayRef>
  static void JNICALL GetArrayRegion(JNIEnv*, ArrayRef, jsize, jsize, T*);
  template <JniName Name, class T, class ArrayRef>
  static void JNICALL SetArrayRegion(JNIEnv*, ArrayRef, jsize, jsize, const T*);
  static jfloatArray JNICALL NewFloatArray(JNIEnv*, jsize);
  static jboolean JNICALL IsSameObject(JNIEnv*, jobject, jobject);
  static void* JNICALL GetDirectBufferAddress(JNIEnv*, jobject);
  static jlong JNICALL GetDirectBufferCapacity(JNIEnv*, jobject);

  JNINativeInterface_ table_{};
  Holder holder_{};
  std::vector<std::unique_ptr<Array>> arrays_;
  std::vector<std::unique_ptr<Copy>> copies_;
  std::vector<std::unique_ptr<Direct>> buffers_;
  std::vector<Held> held_;
  std::vector<Call> calls_;
  std::vector<Region> regions_;
  std::vector<Written> written_;
  int deepest_critical_ = 0;
  int sections_ = 0;
  std::vector<std::string> faults_;
  int critical_gets_ = 0;
  int elements_gets_ = 0;
};

}  // namespace jav::testing
