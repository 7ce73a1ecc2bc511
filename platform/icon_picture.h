#pragma once
// A small picture with transparency, as windows and desktop entries take
// for an icon: plain pixels, no toolkit behind them.

#include <cstdint>
#include <vector>

namespace krv::platform {

// Rows top down, 4 bytes a pixel (red, green, blue, alpha).
struct IconPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

}  // namespace krv::platform
