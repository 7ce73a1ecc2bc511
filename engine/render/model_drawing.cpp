#include "engine/render/model_drawing.h"

#include <algorithm>

#include "engine/render/model_pose.h"

namespace halvex {
namespace {

constexpr std::uint8_t kRampFlag = 0x08;
constexpr std::uint32_t kPaletteIndexMask = 0xFFFF;
constexpr std::uint32_t kFlatIndexMask = 0xFF;
constexpr std::uint8_t kNoTextureColour = 1;

// All width × height texels present: a texture the reader made always has
// them; a hand-made one without them counts as absent.
bool isUsable(const ModelTexture& texture) {
  return texture.width >= 1 && texture.height >= 1 &&
         texture.pixels.size() >= static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height);
}

// For each palette index 0 to 255 the first row at or below `top` in
// `column` whose texel equals it, or -1: one pass up the column answers
// every corner of the colour-ramp faces on one material.
void findRampRows(const ModelTexture& texture, std::uint32_t column, std::uint32_t top,
                  std::array<std::int32_t, 256>& rows) {
  rows.fill(-1);
  const std::size_t width = static_cast<std::size_t>(texture.width);
  const std::uint8_t* texel = texture.pixels.data() + column;
  for (std::int64_t row = std::int64_t{texture.height} - 1; row >= std::int64_t{top}; --row) {
    rows[texel[static_cast<std::size_t>(row) * width]] = static_cast<std::int32_t>(row);
  }
}

// One addModel call: every face set up in the list, in face order.
class FaceDrawer {
 public:
  FaceDrawer(TriangleList& list, const Model& model, const ColourTable& colours, ModelDrawWorkspace& workspace)
      : list_(list),
        model_(model),
        colours_(colours),
        workspace_(workspace),
        usable_(isUsable(model.texture)),
        textureWidth_(usable_ ? static_cast<std::uint32_t>(model.texture.width) : 1) {
    const RasterTexture raster{model.texture.width, model.texture.height, model.texture.pixels.data(),
                               colours.data()};
    if (usable_ && TriangleList::isDrawable(raster)) texture_ = list.addTexture(raster);
  }

  void drawMesh(const ModelMesh& mesh, const Mat4& modelView);

  ModelDrawCounts counts() const { return counts_; }

 private:
  // The mesh's vertices in view space, and projected where in front of the
  // near plane: each vertex is shared by several faces.
  void projectVertices(const ModelMesh& mesh, const Mat4& modelView);
  // A texture triangle with every corner in front: straight into the
  // list. False (nothing done) for any other face.
  bool addTextureTriangle(const ModelFace& face, std::size_t vertexCount);
  void drawFace(const ModelFace& face, std::size_t vertexCount);
  // The material's texture origin; (0, 0) without one.
  void origin(const ModelFace& face, bool hasMaterial, std::uint32_t& x0, std::uint32_t& y0) const {
    x0 = hasMaterial ? model_.materials[face.material] % textureWidth_ : 0;
    y0 = hasMaterial ? model_.materials[face.material] / textureWidth_ : 0;
  }
  // The corners' texel coordinates into polygon[i].u and .v; false when the
  // face is drawn in flatColour instead.
  bool texelCoordinates(const ModelFace& face, bool hasMaterial, RasterVertex* polygon, std::uint32_t& flatColour);

  TriangleList& list_;
  const Model& model_;
  const ColourTable& colours_;
  ModelDrawWorkspace& workspace_;
  const bool usable_;
  const std::uint32_t textureWidth_;
  TriangleShade texture_;
  ModelDrawCounts counts_;
  // The material origin whose column workspace_.rampRows holds; none yet.
  bool rampRowsFound_ = false;
  std::uint32_t rampX0_ = 0;
  std::uint32_t rampY0_ = 0;
};

void FaceDrawer::drawMesh(const ModelMesh& mesh, const Mat4& modelView) {
  projectVertices(mesh, modelView);
  const std::size_t vertexCount = mesh.vertices.size() / 3;
  for (const ModelFace& face : mesh.faces) {
    if (!addTextureTriangle(face, vertexCount)) drawFace(face, vertexCount);
  }
}

void FaceDrawer::projectVertices(const ModelMesh& mesh, const Mat4& modelView) {
  const std::size_t vertexCount = mesh.vertices.size() / 3;
  workspace_.vertices.resize(vertexCount);
  workspace_.projected.resize(vertexCount);
  workspace_.inFront.resize(vertexCount);
  const RasterView& view = list_.view();
  for (std::size_t i = 0; i < vertexCount; ++i) {
    const float* v = mesh.vertices.data() + 3 * i;
    const Vec3 p = transformPoint(modelView, Vec3{v[0], v[1], v[2]});
    workspace_.vertices[i] = p;
    workspace_.inFront[i] = p.z >= view.near ? 1 : 0;
    if (workspace_.inFront[i] != 0) workspace_.projected[i] = view.project(RasterVertex{p.x, p.y, p.z, 0.0f, 0.0f});
  }
}

bool FaceDrawer::addTextureTriangle(const ModelFace& face, std::size_t vertexCount) {
  const ModelCorner* const corners = face.corners.data();
  const std::uint8_t* const front = workspace_.inFront.data();
  if (face.corners.size() != 3 || (face.flags & kRampFlag) != 0 || !usable_ || corners[0].vertex >= vertexCount ||
      corners[1].vertex >= vertexCount || corners[2].vertex >= vertexCount ||
      (front[corners[0].vertex] & front[corners[1].vertex] & front[corners[2].vertex]) == 0) {
    return false;
  }
  ++counts_.faces;
  ++counts_.textured;
  std::uint32_t x0 = 0;
  std::uint32_t y0 = 0;
  origin(face, face.material < model_.materials.size(), x0, y0);
  const float left = static_cast<float>(x0);
  const float top = static_cast<float>(y0);
  // A texture the rasteriser cannot draw draws nothing.
  if (!texture_.textured) return true;
  const ScreenVertex* const screen = workspace_.projected.data();
  ScreenVertex corner[3];
  for (int i = 0; i < 3; ++i) {
    // As in texelCoordinates and as the rasteriser projects.
    const ScreenVertex& p = screen[corners[i].vertex];
    const float u = static_cast<float>(corners[i].u) / 65536.0f + left;
    const float v = static_cast<float>(corners[i].v) / 65536.0f + top;
    corner[i] = ScreenVertex{p.sx, p.sy, p.w, u * p.w, v * p.w};
  }
  list_.addTriangle(corner[0], corner[1], corner[2], texture_);
  return true;
}

void FaceDrawer::drawFace(const ModelFace& face, std::size_t vertexCount) {
  const std::size_t cornerCount = face.corners.size();
  if (cornerCount < 3) return;
  const ModelCorner* const corners = face.corners.data();
  // The reader rejects corners outside the mesh; a hand-made model with one
  // has nothing to draw for that face.
  bool allInFront = true;
  for (std::size_t i = 0; i < cornerCount; ++i) {
    if (corners[i].vertex >= vertexCount) return;
    allInFront = allInFront && workspace_.inFront[corners[i].vertex] != 0;
  }
  ++counts_.faces;
  std::vector<RasterVertex>& polygon = workspace_.polygon;
  if (polygon.size() < cornerCount) {
    polygon.resize(cornerCount);
    workspace_.screenPolygon.resize(cornerCount);
  }
  std::uint32_t flatColour = 0;
  const bool textured =
      texelCoordinates(face, usable_ && face.material < model_.materials.size(), polygon.data(), flatColour);
  if (textured && !texture_.textured) return;
  const TriangleShade shade = textured ? texture_ : TriangleShade{flatColour, false};
  const int count = static_cast<int>(cornerCount);

  if (allInFront) {
    // Clipping would keep the polygon as it is, so the corners' projections
    // serve as they are, with this face's texel coordinates.
    ScreenVertex* const out = workspace_.screenPolygon.data();
    for (std::size_t i = 0; i < cornerCount; ++i) {
      const ScreenVertex& p = workspace_.projected[corners[i].vertex];
      out[i] = textured ? ScreenVertex{p.sx, p.sy, p.w, polygon[i].u * p.w, polygon[i].v * p.w}
                        : ScreenVertex{p.sx, p.sy, p.w, 0.0f, 0.0f};
    }
    list_.addProjectedPolygon(out, count, shade);
    return;
  }
  for (std::size_t i = 0; i < cornerCount; ++i) {
    const Vec3& p = workspace_.vertices[corners[i].vertex];
    polygon[i].x = p.x;
    polygon[i].y = p.y;
    polygon[i].z = p.z;
  }
  list_.addPolygon(polygon.data(), count, shade);
}

bool FaceDrawer::texelCoordinates(const ModelFace& face, bool hasMaterial, RasterVertex* polygon,
                                  std::uint32_t& flatColour) {
  const std::size_t cornerCount = face.corners.size();
  const ModelCorner* const corners = face.corners.data();
  std::uint32_t x0 = 0;
  std::uint32_t y0 = 0;
  origin(face, hasMaterial, x0, y0);
  if ((face.flags & kRampFlag) == 0) {
    // 16.16 texel coordinates: the word is converted to float first (exact
    // below 2^24), divided by 65536 (exact) and offset, all in float.
    for (std::size_t i = 0; i < cornerCount; ++i) {
      polygon[i].u = static_cast<float>(corners[i].u) / 65536.0f + static_cast<float>(x0);
      polygon[i].v = static_cast<float>(corners[i].v) / 65536.0f + static_cast<float>(y0);
    }
    ++counts_.textured;
    flatColour = colours_[kNoTextureColour];
    return usable_;
  }
  // A colour ramp: each corner's palette index is looked up in the texture
  // column x0 from row y0 down.
  std::array<std::int32_t, 256>& rampRows = workspace_.rampRows;
  if (hasMaterial && (!rampRowsFound_ || x0 != rampX0_ || y0 != rampY0_)) {
    findRampRows(model_.texture, x0, y0, rampRows);
    rampRowsFound_ = true;
    rampX0_ = x0;
    rampY0_ = y0;
  }
  bool found = hasMaterial;
  for (std::size_t i = 0; found && i < cornerCount; ++i) {
    // An index above 255 is never found.
    const std::uint32_t index = corners[i].u & kPaletteIndexMask;
    const std::int32_t row = index <= 0xFF ? rampRows[index] : -1;
    if (row < 0) {
      found = false;
    } else {
      polygon[i].u = static_cast<float>(x0) + 0.5f;
      polygon[i].v = static_cast<float>(row) + 0.5f;
    }
  }
  if (found) {
    ++counts_.ramp;
  } else {
    ++counts_.flat;
    flatColour = colours_[corners[0].u & kFlatIndexMask];
  }
  return found;
}

}  // namespace

ModelDrawCounts drawModel(Rasterizer& rasterizer, const Model& model, const std::vector<Mat4>& nodeMatrices,
                          const Mat4& view, const ColourTable& colours) {
  ModelDrawWorkspace workspace;
  return drawModel(rasterizer, model, nodeMatrices, view, colours, workspace);
}

ModelDrawCounts drawModel(Rasterizer& rasterizer, const Model& model, const std::vector<Mat4>& nodeMatrices,
                          const Mat4& view, const ColourTable& colours, ModelDrawWorkspace& workspace) {
  rasterizer.startDrawing(workspace.list);
  return addModel(workspace.list, model, nodeMatrices, view, colours, workspace);
}

ModelDrawCounts addModel(TriangleList& list, const Model& model, const std::vector<Mat4>& nodeMatrices,
                         const Mat4& view, const ColourTable& colours, ModelDrawWorkspace& workspace) {
  nodeMeshMap(model, workspace.meshNodes);
  FaceDrawer drawer(list, model, colours, workspace);
  for (std::size_t k = 0; k < model.meshes.size(); ++k) {
    drawer.drawMesh(model.meshes[k], multiplyMat4(view, meshMatrix(nodeMatrices, workspace.meshNodes[k])));
  }
  return drawer.counts();
}

}  // namespace halvex
