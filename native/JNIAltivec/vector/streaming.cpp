#include "vector/streaming.h"

#include <cstdio>
#include <string>
#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <vector>
#endif

namespace jav::vec {
namespace {

constexpr std::size_t kUnknownCacheBytes = std::size_t{32} << 20;

thread_local bool past_caches = false;

#if defined(_WIN32)
// The largest of the caches Windows describes (GetLogicalProcessorInformation: one
// record per cache of every level and processor).
std::size_t read_last_level_cache_bytes() {
  DWORD bytes = 0;
  GetLogicalProcessorInformation(nullptr, &bytes);
  if (bytes == 0) return kUnknownCacheBytes;
  std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> records(bytes / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION) + 1);
  bytes = static_cast<DWORD>(records.size() * sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
  if (!GetLogicalProcessorInformation(records.data(), &bytes)) return kUnknownCacheBytes;
  std::size_t largest = 0;
  for (std::size_t i = 0; i < bytes / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION); ++i) {
    if (records[i].Relationship == RelationCache && records[i].Cache.Size > largest) largest = records[i].Cache.Size;
  }
  return largest != 0 ? largest : kUnknownCacheBytes;
}
#else
// The largest of the sizes the kernel lists for the caches of CPU 0 ("32768K").
std::size_t read_last_level_cache_bytes() {
  std::size_t largest = 0;
  for (int index = 0; index < 8; ++index) {
    const std::string path = "/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(index) + "/size";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) continue;
    unsigned long long amount = 0;
    char unit = 0;
    const int got = std::fscanf(file, "%llu%c", &amount, &unit);
    std::fclose(file);
    if (got < 1) continue;
    const unsigned long long scale = got < 2 ? 1 : unit == 'K' ? 1ull << 10 : unit == 'M' ? 1ull << 20 : unit == 'G' ? 1ull << 30 : 1;
    const std::size_t bytes = static_cast<std::size_t>(amount * scale);
    if (bytes > largest) largest = bytes;
  }
  return largest != 0 ? largest : kUnknownCacheBytes;
}
#endif

}  // namespace

// Read when the library is loaded: the kernels ask while they hold the JVM's arrays,
// where no call may wait for a file.
const std::size_t detail::cache_bytes = read_last_level_cache_bytes();

std::size_t last_level_cache_bytes() { return detail::cache_bytes; }

bool stores_past_caches() { return past_caches; }

StoresPastCaches::StoresPastCaches() : previous_(past_caches) { past_caches = true; }
StoresPastCaches::~StoresPastCaches() { past_caches = previous_; }

}  // namespace jav::vec
