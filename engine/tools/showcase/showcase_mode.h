#pragma once

#include "platform/process.h"

namespace halvex {

// True when an argument from index 1 on is exactly "-showcase".
bool hasShowcaseOption(const krv::platform::ArgList& args = krv::platform::processArguments());

// The showcase's main function; returns the exit code.
int runShowcaseMode();

}  // namespace halvex
