// A rasteriser limited to a band of rows gives each of its rows exactly
// what the whole-surface rasteriser gives them, for triangles cut by the
// band's edges, and writes no row outside the band.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/rasterizer.h"

namespace halvex {
namespace {

struct BandRows {
  int first;
  int last;
};

class RasterizerBands : public testing::TestWithParam<BandRows> {};

// Polygons in view space that overlap one another and cross many rows,
// flat and textured, some cut by the near plane.
void drawScene(Rasterizer& r, const RasterTexture& texture) {
  r.setView(100.0f, 32.0f, 24.0f, 1.0f);
  const RasterVertex big[] = {{-30, 25, 10, 0, 0}, {35, 20, 14, 3, 0}, {5, -30, 12, 3, 3}};
  const RasterVertex slanted[] = {{-12, 30, 8, 0, 0}, {10, 28, 30, 3, 0}, {14, -25, 9, 3, 3}, {-9, -20, 25, 0, 3}};
  const RasterVertex thin[] = {{-20, 0.3f, 10, 0, 0}, {20, 0.1f, 10, 1, 0}, {0, 8, 11, 1, 1}};
  const RasterVertex nearCut[] = {{-5, 10, 0.5f, 0, 0}, {8, 9, 6, 2, 0}, {3, -14, 4, 2, 2}};
  r.drawPolygon(big, 3, 0x112233);
  r.drawTexturedPolygon(slanted, 4, texture);
  r.drawPolygon(thin, 3, 0x445566);
  r.drawTexturedPolygon(nearCut, 3, texture);
}

TEST_P(RasterizerBands, BandRowsEqualTheWholeSurface) {
  const BandRows band = GetParam();
  const std::vector<std::uint8_t> texels = {0, 1, 2, 3, 1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2};
  std::vector<std::uint32_t> colours(256, 0);
  for (std::uint32_t i = 0; i < 256; ++i) colours[i] = 0x010203u * (i + 7);
  const RasterTexture texture{4, 4, texels.data(), colours.data()};
  Surface whole(64, 48);
  Surface banded(64, 48);
  banded.clear(0xABCDEF);
  Rasterizer all(whole);
  Rasterizer part(banded, band.first, band.last);
  drawScene(all, texture);
  drawScene(part, texture);
  for (int y = 0; y < 48; ++y) {
    const bool inBand = y >= band.first && y <= band.last;
    for (int x = 0; x < 64; ++x) {
      if (inBand) {
        ASSERT_EQ(banded.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
        ASSERT_EQ(part.depthAt(x, y), all.depthAt(x, y)) << x << "," << y;
      } else {
        ASSERT_EQ(banded.pixel(x, y), 0xABCDEFu) << x << "," << y;
        ASSERT_EQ(part.depthAt(x, y), 0.0f) << x << "," << y;
      }
    }
  }
  const Rect box = part.touched();
  if (box.h > 0) {
    EXPECT_GE(box.y, band.first);
    EXPECT_LE(box.y + box.h - 1, band.last);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RasterizerBands,
                         testing::Values(BandRows{0, 11}, BandRows{12, 23}, BandRows{23, 24}, BandRows{30, 47},
                                         BandRows{17, 17}, BandRows{-5, 100}, BandRows{40, 30}));

}  // namespace
}  // namespace halvex
