#pragma once
// The error box of a program that has no window of its own to show it in
// (korvel's failures): SDL's box where SDL can show one, else FLTK's. SDL's
// X11 box needs core fonts that a bare X server lacks; FLTK draws with the
// fonts fontconfig finds.

#include <string_view>

namespace krv::platform {

// Writes "caption: text" to standard error, then, when a display is
// available, shows the box (an error icon and OK) and returns when it was
// confirmed or closed. A display that cannot be opened leaves only the line.
void showErrorBoxOnScreen(std::string_view caption, std::string_view text);

}  // namespace krv::platform
