#pragma once
// The debugger output of the Windows build. Here it is standard error, so
// every log line is seen in a terminal and captured by tests.

#include <string_view>

namespace krv::platform {

void writeDebugOutput(std::string_view text);

}  // namespace krv::platform
