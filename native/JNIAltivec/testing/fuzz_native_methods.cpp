// libFuzzer target over every native method of vantrel.JNIAltivec that the
// library defines: each input names a method, the failures the JNI environment
// injects and every argument (see native_call_check.h). Built with
// AddressSanitizer and UndefinedBehaviorSanitizer, so a read or write outside an
// array, undefined behaviour or a leak stops the campaign; a protocol fault or an
// array left unreleased stops it too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "testing/native_call_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  int linked = 0;
  const auto& methods = jav::testing::native_methods();
  for (const auto& m : methods) linked += m.linked() ? 1 : 0;
  std::fprintf(stderr, "fuzzing %d of %zu native methods:", linked, methods.size());
  for (const auto& m : methods) {
    if (m.linked()) std::fprintf(stderr, " %.*s", static_cast<int>(m.name.size()), m.name.data());
  }
  std::fprintf(stderr, "\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto plan = jav::testing::decode_call(data, size);
  if (!plan) return -1;  // a method not linked: keep such inputs out of the corpus
  const auto faults = jav::testing::run_and_check(*plan);
  if (faults.empty()) return 0;
  std::fprintf(stderr, "\n%s\n", jav::testing::describe(*plan).c_str());
  for (const auto& f : faults) std::fprintf(stderr, "  fault: %s\n", f.c_str());
  std::abort();
}
