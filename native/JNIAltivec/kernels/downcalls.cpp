// The table of the downcall entry points (kernels/downcalls.h).
#include "kernels/downcalls.h"

// Builds the whole table in a local array and copies it out only once the arguments have passed,
// so a refused call leaves the buffer unchanged.
jint jav::kernels::downcalls::write_table(JNIEnv* env, jobject buffer, jint index, jint length) {
  auto* at = buffer != nullptr ? static_cast<unsigned char*>(env->GetDirectBufferAddress(buffer)) : nullptr;
  const jlong capacity = at != nullptr ? env->GetDirectBufferCapacity(buffer) : -1;
  constexpr jlong bytes = kSlots * sizeof(std::int64_t);
  // The length must match exactly, so a caller that counts the rows differently is refused.
  if (at == nullptr || index != 0 || length != bytes || capacity < bytes) return vantrel_FloatMathNatives_REFUSED;
  std::array<std::int64_t, kSlots> slots{};
  slots[0] = static_cast<std::int64_t>(kSlots);
  slots[1] = bridge::kSliceNanos;
  slots[2] = static_cast<std::int64_t>(bridge::kShortestSlice);
  slots[3] = static_cast<std::int64_t>(bridge::kLongestSlice);
  slots[4] = static_cast<std::int64_t>(bridge::kSliceGranule);
  // Rows start at slot 5, byte 40; the put functions take `to` by value, so it must be advanced
  // here by each family's row count, in table order.
  std::int64_t* to = slots.data() + kHeaderSlots;
  put_unary(to);
  to += vantrel_FloatMathNatives_UNARY_KERNELS * kSlotsPerRow;
  put_binary(to);
  to += vantrel_FloatMathNatives_BINARY_KERNELS * kSlotsPerRow;
  put_integer(to);
  std::memcpy(at, slots.data(), sizeof slots);  // a buffer may start at any byte address
  return vantrel_FloatMathNatives_DONE;
}
