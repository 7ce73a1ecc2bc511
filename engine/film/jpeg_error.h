#pragma once
// The decoder's refusals: std::runtime_error with a German message that
// begins "JPEG: ".

#include <string>

namespace halvex {

[[noreturn]] void throwJpegError(const std::string& message);

}  // namespace halvex
