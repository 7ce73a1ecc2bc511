#include "engine/render/rasterizer.h"

#include <algorithm>
#include <bit>

#include "engine/render/raster_lanes.h"
#include "engine/render/triangle_list.h"
#include "engine/render/triangle_setup.h"

namespace halvex {

using raster::kAllLanes;
using raster::LaneMask;
using raster::Lanes;
using raster::laneBits;
using raster::load;
using raster::splat;

namespace {

constexpr float kDefaultFocal = 500.0f;
constexpr float kDefaultNear = 1.0f;

// floor(v) clamped to 0 … limit; 0 for not a number.
int clampedTexel(float v, int limit) {
  if (!(v >= 1.0f)) return 0;
  return v < static_cast<float>(limit) ? static_cast<int>(v) : limit;
}

}  // namespace

// The shades get the lanes (iz, Σ weight·(u·w), Σ weight·(v·w), –) of a
// pixel that passed the depth test.
struct Rasterizer::FlatShade {
  std::uint32_t colour;

  std::uint32_t operator()(Lanes) const { return colour; }
};

struct Rasterizer::TextureShade {
  explicit TextureShade(const RasterTexture& texture)
      : texels(texture.texels),
        colours(texture.colours),
        width(texture.width),
        lastColumn(texture.width - 1),
        lastRow(texture.height - 1),
        limits{0.0f, static_cast<float>(lastColumn), static_cast<float>(lastRow), 0.0f},
        exactLimits(lastColumn < (1 << 24) && lastRow < (1 << 24)) {}

  const std::uint8_t* texels;
  const std::uint32_t* colours;
  int width;
  int lastColumn;
  int lastRow;
  // (0, lastColumn, lastRow, 0) as floats; all exact unless a side has
  // 2^24 texels or more.
  Lanes limits;
  bool exactLimits;

  std::uint32_t operator()(Lanes terms) const {
    const float z = 1.0f / terms[0];
    if (!exactLimits) {
      const int tu = clampedTexel(z * terms[1], lastColumn);
      const int tv = clampedTexel(z * terms[2], lastRow);
      return colours[texels[static_cast<std::size_t>(tv) * width + tu]];
    }
    // clampedTexel for u and v side by side in lanes 1 and 2: not a number
    // and values below 1 give 0, values at or above the limit the limit,
    // the others their integer part.
    const Lanes texel = splat(z) * terms;
    const Lanes low = texel > 0.0f ? texel : splat(0.0f);
    const LaneMask cell = __builtin_convertvector(low < limits ? low : limits, LaneMask);
    return colours[texels[static_cast<std::size_t>(cell[2]) * width + static_cast<std::size_t>(cell[1])]];
  }
};

Rasterizer::Rasterizer(Surface& surface) : Rasterizer(surface, 0, surface.height() - 1) {}

Rasterizer::Rasterizer(Surface& surface, int firstRow, int lastRow)
    : target_(&surface),
      width_(surface.width()),
      height_(surface.height()),
      firstRow_(std::clamp(firstRow, 0, surface.height())),
      lastRow_(std::clamp(lastRow, -1, surface.height() - 1)),
      view_{kDefaultFocal, static_cast<float>(surface.width()) * 0.5f, static_cast<float>(surface.height()) * 0.5f,
            kDefaultNear},
      touchedX0_(surface.width()),
      touchedY0_(surface.height()),
      blockWords_((surface.width() + 64 * kBlockColumns - 1) / (64 * kBlockColumns)) {
  const std::size_t rows = static_cast<std::size_t>(std::max(0, lastRow_ - firstRow_ + 1));
  depth_.assign(rows * static_cast<std::size_t>(width_), 0.0f);
  touchedBlocks_.assign(rows * static_cast<std::size_t>(blockWords_), 0);
}

void Rasterizer::setView(float focal, float centreX, float centreY, float near) {
  view_ = RasterView{focal, centreX, centreY, near > 0.0f ? near : kSmallestNear};
}

Rect Rasterizer::touched() const {
  if (touchedX1_ < touchedX0_ || touchedY1_ < touchedY0_) return Rect{};
  return Rect{touchedX0_, touchedY0_, touchedX1_ - touchedX0_ + 1, touchedY1_ - touchedY0_ + 1};
}

void Rasterizer::reset() {
  const Rect box = touched();
  for (int y = box.y; y < box.y + box.h; ++y) {
    const std::size_t row = static_cast<std::size_t>(y - firstRow_);
    std::uint64_t* blocks = touchedBlocks_.data() + row * static_cast<std::size_t>(blockWords_);
    float* depth = depth_.data() + row * static_cast<std::size_t>(width_);
    for (int k = 0; k < blockWords_; ++k) {
      for (std::uint64_t bits = blocks[k]; bits != 0; bits &= bits - 1) {
        const int first = (64 * k + std::countr_zero(bits)) * kBlockColumns;
        std::fill(depth + first, depth + std::min(first + kBlockColumns, width_), 0.0f);
      }
      blocks[k] = 0;
    }
  }
  view_ = RasterView{kDefaultFocal, static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f,
                     kDefaultNear};
  pixelCount_ = 0;
  touchedX0_ = width_;
  touchedY0_ = height_;
  touchedX1_ = -1;
  touchedY1_ = -1;
}

void Rasterizer::drawPolygon(const RasterVertex* vertices, int count, std::uint32_t colour) {
  startDrawing(scratch_);
  scratch_.addPolygon(vertices, count, TriangleShade{colour, false});
}

void Rasterizer::drawTexturedPolygon(const RasterVertex* vertices, int count, const RasterTexture& texture) {
  if (!TriangleList::isDrawable(texture)) return;
  startDrawing(scratch_);
  scratch_.addPolygon(vertices, count, scratch_.addTexture(texture));
}

void Rasterizer::drawProjectedPolygon(const ScreenVertex* vertices, int count, std::uint32_t colour) {
  startDrawing(scratch_);
  scratch_.addProjectedPolygon(vertices, count, TriangleShade{colour, false});
}

void Rasterizer::drawProjectedTexturedTriangles(const ScreenVertex* vertices, std::size_t triangles,
                                                const RasterTexture& texture) {
  if (!TriangleList::isDrawable(texture) || vertices == nullptr) return;
  startDrawing(scratch_);
  const TriangleShade shade = scratch_.addTexture(texture);
  for (std::size_t i = 0; i < triangles; ++i, vertices += 3) {
    scratch_.addTriangle(vertices[0], vertices[1], vertices[2], shade);
  }
}

void Rasterizer::draw(const TriangleList& list) {
  // Boxes made for another surface could reach past this one.
  if (list.width() != width_ || list.height() != height_) return;
  if (list.lastRow() < firstRow_ || list.firstRow() > lastRow_) return;
  const std::vector<SetUpTriangle>& triangles = list.triangles();
  const std::vector<std::array<std::int32_t, 2>>& rows = list.rows();
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    if (rows[i][1] >= firstRow_ && rows[i][0] <= lastRow_) drawTriangle(triangles[i], list);
  }
}

void Rasterizer::drawTriangle(const SetUpTriangle& t, const TriangleList& list) {
  if (t.shade.textured) {
    fill(t, TextureShade(list.texture(t.shade.value)));
  } else {
    fill(t, FlatShade{t.shade.value});
  }
}

void Rasterizer::drawTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                              TriangleShade shade, const TriangleList& list) {
  SetUpTriangle t;
  if (raster::setUpTriangle(a, b, c, shade, width_, height_, t)) drawTriangle(t, list);
}

template <typename Shade>
void Rasterizer::fill(const SetUpTriangle& t, const Shade& shading) {
  const int y0 = std::max(firstRow_, t.y0);
  const int y1 = std::min(lastRow_, t.y1);
  if (y0 > y1) return;
  const int x0 = t.x0;
  const int x1 = t.x1;
  touchedX0_ = std::min(touchedX0_, x0);
  touchedY0_ = std::min(touchedY0_, y0);
  touchedX1_ = std::max(touchedX1_, x1);
  touchedY1_ = std::max(touchedY1_, y1);

  const Lanes fromY = load(t.fromY);
  const Lanes spanX = load(t.spanX);
  const Lanes offset = load(t.offset);
  const Lanes step = load(t.step);
  const Lanes threshold = load(t.threshold);
  // An uncovered edge whose value does not rise along the row stays
  // uncovered to the row's end (lane 3 is always covered).
  const int notRising = laneBits(!(step > 0.0f));
  const Lanes inverseArea = splat(t.inverseArea);
  // Per corner its 1/z and the texture terms; a pixel's weights times
  // these, summed A + B then + C, give iz and the sums the texture needs.
  const Lanes termsA = load(t.termsA);
  const Lanes termsB = load(t.termsB);
  const Lanes termsC = load(t.termsC);
  // Locals, so that the depth and pixel stores need not be assumed to
  // change them.
  const Shade shade = shading;
  const std::size_t width = static_cast<std::size_t>(width_);

  // Each edge value moves one way along a row (float addition of a fixed
  // step is monotone), so the covered columns of a row form one run. The
  // values are stepped from the row's first column in any case; the scan
  // only stops early where no later column can be covered: an uncovered
  // edge whose value does not rise, or the end of the run.
  std::uint32_t written = 0;
  // Row y's sample height y + 0.5 in every lane, counted up by 1 per row
  // (exact for every row of a surface).
  Lanes sampleY = splat(static_cast<float>(y0) + 0.5f);
  const std::size_t bandRow = static_cast<std::size_t>(y0 - firstRow_);
  float* depthRow = depth_.data() + bandRow * width;
  std::uint32_t* pixelRow = target_->pixels() + static_cast<std::size_t>(y0) * width;
  const std::size_t blockWords = static_cast<std::size_t>(blockWords_);
  std::uint64_t* blocks = touchedBlocks_.data() + bandRow * blockWords;
  for (int y = y0; y <= y1; ++y, sampleY += splat(1.0f), depthRow += width, pixelRow += width, blocks += blockWords) {
    Lanes e = (sampleY - fromY) * spanX - offset;
    int x = x0;
    int covered = laneBits(e >= threshold);
    while (covered != kAllLanes) {
      if ((~covered & notRising) != 0 || x == x1) break;
      e += step;
      ++x;
      covered = laneBits(e >= threshold);
    }
    if (covered != kAllLanes) continue;
    const int first = x;
    for (;;) {
      const Lanes weight = e * inverseArea;
      const Lanes terms = (splat(weight[0]) * termsA + splat(weight[1]) * termsB) + splat(weight[2]) * termsC;
      const float iz = terms[0];
      if (depthRow[x] < iz) {
        pixelRow[x] = shade(terms);
        depthRow[x] = iz;
        ++written;
      }
      if (x == x1) break;
      e += step;
      if (laneBits(e >= threshold) != kAllLanes) break;
      ++x;
    }
    // The blocks of the run first … x.
    const int firstBlock = first / kBlockColumns;
    const int lastBlock = x / kBlockColumns;
    if (blockWords == 1) {
      blocks[0] |= (~std::uint64_t{0} >> (63 - lastBlock)) & (~std::uint64_t{0} << firstBlock);
    } else {
      for (int b = firstBlock; b <= lastBlock; ++b) blocks[b / 64] |= std::uint64_t{1} << (b % 64);
    }
  }
  pixelCount_ += written;
}

}  // namespace halvex
