#pragma once
// The software triangle rasteriser behind all 3D drawing: convex polygons
// given in view space are clipped at a near plane, projected with a pinhole
// camera, split into fans and filled into a Surface with a per-pixel depth
// buffer of 1/z (larger is nearer, 0 is empty). Flat colour or
// perspective-correct nearest-texel lookup through a colour table; no
// lighting, blending or back-face culling.

#include <cstdint>
#include <vector>

#include "engine/core/rect.h"
#include "engine/render/surface.h"

namespace halvex {

// x, y, z in view space: z is the distance along the view direction, x grows
// to the right and y upwards. u, v are texel coordinates (textured only).
struct RasterVertex {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
};

// A vertex as the fill sees it: its screen position, w = 1/z, and its
// texel coordinates times w.
struct ScreenVertex {
  float sx = 0.0f;
  float sy = 0.0f;
  float w = 0.0f;
  float uw = 0.0f;
  float vw = 0.0f;
};

// An 8-bit texture with the colour table its texel values index (256
// entries in the Surface format).
struct RasterTexture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  const std::uint8_t* texels = nullptr;   // width × height, row-major
  const std::uint32_t* colours = nullptr;
};

class Rasterizer {
 public:
  // The surface must outlive the rasteriser. Depth all 0, focal 500, centre
  // at the surface's middle, near 1.
  explicit Rasterizer(Surface& surface);
  // The same, drawing into rows firstRow … lastRow only (clamped to the
  // surface): a band of the surface's rows. Each pixel of the band gets
  // what the whole-surface rasteriser would give it, as every row is set
  // up from the triangle alone.
  Rasterizer(Surface& surface, int firstRow, int lastRow);

  // A near value that is not greater than 0 (or not a number) becomes 0.01.
  void setView(float focal, float centreX, float centreY, float near);

  // A convex polygon in one colour, written to the surface unchanged.
  void drawPolygon(const RasterVertex* vertices, int count, std::uint32_t colour);

  // The same, coloured from the texture; nothing when the texture has no
  // positive size or lacks texels or colours.
  void drawTexturedPolygon(const RasterVertex* vertices, int count, const RasterTexture& texture);

  // The projection of a view-space vertex: w = 1/z, sx = x·focal·w +
  // centreX, sy = centreY − y·focal·w, and u·w, v·w.
  ScreenVertex project(const RasterVertex& v) const {
    const float w = 1.0f / v.z;
    return ScreenVertex{v.x * focal_ * w + centreX_, centreY_ - v.y * focal_ * w, w, v.u * w, v.v * w};
  }

  // drawPolygon for a polygon whose vertices all lie at z ≥ near, given as
  // their projections: the same pixels, without the clipping (a caller
  // that draws many polygons over shared vertices projects each vertex
  // once).
  void drawProjectedPolygon(const ScreenVertex* vertices, int count, std::uint32_t colour);
  // drawTexturedPolygon likewise for triangles, three vertices each, drawn
  // in order.
  void drawProjectedTexturedTriangles(const ScreenVertex* vertices, std::size_t triangles,
                                      const RasterTexture& texture);

  Surface& target() const { return *target_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<float>& depth() const { return depth_; }
  float depthAt(int x, int y) const { return depth_[static_cast<std::size_t>(y) * width_ + x]; }
  float focal() const { return focal_; }
  float centreX() const { return centreX_; }
  float centreY() const { return centreY_; }
  float nearLimit() const { return near_; }
  std::uint32_t pixelCount() const { return pixelCount_; }

  // A rectangle that holds every pixel written since construction or the
  // last reset; outside it the depth is 0. Empty (w = h = 0) when nothing
  // can have been written.
  Rect touched() const;

  // The columns in blocks of 32; per row, a bit for each block that can
  // hold pixels written since construction or the last reset (outside them
  // the depth is 0): blockWords() words a row, bit b of word k for block
  // 64k + b. Tighter than the touched rectangle, also where figures stand
  // apart on one row.
  static constexpr int kBlockColumns = 32;
  int blockWords() const { return blockWords_; }
  const std::uint64_t* touchedBlocks(int y) const {
    return touchedBlocks_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(blockWords_);
  }

  // Back to the state of a new rasteriser on the same surface: depth 0,
  // default view, pixel count 0. Only the touched blocks are cleared; the
  // surface keeps its pixels, as it would under a new rasteriser.
  void reset();

 private:
  struct FlatShade;
  struct TextureShade;

  // Clips against z ≥ near and projects the survivors into projected_;
  // false when fewer than 3 remain.
  bool clipAndProject(const RasterVertex* vertices, int count);
  // The triangles (0, i − 1, i) of a fan of at least 3 vertices.
  template <typename Shade>
  void drawFan(const ScreenVertex* vertices, std::size_t count, const Shade& shade);
  template <typename Shade>
  void fillTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const Shade& shade);

  Surface* target_;
  int width_;
  int height_;
  int firstRow_;
  int lastRow_;
  std::vector<float> depth_;
  float focal_ = 500.0f;
  float centreX_;
  float centreY_;
  float near_ = 1.0f;
  std::uint32_t pixelCount_ = 0;
  // Touched box, inclusive; empty while x1 < x0.
  int touchedX0_;
  int touchedY0_;
  int touchedX1_ = -1;
  int touchedY1_ = -1;
  int blockWords_;
  std::vector<std::uint64_t> touchedBlocks_;
  // Per-polygon scratch, kept so that drawing allocates nothing once warm.
  std::vector<RasterVertex> clipped_;
  std::vector<ScreenVertex> projected_;
};

}  // namespace halvex
