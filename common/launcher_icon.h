#pragma once
// The launcher's look on the desktop: its window's icon and class, built
// into the program, and the scalable icon of its menu and desktop entries.

#include <string>

#include "platform/icon_picture.h"

namespace halvex {

// The X11 class of the launcher's window, which its desktop entries name
// (StartupWMClass) so that the desktop ties the window to them.
inline constexpr const char* kLauncherWindowClass = "KorvelLauncher";

// A 16 × 16 picture: a white "K" on a dark red shield.
krv::platform::IconPicture launcherIcon();

// The same shield and letter drawn as an SVG image, which a desktop shows
// sharp at every size it asks for.
std::string launcherIconSvg();

}  // namespace halvex
