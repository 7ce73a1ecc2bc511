/*
 * Writes an RGBA icon as XPM text with two characters a pixel. Opaque colours get codes in the
 * order they first appear in the rows, while the colour lines are written in ascending colour
 * order.
 */
#include "platform/xpm_icon.h"

#include <cstdio>
#include <map>
#include <string_view>

namespace krv::platform {

namespace {

constexpr std::string_view kCodeLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+@";

std::string codeOf(std::size_t index) {
  // Two letters from a 64-letter alphabet: index 0 gives "aa", index 65 gives "bb".
  return {kCodeLetters[(index / kCodeLetters.size()) % kCodeLetters.size()], kCodeLetters[index % kCodeLetters.size()]};
}

}  // namespace

std::string xpmText(const DialogIcon& icon) {
  const std::size_t pixels = static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height);
  // Colour (0xRRGGBB, or -1 for transparent) → its code; ". " is transparent.
  std::map<long, std::string> codes;
  std::vector<long> colours(pixels, -1);
  for (std::size_t i = 0; i < pixels && i * 4 + 3 < icon.rgba.size(); ++i) {
    const std::uint8_t* p = &icon.rgba[i * 4];
    // Alpha of 128 or more makes the pixel opaque with its alpha dropped; lower alpha, and any
    // pixel past the end of rgba, stays transparent.
    if (p[3] >= 128) colours[i] = (static_cast<long>(p[0]) << 16) | (p[1] << 8) | p[2];
  }
  for (const long colour : colours) {
    if (colour >= 0 && !codes.count(colour)) codes.emplace(colour, codeOf(codes.size()));
  }
  std::string text = "/* XPM */\nstatic char* korvel[] = {\n";
  char line[64];
  // The colour count includes the transparent entry; the final 2 is the characters per pixel.
  std::snprintf(line, sizeof line, "\"%d %d %zu 2\",\n", icon.width, icon.height, codes.size() + 1);
  text += line;
  text += "\".. c None\",\n";
  for (const auto& [colour, code] : codes) {
    std::snprintf(line, sizeof line, "\"%s c #%06lX\",\n", code.c_str(), colour);
    text += line;
  }
  for (int y = 0; y < icon.height; ++y) {
    text += '"';
    for (int x = 0; x < icon.width; ++x) {
      const long colour = colours[static_cast<std::size_t>(y) * static_cast<std::size_t>(icon.width) + x];
      text += colour < 0 ? std::string("..") : codes[colour];
    }
    text += y + 1 < icon.height ? "\",\n" : "\"\n";
  }
  return text + "};\n";
}

}  // namespace krv::platform
