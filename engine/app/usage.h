#pragma once
// korvel --help: the modes and where their options are described, printed
// before anything else runs, so that asking for it opens, writes and shows
// nothing.

#include <string>

#include "platform/process.h"

namespace halvex {

// True when an argument from index 1 on is exactly "--help" or "-h".
bool asksForUsage(const krv::platform::ArgList& args);

// The text --help prints.
std::string engineUsage();

// Prints engineUsage on standard output; 0, or 1 when it could not be
// written.
int printEngineUsage();

}  // namespace halvex
