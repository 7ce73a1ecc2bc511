#include "engine/render/rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace halvex {
namespace {

// Screen corners given directly: with focal 1, centre (0, 0) and z = 1, a
// view point (x, y, 1) lands on the screen at (x, −y). All coordinates used
// are small binary fractions, so every projection and edge value is exact.
RasterVertex onScreen(float sx, float sy) { return RasterVertex{sx, -sy, 1.0f, 0.0f, 0.0f}; }

void screenView(Rasterizer& r) { r.setView(1.0f, 0.0f, 0.0f, 0.5f); }

struct Triangle {
  float x0, y0, x1, y1, x2, y2;
};

// Per pixel, how many of the triangles cover it, each drawn by a rasteriser
// of its own, so that the depth test cannot hide a pixel drawn twice.
std::vector<int> coverCounts(int width, int height, const std::vector<Triangle>& triangles, bool reversed) {
  std::vector<int> counts(static_cast<std::size_t>(width) * height, 0);
  for (const Triangle& t : triangles) {
    Surface surface(width, height);
    Rasterizer r(surface);
    screenView(r);
    RasterVertex v[3] = {onScreen(t.x0, t.y0), onScreen(t.x1, t.y1), onScreen(t.x2, t.y2)};
    if (reversed) std::swap(v[1], v[2]);
    r.drawPolygon(v, 3, 0xFFFFFF);
    std::uint32_t drawn = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (r.depthAt(x, y) > 0.0f) {
          ++counts[static_cast<std::size_t>(y) * width + x];
          ++drawn;
        }
      }
    }
    EXPECT_EQ(r.pixelCount(), drawn);
  }
  return counts;
}

// '1' per pixel covered once, '.' for none, '2'… for more.
std::vector<std::string> countPicture(int width, int height, const std::vector<int>& counts) {
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string line;
    for (int x = 0; x < width; ++x) {
      const int n = counts[static_cast<std::size_t>(y) * width + x];
      line += n == 0 ? '.' : static_cast<char>('0' + n);
    }
    rows.push_back(line);
  }
  return rows;
}

// Edges through sample centres: two squares side by side, each split along
// its diagonal, and a pinwheel of four triangles around one sample centre.
// Whatever the winding, every pixel inside is drawn exactly once; samples
// on top and left edges belong to the shape, those on bottom and right
// edges do not.
TEST(Rasterizer, SharedEdgesAreDrawnExactlyOnce) {
  const std::vector<Triangle> squares = {
      {1.5f, 1.5f, 5.5f, 1.5f, 5.5f, 5.5f}, {1.5f, 1.5f, 5.5f, 5.5f, 1.5f, 5.5f},
      {5.5f, 1.5f, 9.5f, 1.5f, 9.5f, 5.5f}, {5.5f, 1.5f, 9.5f, 5.5f, 5.5f, 5.5f},
  };
  const std::vector<std::string> squaresExpected = {
      "...........", ".11111111..", ".11111111..", ".11111111..", ".11111111..", "...........",
  };
  // A diamond around (5.5, 3.5) with corners on sample centres.
  const std::vector<Triangle> pinwheel = {
      {5.5f, 3.5f, 5.5f, 0.5f, 8.5f, 3.5f},
      {5.5f, 3.5f, 8.5f, 3.5f, 5.5f, 6.5f},
      {5.5f, 3.5f, 5.5f, 6.5f, 2.5f, 3.5f},
      {5.5f, 3.5f, 2.5f, 3.5f, 5.5f, 0.5f},
  };
  const std::vector<std::string> pinwheelExpected = {
      "...........",  // the top corner lies on a right edge
      "....11.....",  //
      "...1111....",  //
      "..111111...",  // the left corner (2, 3) is drawn, the right one (8, 3) not
      "...1111....",  //
      "....11.....",  //
      "...........",  // the bottom corner lies on a right edge too
  };
  for (const bool reversed : {false, true}) {
    EXPECT_EQ(countPicture(11, 6, coverCounts(11, 6, squares, reversed)), squaresExpected) << reversed;
    EXPECT_EQ(countPicture(11, 7, coverCounts(11, 7, pinwheel, reversed)), pinwheelExpected) << reversed;
  }
}

TEST(Rasterizer, EqualDepthKeepsTheFirstAndNearerReplaces) {
  Surface surface(8, 8);
  Rasterizer r(surface);
  screenView(r);
  const RasterVertex far[3] = {onScreen(0, 0), onScreen(8, 0), onScreen(0, 8)};
  r.drawPolygon(far, 3, 0x111111);
  const std::uint32_t first = r.pixelCount();
  EXPECT_EQ(first, 28u);  // samples with x + y + 1 < 8
  r.drawPolygon(far, 3, 0x222222);
  EXPECT_EQ(r.pixelCount(), first);
  EXPECT_EQ(surface.pixel(0, 0), 0x111111u);
  EXPECT_EQ(r.depthAt(0, 0), 1.0f);

  // The same screen triangle at half the distance: 1/z = 2 replaces 1.
  const RasterVertex near[3] = {{0, 0, 0.5f, 0, 0}, {4, 0, 0.5f, 0, 0}, {0, -4, 0.5f, 0, 0}};
  r.drawPolygon(near, 3, 0x333333);
  EXPECT_EQ(r.pixelCount(), 2 * first);
  EXPECT_EQ(surface.pixel(6, 0), 0x333333u);
  EXPECT_EQ(r.depthAt(6, 0), 2.0f);
  EXPECT_EQ(surface.pixel(7, 7), 0u);
  EXPECT_EQ(r.depthAt(7, 7), 0.0f);
}

TEST(Rasterizer, DegenerateAndShortPolygonsDrawNothing) {
  Surface surface(8, 8);
  Rasterizer r(surface);
  screenView(r);
  const RasterVertex line[3] = {onScreen(0, 0), onScreen(4, 4), onScreen(8, 8)};
  r.drawPolygon(line, 3, 1);
  r.drawPolygon(line, 2, 1);
  r.drawPolygon(nullptr, 3, 1);
  const RasterVertex behind[3] = {{0, 0, 0.25f, 0, 0}, {8, 0, 0.25f, 0, 0}, {0, -8, 0.25f, 0, 0}};
  r.drawPolygon(behind, 3, 1);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float huge = std::numeric_limits<float>::max();
  const RasterVertex broken[3] = {{nan, 0, 1, 0, 0}, {8, 0, 1, 0, 0}, {0, -8, 1, 0, 0}};
  r.drawPolygon(broken, 3, 1);
  const RasterVertex overflowing[3] = {{-huge, 0, 1, 0, 0}, {huge, 0, 1, 0, 0}, {0, -huge, 1, 0, 0}};
  r.drawPolygon(overflowing, 3, 1);
  // A texture without size, texels or colours.
  const std::uint8_t texel = 0;
  const std::uint32_t colour = 7;
  const RasterVertex fine[3] = {onScreen(0, 0), onScreen(8, 0), onScreen(0, 8)};
  for (const RasterTexture& t : {RasterTexture{0, 1, &texel, &colour}, RasterTexture{1, -1, &texel, &colour},
                                 RasterTexture{1, 1, nullptr, &colour}, RasterTexture{1, 1, &texel, nullptr}}) {
    r.drawTexturedPolygon(fine, 3, t);
  }
  EXPECT_EQ(r.pixelCount(), 0u);
  EXPECT_EQ(r.touched(), Rect{});
  for (const float d : r.depth()) ASSERT_EQ(d, 0.0f);
}

TEST(Rasterizer, ViewDefaultsAndNearLimit) {
  Surface surface(640, 480);
  Rasterizer r(surface);
  EXPECT_EQ(r.focal(), 500.0f);
  EXPECT_EQ(r.centreX(), 320.0f);
  EXPECT_EQ(r.centreY(), 240.0f);
  EXPECT_EQ(r.nearLimit(), 1.0f);
  for (const float bad : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
    r.setView(2.0f, 3.0f, 4.0f, bad);
    EXPECT_EQ(r.nearLimit(), 0.01f);
  }
  r.setView(2.0f, 3.0f, 4.0f, 7.0f);
  EXPECT_EQ(r.focal(), 2.0f);
  EXPECT_EQ(r.centreX(), 3.0f);
  EXPECT_EQ(r.centreY(), 4.0f);
  EXPECT_EQ(r.nearLimit(), 7.0f);
}

// (0, 0, 10) lands on (320, 240) under the default view, and y grows
// upwards: the corners (0.08, 0) and (0, −0.12) at z = 10 land on (324, 240)
// and (320, 246). No sample lies on an edge of that triangle.
TEST(Rasterizer, DefaultViewPutsTheAxisAtTheCentre) {
  Surface surface(640, 480);
  Rasterizer r(surface);
  const RasterVertex v[3] = {{0, 0, 10, 0, 0}, {0.08f, 0, 10, 0, 0}, {0, -0.12f, 10, 0, 0}};
  r.drawPolygon(v, 3, 5);
  std::uint32_t expected = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      const bool inside = px > 320 && py > 240 && 3 * px + 2 * py < 3 * 324 + 2 * 240;
      expected += inside ? 1 : 0;
      ASSERT_EQ(surface.pixel(x, y), inside ? 5u : 0u) << x << "," << y;
    }
  }
  EXPECT_EQ(expected, 12u);  // rows of 4, 3, 2, 2 and 1
  EXPECT_EQ(r.pixelCount(), expected);
}

// One corner behind the near plane: A (0, −16, 4), B (32, −16, 4) and
// C (0, 16, 0) with near 2 clip to A, B, (16, 0, 2), (0, 0, 2), which focal 4
// and centre (0, 0) put on the screen as the rectangle (0, 0)–(32, 16); 1/z
// runs from 1/2 at its top to 1/4 at its bottom, linear on the screen.
TEST(Rasterizer, NearClippingDrawsTheClippedQuadrilateral) {
  Surface surface(40, 20);
  Rasterizer r(surface);
  r.setView(4.0f, 0.0f, 0.0f, 2.0f);
  const RasterVertex v[3] = {{0, -16, 4, 0, 0}, {32, -16, 4, 0, 0}, {0, 16, 0, 0, 0}};
  r.drawPolygon(v, 3, 9);
  EXPECT_EQ(r.pixelCount(), 32u * 16u);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool inside = x < 32 && y < 16;
      ASSERT_EQ(surface.pixel(x, y), inside ? 9u : 0u) << x << "," << y;
      if (inside) {
        EXPECT_NEAR(r.depthAt(x, y), 0.5 - (y + 0.5) / 64.0, 1e-6) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(r.touched(), (Rect{0, 0, 33, 17}));

  // The same with the corner order reversed, and everything behind.
  Surface again(40, 20);
  Rasterizer reversed(again);
  reversed.setView(4.0f, 0.0f, 0.0f, 2.0f);
  const RasterVertex w[3] = {v[2], v[1], v[0]};
  reversed.drawPolygon(w, 3, 9);
  EXPECT_EQ(reversed.pixelCount(), 32u * 16u);
  const RasterVertex behind[4] = {{0, 0, 1.5f, 0, 0}, {9, 0, 1, 0, 0}, {9, 9, 1.99f, 0, 0}, {0, 9, 0, 0, 0}};
  reversed.drawPolygon(behind, 4, 1);
  EXPECT_EQ(reversed.pixelCount(), 32u * 16u);
}

// A floor y = −8 from z = 4 to z = 16 and x from −8 to 8, seen with focal
// 16 and centre (16.25, 0): a sample (px, py) sees depth z = 128 / py and
// x = 8 (px − 16.25) / py. The corners carry u = x + 8.25 and v = z − 4, so
// the texel wanted there is (floor(x + 8.25), floor(z − 4)), computed here
// from the ray and not from the rasteriser's weights. The offsets keep
// every sample at least 1/252 of a texel away from a texel border and off
// the quad's edges, so float rounding cannot decide a pixel.
TEST(Rasterizer, TexturesArePerspectiveCorrect) {
  constexpr int kW = 16;
  constexpr int kH = 12;
  std::vector<std::uint8_t> texels(kW * kH);
  std::vector<std::uint32_t> colours(256);
  for (int i = 0; i < kW * kH; ++i) texels[i] = static_cast<std::uint8_t>(i);
  for (int i = 0; i < 256; ++i) colours[i] = 0x10000u + static_cast<std::uint32_t>(i);

  Surface surface(40, 40);
  Rasterizer r(surface);
  r.setView(16.0f, 16.25f, 0.0f, 1.0f);
  const RasterVertex quad[4] = {{-8, -8, 4, 0.25f, 0}, {8, -8, 4, 16.25f, 0}, {8, -8, 16, 16.25f, 12},
                                {-8, -8, 16, 0.25f, 12}};
  r.drawTexturedPolygon(quad, 4, RasterTexture{kW, kH, texels.data(), colours.data()});

  std::uint32_t expectedCount = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      const double z = 128.0 / py;
      const double wx = 8.0 * (px - 16.25) / py;
      const bool inside = z >= 4.0 && z <= 16.0 && wx > -8.0 && wx < 8.0;
      std::uint32_t expected = 0;
      if (inside) {
        const int tu = std::min(kW - 1, static_cast<int>(std::floor(wx + 8.25)));
        const int tv = static_cast<int>(std::floor(z - 4.0));
        expected = colours[tv * kW + tu];
        ++expectedCount;
        EXPECT_NEAR(r.depthAt(x, y), 1.0 / z, 1e-6) << x << "," << y;
      }
      ASSERT_EQ(surface.pixel(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_GT(expectedCount, 300u);
  EXPECT_EQ(r.pixelCount(), expectedCount);
}

// Texture coordinates past the texture take its edge texels.
TEST(Rasterizer, TextureCoordinatesAreClamped) {
  const std::uint8_t texels[2 * 2] = {1, 2, 3, 4};
  std::vector<std::uint32_t> colours(256);
  for (int i = 0; i < 256; ++i) colours[i] = static_cast<std::uint32_t>(i) * 0x10u;
  Surface surface(8, 8);
  Rasterizer r(surface);
  screenView(r);
  // u runs from −4 at x = 0 to 12 at x = 8 (2 per pixel), v likewise in y.
  RasterVertex quad[4] = {onScreen(0, 0), onScreen(8, 0), onScreen(8, 8), onScreen(0, 8)};
  const float uv[4][2] = {{-4, -4}, {12, -4}, {12, 12}, {-4, 12}};
  for (int i = 0; i < 4; ++i) {
    quad[i].u = uv[i][0];
    quad[i].v = uv[i][1];
  }
  r.drawTexturedPolygon(quad, 4, RasterTexture{2, 2, texels, colours.data()});
  EXPECT_EQ(r.pixelCount(), 64u);
  // Pixel x has u = 2x − 3: columns 0 to 2 clamp to texel column 0 or sit
  // at u 1 (pixel 2); from pixel 3 on (u ≥ 3) column 1.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int tu = 2 * x - 3 < 1 ? 0 : 1;
      const int tv = 2 * y - 3 < 1 ? 0 : 1;
      EXPECT_EQ(surface.pixel(x, y), colours[texels[tv * 2 + tu]]) << x << "," << y;
    }
  }
}

// A texture side of 2^24 + 2 texels: its last index, 2^24 + 1, has no
// float of its own, and coordinates past it still take that edge texel.
TEST(Rasterizer, TextureCoordinatesPastAHugeTextureTakeItsLastTexel) {
  constexpr std::int32_t kWide = (1 << 24) + 2;
  std::vector<std::uint8_t> texels(kWide, 1);
  texels[kWide - 1] = 2;
  texels[kWide - 2] = 3;
  std::vector<std::uint32_t> colours(256);
  for (int i = 0; i < 256; ++i) colours[i] = static_cast<std::uint32_t>(i);
  Surface surface(4, 4);
  Rasterizer r(surface);
  screenView(r);
  RasterVertex quad[4] = {onScreen(0, 0), onScreen(4, 0), onScreen(4, 4), onScreen(0, 4)};
  for (RasterVertex& v : quad) v.u = 1.0e9f;
  r.drawTexturedPolygon(quad, 4, RasterTexture{kWide, 1, texels.data(), colours.data()});
  EXPECT_EQ(r.pixelCount(), 16u);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(surface.pixel(x, y), 2u) << x << "," << y;
  }
}

TEST(Rasterizer, ResetRestoresTheFreshStateOverWhatWasTouched) {
  Surface surface(16, 16);
  Rasterizer r(surface);
  r.setView(1.0f, 0.0f, 0.0f, 0.5f);
  const RasterVertex tri[3] = {onScreen(2, 3), onScreen(9, 3), onScreen(2, 12)};
  r.drawPolygon(tri, 3, 4);
  EXPECT_EQ(r.touched(), (Rect{2, 3, 8, 10}));
  const std::uint32_t count = r.pixelCount();
  r.reset();
  EXPECT_EQ(r.pixelCount(), 0u);
  EXPECT_EQ(r.touched(), Rect{});
  EXPECT_EQ(r.focal(), 500.0f);
  EXPECT_EQ(r.centreX(), 8.0f);
  EXPECT_EQ(r.nearLimit(), 1.0f);
  for (const float d : r.depth()) ASSERT_EQ(d, 0.0f);
  r.setView(1.0f, 0.0f, 0.0f, 0.5f);
  r.drawPolygon(tri, 3, 4);
  EXPECT_EQ(r.pixelCount(), count);
}

// A surface wider than 64 blocks of 32 columns keeps its touched blocks in
// more than one word a row; a triangle across the words' seam at column
// 2048 is cleared by the reset all the same.
TEST(Rasterizer, ResetClearsTouchedColumnsPastTheFirstWord) {
  Surface surface(2100, 8);
  Rasterizer r(surface);
  screenView(r);
  const RasterVertex tri[3] = {onScreen(2030, 0), onScreen(2070, 0), onScreen(2030, 8)};
  r.drawPolygon(tri, 3, 4);
  const std::uint32_t count = r.pixelCount();
  EXPECT_GT(r.depthAt(2060, 1), 0.0f);
  r.reset();
  for (const float d : r.depth()) ASSERT_EQ(d, 0.0f);
  screenView(r);
  r.drawPolygon(tri, 3, 4);
  EXPECT_EQ(r.pixelCount(), count);
}

}  // namespace
}  // namespace halvex
