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
  std::vector<ScreenVertex>& projected = workspace.projected;
  std::vector<std::uint8_t>& inFront = workspace.inFront;
  std::vector<RasterVertex>& polygon = workspace.polygon;
  std::vector<ScreenVertex>& screenPolygon = workspace.screenPolygon;
  std::array<std::int32_t, 256>& rampRows = workspace.rampRows;
  const float nearLimit = rasterizer.nearLimit();
  std::vector<ScreenVertex>& pending = workspace.triangles;
  std::size_t pendingCount = 0;
  const auto drawPending = [&]() {
    rasterizer.drawProjectedTexturedTriangles(pending.data(), pendingCount / 3, raster);
    pendingCount = 0;
  };
  // The material origin whose column rampRows holds; none yet.
  bool rampRowsFound = false;
  std::uint32_t rampX0 = 0;
  std::uint32_t rampY0 = 0;

  for (std::size_t k = 0; k < model.meshes.size(); ++k) {
    const ModelMesh& mesh = model.meshes[k];
    const Mat4 mv = multiplyMat4(view, meshMatrix(nodeMatrices, workspace.meshNodes[k]));

    // Each vertex is shared by several faces: it is transformed once and,
    // where it lies in front of the near plane, projected once.
    const std::size_t vertexCount = mesh.vertices.size() / 3;
    transformed.resize(vertexCount);
    projected.resize(vertexCount);
    inFront.resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
      const float* v = mesh.vertices.data() + 3 * i;
      const Vec3 p = transformPoint(mv, Vec3{v[0], v[1], v[2]});
      transformed[i] = p;
      inFront[i] = p.z >= nearLimit ? 1 : 0;
      if (inFront[i] != 0) projected[i] = rasterizer.project(RasterVertex{p.x, p.y, p.z, 0.0f, 0.0f});
    }

    const ScreenVertex* const screen = projected.data();
    const std::uint8_t* const front = inFront.data();
    for (const ModelFace& face : mesh.faces) {
      const std::size_t cornerCount = face.corners.size();
      if (cornerCount < 3) continue;
      const ModelCorner* const corners = face.corners.data();
      // The common face, a texture triangle with every corner in front of
      // the near plane, straight into the queue; the same as the general
      // path below.
      if (cornerCount == 3 && (face.flags & kRampFlag) == 0 && usable && corners[0].vertex < vertexCount &&
          corners[1].vertex < vertexCount && corners[2].vertex < vertexCount &&
          (front[corners[0].vertex] & front[corners[1].vertex] & front[corners[2].vertex]) != 0) {
        ++counts.faces;
        ++counts.textured;
        const bool hasMaterial = face.material < model.materials.size();
        const float left = hasMaterial ? static_cast<float>(model.materials[face.material] % textureWidth) : 0.0f;
        const float top = hasMaterial ? static_cast<float>(model.materials[face.material] / textureWidth) : 0.0f;
        if (pending.size() < pendingCount + 3) pending.resize(std::max<std::size_t>(pendingCount + 3, 2 * pending.size()));
        ScreenVertex* const queued = pending.data() + pendingCount;
        for (int i = 0; i < 3; ++i) {
          const ScreenVertex& p = screen[corners[i].vertex];
          const float u = static_cast<float>(corners[i].u) / 65536.0f + left;
          const float v = static_cast<float>(corners[i].v) / 65536.0f + top;
          queued[i] = ScreenVertex{p.sx, p.sy, p.w, u * p.w, v * p.w};
        }
        pendingCount += 3;
        continue;
      }
      // The reader rejects corners outside the mesh; a hand-made model with
      // one has nothing to draw for that face.
      bool inside = true;
      bool allInFront = true;
      for (std::size_t i = 0; i < cornerCount; ++i) {
        const std::uint32_t vertex = corners[i].vertex;
        if (vertex >= vertexCount) {
          inside = false;
          break;
        }
        allInFront = allInFront && front[vertex] != 0;
      }
      if (!inside) continue;
      ++counts.faces;
      if (polygon.size() < cornerCount) {
        polygon.resize(cornerCount);
        screenPolygon.resize(cornerCount);
      }
      RasterVertex* const corner = polygon.data();

      const bool hasMaterial = usable && face.material < model.materials.size();
      const std::uint32_t x0 = hasMaterial ? model.materials[face.material] % textureWidth : 0;
      const std::uint32_t y0 = hasMaterial ? model.materials[face.material] / textureWidth : 0;

      // The corners' texel coordinates go into corner[i].u and .v.
      bool textured = usable;
      std::uint32_t flatColour = colours[kNoTextureColour];
      if ((face.flags & kRampFlag) != 0) {
        textured = hasMaterial;
        if (hasMaterial && (!rampRowsFound || x0 != rampX0 || y0 != rampY0)) {
          findRampRows(texture, x0, y0, rampRows);
          rampRowsFound = true;
          rampX0 = x0;
          rampY0 = y0;
        }
        for (std::size_t i = 0; textured && i < cornerCount; ++i) {
          // An index above 255 is never found.
          const std::uint32_t index = corners[i].u & kPaletteIndexMask;
          const std::int32_t row = index <= 0xFF ? rampRows[index] : -1;
          if (row < 0) {
            textured = false;
          } else {
            corner[i].u = static_cast<float>(x0) + 0.5f;
            corner[i].v = static_cast<float>(row) + 0.5f;
          }
        }
        if (textured) {
          ++counts.ramp;
        } else {
          ++counts.flat;
          flatColour = colours[corners[0].u & kFlatIndexMask];
        }
      } else {
        // 16.16 texel coordinates: the word is converted to float first
        // (exact below 2^24), divided by 65536 (exact) and offset, all in
        // float.
        const float left = static_cast<float>(x0);
        const float top = static_cast<float>(y0);
        for (std::size_t i = 0; i < cornerCount; ++i) {
          corner[i].u = static_cast<float>(corners[i].u) / 65536.0f + left;
          corner[i].v = static_cast<float>(corners[i].v) / 65536.0f + top;
        }
        ++counts.textured;
      }
      const int count = static_cast<int>(cornerCount);

      if (allInFront) {
        // Every corner in front of the near plane: clipping would keep the
        // polygon as it is, so the corners' projections serve as they are,
        // with this face's texel coordinates.
        if (textured) {
          // The polygon's fan, queued with the textured triangles before
          // it; they are drawn together, in order, before anything else. A
          // triangle's corners go straight into the queue.
          const std::size_t needed = pendingCount + 3 * (cornerCount - 2);
          if (pending.size() < needed) pending.resize(std::max(needed, 2 * pending.size()));
          ScreenVertex* const fan = pending.data() + pendingCount;
          ScreenVertex* const out = cornerCount == 3 ? fan : screenPolygon.data();
          for (std::size_t i = 0; i < cornerCount; ++i) {
            const ScreenVertex& p = screen[corners[i].vertex];
            out[i] = ScreenVertex{p.sx, p.sy, p.w, corner[i].u * p.w, corner[i].v * p.w};
          }
          for (std::size_t i = 2; cornerCount > 3 && i < cornerCount; ++i) {
            fan[3 * (i - 2)] = out[0];
            fan[3 * (i - 2) + 1] = out[i - 1];
            fan[3 * (i - 2) + 2] = out[i];
          }
          pendingCount = needed;
          continue;
        }
        ScreenVertex* const out = screenPolygon.data();
        for (std::size_t i = 0; i < cornerCount; ++i) {
          const ScreenVertex& p = screen[corners[i].vertex];
          out[i] = ScreenVertex{p.sx, p.sy, p.w, 0.0f, 0.0f};
        }
        drawPending();
        rasterizer.drawProjectedPolygon(out, count, flatColour);
        continue;
      }
      drawPending();
      for (std::size_t i = 0; i < cornerCount; ++i) {
        const Vec3& p = transformed[corners[i].vertex];
        corner[i].x = p.x;
        corner[i].y = p.y;
        corner[i].z = p.z;
      }
      if (textured) {
        rasterizer.drawTexturedPolygon(corner, count, raster);
      } else {
        rasterizer.drawPolygon(corner, count, flatColour);
      }
    }
  }
  drawPending();
  return counts;
}

}  // namespace halvex
