/*
 * Keeps the argument vector in a function-local static that setProcessArguments fills, reads the
 * program's path from /proc/self/exe, and wraps getenv, setenv and unsetenv.
 */
#include "platform/process.h"

#include <cstdlib>
#include <unistd.h>

namespace krv::platform {

namespace {
ArgList& argumentStore() {
  static ArgList args;
  return args;
}
}  // namespace

void setProcessArguments(int argc, char** argv) {
  ArgList& args = argumentStore();
  args.assign(argv, argv + argc);
}

const ArgList& processArguments() { return argumentStore(); }

std::string programPath() {
  // readlink does not say how long the target is: grow until it fits.
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    // A result as long as the buffer may have been cut off, so only a shorter one is kept;
    // otherwise the size doubles, 256 to 512 to 1024, and readlink runs again.
    if (static_cast<size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<size_t>(n));
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::optional<std::string> getEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void setEnv(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

void unsetEnv(const char* name) { ::unsetenv(name); }

}  // namespace krv::platform
