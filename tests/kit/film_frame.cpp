/*
 * Generates a reproducible RGB picture. A seeded generator places six coloured ellipses. Each
 * pixel then takes a blend of triangle waves, is overwritten by every ellipse covering it, and
 * gets grain drawn from the same generator.
 */
#include "tests/kit/film_frame.h"

#include <algorithm>
#include <cstdlib>

#include "tests/kit/pseudo_random.h"

namespace kit {

namespace {

// A triangle wave of the given period through 0..255.
int triangle(int v, int period) {
  // The double modulo keeps the phase in 0 to period − 1 even for negative v, as 2x − y can be.
  const int phase = ((v % period) + period) % period;
  // Falls from 255 to 0 and rises back: with period 4, phase 0 gives 255 and phase 2 gives 0.
  return std::abs(phase * 510 / period - 255);
}

struct Shape {
  int cx, cy, rx, ry;
  int r, g, b;
};

}  // namespace

std::vector<std::uint8_t> filmFrameRgb(int width, int height, std::uint64_t seed) {
  PseudoRandom random(seed);
  std::vector<Shape> shapes(6);
  for (Shape& s : shapes) {
    // Centres lie inside the picture. Each radius is 8 plus less than a fifth of the matching
    // side.
    s = {int(random.below(std::uint32_t(width))), int(random.below(std::uint32_t(height))),
         8 + int(random.below(std::uint32_t(width / 5))), 8 + int(random.below(std::uint32_t(height / 5))),
         int(random.below(256)), int(random.below(256)), int(random.below(256))};
  }
  std::vector<std::uint8_t> rgb;
  rgb.reserve(std::size_t(width) * std::size_t(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int r = (triangle(x + y / 2, 311) + triangle(3 * y, 257)) / 2;
      int g = (triangle(2 * x - y, 419) + triangle(y + x / 3, 163)) / 2;
      int b = (triangle(x + 3 * y, 523) + 128) / 2;
      for (const Shape& s : shapes) {
        const long dx = x - s.cx;
        const long dy = y - s.cy;
        // Point-in-ellipse test dx²/rx² + dy²/ry² ≤ 1, multiplied through by rx²ry² to stay in
        // integers. Later shapes overwrite earlier ones.
        if (dx * dx * s.ry * s.ry + dy * dy * s.rx * s.rx <= long(s.rx) * s.rx * s.ry * s.ry) {
          r = s.r;
          g = s.g;
          b = s.b;
        }
      }
      // A single grain value in −6 to 6 is added to all three channels of a pixel. It is drawn in
      // pixel order, so the bytes depend only on the seed and size.
      const int grain = int(random.below(13)) - 6;
      for (const int channel : {r, g, b}) rgb.push_back(static_cast<std::uint8_t>(std::clamp(channel + grain, 0, 255)));
    }
  }
  return rgb;
}

}  // namespace kit
