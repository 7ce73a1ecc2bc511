#pragma once
// Draws a posed CHR model through the software rasteriser. Each face is
// coloured in one of three ways: texture-mapped from the model's 8-bit
// texture, as a colour ramp (its corners name palette indices that are
// looked up in one column of the texture, "Farbleiter" in the model
// viewer), or in one flat colour.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/formats/chr_model.h"
#include "engine/core/mat4.h"
#include "engine/formats/palette.h"
#include "engine/render/rasterizer.h"
#include "engine/core/vec3.h"

namespace halvex {

struct ModelDrawCounts {
  std::uint32_t faces = 0;     // faces with at least 3 corners
  std::uint32_t textured = 0;  // faces of the texture kind
  std::uint32_t ramp = 0;      // colour-ramp faces drawn with texels
  std::uint32_t flat = 0;      // colour-ramp faces drawn in one colour
};

// Scratch lists for drawing, kept by a caller that draws every frame so
// that drawing allocates nothing once warmed up.
struct ModelDrawWorkspace {
  std::vector<std::int32_t> meshNodes;
  std::vector<Vec3> vertices;           // a mesh's vertices in view space
  std::vector<ScreenVertex> projected;  // their projections, where in front of the near plane
  std::vector<std::uint8_t> inFront;    // 1 where z ≥ near
  std::vector<RasterVertex> polygon;
  std::vector<ScreenVertex> screenPolygon;
  std::array<std::int32_t, 256> rampRows{};  // colour-ramp rows of one material, per palette index
  TriangleList list;                         // drawModel's faces, set up
};

// nodeMatrices: one per node (the identity stands in for a mesh whose node
// has none); view maps model world space into the rasteriser's view space;
// colours turns texels and flat colour indices into surface colours.
ModelDrawCounts drawModel(Rasterizer& rasterizer, const Model& model, const std::vector<Mat4>& nodeMatrices,
                          const Mat4& view, const ColourTable& colours);
ModelDrawCounts drawModel(Rasterizer& rasterizer, const Model& model, const std::vector<Mat4>& nodeMatrices,
                          const Mat4& view, const ColourTable& colours, ModelDrawWorkspace& workspace);

// The faces drawModel draws, set up in the list (with the list's view, for
// its surface) in the order it draws them, for rasterisers to draw later;
// the model and the colours must outlive the list's use. The workspace's
// own list is not used.
ModelDrawCounts addModel(TriangleList& list, const Model& model, const std::vector<Mat4>& nodeMatrices,
                         const Mat4& view, const ColourTable& colours, ModelDrawWorkspace& workspace);

}  // namespace halvex
