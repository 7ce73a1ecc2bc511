#pragma once
// Quoting one argument for a command line split by the Windows rules
// (platform/command_line.h), so that it is split back unchanged.

#include <string>

namespace halvex::launcher {

// The argument in double quotes. A double quote inside gets the
// backslashes before it doubled and one more to escape it; a run of
// backslashes at the end is doubled, so that it does not escape the
// closing quote. Other backslashes stay single: a\b stays a\b.
std::string quoteArgument(const std::string& argument);

// The argument as it is when it is made only of ASCII letters, digits and
// "._,:/-" (the empty argument included); else quoteArgument of it.
std::string quoteIfNeeded(const std::string& argument);

}  // namespace halvex::launcher
