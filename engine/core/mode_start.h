#pragma once
// What every mode's main function does first.

namespace halvex {

// Opens halvex.log beside the program anew.
void openModeLog();

// Ends a mode that this build does not have yet, with a German error that
// names it; the program's handler turns it into exit code 1.
[[noreturn]] void throwModeNotBuilt(const char* mode);

}  // namespace halvex
