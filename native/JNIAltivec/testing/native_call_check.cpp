/*
 * Turns a string of input bytes into a planned native call, carries the plan out and reports what
 * went wrong. decode_call draws the method, the injected failure and the arguments from one
 * sequential reader. run_and_check then builds those arguments in a fresh recording environment,
 * calls the method and, when it has a linked twin, repeats the same plan on the twin and compares
 * the outcomes. The plan holds element bits, not JNI handles, so it can be run repeatedly and
 * printed by describe.
 */
#include "testing/native_call_check.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "testing/recording_jni.h"

namespace jav::testing {

namespace {

// Reads the input a byte at a time; an exhausted input reads as zeros.
class Bytes {
 public:
  // Keeps only the pointer, so the input must outlive the reader. With size 0 the pointer is never
  // read.
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::uint32_t u32() {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v = v << 8 | byte();
    // The first byte read ends up highest: 01 02 03 04 gives 0x01020304.
    return v;
  }
  std::uint64_t u64() { return std::uint64_t{u32()} << 32 | u32(); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kFloats[32] = {
    0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 2.0f, kInf, -kInf,
    std::bit_cast<float>(0x7fc00000u), std::bit_cast<float>(0xffc00000u),  // quiet NaNs
    std::bit_cast<float>(0x7f800001u),                                     // signalling NaN
    std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
    std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
    1e30f, -1e30f, 5.5f, 5.4f, 1.5707964f, 3.1415927f, 1e-9f, 9.99999971718e-10f,
    100.0f, -100.0f, 88.8f, -104.0f, 1e10f, 3.0f, 0.25f, std::nextafter(1.0f, 2.0f)};

// A first byte below 32 picks a special value, 32 to 127 gives a multiple of 0.375 from -18 to
// 17.625 (80 gives 0), and the upper half takes four more bytes as raw float bits, so NaNs of
// every payload can occur.
float planned_float(Bytes& in) {
  const std::uint8_t b = in.byte();
  return b < 32 ? kFloats[b] : b < 128 ? static_cast<float>(b - 80) * 0.375f : std::bit_cast<float>(in.u32());
}

// Ints near the lengths of the call (indices, ranges, exponents) and the extremes.
jint planned_int(Bytes& in, jint length) {
  const std::uint8_t b = in.byte();
  // The low four bits choose the case and the high four the offset within it. For example 0x39 is
  // case 9 with offset 3, giving length - 5.
  switch (b % 16) {
    case 0: return 0;
    case 1: return 1;
    case 2: return -1;
    case 3: return length;
    case 4: return length - 1;
    case 5: return length + 1;
    case 6: return std::numeric_limits<jint>::min();
    case 7: return std::numeric_limits<jint>::max();
    case 8: return static_cast<jint>(in.u32());
    case 9: return length + (b >> 4) - 8;
    case 10: return 4 * (b >> 4);
    case 11: return 128 + (b >> 4);  // exponents around the float range
    case 12: return -150 + (b >> 4);
    default: return (b >> 4) - 4;
  }
}

// Uses only the high four bits of the selector, since decode_call has spent the low four on null
// and sharing. Lengths thus come out tiny, within four of the first array, a multiple of four, up
// to 1099, or exactly equal to the first. While no array has been made, first is 0, so the last
// choice gives an empty array.
std::size_t planned_length(Bytes& in, std::uint8_t selector, std::size_t first) {
  switch (selector >> 4) {
    case 0: case 1: case 2: case 3: case 4: case 5: return in.byte() % 13;
    case 6: case 7: case 8: case 9: {
      const int delta = in.byte() % 9 - 4;
      return static_cast<std::size_t>(std::max(0, static_cast<int>(first) + delta));
    }
    case 10: case 11: return in.byte() % 64;
    case 12: return 4u * (in.byte() % 32);
    case 13: return (std::size_t{in.byte()} << 8 | in.byte()) % 1100;
    default: return first;
  }
}

// A direct buffer holding what an array of the same kind would.
jobject materialize_buffer(RecordingJni& jni, const PlannedArg& arg) {
  switch (arg.holds) {
    case Kind::kLongArray: {
      std::vector<std::int64_t> v(arg.elements.size());
      for (std::size_t k = 0; k < v.size(); ++k) v[k] = static_cast<std::int64_t>(arg.elements[k]);
      return jni.buffer(v);
    }
    // Floats and ints share this branch because both are stored as 32-bit patterns, and copying
    // the low word keeps the bits as planned.
    default: {
      std::vector<std::uint32_t> v(arg.elements.size());
      for (std::size_t k = 0; k < v.size(); ++k) v[k] = static_cast<std::uint32_t>(arg.elements[k]);
      return jni.buffer(v);
    }
  }
}

// Every element sits in a 64-bit slot. For floats and ints the pattern is in the low 32 bits, so
// it is narrowed first and then reinterpreted, not converted by value.
jarray materialize(RecordingJni& jni, const PlannedArg& arg) {
  switch (arg.kind) {
    case Kind::kFloatArray: {
      std::vector<float> v(arg.elements.size());
      for (std::size_t k = 0; k < v.size(); ++k) v[k] = std::bit_cast<float>(static_cast<std::uint32_t>(arg.elements[k]));
      return jni.floats(v);
    }
    case Kind::kIntArray: {
      std::vector<std::int32_t> v(arg.elements.size());
      for (std::size_t k = 0; k < v.size(); ++k) v[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(arg.elements[k]));
      return jni.ints(v);
    }
    case Kind::kLongArray: {
      std::vector<std::int64_t> v(arg.elements.size());
      for (std::size_t k = 0; k < v.size(); ++k) v[k] = static_cast<std::int64_t>(arg.elements[k]);
      return jni.longs(v);
    }
    default: return nullptr;
  }
}

// What run_and_check needs after the run's environment is gone. The length of a returned array is
// therefore taken inside run_once, and the array in result must not be read later.
struct Outcome {
  Result result;
  std::ptrdiff_t returned_length = -1;  // length of a returned array, -1 for null
  std::vector<std::string> faults;
};

Outcome run_once(const CallPlan& plan, const NativeMethod& method) {
  // Each run gets its own environment and newly built arrays, so nothing the first method writes
  // can reach its twin.
  RecordingJni jni;
  jni.misalign = plan.misalign;
  jni.fail_critical_get_at = plan.fail_critical_get_at;
  jni.fail_elements_get_at = plan.fail_elements_get_at;
  jni.fail_new_array = plan.fail_new_array;
  std::vector<Value> values(plan.args.size());
  for (std::size_t k = 0; k < plan.args.size(); ++k) {
    const PlannedArg& a = plan.args[k];
    // A shared argument copies the Value of an earlier one, so both parameters name the same
    // object. This relies on alias pointing backwards, to an entry already filled in. A null
    // argument leaves its Value as constructed.
    if (a.kind == Kind::kInt) values[k].i = a.i;
    else if (a.kind == Kind::kFloat) values[k].f = a.f;
    else if (a.alias >= 0) values[k] = values[static_cast<std::size_t>(a.alias)];
    else if (a.null) continue;
    else if (a.kind == Kind::kBuffer) values[k].buffer = materialize_buffer(jni, a);
    else values[k].array = materialize(jni, a);
  }
  Outcome out;
  out.result = method.call(jni.env(), values);
  // The buffer check comes before the faults are copied, so that anything it adds to them is in
  // the copy.
  jni.check_buffers();
  out.faults = jni.faults();
  if (jni.outstanding() != 0) {
    out.faults.push_back(std::to_string(jni.outstanding()) + " array access(es) never released");
  }
  // An empty array gives 0, which stays distinct from the -1 kept for null and for results of
  // other kinds.
  if (out.result.kind == Kind::kFloatArray && out.result.array != nullptr) {
    out.returned_length = static_cast<std::ptrdiff_t>(jni.contents<float>(out.result.array).size());
  }
  return out;
}

}  // namespace

std::optional<CallPlan> decode_call(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const auto& methods = native_methods();
  CallPlan plan;
  // The order of reads from here on is the input format: method, flags, then the parameters in
  // turn. Changing it, or the order of the method table, gives saved inputs another meaning.
  plan.method = &methods[in.byte() % methods.size()];
  if (!plan.method->linked()) return std::nullopt;
  const std::uint8_t flags = in.byte();
  // Bits 0 to 2 choose the failure, bits 3 to 5 the get it strikes, and a clear bit 6 asks for
  // misaligned storage. For example 0x1d makes critical get 3 fail, with misaligned storage; low
  // values 0 to 4 inject nothing.
  const int at = (flags >> 3) % 8;
  switch (flags % 8) {
    case 5: plan.fail_critical_get_at = at; break;
    case 6: plan.fail_elements_get_at = at; break;
    case 7: plan.fail_new_array = true; break;
    default: break;
  }
  plan.misalign = (flags & 0x40) == 0;

  std::size_t first = 0;  // length of the first array made, the reference for others
  bool have_first = false;
  // One argument is appended per parameter, so plan.args.size() is the position of the parameter
  // being decoded and also serves as the index into buffers. An int that precedes every array is
  // planned around length 0.
  for (Kind kind : plan.method->parameters) {
    PlannedArg arg;
    arg.kind = kind;
    if (kind == Kind::kInt) {
      arg.i = planned_int(in, static_cast<jint>(first));
    } else if (kind == Kind::kFloat) {
      arg.f = planned_float(in);
    } else {
      // An array, or a direct buffer holding the elements of one.
      arg.holds = kind == Kind::kBuffer ? plan.method->buffers[plan.args.size()] : kind;
      const std::uint8_t s = in.byte();
      if (s % 16 == 0) {
        arg.null = true;
      } else if (s % 16 == 1) {
        // The same array or buffer as an earlier argument of the same kind, if there is one.
        std::vector<int> same;
        // Nulls and arguments that are themselves shared are passed over, so an alias leads in one
        // step to an argument with elements of its own. With no candidate, alias stays unset and a
        // new array is made below.
        for (std::size_t k = 0; k < plan.args.size(); ++k) {
          const PlannedArg& e = plan.args[k];
          if (e.kind == kind && e.holds == arg.holds && !e.null && e.alias < 0) same.push_back(static_cast<int>(k));
        }
        if (!same.empty()) arg.alias = same[in.byte() % same.size()];
      }
      if (!arg.null && arg.alias < 0) {
        const std::size_t n = planned_length(in, s, first);
        arg.elements.resize(n);
        // The length of the first array is recorded only after this loop, so ints in that array
        // are drawn around 0, while those in later arrays are drawn around its length.
        for (auto& e : arg.elements) {
          if (arg.holds == Kind::kFloatArray) e = std::bit_cast<std::uint32_t>(planned_float(in));
          else if (arg.holds == Kind::kIntArray) e = static_cast<std::uint32_t>(planned_int(in, static_cast<jint>(first)));
          else e = in.byte() < 128 ? in.byte() % 8 : in.u64();
        }
        // A separate flag is needed because the first array may be empty, and its length 0 must
        // still stand as the reference.
        if (!have_first) {
          first = n;
          have_first = true;
        }
      }
    }
    plan.args.push_back(std::move(arg));
  }
  return plan;
}

std::vector<std::string> run_and_check(const CallPlan& plan) {
  std::vector<std::string> faults;
  const Outcome own = run_once(plan, *plan.method);
  for (const std::string& f : own.faults) faults.push_back(std::string(plan.method->name) + ": " + f);

  const NativeMethod* twin = twin_of(*plan.method);
  // With an injected failure only the method's own faults count: the twin may take its arrays in
  // another order or number, so the same get need not fail in both.
  if (twin == nullptr || !twin->linked() || plan.injects_failure()) return faults;
  const Outcome other = run_once(plan, *twin);
  for (const std::string& f : other.faults) faults.push_back(std::string(twin->name) + ": " + f);
  if (own.result.kind == Kind::kInt && own.result.i != other.result.i) {
    faults.push_back("status " + std::to_string(own.result.i) + " from " + std::string(plan.method->name) + " but " +
                     std::to_string(other.result.i) + " from " + std::string(twin->name));
  }
  // Only lengths are compared, not contents. When neither method returns an array both are -1 and
  // this passes.
  if (own.returned_length != other.returned_length) {
    faults.push_back("returned length " + std::to_string(own.returned_length) + " from " +
                     std::string(plan.method->name) + " but " + std::to_string(other.returned_length) + " from " +
                     std::string(twin->name) + " (-1: null)");
  }
  return faults;
}

// Writes the plan as a call for a person to read. A shared argument appears as arg and the index,
// counted from 0, of the one it repeats. Floats have the stream's default six digits, so
// 9.99999971718e-10 shows as 1e-09 and the text cannot always rebuild the input.
std::string describe(const CallPlan& plan) {
  std::ostringstream s;
  s << plan.method->name << '(';
  for (std::size_t k = 0; k < plan.args.size(); ++k) {
    const PlannedArg& a = plan.args[k];
    if (k != 0) s << ", ";
    if (a.kind == Kind::kInt) {
      s << a.i;
    } else if (a.kind == Kind::kFloat) {
      s << a.f;
    } else if (a.null) {
      s << "null";
    } else if (a.alias >= 0) {
      s << "arg" << a.alias;
    } else {
      if (a.kind == Kind::kBuffer) s << "direct ";
      s << kind_name(a.holds) << '[' << a.elements.size() << ']';
      if (!a.elements.empty()) {
        s << '{';
        for (std::size_t e = 0; e < std::min<std::size_t>(a.elements.size(), 8); ++e) {
          if (e != 0) s << ' ';
          if (a.holds == Kind::kFloatArray) s << std::bit_cast<float>(static_cast<std::uint32_t>(a.elements[e]));
          else if (a.holds == Kind::kIntArray) s << static_cast<std::int32_t>(static_cast<std::uint32_t>(a.elements[e]));
          else s << static_cast<std::int64_t>(a.elements[e]);
        }
        if (a.elements.size() > 8) s << " ...";
        s << '}';
      }
    }
  }
  s << ')';
  // Gets are numbered from 0, so 0 is a real failure and must be printed.
  if (plan.fail_critical_get_at >= 0) s << " [critical get " << plan.fail_critical_get_at << " fails]";
  if (plan.fail_elements_get_at >= 0) s << " [element get " << plan.fail_elements_get_at << " fails]";
  if (plan.fail_new_array) s << " [NewFloatArray fails]";
  s << (plan.misalign ? " [storage at 16k+4]" : " [storage 16-byte aligned]");
  return s.str();
}

}  // namespace jav::testing
