/*
 * Draws symbol canvases and turns them into sprite pictures. It starts a clear square canvas,
 * rings drawn pixels with an outline, converts the canvas into an SprPicture centred on its
 * offsets, and gives the four corners of a thick band along a segment.
 */
#include "tests/kit/symbol_art.h"

#include <cmath>

namespace kit::symbol_art {

Canvas blank() { return Canvas(kSymbolSize, kSymbolSize, kClear); }

void outline(Canvas& c, std::uint8_t colour) {
  // Neighbours are read from a snapshot, so pixels coloured in this pass don't spread the outline
  // further; the ring stays one pixel thick and follows only edge neighbours.
  const Canvas drawn = c;
  const auto isDrawn = [&drawn](int x, int y) {
    return x >= 0 && y >= 0 && x < drawn.width() && y < drawn.height() && drawn.at(x, y) != kClear;
  };
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      if (drawn.at(x, y) != kClear) continue;
      if (isDrawn(x - 1, y) || isDrawn(x + 1, y) || isDrawn(x, y - 1) || isDrawn(x, y + 1)) c.set(x, y, colour);
    }
  }
}

SprPicture picture(const Canvas& c) {
  SprPicture p;
  p.width = c.width();
  p.height = c.height();
  // Negative half sizes centre the picture on its anchor: a width of 9 gives an offsetX of -4.
  p.offsetX = -p.width / 2;
  p.offsetY = -p.height / 2;
  for (const std::uint8_t entry : c.pixels()) p.pixels.push_back(entry == kClear ? -1 : entry);
  return p;
}

// Offsets both ends by the unit normal times half the width. For a = (0, 0), b = (10, 0) and width
// 4, the normal is (0, 2), giving corners (0, 2), (10, 2), (10, -2), (0, -2), in order around the
// band.
std::vector<PaintPoint> band(PaintPoint a, PaintPoint b, double width) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  const double nx = -dy / length * width / 2;
  const double ny = dx / length * width / 2;
  return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

}  // namespace kit::symbol_art
