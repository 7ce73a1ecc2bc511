#pragma once

#include "platform/process.h"

namespace halvex {

// True when an argument from index 1 on is exactly "-menu", "-ui-demo",
// "-dialog", "-font" or "-map".
bool hasUiDemoOption(const krv::platform::ArgList& args = krv::platform::processArguments());

// The UI demo's main function; returns the exit code.
int runUiDemoMode();

}  // namespace halvex
