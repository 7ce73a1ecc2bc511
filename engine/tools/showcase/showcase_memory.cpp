/*
 * Turns the environment variable into a byte limit and applies it to this process.
 * showcaseMemoryLimit maps the variable's text to a limit without side effects.
 * applyShowcaseMemoryLimit reads the variable, asks the platform to limit the process and prints a
 * note when that fails.
 */
#include "engine/tools/showcase/showcase_memory.h"

#include <cstdio>

#include "engine/core/number_text.h"
#include "platform/memory_limit.h"
#include "platform/process.h"

namespace halvex {

namespace {

constexpr std::size_t kLongestValue = 31;
constexpr std::int64_t kDefaultMegabytes = 4096;
constexpr std::int64_t kMegabytesIn32Bits = 4096;
constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kLargestLimit = 0xFFFFFFFFu;

}  // namespace

std::optional<std::uint64_t> showcaseMemoryLimit(const std::optional<std::string>& variable) {
  std::int64_t megabytes = kDefaultMegabytes;
  if (variable && !variable->empty() && variable->size() <= kLongestValue) {
    megabytes = leadingInt64(*variable);
    // An explicit 0, or text that reads as 0, means no limit at all, which differs from an absent
    // variable.
    if (megabytes == 0) return std::nullopt;
  }
  // The default of 4096 also falls into this branch, so an absent variable gives 0xFFFFFFFF bytes.
  // By contrast, "512" gives 512 × 1048576 = 536870912 bytes.
  if (megabytes < 0 || megabytes >= kMegabytesIn32Bits) return kLargestLimit;
  return static_cast<std::uint64_t>(megabytes) * kMiB;
}

void applyShowcaseMemoryLimit() {
  const auto bytes = showcaseMemoryLimit(krv::platform::getEnv(kShowcaseMemoryVariable));
  if (!bytes) return;
  const int error = krv::platform::kMemoryLimitUsable ? krv::platform::limitProcessMemory(*bytes)
                                                      : krv::platform::memoryLimitUnsupportedError();
  if (error != 0) {
    std::printf("Hinweis: Speichergrenze nicht gesetzt (Fehler %lu)\n", static_cast<unsigned long>(error));
    std::fflush(stdout);
  }
}

}  // namespace halvex
