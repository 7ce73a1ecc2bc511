#include "common/launcher_icon.h"

#include <array>
#include <string_view>

namespace halvex {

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

krv::platform::IconPicture launcherIcon() {
  krv::platform::IconPicture icon;
  icon.width = 16;
  icon.height = 16;
  for (const std::string_view row : kPicture) {
    for (const char c : row) {
      std::array<std::uint8_t, 4> rgba{0, 0, 0, 0};
      if (c == 'r') rgba = {150, 20, 30, 255};
      if (c == 'd') rgba = {70, 10, 15, 255};
      if (c == 'w') rgba = {255, 255, 255, 255};
      icon.rgba.insert(icon.rgba.end(), rgba.begin(), rgba.end());
    }
  }
  return icon;
}

std::string launcherIconSvg() {
  // The picture's colours; the shield, its rim and the letter on a 64-unit
  // square.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 64 64\">\n"
         "  <path d=\"M6 4H58V34C58 47 46 55 32 61C18 55 6 47 6 34Z\" fill=\"#96141e\" stroke=\"#460a0f\" "
         "stroke-width=\"4\" stroke-linejoin=\"round\"/>\n"
         "  <path d=\"M18 13H26V29L38 13H47.5L34.5 30L48 49H38.5L28.5 34.5L26 37.5V49H18Z\" fill=\"#ffffff\"/>\n"
         "</svg>\n";
}

}  // namespace halvex
