#pragma once
// The screen of an X server (Xvfb) as a picture, taken with xwd and
// ImageMagick's convert, and where a program's frame lies on it.

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row by row
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A binary PPM (P6, 8 bits) as ImageMagick writes it; empty when it is not one.
Picture readPpm(const std::string& bytes);

// The screen of the display as a picture; empty when the capture failed.
// Its files are written into the folder.
Picture captureScreen(const std::string& display, const std::string& folder);

// The window of that name on the display as a picture; empty when the
// capture failed.
Picture captureWindow(const std::string& display, const std::string& name, const std::string& folder);

// Where the frame enlarged scale times lies whole on the screen: the first
// such position; false when there is none.
bool findScaledFrame(const Picture& screen, const Picture& frame, int scale, int& outX, int& outY);
