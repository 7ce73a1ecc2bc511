#pragma once
// What every mode's main function does first.

namespace halvex {

// Opens halvex.log beside the program anew.
void openModeLog();

}  // namespace halvex
