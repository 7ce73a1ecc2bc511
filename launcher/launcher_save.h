#pragma once
// Writing the launcher's two files, as Save and Play do.

#include "launcher/launcher_state.h"

namespace halvex::launcher {

// Writes halvex.ini with the state's settings (unless they were never
// read), then launcher.ini with its request. A file that cannot be written is reported in an error box
// captioned "korvel", "Could not write " + its path + "."; the other file
// is still written. True when both were written.
bool saveLauncherFiles(const LauncherState& state);

}  // namespace halvex::launcher
