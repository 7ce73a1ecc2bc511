#include "engine/render/brighten_frame.h"

#include <array>
#include <cmath>

#include "engine/render/room_colour.h"

namespace halvex {
namespace {

// trunc(v × factor + 0.5), clamped to 0..255 before it becomes an integer.
std::uint32_t scaledChannel(std::uint32_t v, float factor) {
  const float scaled = static_cast<float>(v) * factor + 0.5f;
  if (scaled >= 255.0f) return 255;
  return scaled > 0.0f ? static_cast<std::uint32_t>(scaled) : 0;
}

}  // namespace

void brightenFrame(Surface& surface, const RoomView& view, float factor) {
  if (!(std::fabs(factor - 1.0f) >= 0.01f)) return;
  const RoomColourMap colours(view);
  // The scaled channel does not depend on the other two, so one table of
  // 6-bit cells serves all three.
  std::array<std::uint8_t, 256> cells;
  for (std::uint32_t v = 0; v < 256; ++v) {
    const std::uint32_t scaled = scaledChannel(v, factor);
    cells[v] = static_cast<std::uint8_t>(colours.hasCube() ? scaled >> 2 : scaled);
  }
  const auto brightened = [&cells, &colours](std::uint32_t p) {
    const std::uint32_t r = cells[(p >> 16) & 0xFF];
    const std::uint32_t g = cells[(p >> 8) & 0xFF];
    const std::uint32_t b = cells[p & 0xFF];
    return colours.hasCube() ? colours.cell(r, g, b) : (r << 16) | (g << 8) | b;
  };
  // Pictures have long runs of one colour: a pixel equal to the one before
  // reuses its result. A surface has at least one pixel.
  std::uint32_t* pixel = surface.pixels();
  std::uint32_t* const end = pixel + static_cast<std::size_t>(surface.width()) * surface.height();
  std::uint32_t source = *pixel;
  std::uint32_t result = brightened(source);
  for (; pixel != end; ++pixel) {
    if (*pixel != source) {
      source = *pixel;
      result = brightened(source);
    }
    *pixel = result;
  }
}

}  // namespace halvex
