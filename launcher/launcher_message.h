#pragma once
// The launcher's message boxes, captioned "korvel".

#include <string>

#include "launcher/launcher_state.h"

namespace halvex::launcher {

// Writes "korvel: " + text to standard error, then shows the box: through
// the launcher's window, whose answerers may stand in for the user, or,
// before there is a window, as the platform's own box.
void showLauncherMessage(const LauncherState& state, krv::platform::BoxIcon icon, const std::string& text);

}  // namespace halvex::launcher
