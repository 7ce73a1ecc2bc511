#include "engine/render/triangle_list.h"

#include "engine/render/rasterizer.h"
#include "engine/render/triangle_setup.h"

namespace halvex {
void TriangleList::reset(int width, int height, const RasterView& view, Rasterizer* drawer) {
  width_ = width;
  height_ = height;
  view_ = view;
  drawer_ = drawer;
  if (!(view_.near > 0.0f)) view_.near = kSmallestNear;
  textures_.clear();
  triangles_.clear();
  rows_.clear();
  firstRow_ = height;
  lastRow_ = -1;
}

TriangleShade TriangleList::addTexture(const RasterTexture& texture) {
  textures_.push_back(texture);
  return TriangleShade{static_cast<std::uint32_t>(textures_.size() - 1), true};
}

void TriangleList::addPolygon(const RasterVertex* vertices, int count, TriangleShade shade) {
  if (vertices == nullptr || count < 3) return;
  // Each edge adds at most its start and one crossing, so 2 × count holds
  // even a polygon that is not convex.
  const float near = view_.near;
  clipped_.clear();
  clipped_.reserve(2 * static_cast<std::size_t>(count));
  for (int c = 0; c < count; ++c) {
    const RasterVertex& p = vertices[c];
    const RasterVertex& q = vertices[c + 1 < count ? c + 1 : 0];
    const bool pIn = p.z >= near;
    const bool qIn = q.z >= near;
    if (pIn) clipped_.push_back(p);
    if (pIn != qIn) {
      // The crossing, interpolated from p as p + (q − p)·t, lies on the
      // near plane exactly.
      const float t = (near - p.z) / (q.z - p.z);
      clipped_.push_back(RasterVertex{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, near, p.u + (q.u - p.u) * t,
                                      p.v + (q.v - p.v) * t});
    }
  }
  if (clipped_.size() < 3) return;
  // Every fan triangle shares its corners' projections, so each survivor is
  // projected once.
  projected_.clear();
  for (const RasterVertex& v : clipped_) projected_.push_back(view_.project(v));
  addProjectedPolygon(projected_.data(), static_cast<int>(projected_.size()), shade);
}

void TriangleList::addProjectedPolygon(const ScreenVertex* vertices, int count, TriangleShade shade) {
  if (vertices == nullptr) return;
  for (int i = 2; i < count; ++i) addTriangle(vertices[0], vertices[i - 1], vertices[i], shade);
}

void TriangleList::addTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                               TriangleShade shade) {
  if (drawer_ != nullptr) {
    drawer_->drawTriangle(a, b, c, shade, *this);
    return;
  }
  SetUpTriangle& t = triangles_.emplace_back();
  if (!raster::setUpTriangle(a, b, c, shade, width_, height_, t)) {
    triangles_.pop_back();
    return;
  }
  rows_.push_back({t.y0, t.y1});
  firstRow_ = std::min(firstRow_, t.y0);
  lastRow_ = std::max(lastRow_, t.y1);
}

}  // namespace halvex
