// The triangle fill against a plain one written straight from its rule:
// every sample of the box visited row by row, the edge values set up at
// the row's first column and stepped column by column, one pixel at a
// time. Thousands of random triangles (tiny, thin, large, partly off the
// surface, flat and textured, overlapping so that the depth test decides)
// must give the same pixels, the same depth bits, the same pixel count and
// the same touched box, on the whole surface and in bands of rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/rasterizer.h"
#include "tests/kit/pseudo_random.h"

namespace halvex {
namespace {

constexpr int kWidth = 97;
constexpr int kHeight = 83;

// floor or ceil of v clamped to lo … hi first, so that the conversion is
// defined; not a number gives fallback.
int clampedFloor(float v, int lo, int hi, int fallback) {
  if (std::isnan(v)) return fallback;
  return static_cast<int>(std::clamp(std::floor(static_cast<double>(v)), static_cast<double>(lo),
                                     static_cast<double>(hi)));
}
int clampedCeil(float v, int lo, int hi, int fallback) {
  if (std::isnan(v)) return fallback;
  return static_cast<int>(std::clamp(std::ceil(static_cast<double>(v)), static_cast<double>(lo),
                                     static_cast<double>(hi)));
}

int texelOf(float v, int last) {
  if (!(v >= 1.0f)) return 0;
  if (!(v < static_cast<float>(last))) return last;
  return static_cast<int>(v);
}

struct PlainFill {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight, 0);
  std::vector<float> depth = std::vector<float>(kWidth * kHeight, 0.0f);
  std::uint32_t count = 0;
  int boxX0 = kWidth;
  int boxY0 = kHeight;
  int boxX1 = -1;
  int boxY1 = -1;

  Rect touched() const {
    if (boxX1 < boxX0) return Rect{};
    return Rect{boxX0, boxY0, boxX1 - boxX0 + 1, boxY1 - boxY0 + 1};
  }

  void fill(ScreenVertex a, ScreenVertex b, ScreenVertex c, const RasterTexture* texture, std::uint32_t colour) {
    float area = (c.sy - a.sy) * (b.sx - a.sx) - (b.sy - a.sy) * (c.sx - a.sx);
    if (!(std::fabs(area) > 0.000001f) || !std::isfinite(area)) return;
    if (area < 0.0f) {
      std::swap(b, c);
      area = -area;
    }
    const int x0 = clampedFloor(std::min({a.sx, b.sx, c.sx}), 0, kWidth, 0);
    const int x1 = clampedCeil(std::max({a.sx, b.sx, c.sx}), -1, kWidth - 1, kWidth - 1);
    const int y0 = clampedFloor(std::min({a.sy, b.sy, c.sy}), 0, kHeight, 0);
    const int y1 = clampedCeil(std::max({a.sy, b.sy, c.sy}), -1, kHeight - 1, kHeight - 1);
    if (x0 > x1 || y0 > y1) return;
    boxX0 = std::min(boxX0, x0);
    boxY0 = std::min(boxY0, y0);
    boxX1 = std::max(boxX1, x1);
    boxY1 = std::max(boxY1, y1);
    // Edge k runs from p[k] to q[k]: B→C, C→A, A→B.
    const ScreenVertex p[3] = {b, c, a};
    const ScreenVertex q[3] = {c, a, b};
    const float inverseArea = 1.0f / area;
    for (int y = y0; y <= y1; ++y) {
      const float py = static_cast<float>(y) + 0.5f;
      const float px = static_cast<float>(x0) + 0.5f;
      float e[3];
      for (int k = 0; k < 3; ++k) e[k] = (py - p[k].sy) * (q[k].sx - p[k].sx) - (px - p[k].sx) * (q[k].sy - p[k].sy);
      for (int x = x0; x <= x1; ++x) {
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
          const float dy = q[k].sy - p[k].sy;
          const bool owns = dy < 0.0f || (dy == 0.0f && q[k].sx - p[k].sx > 0.0f);
          inside = inside && (e[k] > 0.0f || (e[k] == 0.0f && owns));
        }
        if (inside) plot(x, y, e, inverseArea, a, b, c, texture, colour);
        for (int k = 0; k < 3; ++k) e[k] += p[k].sy - q[k].sy;
      }
    }
  }

  void plot(int x, int y, const float e[3], float inverseArea, const ScreenVertex& a, const ScreenVertex& b,
            const ScreenVertex& c, const RasterTexture* texture, std::uint32_t colour) {
    const float wa = e[0] * inverseArea;
    const float wb = e[1] * inverseArea;
    const float wc = e[2] * inverseArea;
    const float iz = (wa * a.w + wb * b.w) + wc * c.w;
    const std::size_t at = static_cast<std::size_t>(y) * kWidth + x;
    if (!(depth[at] < iz)) return;
    if (texture != nullptr) {
      const float z = 1.0f / iz;
      const int tu = texelOf(z * ((wa * a.uw + wb * b.uw) + wc * c.uw), texture->width - 1);
      const int tv = texelOf(z * ((wa * a.vw + wb * b.vw) + wc * c.vw), texture->height - 1);
      colour = texture->colours[texture->texels[static_cast<std::size_t>(tv) * texture->width + tu]];
    }
    pixels[at] = colour;
    depth[at] = iz;
    ++count;
  }
};

struct Scene {
  std::vector<std::array<ScreenVertex, 3>> triangles;
  std::vector<bool> textured;
  std::vector<std::uint32_t> colours;
};

float between(kit::PseudoRandom& random, float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(random.next() % 1000003u) / 1000003.0f;
}

// Triangles of every shape the figures of a room give, and some no figure
// gives: corners anywhere (sometimes on sample centres or pixel edges),
// 1/z falling with the distance, texture terms over and past the texture.
Scene randomScene(std::uint64_t seed, int count) {
  kit::PseudoRandom random(seed);
  Scene scene;
  for (int i = 0; i < count; ++i) {
    const int kind = static_cast<int>(random.below(6));
    const float size = kind == 0 ? 1.5f : kind == 1 ? 4.0f : kind == 2 ? 12.0f : kind == 3 ? 40.0f : 150.0f;
    const float cx = between(random, -20.0f, kWidth + 20.0f);
    const float cy = between(random, -20.0f, kHeight + 20.0f);
    std::array<ScreenVertex, 3> t{};
    for (ScreenVertex& v : t) {
      const bool thin = kind == 5;
      v.sx = cx + between(random, -size, size) * (thin ? 0.05f : 1.0f);
      v.sy = cy + between(random, -size, size) * (thin ? 4.0f : 1.0f);
      if (random.below(5) == 0) v.sx = std::round(v.sx) + (random.below(2) == 0 ? 0.5f : 0.0f);
      if (random.below(5) == 0) v.sy = std::round(v.sy) + (random.below(2) == 0 ? 0.5f : 0.0f);
      v.w = between(random, 0.001f, 0.02f);
      v.uw = between(random, -2.0f, 20.0f) * v.w;
      v.vw = between(random, -2.0f, 20.0f) * v.w;
    }
    scene.triangles.push_back(t);
    scene.textured.push_back(random.below(3) != 0);
    scene.colours.push_back(0x010101u * random.below(200) + 7);
  }
  return scene;
}

struct Texture {
  Texture() {
    for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<std::uint8_t>((i * 37 + 11) & 0xFF);
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = 0x00A00000u + static_cast<std::uint32_t>(i);
  }
  RasterTexture raster() const { return RasterTexture{16, 12, texels.data(), colours.data()}; }

  std::vector<std::uint8_t> texels = std::vector<std::uint8_t>(16 * 12);
  std::vector<std::uint32_t> colours = std::vector<std::uint32_t>(256);
};

void drawScene(Rasterizer& r, const Scene& scene, const RasterTexture& texture) {
  for (std::size_t i = 0; i < scene.triangles.size(); ++i) {
    if (scene.textured[i]) {
      r.drawProjectedTexturedTriangles(scene.triangles[i].data(), 1, texture);
    } else {
      r.drawProjectedPolygon(scene.triangles[i].data(), 3, scene.colours[i]);
    }
  }
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(RasterizerFill, RandomTrianglesMatchThePlainFill) {
  const Texture texture;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    const Scene scene = randomScene(seed, 700);
    PlainFill plain;
    for (std::size_t i = 0; i < scene.triangles.size(); ++i) {
      const RasterTexture raster = texture.raster();
      const auto& t = scene.triangles[i];
      plain.fill(t[0], t[1], t[2], scene.textured[i] ? &raster : nullptr, scene.colours[i]);
    }
    ASSERT_GT(plain.count, 5000u) << seed;

    // The whole surface, then bands of rows that cut triangles anywhere.
    const int bands[][2] = {{0, kHeight - 1}, {0, 0}, {1, 5}, {6, 37}, {38, 39}, {40, 82}, {17, 60}};
    for (const auto& band : bands) {
      Surface surface(kWidth, kHeight);
      Rasterizer r(surface, band[0], band[1]);
      drawScene(r, scene, texture.raster());
      std::uint32_t inBand = 0;
      for (int y = 0; y < kHeight; ++y) {
        const bool inside = y >= band[0] && y <= band[1];
        for (int x = 0; x < kWidth; ++x) {
          const std::size_t at = static_cast<std::size_t>(y) * kWidth + x;
          const std::uint32_t pixel = inside ? plain.pixels[at] : 0u;
          const float depth = inside ? plain.depth[at] : 0.0f;
          ASSERT_EQ(surface.pixel(x, y), pixel) << seed << " " << band[0] << " " << x << "," << y;
          ASSERT_TRUE(sameBits(r.depthAt(x, y), depth)) << seed << " " << band[0] << " " << x << "," << y;
          if (inside && plain.depth[at] > 0.0f) ++inBand;
        }
      }
      if (band[0] == 0 && band[1] == kHeight - 1) {
        EXPECT_EQ(r.pixelCount(), plain.count) << seed;
        EXPECT_EQ(r.touched(), plain.touched()) << seed;
      }
      EXPECT_LE(inBand, r.pixelCount()) << seed << " " << band[0];
    }
  }
}

}  // namespace
}  // namespace halvex
