#pragma once
// The launcher's message boxes, captioned "korvel".

#include <string>

#include "launcher/model/launcher_messages.h"
#include "launcher/view/launcher_view.h"

namespace halvex::launcher {

// Writes "korvel: " + text to standard error, then shows the box: through
// the launcher's window, whose answerers may stand in for the user, or,
// before there is a window, as the platform's own box (an error box drawn
// by the toolkit where that one cannot open).
void showLauncherMessage(const LauncherView& view, MessageKind kind, const std::string& text);

// showLauncherMessage for the view, as the model's save and start take it.
ShowMessage launcherMessages(const LauncherView& view);

}  // namespace halvex::launcher
