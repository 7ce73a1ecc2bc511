#include "engine/render/rasterizer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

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

// The edge from P to Q owns samples lying exactly on it when it runs
// upwards, or horizontally to the right (top-left rule for a triangle that
// runs clockwise on the screen).
bool ownsBoundary(float px, float py, float qx, float qy) {
  const float dy = qy - py;
  return dy < 0.0f || (dy == 0.0f && qx - px > 0.0f);
}

// A sample is on the covered side of an edge when its value is > 0, or 0
// and the edge owns the boundary: e ≥ threshold with threshold 0 for an
// owning edge and the smallest positive float otherwise (no float lies
// strictly between 0 and it). Not a number covers nothing.
float coverThreshold(bool owns) { return owns ? 0.0f : std::numeric_limits<float>::denorm_min(); }

}  // namespace

struct Rasterizer::FlatShade {
  std::uint32_t colour;

  std::uint32_t operator()(float, float, float, float, const Projected&, const Projected&,
                           const Projected&) const {
    return colour;
  }
};

struct Rasterizer::TextureShade {
  const std::uint8_t* texels;
  const std::uint32_t* colours;
  int width;
  int lastColumn;
  int lastRow;

  std::uint32_t operator()(float a, float b, float c, float iz, const Projected& pa, const Projected& pb,
                           const Projected& pc) const {
    const float z = 1.0f / iz;
    const int tu = clampedTexel(z * (a * pa.uw + b * pb.uw + c * pc.uw), lastColumn);
    const int tv = clampedTexel(z * (a * pa.vw + b * pb.vw + c * pc.vw), lastRow);
    return colours[texels[static_cast<std::size_t>(tv) * width + tu]];
  }
};

Rasterizer::Rasterizer(Surface& surface)
    : target_(&surface),
      width_(surface.width()),
      height_(surface.height()),
      depth_(static_cast<std::size_t>(surface.width()) * static_cast<std::size_t>(surface.height()), 0.0f),
      centreX_(static_cast<float>(surface.width()) * 0.5f),
      centreY_(static_cast<float>(surface.height()) * 0.5f),
      touchedX0_(surface.width()),
      touchedY0_(surface.height()) {}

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
    float* row = depth_.data() + static_cast<std::size_t>(y) * width_ + box.x;
    std::fill(row, row + box.w, 0.0f);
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
  drawFan(FlatShade{colour});
}

void Rasterizer::drawTexturedPolygon(const RasterVertex* vertices, int count, const RasterTexture& texture) {
  if (texture.width <= 0 || texture.height <= 0 || texture.texels == nullptr || texture.colours == nullptr) return;
  if (!clipAndProject(vertices, count)) return;
  drawFan(TextureShade{texture.texels, texture.colours, texture.width, texture.width - 1, texture.height - 1});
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
  for (const RasterVertex& v : clipped_) {
    const float w = 1.0f / v.z;
    projected_.push_back(Projected{v.x * focal_ * w + centreX_, centreY_ - v.y * focal_ * w, w, v.u * w, v.v * w});
  }
  return true;
}

template <typename Shade>
void Rasterizer::drawFan(const Shade& shade) {
  for (std::size_t i = 2; i < projected_.size(); ++i) {
    fillTriangle(projected_[0], projected_[i - 1], projected_[i], shade);
  }
}

template <typename Shade>
void Rasterizer::fillTriangle(const Projected& a, const Projected& b0, const Projected& c0, const Shade& shade) {
  float area = (c0.sy - a.sy) * (b0.sx - a.sx) - (b0.sy - a.sy) * (c0.sx - a.sx);
  // Not a number or beyond the float range: the projection overflowed and
  // no sensible pixel can come of it.
  if (!(std::fabs(area) > kFlatArea) || !std::isfinite(area)) return;
  const Projected* pb = &b0;
  const Projected* pc = &c0;
  if (area < 0.0f) {
    std::swap(pb, pc);
    area = -area;
  }
  const Projected& b = *pb;
  const Projected& c = *pc;

  const int x0 = firstCell(std::min(a.sx, std::min(b.sx, c.sx)));
  const int x1 = lastCell(std::max(a.sx, std::max(b.sx, c.sx)), width_ - 1);
  const int y0 = firstCell(std::min(a.sy, std::min(b.sy, c.sy)));
  const int y1 = lastCell(std::max(a.sy, std::max(b.sy, c.sy)), height_ - 1);
  if (x0 > x1 || y0 > y1) return;
  touchedX0_ = std::min(touchedX0_, x0);
  touchedY0_ = std::min(touchedY0_, y0);
  touchedX1_ = std::max(touchedX1_, x1);
  touchedY1_ = std::max(touchedY1_, y1);

  const float thresholdA = coverThreshold(ownsBoundary(b.sx, b.sy, c.sx, c.sy));
  const float thresholdB = coverThreshold(ownsBoundary(c.sx, c.sy, a.sx, a.sy));
  const float thresholdC = coverThreshold(ownsBoundary(a.sx, a.sy, b.sx, b.sy));
  const float stepA = b.sy - c.sy;
  const float stepB = c.sy - a.sy;
  const float stepC = a.sy - b.sy;
  const bool risesA = stepA > 0.0f;
  const bool risesB = stepB > 0.0f;
  const bool risesC = stepC > 0.0f;
  const float inverseArea = 1.0f / area;
  const float px = static_cast<float>(x0) + 0.5f;

  // Each edge value moves one way along a row (float addition of a fixed
  // step is monotone), so the covered columns of a row form one run. The
  // values are stepped from the row's first column in any case; the scan
  // only stops early where no later column can be covered: an uncovered
  // edge whose value does not rise, or the end of the run.
  std::uint32_t* const surfacePixels = target_->pixels();
  std::uint32_t written = 0;
  for (int y = y0; y <= y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    float eA = (py - b.sy) * (c.sx - b.sx) - (px - b.sx) * (c.sy - b.sy);
    float eB = (py - c.sy) * (a.sx - c.sx) - (px - c.sx) * (a.sy - c.sy);
    float eC = (py - a.sy) * (b.sx - a.sx) - (px - a.sx) * (b.sy - a.sy);
    int x = x0;
    for (;;) {
      const bool inA = eA >= thresholdA;
      const bool inB = eB >= thresholdB;
      const bool inC = eC >= thresholdC;
      if (inA & inB & inC) break;
      if ((!inA & !risesA) | (!inB & !risesB) | (!inC & !risesC) | (x == x1)) {
        x = x1 + 1;
        break;
      }
      eA += stepA;
      eB += stepB;
      eC += stepC;
      ++x;
    }
    const std::size_t rowStart = static_cast<std::size_t>(y) * width_;
    float* const depthRow = depth_.data() + rowStart;
    std::uint32_t* const pixelRow = surfacePixels + rowStart;
    for (; x <= x1; ++x) {
      if (!((eA >= thresholdA) & (eB >= thresholdB) & (eC >= thresholdC))) break;
      const float wa = eA * inverseArea;
      const float wb = eB * inverseArea;
      const float wc = eC * inverseArea;
      const float iz = wa * a.w + wb * b.w + wc * c.w;
      if (depthRow[x] < iz) {
        pixelRow[x] = shade(wa, wb, wc, iz, a, b, c);
        depthRow[x] = iz;
        ++written;
      }
      eA += stepA;
      eB += stepB;
      eC += stepC;
    }
  }
  pixelCount_ += written;
}

}  // namespace halvex
