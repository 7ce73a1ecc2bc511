/*
 * Turns a 16-row character picture into the launcher's RGBA icon, with four bytes per pixel in row
 * order.
 */
#include "launcher/launcher_icon.h"

#include <array>
#include <string_view>

namespace halvex::launcher {

namespace {

// '.' transparent, 'r' the shield, 'd' its rim, 'w' the letter.
constexpr std::array<std::string_view, 16> kPicture = {
    "................",
    ".dddddddddddddd.",
    ".drrrrrrrrrrrrd.",
    ".drrwwrrrrwwrrd.",
    ".drrwwrrrwwrrrd.",
    ".drrwwrrwwrrrrd.",
    ".drrwwrwwrrrrrd.",
    ".drrwwwwrrrrrrd.",
    ".drrwwwwrrrrrrd.",
    ".drrwwrwwrrrrrd.",
    "..drwwrrwwrrrd..",
    "..drwwrrrwwrrd..",
    "...drrrrrrrrd...",
    "....drrrrrrd....",
    ".....drrrrd.....",
    "......dddd......",
};

}  // namespace

krv::platform::DialogIcon launcherIcon() {
  krv::platform::DialogIcon icon;
  icon.width = 16;
  icon.height = 16;
  for (const std::string_view row : kPicture) {
    for (const char c : row) {
      // Any character other than r, d and w, including '.', stays fully transparent.
      std::array<std::uint8_t, 4> rgba{0, 0, 0, 0};
      if (c == 'r') rgba = {150, 20, 30, 255};
      if (c == 'd') rgba = {70, 10, 15, 255};
      if (c == 'w') rgba = {255, 255, 255, 255};
      // Pixels are added row by row, left to right: 16 rows of 16 characters give 1024 bytes. Each
      // row must hold exactly 16 characters to match the width.
      icon.rgba.insert(icon.rgba.end(), rgba.begin(), rgba.end());
    }
  }
  return icon;
}

}  // namespace halvex::launcher
