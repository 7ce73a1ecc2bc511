/*
 * Caps the process's data segment through setrlimit, the soft and hard limit alike, and reports a
 * failure as its errno value.
 */
#include "platform/memory_limit.h"

#include <sys/resource.h>

#include <cerrno>

namespace krv::platform {

int limitProcessMemory(std::uint64_t bytes) {
  rlimit limit{};
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  limit.rlim_max = static_cast<rlim_t>(bytes);
  return ::setrlimit(RLIMIT_DATA, &limit) == 0 ? 0 : errno;
}

int memoryLimitUnsupportedError() { return EOPNOTSUPP; }

}  // namespace krv::platform
