// One call of a native method, decoded from a string of bytes (a fuzz input or
// a corpus file): which method, which failures the JNI environment injects, and
// every argument (null, an alias of an earlier array or buffer, or an array or a
// direct buffer of a chosen length and content; ints near the lengths and the extremes; special floats).
//
// run_and_check replays the call on a fresh recording JNI environment and lists
// every fault: a JNI protocol fault (including a write outside an array's
// storage), an array left unreleased, or the vector and scalar path of a pair
// disagreeing on the status or the length of the returned array. Reads and
// writes outside an array are also caught where they happen when the build uses
// AddressSanitizer (the recording environment poisons its guard bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testing/native_methods.h"

namespace jav::testing {

struct PlannedArg {
  Kind kind = Kind::kVoid;
  Kind holds = Kind::kVoid;       // a buffer's element type, as the array kind it stands for
  bool null = false;
  int alias = -1;                 // index of an earlier argument whose array this is
  std::vector<std::uint64_t> elements;  // raw bits: floats and ints in the low 32 bits
  jint i = 0;
  jfloat f = 0;
};

struct CallPlan {
  const NativeMethod* method = nullptr;
  std::vector<PlannedArg> args;
  int fail_critical_get_at = -1;
  int fail_elements_get_at = -1;
  bool fail_new_array = false;
  bool misalign = true;
  bool injects_failure() const {
    return fail_critical_get_at >= 0 || fail_elements_get_at >= 0 || fail_new_array;
  }
};

// The call the bytes describe; nullopt when they name a method that is not linked.
std::optional<CallPlan> decode_call(const std::uint8_t* data, std::size_t size);

// Runs the call (and the twin path with the same arguments) and returns the faults.
std::vector<std::string> run_and_check(const CallPlan& plan);

// A readable account of the call, for fault reports.
std::string describe(const CallPlan& plan);

}  // namespace jav::testing
