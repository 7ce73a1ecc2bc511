#include "engine/window/frame_presentation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace halvex {
namespace {

struct RectCase {
  int clientWidth;
  int clientHeight;
  bool integer;
  Rect expected;
};

TEST(PresentRect, FramesOf640x480) {
  const RectCase cases[] = {
      {640, 480, true, {0, 0, 640, 480}},
      {1920, 1080, true, {320, 60, 1280, 960}},
      {1280, 1024, true, {0, 32, 1280, 960}},
      // Factor 2 overflows by 30 × 20 pixels, within 10 %: taken over factor 1.
      {1250, 940, true, {-15, -10, 1280, 960}},
      // s = 1.6: factor 1 would waste more than a quarter, so the aspect fit.
      {1366, 768, true, {171, 0, 1024, 768}},
      {600, 400, true, {33, 0, 533, 400}},
      {1920, 1080, false, {240, 0, 1440, 1080}},
      // s = 1.25: factor 1, and 1.25 × 0.75 ≤ 1 keeps it.
      {800, 600, true, {80, 60, 640, 480}},
      // s = 1.4: factor 1 is refused by the 0.75 rule (1.05 > 1).
      {896, 672, true, {0, 0, 896, 672}},
      // s = 2.5 rounds to 3, which overflows by 20 %: factor 2.
      {1600, 1200, true, {160, 120, 1280, 960}},
      // Equal aspect ratios take the width branch.
      {320, 240, true, {0, 0, 320, 240}},
      // Relatively taller client areas fit by width.
      {300, 600, true, {0, 187, 300, 225}},
  };
  for (const RectCase& c : cases) {
    EXPECT_EQ(presentRect(640, 480, c.clientWidth, c.clientHeight, c.integer), c.expected)
        << c.clientWidth << "x" << c.clientHeight << " ganzzahlig " << c.integer;
  }
}

TEST(PresentRect, ScalingFactorsNearTheLimits) {
  // s = 2.5 exactly with room for 10 %: factor 3 overflows by 20 % and is refused.
  EXPECT_EQ(presentRect(100, 100, 250, 250, true), (Rect{25, 25, 200, 200}));
  // s = 2.6: factor 3 overflows 260 by 40 pixels (15 %): refused, factor 2 (0.75 × 2.6 = 1.95 ≤ 2).
  EXPECT_EQ(presentRect(100, 100, 260, 260, true), (Rect{30, 30, 200, 200}));
  // s = 2.8: factor 3 overflows by 7 %: taken.
  EXPECT_EQ(presentRect(100, 100, 280, 280, true), (Rect{-10, -10, 300, 300}));
  // Each direction is held to the 10 % on its own.
  EXPECT_EQ(presentRect(100, 100, 260, 400, true), (Rect{30, 100, 200, 200}));
  EXPECT_EQ(presentRect(100, 100, 400, 260, true), (Rect{100, 30, 200, 200}));
}

TEST(PresentRect, EmptyWhenAnySizeIsNotPositive) {
  EXPECT_EQ(presentRect(640, 480, 0, 0, true), Rect{});
  EXPECT_EQ(presentRect(0, 480, 1920, 1080, true), Rect{});
  EXPECT_EQ(presentRect(640, -1, 1920, 1080, false), Rect{});
  EXPECT_EQ(presentRect(640, 480, 1920, -5, false), Rect{});
}

std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r << 16 | g << 8 | b; }

TEST(DownscaleFrame, UniformWhiteIsDarkenedTo89) {
  const std::vector<std::uint32_t> white(640 * 480, 0xFFFFFF);
  std::vector<std::uint32_t> out;
  downscaleFrame(white.data(), 640, 480, 480, 270, out);
  ASSERT_EQ(out.size(), 480u * 270u);
  for (std::uint32_t p : out) ASSERT_EQ(p, 0x595959u);
  // Cells more than 256 pixels wide.
  const std::vector<std::uint32_t> wide(32 * 300 * 24, 0xFFFFFF);
  downscaleFrame(wide.data(), 32 * 300, 24, 40, 10, out);
  for (std::uint32_t p : out) ASSERT_EQ(p, 0x595959u);
}

TEST(DownscaleFrame, CellsAverageTheirPixels) {
  // Each 20 × 20 cell of a 640 × 480 frame is a checkerboard of black and
  // white: the average is 127 (255 × 200 / 400, rounded down), darkened 44.
  std::vector<std::uint32_t> frame(640 * 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) frame[y * 640 + x] = ((x + y) % 2 == 0) ? 0xFFFFFFu : 0u;
  }
  std::vector<std::uint32_t> out;
  downscaleFrame(frame.data(), 640, 480, 32, 24, out);
  for (std::uint32_t p : out) ASSERT_EQ(p, rgb(44, 44, 44));
}

TEST(DownscaleFrame, SingleRowBlendsGridRows11And12) {
  // A 32 × 24 frame is the grid itself: red is 10 × row, green 8 × column.
  std::vector<std::uint32_t> frame(32 * 24);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 32; ++x) frame[y * 32 + x] = rgb(10 * y, 8 * x, 0);
  }
  std::vector<std::uint32_t> out;
  // bh = 1: v = 3072 − 128 = 2944, so grid row 11 with fraction 128.
  // bw = 32: u = 256 i, so column i exactly.
  downscaleFrame(frame.data(), 32, 24, 32, 1, out);
  ASSERT_EQ(out.size(), 32u);
  const std::uint32_t row11 = 110 * 90 / 256;  // 38
  const std::uint32_t row12 = 120 * 90 / 256;  // 42
  for (int i = 0; i < 32; ++i) {
    const std::uint32_t green = static_cast<std::uint32_t>(8 * i) * 90 / 256;
    EXPECT_EQ(out[i], rgb((row11 + row12) / 2, green, 0)) << i;
  }
}

TEST(DownscaleFrame, BilinearBetweenNeighbouringCells) {
  // A 64 × 24 frame: grid cells 0 to 15 black, 16 to 31 white (89 once
  // darkened); every output row lies exactly on a grid row (fy = 0).
  std::vector<std::uint32_t> frame(64 * 24);
  for (int y = 0; y < 24; ++y) {
    for (int x = 32; x < 64; ++x) frame[y * 64 + x] = 0xFFFFFF;
  }
  struct Case {
    int outWidth;
    int column;
    std::uint32_t grey;  // u = ((2i + 1) × 8192) / (2 bw) − 128
  };
  const Case cases[] = {
      {16, 7, 0},    // u = 3712: cells 14 and 15, both black
      {16, 8, 89},   // u = 4224: cells 16 and 17, both white
      {64, 31, 22},  // u = 3904: cell 15, fraction 64: 89 × 64 / 256
      {64, 32, 66},  // u = 4032: cell 15, fraction 192: 89 × 192 / 256
      {64, 0, 0},    // u below 0 is clamped to cell 0
      {64, 63, 89},  // u beyond cell 31 stays on cell 31
  };
  std::vector<std::uint32_t> out;
  for (const Case& c : cases) {
    downscaleFrame(frame.data(), 64, 24, c.outWidth, 24, out);
    for (int row : {0, 23}) {
      EXPECT_EQ(out[static_cast<std::size_t>(row * c.outWidth + c.column)], rgb(c.grey, c.grey, c.grey))
          << c.outWidth << " " << c.column;
    }
  }
}

TEST(DownscaleFrame, EmptySizesGiveAnEmptyBuffer) {
  const std::vector<std::uint32_t> frame(4, 0xFFFFFF);
  std::vector<std::uint32_t> out(10, 1);
  downscaleFrame(frame.data(), 2, 2, 0, 5, out);
  EXPECT_TRUE(out.empty());
  // Without frame pixels the buffer still takes the border's size.
  downscaleFrame(frame.data(), 0, 2, 3, 3, out);
  EXPECT_EQ(out.size(), 9u);
  downscaleFrame(nullptr, 2, 2, 4, 1, out);
  EXPECT_EQ(out.size(), 4u);
}

// A frame whose every pixel is different, so a misplaced sample shows.
Surface patternSurface(int width, int height) {
  Surface s(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) s.row(y)[x] = static_cast<std::uint32_t>((y << 12) | x);
  }
  return s;
}

struct Composed {
  std::vector<std::uint32_t> client;
  std::vector<std::uint32_t> border;
  int width;
  std::uint32_t at(int x, int y) const { return client[static_cast<std::size_t>(y) * width + x]; }
};

Composed compose(const Surface& s, int cw, int ch, bool integer, bool blurred) {
  Composed c{{}, {}, cw};
  presentFrame(c.client, cw, ch, s, integer, blurred, c.border);
  return c;
}

TEST(PresentFrame, ExactFitCopiesTheFrame) {
  const Surface s = patternSurface(640, 480);
  const Composed c = compose(s, 640, 480, true, true);
  ASSERT_EQ(c.client.size(), 640u * 480u);
  EXPECT_TRUE(std::equal(c.client.begin(), c.client.end(), s.pixels()));
  EXPECT_TRUE(c.border.empty());  // no borders, so no blurred picture either
}

TEST(PresentFrame, IntegerFactorRepeatsPixelsWithBlackBorders) {
  const Surface s = patternSurface(640, 480);
  const Composed c = compose(s, 1920, 1080, true, false);
  for (int y = 0; y < 1080; ++y) {
    for (int x = 0; x < 1920; ++x) {
      const bool inside = x >= 320 && x < 1600 && y >= 60 && y < 1020;
      const std::uint32_t expected = inside ? s.pixel((x - 320) / 2, (y - 60) / 2) : 0u;
      ASSERT_EQ(c.at(x, y), expected) << x << "," << y;
    }
  }
}

TEST(PresentFrame, OverflowingPictureIsCutAtTheEdges) {
  const Surface s = patternSurface(640, 480);
  const Composed c = compose(s, 1250, 940, true, true);  // (−15, −10, 1280, 960)
  EXPECT_TRUE(c.border.empty());
  EXPECT_EQ(c.at(0, 0), s.pixel(7, 5));
  EXPECT_EQ(c.at(1249, 939), s.pixel((1249 + 15) / 2, (939 + 10) / 2));
}

TEST(PresentFrame, FractionalScaleDropsAndRepeatsPixels) {
  const Surface s = patternSurface(640, 480);
  const Composed c = compose(s, 1366, 768, true, false);  // (171, 0, 1024, 768), factor 1.6
  for (int x = 171; x < 171 + 1024; ++x) {
    const int sx = ((2 * (x - 171) + 1) * 640) / 2048;  // the source pixel under the centre
    for (int y : {0, 1, 2, 383, 767}) {
      const int sy = ((2 * y + 1) * 480) / 1536;
      ASSERT_EQ(c.at(x, y), s.pixel(sx, sy)) << x << "," << y;
    }
  }
  EXPECT_EQ(c.at(170, 100), 0u);
  EXPECT_EQ(c.at(1195, 100), 0u);
}

TEST(PresentFrame, BlurredBordersOfAWhiteFrame) {
  Surface s(640, 480);
  s.clear(0xFFFFFF);
  const Composed c = compose(s, 1920, 1080, true, true);
  EXPECT_EQ(c.border.size(), 480u * 270u);
  for (int y = 0; y < 1080; ++y) {
    for (int x = 0; x < 1920; ++x) {
      const bool inside = x >= 320 && x < 1600 && y >= 60 && y < 1020;
      ASSERT_EQ(c.at(x, y), inside ? 0xFFFFFFu : 0x595959u) << x << "," << y;
    }
  }
}

TEST(PresentFrame, BlurredBordersStretchTheQuarterSizePicture) {
  const Surface s = patternSurface(640, 480);
  const Composed c = compose(s, 1366, 768, true, true);
  // The border picture is 342 × 192, stretched over 1366 × 768 by nearest
  // pixel; the picture covers it in the middle.
  ASSERT_EQ(c.border.size(), 342u * 192u);
  for (int y : {0, 5, 767}) {
    for (int x : {0, 1, 100, 170, 1195, 1365}) {
      const int bx = ((2 * x + 1) * 342) / (2 * 1366);
      const int by = ((2 * y + 1) * 192) / (2 * 768);
      ASSERT_EQ(c.at(x, y), c.border[by * 342 + bx]) << x << "," << y;
    }
  }
  EXPECT_EQ(c.at(171, 0), s.pixel(0, 0));
}

TEST(PresentFrame, EmptyClientAreaComposesNothing) {
  const Surface s = patternSurface(64, 48);
  const Composed c = compose(s, 0, 0, true, true);
  EXPECT_TRUE(c.client.empty());
  EXPECT_TRUE(c.border.empty());
}

}  // namespace
}  // namespace halvex
