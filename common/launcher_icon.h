#pragma once
// The launcher's look on the desktop: its window's icon and class, built
// into the program, and the scalable icon of its menu and desktop entries.

#include <string>
#include <vector>

#include "platform/icon_picture.h"

namespace halvex {

// The X11 class of the launcher's window, which its desktop entries name
// (StartupWMClass) so that the desktop ties the window to them.
inline constexpr const char* kLauncherWindowClass = "KorvelLauncher";

// The window's icon in the sizes a desktop shows: a white "K" on a dark red
// shield, 16 × 16 drawn pixel by pixel, then the drawing of launcherIconSvg
// at 32, 48, 64 and 128 pixels square.
std::vector<krv::platform::IconPicture> launcherIcons();

// The same shield and letter drawn as an SVG image, which a desktop shows
// sharp at every size it asks for.
std::string launcherIconSvg();

}  // namespace halvex
