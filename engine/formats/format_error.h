#pragma once
// How the readers of the game's files fail: std::runtime_error with the
// reader's German message, given whole or after the name of the part of the
// file that is wrong ("CHR: ", "Geometrie: ").

#include <stdexcept>
#include <string>
#include <string_view>

namespace halvex {

[[noreturn]] inline void failFormat(const std::string& message) { throw std::runtime_error(message); }

[[noreturn]] inline void failFormat(std::string_view part, const std::string& message) {
  throw std::runtime_error(std::string(part) + message);
}

}  // namespace halvex
