#pragma once

namespace halvex {

// The variable that marks a background run: the window stays off the screen
// and inactive, and sound stays silent.
inline constexpr const char* kBackgroundVariable = "HALVEX_BACKGROUND";

// True when HALVEX_BACKGROUND is set, not empty and not exactly "0".
bool isBackgroundRun();

}  // namespace halvex
