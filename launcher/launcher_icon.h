#pragma once
// The launcher window's icon, built into the program.

#include "platform/dialog_window.h"

namespace halvex::launcher {

// A 16 × 16 picture: a white "K" on a dark red shield.
krv::platform::DialogIcon launcherIcon();

}  // namespace halvex::launcher
