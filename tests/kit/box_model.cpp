/*
 * Builds a ChrModel of axis-aligned boxes. Each BoxPart becomes a node, a mesh of one or more box
 * pieces, and a group with the next mesh id. Every side samples a swatch of a shared texture: the
 * swatch column is the piece's colour and its row is the side's shade.
 */
#include "tests/kit/box_model.h"

namespace kit {
namespace {

constexpr int kSwatch = 8;

// The corners of each side, numbered as boxCorners numbers them (bit 0 x,
// bit 1 y, bit 2 z), going round the side.
constexpr std::uint32_t kSides[6][4] = {
    {0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6},
};

// Texture coordinates are 16.16 fixed point: 10 texels become 0xA0000.
std::uint32_t fixed16(int texels) { return static_cast<std::uint32_t>(texels) << 16; }

void addPiece(ChrMesh& mesh, const BoxPiece& piece) {
  // Vertices are flat x, y, z floats, so this piece's corner indices are offset by the number of
  // vertices already in the mesh.
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size() / 3);
  const std::vector<float> corners = boxCorners(piece.min, piece.max);
  mesh.vertices.insert(mesh.vertices.end(), corners.begin(), corners.end());
  for (int side = 0; side < 6; ++side) {
    // Each side samples the 4 x 4 centre of its 8 x 8 swatch, two texels in from each edge. Colour
    // 1 with shade 2 gives the square from (10, 18) to (14, 22).
    const int left = kSwatch * piece.colour + 2;
    const int top = kSwatch * kBoxSideShades[side] + 2;
    const std::uint32_t u[4] = {fixed16(left), fixed16(left + 4), fixed16(left + 4), fixed16(left)};
    const std::uint32_t v[4] = {fixed16(top), fixed16(top), fixed16(top + 4), fixed16(top + 4)};
    // Each side's four corners are split into two triangles that share corners 0 and 2.
    for (const auto& triangle : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
      ChrFace face;
      for (const int k : triangle) {
        ChrCorner corner;
        corner.vertex = first + kSides[side][k];
        corner.u = u[k];
        corner.v = v[k];
        face.corners.push_back(corner);
      }
      mesh.faces.push_back(face);
    }
  }
}

}  // namespace

std::vector<float> boxCorners(const std::array<float, 3>& min, const std::array<float, 3>& max) {
  std::vector<float> vertices;
  for (int corner = 0; corner < 8; ++corner) {
    vertices.push_back((corner & 1) != 0 ? max[0] : min[0]);
    vertices.push_back((corner & 2) != 0 ? max[1] : min[1]);
    // Bits 0, 1 and 2 of the corner number pick max for x, y and z: corner 5 is (max x, min y, max
    // z).
    vertices.push_back((corner & 4) != 0 ? max[2] : min[2]);
  }
  return vertices;
}

ChrTexture boxTexture() {
  ChrTexture texture;
  texture.width = kBoxTextureWidth;
  texture.height = kBoxTextureHeight;
  texture.pixels.assign(static_cast<std::size_t>(kBoxTextureWidth) * kBoxTextureHeight, 0);
  for (int y = 0; y < kBoxTextureHeight; ++y) {
    for (int x = 0; x < kFigureColours * kSwatch; ++x) {
      texture.pixels[static_cast<std::size_t>(y) * kBoxTextureWidth + x] =
          figureEntry(static_cast<FigureColour>(x / kSwatch), y / kSwatch);
    }
  }
  return texture;
}

ChrModel boxModel(const std::vector<BoxPart>& parts) {
  ChrModel model;
  model.materials = {0};
  model.meshIdBase = kBoxMeshIdBase;
  model.texture = boxTexture();
  std::uint32_t id = kBoxMeshIdBase;
  for (const BoxPart& part : parts) {
    model.nodes.push_back(ChrNode{part.parent, part.rest[0], part.rest[1], part.rest[2]});
    ChrMesh mesh;
    mesh.matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // A part without pieces becomes one box from its own min, max and colour.
    if (part.pieces.empty()) {
      addPiece(mesh, BoxPiece{part.min, part.max, part.colour});
    } else {
      for (const BoxPiece& piece : part.pieces) addPiece(mesh, piece);
    }
    model.meshes.push_back(mesh);
    model.groups.push_back(ChrGroup{1, {id++}});
  }
  return model;
}

}  // namespace kit
