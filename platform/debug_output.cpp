/*
 * Writes the text to standard error and flushes at once, so no line waits in a buffer.
 */
#include "platform/debug_output.h"

#include <cstdio>

namespace krv::platform {

void writeDebugOutput(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace krv::platform
