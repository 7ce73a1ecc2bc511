#pragma once
// Modal message boxes with an OK button and no owner window.

#include <string_view>

namespace krv::platform {

// Writes "caption: text" to standard error, then, when a display is
// available, shows the box and returns when it was confirmed. False when no
// box could be shown: no display, or one on which SDL's box cannot open
// (its X11 box needs core fonts that a bare X server lacks).
bool showErrorBox(std::string_view caption, std::string_view text);

// The same with a warning icon.
bool showWarningBox(std::string_view caption, std::string_view text);

// Only the standard-error line of showErrorBox, for runs that must never
// open anything on the screen.
void writeErrorText(std::string_view caption, std::string_view text);

// A display can be reached: DISPLAY or WAYLAND_DISPLAY is set and not empty.
bool displayAvailable();

}  // namespace krv::platform
