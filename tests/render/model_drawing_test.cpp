#include "engine/render/model_drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace halvex {
namespace {

// Texels of the hand-made model's 4 × 4 texture. Column 2 holds 22, 32,
// 42 and 22 again, for the colour-ramp faces.
constexpr std::uint8_t kTexels[16] = {
    20, 21, 22, 23,  //
    30, 31, 32, 33,  //
    40, 41, 42, 43,  //
    50, 51, 22, 53,  //
};

// Colour i of the table is 0x100000 + i, so a pixel names the index drawn.
ColourTable testColours() {
  ColourTable colours;
  for (int i = 0; i < 256; ++i) colours[i] = 0x100000u + static_cast<std::uint32_t>(i);
  return colours;
}

std::uint32_t colourOf(int index) { return 0x100000u + static_cast<std::uint32_t>(index); }

constexpr std::uint32_t kTwoFixed = 0x20000;  // 2.0 in 16.16

// A face on the 4 × 4 square at x = left, its corners clockwise on the
// screen from the top left; u and v per corner as given.
ModelFace squareFace(ModelMesh& mesh, float left, std::uint8_t flags, std::uint8_t material,
                     const std::uint32_t (&uv)[4][2]) {
  const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size() / 3);
  const float corners[4][2] = {{left, 0}, {left + 4, 0}, {left + 4, 4}, {left, 4}};
  ModelFace face;
  face.flags = flags;
  face.material = material;
  for (int i = 0; i < 4; ++i) {
    mesh.vertices.insert(mesh.vertices.end(), {corners[i][0], corners[i][1], 0.0f});
    face.corners.push_back(ModelCorner{first + i, 0, uv[i][0], uv[i][1]});
  }
  return face;
}

// Materials: 0 → texel offset 5 (column 1, row 1); 1 → 2 (column 2, row 0);
// 2 → 10 (column 2, row 2).
//
// Mesh 0 (no group, so drawn with the view alone), one face per 4-pixel
// column block:
//   x 0–3   texture face, material 0, u and v from 0 to 2 texels;
//   x 4–7   ramp face, material 1: top corners want 42 (row 2), bottom
//           corners 22 (first found at row 0, not row 3);
//   x 8–11  ramp face, material 2: one corner wants 32, which the column
//           holds only above row 2: flat in the first corner's colour, 42;
//   x 12–15 ramp face, material 1, first corner wants 0x116 (above 255,
//           never found although 0x16 = 22 is in the column): flat in 22;
//   x 20–23 ramp face with material 9 (none): flat in its first index, 43;
//   x 24–27 texture face with material 9: origin (0, 0);
//   plus a face of two corners.
// Mesh 1 (id 101, group 1) holds the texture face of x 0–3 again; node
// 1's matrix moves it to x 16–19.
Model handMadeModel() {
  Model model;
  model.materials = {5, 2, 10};
  model.texture.width = 4;
  model.texture.height = 4;
  model.texture.pixels.assign(kTexels, kTexels + 16);
  model.meshIdBase = 100;
  model.groups = {ModelGroup{0, {}}, ModelGroup{1, {101}}};

  const std::uint32_t textureUv[4][2] = {{0, 0}, {kTwoFixed, 0}, {kTwoFixed, kTwoFixed}, {0, kTwoFixed}};
  ModelMesh mesh;
  mesh.id = 100;
  mesh.faces.push_back(squareFace(mesh, 0, 0, 0, textureUv));
  mesh.faces.push_back(squareFace(mesh, 4, 0x08, 1, {{0x00070000 | 42, 0}, {42, 0}, {22, 0}, {22, 0}}));
  mesh.faces.push_back(squareFace(mesh, 8, 0x08, 2, {{42, 0}, {42, 0}, {32, 0}, {42, 0}}));
  mesh.faces.push_back(squareFace(mesh, 12, 0x08, 1, {{0x116, 0}, {42, 0}, {42, 0}, {42, 0}}));
  mesh.faces.push_back(squareFace(mesh, 20, 0x08, 9, {{0x0100 | 43, 0}, {42, 0}, {42, 0}, {42, 0}}));
  mesh.faces.push_back(squareFace(mesh, 24, 0, 9, textureUv));
  ModelFace line;
  line.corners = {ModelCorner{0, 0, 0, 0}, ModelCorner{1, 0, 0, 0}};
  mesh.faces.push_back(line);
  model.meshes.push_back(std::move(mesh));

  ModelMesh moved;
  moved.id = 101;
  moved.faces.push_back(squareFace(moved, 0, 0, 0, textureUv));
  model.meshes.push_back(std::move(moved));
  return model;
}

// Model (x, y, z) to view (x, −y, z + 1): with focal 1 and centre (0, 0)
// a model point lands on the screen at (x, y).
Mat4 screenView() {
  Mat4 view;
  view.at(1, 1) = -1.0f;
  view.at(2, 3) = 1.0f;
  return view;
}

// Node 0 would move a mesh down by 8 (no mesh uses it); node 1 moves right
// by 16.
std::vector<Mat4> nodeMatrices() { return {translationMat4(Vec3{0, 8, 0}), translationMat4(Vec3{16, 0, 0})}; }

std::vector<std::uint32_t> drawnPixels(const Model& model, ModelDrawCounts& counts, std::uint32_t& pixelCount) {
  Surface surface(28, 12);
  Rasterizer rasterizer(surface);
  rasterizer.setView(1.0f, 0.0f, 0.0f, 0.5f);
  ModelDrawWorkspace workspace;
  counts = drawModel(rasterizer, model, nodeMatrices(), screenView(), testColours(), workspace);
  pixelCount = rasterizer.pixelCount();
  return std::vector<std::uint32_t>(surface.pixels(), surface.pixels() + 28 * 12);
}

TEST(DrawModel, TextureRampAndFlatFaces) {
  ModelDrawCounts counts;
  std::uint32_t pixelCount = 0;
  const std::vector<std::uint32_t> pixels = drawnPixels(handMadeModel(), counts, pixelCount);
  EXPECT_EQ(counts.faces, 7u);
  EXPECT_EQ(counts.textured, 3u);
  EXPECT_EQ(counts.ramp, 1u);
  EXPECT_EQ(counts.flat, 3u);
  EXPECT_EQ(pixelCount, 7u * 16u);

  // Ramp face: v runs from 2.5 at the top to 0.5 at the bottom, so the
  // sample rows see v = 2.25, 1.75, 1.25, 0.75.
  const int rampRows[4] = {2, 1, 1, 0};
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 28; ++x) {
      std::uint32_t expected = 0;
      if (y < 4) {
        const int block = x / 4;
        const int tu = (x % 4) / 2;  // half a texel per pixel
        const int tv = y / 2;
        switch (block) {
          case 0:
          case 4:
            expected = colourOf(kTexels[(1 + tv) * 4 + 1 + tu]);
            break;
          case 1:
            expected = colourOf(kTexels[rampRows[y] * 4 + 2]);
            break;
          case 2:
            expected = colourOf(42);
            break;
          case 3:
            expected = colourOf(22);
            break;
          case 5:
            expected = colourOf(43);
            break;
          case 6:
            expected = colourOf(kTexels[tv * 4 + tu]);
            break;
        }
      }
      ASSERT_EQ(pixels[y * 28 + x], expected) << x << "," << y;
    }
  }
}

// Without a usable texture the texture faces take colour 1 and every ramp
// face is flat.
TEST(DrawModel, WithoutTextureFallsBackToFlatColours) {
  for (const int variant : {0, 1, 2}) {
    Model model = handMadeModel();
    if (variant == 0) model.texture.width = 0;
    if (variant == 1) model.texture.height = 0;
    if (variant == 2) model.texture.pixels.resize(15);  // fewer than width × height
    ModelDrawCounts counts;
    std::uint32_t pixelCount = 0;
    const std::vector<std::uint32_t> pixels = drawnPixels(model, counts, pixelCount);
    EXPECT_EQ(counts.faces, 7u);
    EXPECT_EQ(counts.textured, 3u);
    EXPECT_EQ(counts.ramp, 0u);
    EXPECT_EQ(counts.flat, 4u);
    const std::uint32_t blocks[7] = {colourOf(1), colourOf(42), colourOf(42), colourOf(0x16),
                                     colourOf(1), colourOf(43), colourOf(1)};
    for (int x = 0; x < 28; ++x) EXPECT_EQ(pixels[x], blocks[x / 4]) << variant << " " << x;
  }
}

// The bare texture face of x 0–3 once, with the given node matrices.
Model singleFaceModel(std::vector<ModelGroup> groups) {
  Model model = handMadeModel();
  model.meshes.erase(model.meshes.begin());
  model.meshes[0].id = 100;
  model.groups = std::move(groups);
  return model;
}

TEST(DrawModel, MeshMatrices) {
  struct Case {
    std::vector<ModelGroup> groups;
    std::vector<Mat4> nodes;
    int expectedLeft;
    const char* what;
  };
  const Case cases[] = {
      {{ModelGroup{1, {100}}}, {translationMat4(Vec3{8, 0, 0})}, 8, "node 0 moves it"},
      {{ModelGroup{0, {}}, ModelGroup{1, {100}}}, {translationMat4(Vec3{8, 0, 0})}, 0, "node beyond the list"},
      {{ModelGroup{1, {99}}}, {translationMat4(Vec3{8, 0, 0})}, 0, "id below the base: no node"},
  };
  for (const Case& c : cases) {
    const Model model = singleFaceModel(c.groups);
    Surface surface(16, 4);
    Rasterizer rasterizer(surface);
    rasterizer.setView(1.0f, 0.0f, 0.0f, 0.5f);
    const ModelDrawCounts counts = drawModel(rasterizer, model, c.nodes, screenView(), testColours());
    EXPECT_EQ(counts.faces, 1u) << c.what;
    EXPECT_EQ(rasterizer.pixelCount(), 16u) << c.what;
    EXPECT_EQ(surface.pixel(c.expectedLeft, 0), colourOf(31)) << c.what;
    EXPECT_EQ(surface.pixel(c.expectedLeft + 3, 3), colourOf(42)) << c.what;
  }
}

// A corner naming a vertex the mesh does not have (the reader never makes
// one) leaves its face out of the drawing and the counts.
TEST(DrawModel, CornerOutsideTheMeshSkipsItsFace) {
  Model model = singleFaceModel({});
  model.meshes[0].faces[0].corners[2].vertex = 4;
  Surface surface(8, 4);
  Rasterizer rasterizer(surface);
  const ModelDrawCounts counts = drawModel(rasterizer, model, {}, screenView(), testColours());
  EXPECT_EQ(counts.faces, 0u);
  EXPECT_EQ(rasterizer.pixelCount(), 0u);
}

// Two faces over the same square at the same depth: of equally deep
// points the first drawn stays, so the face listed first shows, whatever
// the kinds of the two faces (a texture face, a ramp face drawn flat, or a
// face reaching behind the near plane, which is clipped). Pixel (3, 1) lies
// in the fan triangle (0, 1, 2) that all of them share.
TEST(DrawModel, FacesAreDrawnInTheirOrder) {
  enum Kind { kTexture, kFlat, kClipped };
  // Texel column 1 (u = 0) or 3 (u = 2) of material 0's row 1, or flat 77.
  const std::uint32_t shown[3] = {colourOf(31), colourOf(77), colourOf(33)};
  const Kind pairs[][2] = {{kTexture, kFlat}, {kFlat, kTexture}, {kTexture, kClipped}, {kClipped, kTexture}};
  for (const auto& pair : pairs) {
    Model model = handMadeModel();
    model.meshes.resize(1);
    ModelMesh& mesh = model.meshes[0];
    mesh.vertices = {0, 0, 0, 4, 0, 0, 4, 4, 0, 0, 4, 0, 0, 4, -9};
    mesh.faces.clear();
    for (const Kind kind : pair) {
      ModelFace face;
      face.flags = kind == kFlat ? 0x08 : 0x00;  // a ramp face without material 9 is flat
      face.material = kind == kFlat ? 9 : 0;
      const std::uint32_t u = kind == kTexture ? 0 : kind == kFlat ? 77 : kTwoFixed;
      const std::uint32_t last = kind == kClipped ? 4 : 3;  // vertex 4 lies behind the near plane
      for (const std::uint32_t v : {0u, 1u, 2u, last}) face.corners.push_back(ModelCorner{v, 0, u, 0});
      mesh.faces.push_back(face);
    }
    ModelDrawCounts counts;
    std::uint32_t pixelCount = 0;
    const std::vector<std::uint32_t> pixels = drawnPixels(model, counts, pixelCount);
    EXPECT_EQ(pixels[1 * 28 + 3], shown[pair[0]]) << pair[0] << " then " << pair[1];
  }
}

// Faces sharing vertices, some of them behind the near plane: a face with
// every corner in front, one through the plane and one wholly behind it.
// Whether its corners are in front or not, a face gives the pixels the
// rasteriser gives for the same polygon with the face's texel coordinates
// (texture faces), or in its flat colour (a ramp face whose index is
// missing from the column).
TEST(DrawModel, FacesThroughTheNearPlaneMatchThePolygonsDrawnAlone) {
  const float vertices[6][3] = {{-6, -6, 4}, {6, -6, 4}, {6, 6, 4}, {-6, 6, 0.25f}, {0, 9, 0.2f}, {9, 9, 0.1f}};
  const std::uint32_t faces[3][3] = {{0, 1, 2}, {0, 2, 3}, {3, 4, 5}};
  const std::uint32_t uv[3][2] = {{0x8000, 0x8000}, {0x38000, 0x10000}, {0x18000, 0x38000}};
  for (const std::uint8_t flags : {std::uint8_t{0}, std::uint8_t{0x08}}) {
    Model model = handMadeModel();
    model.meshes.resize(1);
    ModelMesh& mesh = model.meshes[0];
    mesh.vertices.clear();
    mesh.faces.clear();
    for (const auto& v : vertices) mesh.vertices.insert(mesh.vertices.end(), {v[0], v[1], v[2]});
    for (const auto& f : faces) {
      ModelFace face;
      face.flags = flags;
      face.material = flags == 0 ? 0 : 1;
      for (int i = 0; i < 3; ++i) face.corners.push_back(ModelCorner{f[i], 0, flags == 0 ? uv[i][0] : 99, uv[i][1]});
      mesh.faces.push_back(face);
    }

    Surface drawn(24, 24);
    Rasterizer rasterizer(drawn);
    rasterizer.setView(2.0f, 12.0f, 12.0f, 0.5f);
    const ModelDrawCounts counts = drawModel(rasterizer, model, {}, Mat4{}, testColours());
    EXPECT_EQ(counts.faces, 3u);

    Surface alone(24, 24);
    Rasterizer reference(alone);
    reference.setView(2.0f, 12.0f, 12.0f, 0.5f);
    const ColourTable colours = testColours();
    const RasterTexture texture{4, 4, kTexels, colours.data()};
    for (const auto& f : faces) {
      RasterVertex polygon[3];
      for (int i = 0; i < 3; ++i) {
        const float* v = vertices[f[i]];
        // Material 0 has its origin at texel (1, 1).
        polygon[i] = RasterVertex{v[0], v[1], v[2], static_cast<float>(uv[i][0]) / 65536.0f + 1.0f,
                                  static_cast<float>(uv[i][1]) / 65536.0f + 1.0f};
      }
      if (flags == 0) {
        reference.drawTexturedPolygon(polygon, 3, texture);
      } else {
        reference.drawPolygon(polygon, 3, colourOf(99));
      }
    }
    EXPECT_GT(reference.pixelCount(), 60u);
    EXPECT_EQ(rasterizer.pixelCount(), reference.pixelCount()) << int{flags};
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        ASSERT_EQ(drawn.pixel(x, y), alone.pixel(x, y)) << int{flags} << " " << x << "," << y;
        ASSERT_EQ(rasterizer.depthAt(x, y), reference.depthAt(x, y)) << int{flags} << " " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace halvex
