#pragma once
// Splitting a command-line text into arguments by the Windows rules, for
// texts typed by the user and command lines built for another program.

#include <string>
#include <string_view>
#include <vector>

namespace krv::platform {

// Every word is split the way Windows splits the arguments after the
// program name:
// - blanks and tabs outside double quotes separate the arguments; a quoted
//   empty text ("") is an argument of its own;
// - a double quote outside quotes opens a quoted part; inside one, a double
//   quote closes it, and two double quotes give one literal double quote
//   and close it as well;
// - 2n backslashes before a double quote give n backslashes and the quote
//   acts as above; 2n+1 give n backslashes and a literal double quote;
// - backslashes before anything else stay as they are.
// Other bytes, UTF-8 sequences and line breaks included, are kept.
std::vector<std::string> splitCommandLine(std::string_view text);

}  // namespace krv::platform
