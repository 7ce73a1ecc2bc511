#pragma once
// How the readers of the game's files fail: std::runtime_error with the
// reader's German message, given whole or after the name of the part of the
// file that is wrong ("CHR: ", "Geometrie: ").
//
// A reader's checks sit in its hot loops. The throw stays a cold call that
// is never inlined, so a check costs a compare and a jump to a call that
// passes a pointer and a length: building the message, and cleaning it up
// while unwinding, would otherwise be copied into the loop's function and
// take registers from the loop.

#include <stdexcept>
#include <string>
#include <string_view>

namespace halvex {

[[noreturn, gnu::cold, gnu::noinline]] inline void failFormat(std::string_view message) {
  throw std::runtime_error(std::string(message));
}

[[noreturn, gnu::cold, gnu::noinline]] inline void failFormat(std::string_view part, std::string_view message) {
  std::string whole(part);
  whole += message;
  throw std::runtime_error(whole);
}

}  // namespace halvex
