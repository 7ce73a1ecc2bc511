#include "engine/render/room_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/rect.h"
#include "engine/core/vec3.h"
#include "engine/formats/room_camera.h"
#include "engine/render/effect_sheet.h"
#include "engine/render/room_colour.h"

namespace halvex {
namespace {

constexpr float kOcclusionLead = 48.0f;  // sprites and lines are tested this much in front of themselves
constexpr float kSmallestScale = 0.01f;
constexpr float kLongestLine = 2000.0f;

// v clamped to 0..1; not a number counts as 0.
float unitClamp(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// trunc(v) of a product that may lie far outside a channel's range: held to
// ±1024 first, which changes nothing once the room colour has clamped it.
int truncatedProduct(float v) { return static_cast<int>(std::clamp(v, -1024.0f, 1024.0f)); }

// The index that v truncated toward zero gives, or −1 when that lies
// outside 0..size − 1 (or v is no number). Decided in floating point, so a
// far-off value is never converted.
int truncatedIndex(float v, int size) {
  return v > -1.0f && v < static_cast<float>(size) ? static_cast<int>(v) : -1;
}

// The pixels floor(low) to ceil(high) of a side of the given size, clipped
// to it; false when none remains. low must be finite; high ≥ low may be
// infinite.
bool clippedSpan(float low, float high, int size, int& first, int& last) {
  const float a = std::max(std::floor(low), 0.0f);
  const float b = std::min(std::ceil(high), static_cast<float>(size - 1));
  if (!(a <= b)) return false;
  first = static_cast<int>(a);
  last = static_cast<int>(b);
  return true;
}

struct Rgb {
  int r;
  int g;
  int b;
};

Rgb channels(std::uint32_t pixel) {
  return Rgb{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
             static_cast<int>(pixel & 0xFF)};
}

Rgb paletteRgb(const Palette& palette, std::uint8_t q) {
  const std::uint8_t* c = palette.rgb.data() + 3 * std::size_t{q};
  return Rgb{c[0], c[1], c[2]};
}

// The three ways a sprite pixel of palette index q changes a surface pixel.
struct ReplaceBlend {
  const RoomColourMap& colours;
  const Palette& palette;

  std::uint32_t operator()(std::uint8_t q, std::uint32_t) const {
    const Rgb e = paletteRgb(palette, q);
    return colours(e.r, e.g, e.b);
  }
};

struct AddBlend {
  const RoomColourMap& colours;
  const Palette& palette;
  float alpha;

  std::uint32_t operator()(std::uint8_t q, std::uint32_t pixel) const {
    const Rgb e = paletteRgb(palette, q);
    const Rgb s = channels(pixel);
    // Palette values times an alpha of 0..1: the products stay in 0..255.
    return colours(s.r + static_cast<int>(static_cast<float>(e.r) * alpha),
                   s.g + static_cast<int>(static_cast<float>(e.g) * alpha),
                   s.b + static_cast<int>(static_cast<float>(e.b) * alpha));
  }
};

class AlphaMapBlend {
 public:
  AlphaMapBlend(const RoomColourMap& colours, const AlphaMapEntry& entry, float alpha) : colours_(colours) {
    for (std::size_t i = 0; i < 16; ++i) {
      const AlphaMapColour& c = entry.colours[i];
      // The record's alpha is in sixteenths.
      const float k = std::min(static_cast<float>(c.alpha) / 16.0f, 1.0f) * alpha;
      records_[i] = Record{c.mode == 1, 1.0f - k, static_cast<float>(c.r), static_cast<float>(c.g),
                           static_cast<float>(c.b), k};
    }
  }

  std::uint32_t operator()(std::uint8_t q, std::uint32_t pixel) const {
    const Record& c = records_[q & 15];
    const Rgb s = channels(pixel);
    if (c.darken) {
      return colours_(truncatedProduct(static_cast<float>(s.r) * c.keep),
                      truncatedProduct(static_cast<float>(s.g) * c.keep),
                      truncatedProduct(static_cast<float>(s.b) * c.keep));
    }
    return colours_(s.r + truncatedProduct(c.r * c.k), s.g + truncatedProduct(c.g * c.k),
                    s.b + truncatedProduct(c.b * c.k));
  }

 private:
  struct Record {
    bool darken;
    float keep;  // 1 − k
    float r;
    float g;
    float b;
    float k;
  };
  const RoomColourMap& colours_;
  std::array<Record, 16> records_;
};

// A world point on the picture, more than 10 units in front of the camera.
struct PicturePoint {
  float x = 0.0f;
  float y = 0.0f;
  float depth = 0.0f;
};

bool projectNear(const RoomView& view, Vec3 point, PicturePoint& out) {
  return view.project(point, out.x, out.y, out.depth) && out.depth > kRoomCameraNear;
}

struct ProjectedSprite {
  const BillboardSprite* sprite;
  PicturePoint at;
};

// What one sprite covers on the surface and how it maps onto its image.
struct CoveredArea {
  int x0;
  int x1;
  int y0;
  int y1;
  float top;
  float scale;
  float depth;
};

class SpriteLayer {
 public:
  SpriteLayer(Surface& surface, const RoomView& view, int scrollX, int scrollY, const std::vector<AlphaMapEntry>& alphaMap,
              const Palette& effectPalette)
      : surface_(surface),
        view_(view),
        scrollX_(scrollX),
        scrollY_(scrollY),
        alphaMap_(alphaMap),
        effectPalette_(effectPalette),
        colours_(view) {}

  void drawSprite(const ProjectedSprite& projected);
  void drawLine(const GlowLine& line);
  const SpriteDrawCounts& counts() const { return counts_; }

 private:
  template <class Blend>
  void fill(const SpriteImage& image, const CoveredArea& area, const Blend& blend);
  bool isVisible(int x, int y, float depth) const {
    return view_.isVisibleAt(clampToInt(static_cast<long long>(x) + scrollX_),
                             clampToInt(static_cast<long long>(y) + scrollY_), depth);
  }

  Surface& surface_;
  const RoomView& view_;
  int scrollX_;
  int scrollY_;
  const std::vector<AlphaMapEntry>& alphaMap_;
  const Palette& effectPalette_;
  RoomColourMap colours_;
  SpriteDrawCounts counts_;
  std::vector<int> columns_;  // the image column of each covered surface column, −1 none
};

void SpriteLayer::drawSprite(const ProjectedSprite& projected) {
  const BillboardSprite& sprite = *projected.sprite;
  const SpriteImage& image = sprite.sheet->image(sprite.frame);
  const SprImageEntry& entry = sprite.sheet->entry(sprite.frame);
  if (image.width <= 0 || image.height <= 0) return;
  const float scale = sprite.size * view_.camera().focal / projected.at.depth;
  if (!(scale > kSmallestScale)) return;
  const float left = projected.at.x - static_cast<float>(scrollX_) + static_cast<float>(entry.offsetX) * scale;
  const float top = projected.at.y - static_cast<float>(scrollY_) + static_cast<float>(entry.offsetY) * scale;
  // An edge that is no finite number (a size or position beyond float)
  // leaves the sprite out; a finite edge and a scale above 0.01 keep every
  // value below finite and every conversion clamped.
  if (!std::isfinite(left) || !std::isfinite(top)) return;
  CoveredArea area{0, 0, 0, 0, top, scale, projected.at.depth};
  if (!clippedSpan(left, left + static_cast<float>(image.width) * scale, surface_.width(), area.x0, area.x1) ||
      !clippedSpan(top, top + static_cast<float>(image.height) * scale, surface_.height(), area.y0, area.y1)) {
    return;
  }
  ++counts_.sprites;

  columns_.resize(static_cast<std::size_t>(area.x1 - area.x0 + 1));
  for (int px = area.x0; px <= area.x1; ++px) {
    columns_[static_cast<std::size_t>(px - area.x0)] =
        truncatedIndex((static_cast<float>(px) + 0.5f - left) / scale, image.width);
  }

  const float alpha = unitClamp(sprite.alpha);
  if (sprite.mode == kSpriteReplace) {
    fill(image, area, ReplaceBlend{colours_, effectPalette_});
  } else if (sprite.mode == kSpriteAlphaMap && sprite.alphaEntry >= 0 &&
             static_cast<std::size_t>(sprite.alphaEntry) < alphaMap_.size()) {
    fill(image, area, AlphaMapBlend(colours_, alphaMap_[static_cast<std::size_t>(sprite.alphaEntry)], alpha));
  } else {
    fill(image, area, AddBlend{colours_, effectPalette_, alpha});
  }
}

template <class Blend>
void SpriteLayer::fill(const SpriteImage& image, const CoveredArea& area, const Blend& blend) {
  const float testDepth = area.depth - kOcclusionLead;
  const int* const columns = columns_.data();
  const int count = area.x1 - area.x0 + 1;
  std::uint64_t written = 0;
  std::uint64_t hidden = 0;
  for (int py = area.y0; py <= area.y1; ++py) {
    const int row = truncatedIndex((static_cast<float>(py) + 0.5f - area.top) / area.scale, image.height);
    if (row < 0) continue;
    const std::size_t rowStart = static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width);
    const std::uint8_t* const pixels = image.pixels.data() + rowStart;
    const std::uint8_t* const mask = image.mask.data() + rowStart;
    std::uint32_t* const target = surface_.row(py) + area.x0;
    for (int i = 0; i < count; ++i) {
      const int column = columns[i];
      if (column < 0 || mask[column] == 0) continue;
      if (!isVisible(area.x0 + i, py, testDepth)) {
        ++hidden;
        continue;
      }
      target[i] = blend(pixels[column], target[i]);
      ++written;
    }
  }
  counts_.written += written;
  counts_.hidden += hidden;
}

void SpriteLayer::drawLine(const GlowLine& line) {
  PicturePoint a;
  PicturePoint b;
  if (!projectNear(view_, Vec3{line.x0, line.y0, line.z0}, a) || !projectNear(view_, Vec3{line.x1, line.y1, line.z1}, b)) {
    return;
  }
  const float x0 = a.x - static_cast<float>(scrollX_);
  const float y0 = a.y - static_cast<float>(scrollY_);
  const float x1 = b.x - static_cast<float>(scrollX_);
  const float y1 = b.y - static_cast<float>(scrollY_);
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  const float dx = x1 - x0;
  const float dy = y1 - y0;
  // An infinite difference of two finite ends fails here as well.
  const float length = std::ceil(std::max(std::fabs(dx), std::fabs(dy)));
  if (!(length <= kLongestLine)) return;
  const int n = std::max(1, static_cast<int>(length));

  const float intensity = unitClamp(line.intensity);
  const int addR = static_cast<int>(static_cast<float>(line.r) * intensity);
  const int addG = static_cast<int>(static_cast<float>(line.g) * intensity);
  const int addB = static_cast<int>(static_cast<float>(line.b) * intensity);
  const int width = surface_.width();
  const int height = surface_.height();
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const int x = truncatedIndex(x0 + dx * t, width);
    const int y = truncatedIndex(y0 + dy * t, height);
    if (x < 0 || y < 0) continue;
    if (!isVisible(x, y, a.depth + (b.depth - a.depth) * t - kOcclusionLead)) {
      ++counts_.hidden;
      continue;
    }
    std::uint32_t& pixel = surface_.row(y)[x];
    const Rgb s = channels(pixel);
    pixel = colours_(s.r + addR, s.g + addG, s.b + addB);
    ++counts_.written;
  }
}

}  // namespace

SpriteDrawCounts drawRoomSprites(Surface& surface, const RoomView& view, int scrollX, int scrollY,
                                 std::span<const BillboardSprite> sprites, std::span<const GlowLine> lines,
                                 const std::vector<AlphaMapEntry>& alphaMap, const Palette& effectPalette) {
  std::vector<ProjectedSprite> order;
  order.reserve(sprites.size());
  for (const BillboardSprite& sprite : sprites) {
    if (sprite.sheet == nullptr || !sprite.sheet->contains(sprite.frame)) continue;
    ProjectedSprite projected{&sprite, {}};
    if (!projectNear(view, Vec3{sprite.x, sprite.y, sprite.z}, projected.at)) continue;
    if (!std::isfinite(projected.at.x) || !std::isfinite(projected.at.y)) continue;
    order.push_back(projected);
  }
  // Farthest first; equal depths keep their list order.
  std::stable_sort(order.begin(), order.end(),
                   [](const ProjectedSprite& a, const ProjectedSprite& b) { return a.at.depth > b.at.depth; });

  SpriteLayer layer(surface, view, scrollX, scrollY, alphaMap, effectPalette);
  for (const ProjectedSprite& projected : order) layer.drawSprite(projected);
  for (const GlowLine& line : lines) layer.drawLine(line);
  return layer.counts();
}

}  // namespace halvex
