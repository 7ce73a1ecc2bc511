/*
 * Builds a seven-part figure CHR model from the kParts table, where each part becomes a node, a
 * cylinder mesh and a group holding that one mesh. All meshes share one 64 × 64 texture.
 * figureModel fills the texture with either seeded noise or dressed clothing bands. cylinder then
 * gives each corner texel coordinates or a ramp colour that point into that texture, both computed
 * from the same options and constants.
 */
#include "tests/kit/kit_figure.h"

#include <algorithm>
#include <cmath>

#include "tests/kit/pseudo_random.h"

namespace kit {
namespace {

constexpr std::int32_t kTextureSide = 64;
constexpr std::uint32_t kRampColumn = 63;
constexpr std::uint8_t kRampBase = 160;
constexpr std::uint32_t kMeshIdBase = 300;

// parent is an index into kParts, so each parent must come before its children; −1 marks the root.
struct Part {
  std::int32_t parent;
  float x, y, z;        // rest position relative to the parent
  float radius;         // of the cylinder around the node's y axis
  float bottom, top;    // its extent in y, node-local
  bool ramp;            // colour-ramp faces
  int band;             // of the dressed texture: 0 shirt, 1 trousers, 2 sleeves
};

// Pelvis at hip height, legs hanging from it, torso, head and arms above.
constexpr Part kParts[] = {
    {-1, 0.0f, 100.0f, 0.0f, 15.0f, -5.0f, 20.0f, false, 1},    // 0 pelvis
    {0, 0.0f, 20.0f, 0.0f, 17.0f, 0.0f, 50.0f, false, 0},       // 1 torso
    {1, 0.0f, 55.0f, 0.0f, 11.0f, 0.0f, 24.0f, true, 0},        // 2 head
    {1, 24.0f, 45.0f, 0.0f, 5.0f, -50.0f, 0.0f, false, 2},      // 3 right arm
    {1, -24.0f, 45.0f, 0.0f, 5.0f, -50.0f, 0.0f, false, 2},     // 4 left arm
    {0, 9.0f, 0.0f, 0.0f, 7.0f, -100.0f, 0.0f, false, 1},       // 5 right leg
    {0, -9.0f, 0.0f, 0.0f, 7.0f, -100.0f, 0.0f, false, 1},      // 6 left leg
};

constexpr double kPi = 3.141592653589793;
constexpr int kBandRows = 16;

// 16.16 fixed point: 16.0 texels become 1048576.
std::uint32_t fixed16KitFigure(double texels) { return static_cast<std::uint32_t>(texels * 65536.0); }

// The shade of the cylinder's side at that angle: brightest facing −z.
int sideShade(double angle) { return std::min(kFigureShades - 1, static_cast<int>(2.0 - 2.0 * std::sin(angle))); }

// The dressed texture's colour at (x, y), x below the ramp column.
std::uint8_t clothesTexel(std::int32_t x, std::int32_t y) {
  const int shade = sideShade(2.0 * kPi * x / (kTextureSide - 2));
  const int band = y / kBandRows;
  const int row = y % kBandRows;
  FigureColour colour = kFigureGrey;
  // Each 16-row band starts with trim rows: two of brown for shirt and trousers, five of skin for
  // the sleeves; rows from 48 on stay grey.
  if (band == 0) colour = row < 2 ? kFigureBrown : kFigureShirt;
  if (band == 1) colour = row < 2 ? kFigureBrown : kFigureTrousers;
  if (band == 2) colour = row < 5 ? kFigureSkin : kFigureShirt;
  return figureEntry(colour, shade);
}

std::uint8_t clothesRampTexel(std::int32_t y) {
  if (y < kFigureShades) return figureEntry(kFigureSkin, y);
  if (y < 2 * kFigureShades) return figureEntry(kFigureHair, y - kFigureShades);
  return 0;
}

ChrMesh cylinder(const Part& part, const FigureOptions& options) {
  ChrMesh mesh;
  mesh.matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const int columns = options.slices + 1;  // the seam column twice, for the texture
  for (int k = 0; k <= options.stacks; ++k) {
    const float y = part.bottom + (part.top - part.bottom) * static_cast<float>(k) / options.stacks;
    for (int s = 0; s < columns; ++s) {
      const double angle = 2.0 * kPi * s / options.slices;
      mesh.vertices.insert(mesh.vertices.end(), {static_cast<float>(part.radius * std::cos(angle)), y,
                                                 static_cast<float>(part.radius * std::sin(angle))});
    }
  }
  // u spans 0.5 to 62.5 texels over the slices (62 / 12 per column with 12 slices), so it never
  // reaches the ramp column 63.
  const double uStep = static_cast<double>(kTextureSide - 2) / options.slices;
  // Dressed, v covers 0.5 to 15.5 inside the part's 16-row band; undressed, it covers 0.5 to 63.5
  // over the whole texture.
  const double vStep = options.clothes ? static_cast<double>(kBandRows - 1) / options.stacks
                                      : static_cast<double>(kTextureSide - 1) / options.stacks;
  const double vTop = options.clothes ? kBandRows * part.band : 0.0;
  for (int k = 0; k < options.stacks; ++k) {
    for (int s = 0; s < options.slices; ++s) {
      // a is the quad's lower-left vertex; the quad runs a, a + 1, then the ring above, and is
      // split into two triangles that share corners 0 and 2. With 6 stacks and 12 slices each mesh
      // gets 144 triangles, 1008 for the figure.
      const std::uint32_t a = static_cast<std::uint32_t>(k * columns + s);
      const std::uint32_t quad[4] = {a, a + 1, a + 1 + columns, a + columns};
      const int corners[2][3] = {{0, 1, 2}, {0, 2, 3}};
      for (const auto& triangle : corners) {
        ChrFace face;
        face.flags = part.ramp ? 0x08 : 0x00;
        face.material = part.ramp ? 1 : 0;
        for (const int c : triangle) {
          const int column = static_cast<int>(quad[c] % columns);
          const int row = static_cast<int>(quad[c] / columns);
          ChrCorner corner;
          corner.vertex = quad[c];
          if (part.ramp && options.clothes) {
            const int shade = sideShade(2.0 * kPi * column / options.slices);
            // The top ring (row == stacks) takes hair and the rest skin, each in the shade of its
            // column.
            corner.u = figureEntry(row == options.stacks ? kFigureHair : kFigureSkin, shade);
          } else if (part.ramp) {
            // Spreads undressed ramp corners over 160 to 223, the values column 63 holds.
            corner.u = kRampBase + static_cast<std::uint32_t>((row * 9 + column * 5) % kTextureSide);
          } else {
            corner.u = fixed16KitFigure(0.5 + column * uStep);
            corner.v = fixed16KitFigure(vTop + 0.5 + row * vStep);
          }
          face.corners.push_back(corner);
        }
        mesh.faces.push_back(face);
      }
    }
  }
  return mesh;
}

}  // namespace

ChrModel figureModel(const FigureOptions& options) {
  ChrModel model;
  model.materials = {0, kRampColumn};
  model.meshIdBase = kMeshIdBase;
  model.texture.width = kTextureSide;
  model.texture.height = kTextureSide;
  PseudoRandom random(options.seed);
  model.texture.pixels.resize(kTextureSide * kTextureSide);
  for (std::int32_t row = 0; row < kTextureSide; ++row) {
    for (std::int32_t column = 0; column < kTextureSide; ++column) {
      const bool ramp = column == static_cast<std::int32_t>(kRampColumn);
      std::uint8_t texel = 0;
      if (options.clothes) {
        texel = ramp ? clothesRampTexel(row) : clothesTexel(column, row);
      } else {
        texel = ramp ? static_cast<std::uint8_t>(kRampBase + row) : static_cast<std::uint8_t>(16 + random.below(128));
      }
      model.texture.pixels[row * kTextureSide + column] = texel;
    }
  }
  std::uint32_t id = kMeshIdBase;
  // Nodes follow kParts order, so parent indices stay valid; adding offsets, the pelvis at 100,
  // torso +20, head +55 and its top +24 reach 199, while the legs end at 100 − 100 = 0.
  for (const Part& part : kParts) {
    model.nodes.push_back(ChrNode{part.parent, part.x, part.y, part.z});
    model.meshes.push_back(cylinder(part, options));
    model.groups.push_back(ChrGroup{1, {id++}});
  }
  return model;
}

}  // namespace kit
