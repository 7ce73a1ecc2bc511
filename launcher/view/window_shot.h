#pragma once
// The launcher's own -shot: a picture of its window as a BMP file.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialog/dialog_window.h"

namespace halvex::launcher {

// The bytes of a 24-bit BMP of the picture: the 14-byte file header, the
// 40-byte information header with the height stored negative (rows top
// down), then the rows of blue, green, red, each padded to 4 bytes.
std::vector<std::uint8_t> windowShotBmp(const krv::platform::DialogPicture& picture);

// The window's client area, drawn offscreen, written to the path. False
// when there is no picture or the file could not be written whole.
bool saveLauncherWindowShot(krv::platform::DialogWindow& window, const std::string& path);

}  // namespace halvex::launcher
