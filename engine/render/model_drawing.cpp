#include "engine/render/model_drawing.h"

#include "engine/render/model_pose.h"

namespace halvex {
namespace {

constexpr std::uint8_t kRampFlag = 0x08;
constexpr std::uint32_t kPaletteIndexMask = 0xFFFF;
constexpr std::uint32_t kFlatIndexMask = 0xFF;
constexpr std::uint8_t kNoTextureColour = 1;

const Mat4 kIdentity;

// All width × height texels present: a texture the reader made always has
// them; a hand-made one without them counts as absent.
bool isUsable(const ModelTexture& texture) {
  return texture.width >= 1 && texture.height >= 1 &&
         texture.pixels.size() >= static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height);
}

// The first row at or below `top` in `column` whose texel equals the
// palette index, or -1. An index above 255 never matches.
std::int64_t findInColumn(const ModelTexture& texture, std::uint32_t column, std::uint32_t top,
                          std::uint32_t paletteIndex) {
  if (paletteIndex > 0xFF) return -1;
  const std::uint8_t wanted = static_cast<std::uint8_t>(paletteIndex);
  const std::size_t width = static_cast<std::size_t>(texture.width);
  const std::uint8_t* texel = texture.pixels.data() + column;
  for (std::int64_t row = top; row < texture.height; ++row) {
    if (texel[static_cast<std::size_t>(row) * width] == wanted) return row;
  }
  return -1;
}

}  // namespace

ModelDrawCounts drawModel(Rasterizer& rasterizer, const Model& model, const std::vector<Mat4>& nodeMatrices,
                          const Mat4& view, const ColourTable& colours) {
  ModelDrawWorkspace workspace;
  return drawModel(rasterizer, model, nodeMatrices, view, colours, workspace);
}

ModelDrawCounts drawModel(Rasterizer& rasterizer, const Model& model, const std::vector<Mat4>& nodeMatrices,
                          const Mat4& view, const ColourTable& colours, ModelDrawWorkspace& workspace) {
  ModelDrawCounts counts;
  const ModelTexture& texture = model.texture;
  const bool usable = isUsable(texture);
  const std::uint32_t textureWidth = usable ? static_cast<std::uint32_t>(texture.width) : 1;
  const RasterTexture raster{texture.width, texture.height, texture.pixels.data(), colours.data()};

  nodeMeshMap(model, workspace.meshNodes);
  std::vector<Vec3>& transformed = workspace.vertices;
  std::vector<RasterVertex>& polygon = workspace.polygon;

  for (std::size_t k = 0; k < model.meshes.size(); ++k) {
    const ModelMesh& mesh = model.meshes[k];
    const std::int32_t node = workspace.meshNodes[k];
    const Mat4& nodeMatrix =
        node >= 0 && static_cast<std::size_t>(node) < nodeMatrices.size() ? nodeMatrices[node] : kIdentity;
    const Mat4 mv = multiplyMat4(view, nodeMatrix);

    const std::size_t vertexCount = mesh.vertices.size() / 3;
    transformed.resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
      const float* v = mesh.vertices.data() + 3 * i;
      transformed[i] = transformPoint(mv, Vec3{v[0], v[1], v[2]});
    }

    for (const ModelFace& face : mesh.faces) {
      const std::size_t cornerCount = face.corners.size();
      if (cornerCount < 3) continue;
      // The reader rejects corners outside the mesh; a hand-made model with
      // one has nothing to draw for that face.
      bool inside = true;
      for (const ModelCorner& corner : face.corners) inside = inside && corner.vertex < vertexCount;
      if (!inside) continue;
      ++counts.faces;

      const bool hasMaterial = usable && face.material < model.materials.size();
      const std::uint32_t x0 = hasMaterial ? model.materials[face.material] % textureWidth : 0;
      const std::uint32_t y0 = hasMaterial ? model.materials[face.material] / textureWidth : 0;

      polygon.resize(cornerCount);
      for (std::size_t i = 0; i < cornerCount; ++i) {
        const Vec3& p = transformed[face.corners[i].vertex];
        polygon[i] = RasterVertex{p.x, p.y, p.z, 0.0f, 0.0f};
      }
      const int count = static_cast<int>(cornerCount);

      if ((face.flags & kRampFlag) != 0) {
        bool found = hasMaterial;
        for (std::size_t i = 0; found && i < cornerCount; ++i) {
          const std::int64_t row = findInColumn(texture, x0, y0, face.corners[i].u & kPaletteIndexMask);
          if (row < 0) {
            found = false;
          } else {
            polygon[i].u = static_cast<float>(x0) + 0.5f;
            polygon[i].v = static_cast<float>(row) + 0.5f;
          }
        }
        if (found) {
          rasterizer.drawTexturedPolygon(polygon.data(), count, raster);
          ++counts.ramp;
        } else {
          rasterizer.drawPolygon(polygon.data(), count, colours[face.corners[0].u & kFlatIndexMask]);
          ++counts.flat;
        }
        continue;
      }

      // 16.16 texel coordinates: the word is converted to float first (exact
      // below 2^24), divided by 65536 (exact) and offset, all in float.
      for (std::size_t i = 0; i < cornerCount; ++i) {
        polygon[i].u = static_cast<float>(face.corners[i].u) / 65536.0f + static_cast<float>(x0);
        polygon[i].v = static_cast<float>(face.corners[i].v) / 65536.0f + static_cast<float>(y0);
      }
      ++counts.textured;
      if (usable) {
        rasterizer.drawTexturedPolygon(polygon.data(), count, raster);
      } else {
        rasterizer.drawPolygon(polygon.data(), count, colours[kNoTextureColour]);
      }
    }
  }
  return counts;
}

}  // namespace halvex
