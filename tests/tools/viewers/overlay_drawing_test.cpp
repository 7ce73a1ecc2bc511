// Thick lines and half-mixed polygons on small surfaces, every case worked
// out by hand: '#' marks a pixel that was drawn.

#include "engine/tools/viewers/overlay_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace halvex {
namespace {

// Renders a surface as text rows, '#' for any non-zero pixel and '.' for zero. This only works
// because a new Surface reads as zero everywhere and every test draws in a non-zero colour
// (0x123456, 0xFFFFFF).
std::vector<std::string> marks(const Surface& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.height(); ++y) {
    std::string row;
    for (int x = 0; x < s.width(); ++x) row += s.pixel(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// Each case draws one line into a fresh 6 × 5 surface. The width grows a block around every
// stepped point: width 2 at (2, 2) covers x 1..2 and y 1..2, and width 3 along row 1 from x 1 to 3
// covers x 0..4 and y 0..2. A coordinate beyond ±20,000, a NaN endpoint or width 0 draws nothing
// at all, not even the clipped part.
TEST(ThickLine, DotsRoundingWidthsAndTheLimit) {
  struct Case {
    const char* what;
    float x0, y0, x1, y1;
    int width;
    std::vector<std::string> expected;
  };
  // The NaN case checks that a coordinate that is no number drops the whole line rather than
  // drawing from a garbage conversion.
  const float nan = std::nanf("");
  const Case cases[] = {
      {"width 1, shallow", 0, 0, 4, 2, 1, {"#.....", ".##...", "...##.", "......", "......"}},
      {"width 1, steep and backwards", 2, 4, 1, 0, 1, {".#....", ".#....", ".#....", "..#...", "..#..."}},
      {"width 2: the block starts one up and left", 2, 2, 2, 2, 2,
       {"......", ".##...", ".##...", "......", "......"}},
      {"width 3 along a row", 1, 1, 3, 1, 3, {"#####.", "#####.", "#####.", "......", "......"}},
      {"halves away from zero, clipped at the left", -0.5f, 2.5f, -0.5f, 2.5f, 3,
       {"......", "......", "#.....", "#.....", "#....."}},
      {"halves away from zero, positive", 1.5f, 0.5f, 1.5f, 0.5f, 1, {"......", "..#...", "......", "......", "......"}},
      {"wholly outside", 7, 0, 9, 4, 1, {"......", "......", "......", "......", "......"}},
      {"20,000 is within the limit", 20000, 4, 0, 4, 1, {"......", "......", "......", "......", "######"}},
      {"beyond 20,000 nothing", 0, 4, 20000.5f, 4, 1, {"......", "......", "......", "......", "......"}},
      {"beyond −20,000 nothing", 0, -20001, 0, 4, 1, {"......", "......", "......", "......", "......"}},
      {"no number, nothing", 0, 0, nan, 4, 1, {"......", "......", "......", "......", "......"}},
      {"width 0, nothing", 0, 0, 4, 2, 0, {"......", "......", "......", "......", "......"}},
  };
  // A new surface per case, so pixels from one case cannot show up in the next one's marks.
  for (const Case& c : cases) {
    Surface s(6, 5);
    drawThickLine(s, c.x0, c.y0, c.x1, c.y1, 0x123456, c.width);
    EXPECT_EQ(marks(s), c.expected) << c.what;
  }
}

// A pixel is filled when its centre (x + 0.5, y + 0.5) lies inside the polygon. For the square (1,
// 1)–(4, 3), centres 1.5 and 2.5 qualify on y, and columns 1..3 qualify on x, so the fill is 3 ×
// 2.
TEST(PolygonHalf, RowsAndColumnsByPixelCentres) {
  struct Case {
    const char* what;
    std::vector<FramePoint> points;
    std::vector<std::string> expected;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      // Rows 1 and 2 sample y 1.5 and 2.5; row 3's 3.5 lies below. Columns
      // from ceil(1 − 0.5) to floor(4 − 0.5).
      {"square", {{1, 1}, {4, 1}, {4, 3}, {1, 3}},
       {".......", ".###...", ".###...", ".......", ".......", "......."}},
      {"concave corner", {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 4}, {0, 4}},
       {"######.", "######.", "##..##.", "##..##.", ".......", "......."}},
      // Row 1 crosses the slanted edge at x 3.5, row 2 at 2.5, row 3 at 1.5.
      {"triangle at half pixels", {{0.5f, 0.5f}, {4.5f, 0.5f}, {0.5f, 4.5f}},
       {".......", "####...", "###....", "##.....", ".......", "......."}},
      {"clipped at the top left", {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}},
       {"###....", "###....", "###....", ".......", ".......", "......."}},
      {"far beyond every side", {{-1e9f, -1e9f}, {1e9f, -1e9f}, {0, 1e9f}},
       {"#######", "#######", "#######", "#######", "#######", "#######"}},
      {"two points", {{0, 0}, {6, 6}}, {".......", ".......", ".......", ".......", ".......", "......."}},
      {"a point that is no number", {{0, 0}, {6, 0}, {nan, 6}},
       {".......", ".......", ".......", ".......", ".......", "......."}},
  };
  // Fewer than three points, or any NaN point, leaves the 7 × 6 surface untouched. Huge
  // coordinates are clipped, not overflowed: the 1e9 triangle covers the whole surface.
  for (const Case& c : cases) {
    Surface s(7, 6);
    fillPolygonHalf(s, c.points, 0xFFFFFF);
    EXPECT_EQ(marks(s), c.expected) << c.what;
  }
}

TEST(PolygonHalf, MixesHalfAndHalf) {
  Surface s(2, 2);
  s.clear(0x204061);
  // Worked mix for the covered row 0: (0xFF0081 >> 1) & 0x7F7F7F = 0x7F0040, and (0x204061 >> 1) &
  // 0x7F7F7F = 0x102030. Their sum is 0x8F2070, the result expected at (1, 0).
  fillPolygonHalf(s, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 0xFF0081);
  EXPECT_EQ(s.pixel(1, 0), 0x7F0040u + 0x102030u);  // each channel halved, low bits dropped
  // Row 1's centre y 1.5 lies below the polygon's edge at y 1, so it keeps the cleared colour.
  EXPECT_EQ(s.pixel(1, 1), 0x204061u);
}

}  // namespace
}  // namespace halvex
