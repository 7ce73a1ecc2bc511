#pragma once
// Triangles set up for the rasteriser's fill, in drawing order: convex
// polygons given in view space are clipped at the near plane, projected
// with the pinhole view, split into fans, and each triangle's winding,
// box of samples and edge values are worked out once. Any number of
// rasterisers on the same surface, each drawing a band of its rows, can
// then fill the same list; the room view sets up its figures once a frame
// and fills them band by band on several threads.

#include <array>
#include <cstdint>
#include <vector>

namespace halvex {

class Rasterizer;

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

// A near plane that is not positive is taken as this.
inline constexpr float kSmallestNear = 0.01f;

// The pinhole view: focal length and centre in pixels, and the near plane.
struct RasterView {
  float focal = 500.0f;
  float centreX = 0.0f;
  float centreY = 0.0f;
  float near = 1.0f;

  // w = 1/z, sx = x·focal·w + centreX, sy = centreY − y·focal·w, and u·w,
  // v·w.
  ScreenVertex project(const RasterVertex& v) const {
    const float w = 1.0f / v.z;
    return ScreenVertex{v.x * focal * w + centreX, centreY - v.y * focal * w, w, v.u * w, v.v * w};
  }
};

// How a triangle is coloured: in one colour, or from a texture of its list.
struct TriangleShade {
  std::uint32_t value = 0;  // the colour, or the texture's number
  bool textured = false;
};

// One triangle ready to fill, its corners A, B, C running clockwise on the
// screen (y downwards). Four floats side by side, for the fill's lanes.
// Made without values: TriangleList::addTriangle sets every field.
struct SetUpTriangle {
  SetUpTriangle() {}  // NOLINT: left unset on purpose, set up in place

  // The edges B→C, C→A and A→B, whose values weigh A, B and C, in lanes 0
  // to 2 (lane 3 covers every sample): at row y the value at column x0 is
  // (y + 0.5 − fromY) · spanX − offset, each column to the right adds
  // step, and a sample lies on the covered side when the value is ≥
  // threshold (0 for an edge that owns the samples on it, else the
  // smallest positive float).
  alignas(16) std::array<float, 4> fromY;
  alignas(16) std::array<float, 4> spanX;
  alignas(16) std::array<float, 4> offset;
  alignas(16) std::array<float, 4> step;
  alignas(16) std::array<float, 4> threshold;
  // 1/z, u/z, v/z and 0 at A, B and C.
  alignas(16) std::array<float, 4> termsA;
  alignas(16) std::array<float, 4> termsB;
  alignas(16) std::array<float, 4> termsC;
  // The box of samples, on the surface.
  std::int32_t x0;
  std::int32_t x1;
  std::int32_t y0;
  std::int32_t y1;
  float inverseArea;
  TriangleShade shade;
};

class TriangleList {
 public:
  // Empty, for a surface of that size seen through the view; a near value
  // that is not greater than 0 (or not a number) becomes 0.01. With a
  // rasteriser (on a surface of that size), every triangle is drawn by it
  // as soon as it is set up and not kept.
  void reset(int width, int height, const RasterView& view, Rasterizer* drawer = nullptr);

  const RasterView& view() const { return view_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Whether the texture can be drawn: a positive size, texels and colours.
  static bool isDrawable(const RasterTexture& texture) {
    return texture.width > 0 && texture.height > 0 && texture.texels != nullptr && texture.colours != nullptr;
  }
  // The shade of triangles coloured from the texture, which must be
  // drawable.
  TriangleShade addTexture(const RasterTexture& texture);
  const RasterTexture& texture(std::uint32_t number) const { return textures_[number]; }

  // A convex polygon in view space: clipped at z ≥ near, projected, and
  // its fan (0, i − 1, i) added; nothing with fewer than 3 vertices left.
  void addPolygon(const RasterVertex* vertices, int count, TriangleShade shade);
  // The fan of a polygon already projected, every vertex at z ≥ near.
  void addProjectedPolygon(const ScreenVertex* vertices, int count, TriangleShade shade);
  // One projected triangle; nothing when its corners lie on one line (an
  // area of 0.000001 or less, or not a finite one) or its box misses the
  // surface.
  void addTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, TriangleShade shade);

  const std::vector<SetUpTriangle>& triangles() const { return triangles_; }
  // The rows of each triangle's box, (y0, y1), beside the triangles, so
  // that a band finds its triangles without reading the rest.
  const std::vector<std::array<std::int32_t, 2>>& rows() const { return rows_; }
  // The rows all boxes lie in; first > last while the list is empty.
  int firstRow() const { return firstRow_; }
  int lastRow() const { return lastRow_; }

 private:
  int width_ = 0;
  int height_ = 0;
  RasterView view_;
  Rasterizer* drawer_ = nullptr;
  std::vector<RasterTexture> textures_;
  std::vector<SetUpTriangle> triangles_;
  std::vector<std::array<std::int32_t, 2>> rows_;
  int firstRow_ = 0;
  int lastRow_ = -1;
  // Per-polygon scratch, kept so that adding allocates nothing once warm.
  std::vector<RasterVertex> clipped_;
  std::vector<ScreenVertex> projected_;
};

}  // namespace halvex
