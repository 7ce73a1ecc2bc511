#include "engine/core/log.h"

#include <cstdarg>

#include "platform/debug_output.h"

namespace halvex {

namespace {
std::FILE* gLogFile = nullptr;
}

void logLine(const char* format, ...) {
  char buffer[kLogLineBuffer];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);

  krv::platform::writeDebugOutput(buffer);
  krv::platform::writeDebugOutput("\n");
  if (gLogFile != nullptr) {
    std::fputs(buffer, gLogFile);
    std::fputc('\n', gLogFile);
    std::fflush(gLogFile);
  }
}

std::FILE* openLogFile(const std::string& path) {
  if (gLogFile != nullptr) std::fclose(gLogFile);
  gLogFile = std::fopen(path.c_str(), "w");
  return gLogFile;
}

}  // namespace halvex
