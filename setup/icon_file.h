#pragma once
// The icon of korvel's menu and desktop entries as an XPM picture, the
// plain-text form every desktop reads.

#include <string>

#include "platform/dialog_window.h"

namespace halvex::setup {

// The picture as XPM 3 text: a pixel of alpha below 128 is transparent
// ("None"), every other colour gets a code of two characters.
std::string xpmText(const krv::platform::DialogIcon& icon);

}  // namespace halvex::setup
