#pragma once
// The software triangle rasteriser behind all 3D drawing: convex polygons
// given in view space are clipped at a near plane, projected with a pinhole
// camera, split into fans (triangle_list.h) and filled into a Surface with
// a per-pixel depth buffer of 1/z (larger is nearer, 0 is empty). Flat
// colour or perspective-correct nearest-texel lookup through a colour
// table; no lighting, blending or back-face culling.

#include <cstdint>
#include <vector>

#include "engine/core/rect.h"
#include "engine/render/surface.h"
#include "engine/render/triangle_list.h"

namespace halvex {

class Rasterizer {
 public:
  // The surface must outlive the rasteriser. Depth all 0, focal 500, centre
  // at the surface's middle, near 1.
  explicit Rasterizer(Surface& surface);
  // The same, drawing into rows firstRow … lastRow only (clamped to the
  // surface): a band of the surface's rows, with depth for those rows
  // alone. Each pixel of the band gets what the whole-surface rasteriser
  // would give it, as every row is set up from the triangle alone.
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
  ScreenVertex project(const RasterVertex& v) const { return view_.project(v); }

  // drawPolygon for a polygon whose vertices all lie at z ≥ near, given as
  // their projections: the same pixels, without the clipping (a caller
  // that draws many polygons over shared vertices projects each vertex
  // once).
  void drawProjectedPolygon(const ScreenVertex* vertices, int count, std::uint32_t colour);
  // drawTexturedPolygon likewise for triangles, three vertices each, drawn
  // in order.
  void drawProjectedTexturedTriangles(const ScreenVertex* vertices, std::size_t triangles,
                                      const RasterTexture& texture);

  // The list's triangles in order, those of this rasteriser's rows. The
  // list must be set up for a surface of this one's size.
  void draw(const TriangleList& list);
  // One triangle of a list set up for this surface size, in this
  // rasteriser's rows; or one the list has not set up, with a shade of
  // the list's.
  void drawTriangle(const SetUpTriangle& t, const TriangleList& list);
  void drawTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, TriangleShade shade,
                    const TriangleList& list);
  // An empty list with this rasteriser's surface size and view, to be
  // filled and drawn.
  void startList(TriangleList& list) const { list.reset(width_, height_, view_); }
  // The same for a list whose triangles this rasteriser draws as they are
  // added.
  void startDrawing(TriangleList& list) { list.reset(width_, height_, view_, this); }

  Surface& target() const { return *target_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int firstRow() const { return firstRow_; }
  int lastRow() const { return lastRow_; }
  // The depth of the rasteriser's rows, firstRow first (the whole surface
  // for a rasteriser made without rows).
  const std::vector<float>& depth() const { return depth_; }
  // Row y of the depth, for a row of the band.
  const float* depthRow(int y) const {
    return depth_.data() + static_cast<std::size_t>(y - firstRow_) * static_cast<std::size_t>(width_);
  }
  // 0 outside the band.
  float depthAt(int x, int y) const { return y < firstRow_ || y > lastRow_ ? 0.0f : depthRow(y)[x]; }
  const RasterView& view() const { return view_; }
  float focal() const { return view_.focal; }
  float centreX() const { return view_.centreX; }
  float centreY() const { return view_.centreY; }
  float nearLimit() const { return view_.near; }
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
  // For a row of the band.
  const std::uint64_t* touchedBlocks(int y) const {
    return touchedBlocks_.data() + static_cast<std::size_t>(y - firstRow_) * static_cast<std::size_t>(blockWords_);
  }

  // Back to the state of a new rasteriser on the same surface: depth 0,
  // default view, pixel count 0. Only the touched blocks are cleared; the
  // surface keeps its pixels, as it would under a new rasteriser.
  void reset();

 private:
  struct FlatShade;
  struct TextureShade;

  // One set-up triangle in the band's rows.
  template <typename Shade>
  void fill(const SetUpTriangle& t, const Shade& shade);

  Surface* target_;
  int width_;
  int height_;
  int firstRow_;
  int lastRow_;
  std::vector<float> depth_;  // rows firstRow_ … lastRow_
  RasterView view_;
  std::uint32_t pixelCount_ = 0;
  // Touched box, inclusive; empty while x1 < x0.
  int touchedX0_;
  int touchedY0_;
  int touchedX1_ = -1;
  int touchedY1_ = -1;
  int blockWords_;
  std::vector<std::uint64_t> touchedBlocks_;  // rows firstRow_ … lastRow_
  // The list the polygon calls go through, kept so that drawing allocates
  // nothing once warm.
  TriangleList scratch_;
};

}  // namespace halvex
