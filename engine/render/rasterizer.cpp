#include "engine/render/rasterizer.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace halvex {
namespace {

constexpr float kDefaultFocal = 500.0f;
constexpr float kDefaultNear = 1.0f;
constexpr float kSmallestNear = 0.01f;
constexpr float kFlatArea = 0.000001f;

// The floors and ceilings below avoid the library's floor and ceil (calls
// on the baseline instruction set): a conversion to int truncates towards
// zero, which is the floor for positive values, and every clamp is decided
// on the float first, so the conversion is always defined and not a number
// lands on the clamp's side stated.

// max(0, floor(v)) as an int; 0 for not a number.
int firstCell(float v) {
  if (!(v >= 1.0f)) return 0;
  return v < 2147483520.0f ? static_cast<int>(v) : INT_MAX;
}

// min(limit, ceil(v)) as an int; limit for not a number, -1 (an empty
// range) for v ≤ −1.
int lastCell(float v, int limit) {
  if (!(v <= static_cast<float>(limit - 1))) return limit;
  if (!(v > -1.0f)) return -1;
  const int t = static_cast<int>(v);
  return static_cast<float>(t) < v ? t + 1 : t;
}

// floor(v) clamped to 0 … limit; 0 for not a number.
int clampedTexel(float v, int limit) {
  if (!(v >= 1.0f)) return 0;
  return v < static_cast<float>(limit) ? static_cast<int>(v) : limit;
}

bool isDrawable(const RasterTexture& texture) {
  return texture.width > 0 && texture.height > 0 && texture.texels != nullptr && texture.colours != nullptr;
}

// Four floats side by side, one per lane; the operators work lane by lane
// with the same single-precision rounding as the scalar operators, so a
// lane holds exactly what the scalar expression would give. The fill keeps
// the three edges of a triangle in lanes 0 to 2 (lane 3 is always covered)
// and steps all three with one addition.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));

Lanes splat(float v) { return Lanes{v, v, v, v}; }

// Bit i set when lane i of the comparison holds.
int laneBits(LaneMask m) {
#if defined(__SSE__)
  return _mm_movemask_ps(std::bit_cast<__m128>(m));
#else
  return (m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8);
#endif
}

constexpr int kAllLanes = 0xF;

// A sample is on the covered side of an edge when its value is > 0, or 0
// and the edge owns the boundary: e ≥ threshold with threshold 0 for an
// owning edge and the smallest positive float (bit pattern 1; no float lies
// strictly between 0 and it) otherwise. Not a number covers nothing. The
// edge from P to Q owns samples lying exactly on it when it runs upwards,
// or horizontally to the right (top-left rule for a triangle that runs
// clockwise on the screen). Lane 3 always covers.
Lanes coverThresholds(Lanes dx, Lanes dy) {
  const LaneMask owns = (dy < 0.0f) | ((dy == 0.0f) & (dx > 0.0f));
  LaneMask bits = ~owns & 1;
  bits[3] = 0;
  return std::bit_cast<Lanes>(bits);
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
      depth_(static_cast<std::size_t>(surface.width()) * static_cast<std::size_t>(surface.height()), 0.0f),
      centreX_(static_cast<float>(surface.width()) * 0.5f),
      centreY_(static_cast<float>(surface.height()) * 0.5f),
      touchedX0_(surface.width()),
      touchedY0_(surface.height()),
      blockWords_((surface.width() + 64 * kBlockColumns - 1) / (64 * kBlockColumns)),
      touchedBlocks_(static_cast<std::size_t>(surface.height()) * static_cast<std::size_t>(blockWords_), 0) {}

void Rasterizer::setView(float focal, float centreX, float centreY, float near) {
  focal_ = focal;
  centreX_ = centreX;
  centreY_ = centreY;
  near_ = near > 0.0f ? near : kSmallestNear;
}

Rect Rasterizer::touched() const {
  if (touchedX1_ < touchedX0_ || touchedY1_ < touchedY0_) return Rect{};
  return Rect{touchedX0_, touchedY0_, touchedX1_ - touchedX0_ + 1, touchedY1_ - touchedY0_ + 1};
}

void Rasterizer::reset() {
  const Rect box = touched();
  for (int y = box.y; y < box.y + box.h; ++y) {
    std::uint64_t* blocks = touchedBlocks_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(blockWords_);
    float* row = depth_.data() + static_cast<std::size_t>(y) * width_;
    for (int k = 0; k < blockWords_; ++k) {
      for (std::uint64_t bits = blocks[k]; bits != 0; bits &= bits - 1) {
        const int first = (64 * k + std::countr_zero(bits)) * kBlockColumns;
        std::fill(row + first, row + std::min(first + kBlockColumns, width_), 0.0f);
      }
      blocks[k] = 0;
    }
  }
  focal_ = kDefaultFocal;
  centreX_ = static_cast<float>(width_) * 0.5f;
  centreY_ = static_cast<float>(height_) * 0.5f;
  near_ = kDefaultNear;
  pixelCount_ = 0;
  touchedX0_ = width_;
  touchedY0_ = height_;
  touchedX1_ = -1;
  touchedY1_ = -1;
}

void Rasterizer::drawPolygon(const RasterVertex* vertices, int count, std::uint32_t colour) {
  if (!clipAndProject(vertices, count)) return;
  drawFan(projected_.data(), projected_.size(), FlatShade{colour});
}

void Rasterizer::drawTexturedPolygon(const RasterVertex* vertices, int count, const RasterTexture& texture) {
  if (!isDrawable(texture)) return;
  if (!clipAndProject(vertices, count)) return;
  drawFan(projected_.data(), projected_.size(),
          TextureShade(texture));
}

void Rasterizer::drawProjectedPolygon(const ScreenVertex* vertices, int count, std::uint32_t colour) {
  if (vertices == nullptr || count < 3) return;
  drawFan(vertices, static_cast<std::size_t>(count), FlatShade{colour});
}

void Rasterizer::drawProjectedTexturedTriangles(const ScreenVertex* vertices, std::size_t triangles,
                                                const RasterTexture& texture) {
  if (!isDrawable(texture) || vertices == nullptr) return;
  const TextureShade shade(texture);
  for (std::size_t i = 0; i < triangles; ++i, vertices += 3) fillTriangle(vertices[0], vertices[1], vertices[2], shade);
}

bool Rasterizer::clipAndProject(const RasterVertex* vertices, int count) {
  if (vertices == nullptr || count < 3) return false;
  // Each edge adds at most its start and one crossing, so 2 × count holds
  // even a polygon that is not convex.
  clipped_.clear();
  clipped_.reserve(2 * static_cast<std::size_t>(count));
  for (int c = 0; c < count; ++c) {
    const RasterVertex& p = vertices[c];
    const RasterVertex& q = vertices[c + 1 < count ? c + 1 : 0];
    const bool pIn = p.z >= near_;
    const bool qIn = q.z >= near_;
    if (pIn) clipped_.push_back(p);
    if (pIn != qIn) {
      // The crossing, interpolated from p as p + (q − p)·t, lies on the
      // near plane exactly.
      const float t = (near_ - p.z) / (q.z - p.z);
      clipped_.push_back(RasterVertex{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, near_, p.u + (q.u - p.u) * t,
                                      p.v + (q.v - p.v) * t});
    }
  }
  if (clipped_.size() < 3) return false;

  // Every fan triangle shares its corners' projections, so each survivor is
  // projected once.
  projected_.clear();
  for (const RasterVertex& v : clipped_) projected_.push_back(project(v));
  return true;
}

template <typename Shade>
void Rasterizer::drawFan(const ScreenVertex* vertices, std::size_t count, const Shade& shade) {
  for (std::size_t i = 2; i < count; ++i) fillTriangle(vertices[0], vertices[i - 1], vertices[i], shade);
}

template <typename Shade>
void Rasterizer::fillTriangle(const ScreenVertex& a, const ScreenVertex& b0, const ScreenVertex& c0,
                              const Shade& shading) {
  float area = (c0.sy - a.sy) * (b0.sx - a.sx) - (b0.sy - a.sy) * (c0.sx - a.sx);
  // Not a number or beyond the float range: the projection overflowed and
  // no sensible pixel can come of it.
  if (!(std::fabs(area) > kFlatArea) || !std::isfinite(area)) return;
  const ScreenVertex* pb = &b0;
  const ScreenVertex* pc = &c0;
  if (area < 0.0f) {
    std::swap(pb, pc);
    area = -area;
  }
  const ScreenVertex& b = *pb;
  const ScreenVertex& c = *pc;

  const int x0 = firstCell(std::min(a.sx, std::min(b.sx, c.sx)));
  const int x1 = lastCell(std::max(a.sx, std::max(b.sx, c.sx)), width_ - 1);
  const int y0 = std::max(firstRow_, firstCell(std::min(a.sy, std::min(b.sy, c.sy))));
  const int y1 = std::min(lastRow_, lastCell(std::max(a.sy, std::max(b.sy, c.sy)), height_ - 1));
  if (x0 > x1 || y0 > y1) return;
  touchedX0_ = std::min(touchedX0_, x0);
  touchedY0_ = std::min(touchedY0_, y0);
  touchedX1_ = std::max(touchedX1_, x1);
  touchedY1_ = std::max(touchedY1_, y1);

  // Lane k holds the edge from P to Q opposite corner k: B→C (weight of
  // A), C→A (of B), A→B (of C). Its value at the sample (px, py) is
  // (py − P.sy)(Q.sx − P.sx) − (px − P.sx)(Q.sy − P.sy), set up at the
  // row's first column and stepped per column by P.sy − Q.sy.
  const Lanes fromX{b.sx, c.sx, a.sx, 0.0f};
  const Lanes fromY{b.sy, c.sy, a.sy, 0.0f};
  const Lanes toX{c.sx, a.sx, b.sx, 0.0f};
  const Lanes toY{c.sy, a.sy, b.sy, 0.0f};
  const Lanes spanX = toX - fromX;
  const Lanes spanY = toY - fromY;
  const Lanes threshold = coverThresholds(spanX, spanY);
  const Lanes step = fromY - toY;
  const float px = static_cast<float>(x0) + 0.5f;
  const Lanes offset = (splat(px) - fromX) * spanY;
  // An uncovered edge whose value does not rise along the row stays
  // uncovered to the row's end (lane 3 is always covered).
  const int notRising = laneBits(!(step > 0.0f));
  const float inverseArea = 1.0f / area;
  // Per corner its 1/z and the texture terms; a pixel's weights times
  // these, summed A + B then + C, give iz and the sums the texture needs.
  const Lanes termsA{a.w, a.uw, a.vw, 0.0f};
  const Lanes termsB{b.w, b.uw, b.vw, 0.0f};
  const Lanes termsC{c.w, c.uw, c.vw, 0.0f};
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
  float* depthRow = depth_.data() + static_cast<std::size_t>(y0) * width;
  std::uint32_t* pixelRow = target_->pixels() + static_cast<std::size_t>(y0) * width;
  const std::size_t blockWords = static_cast<std::size_t>(blockWords_);
  std::uint64_t* blocks = touchedBlocks_.data() + static_cast<std::size_t>(y0) * blockWords;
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
      const Lanes weight = e * splat(inverseArea);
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
