/*
 * Quotes a single argument so that Windows command-line splitting gives it back unchanged, and
 * leaves plain arguments bare.
 */
#include "launcher/model/argument_quoting.h"

#include <string_view>

namespace halvex::launcher {

std::string quoteArgument(const std::string& argument) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    // Before a quote, the backslashes already written are doubled, plus one more to escape it. For
    // example, a\"b becomes "a\\\"b".
    if (c == '"') quoted.append(backslashes + 1, '\\');
    backslashes = c == '\\' ? backslashes + 1 : 0;
    quoted += c;
  }
  quoted.append(backslashes, '\\');
  quoted += '"';
  return quoted;
}

std::string quoteIfNeeded(const std::string& argument) {
  // Any other character, such as a blank or a non-ASCII byte, sends the whole argument to
  // quoteArgument.
  constexpr std::string_view kBare = "._,:/-";
  for (const char c : argument) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       kBare.find(c) != std::string_view::npos;
    if (!plain) return quoteArgument(argument);
  }
  return argument;
}

}  // namespace halvex::launcher
