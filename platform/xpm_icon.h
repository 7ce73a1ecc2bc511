#pragma once
// An icon as an XPM picture, the plain-text form every desktop reads, for
// the icons of menu and desktop entries.

#include <string>

#include "platform/dialog_window.h"

namespace krv::platform {

// The picture as XPM 3 text: a pixel of alpha below 128 is transparent
// ("None"), every other colour gets a code of two characters.
std::string xpmText(const DialogIcon& icon);

}  // namespace krv::platform
