#include "tests/kit/kit_figure.h"

#include <cmath>

#include "tests/kit/pseudo_random.h"

namespace kit {
namespace {

constexpr std::int32_t kTextureSide = 64;
constexpr std::uint32_t kRampColumn = 63;
constexpr std::uint8_t kRampBase = 160;
constexpr std::uint32_t kMeshIdBase = 300;

struct Part {
  std::int32_t parent;
  float x, y, z;        // rest position relative to the parent
  float radius;         // of the cylinder around the node's y axis
  float bottom, top;    // its extent in y, node-local
  bool ramp;            // colour-ramp faces
};

// Pelvis at hip height, legs hanging from it, torso, head and arms above.
constexpr Part kParts[] = {
    {-1, 0.0f, 100.0f, 0.0f, 15.0f, -5.0f, 20.0f, false},    // 0 pelvis
    {0, 0.0f, 20.0f, 0.0f, 17.0f, 0.0f, 50.0f, false},       // 1 torso
    {1, 0.0f, 55.0f, 0.0f, 11.0f, 0.0f, 24.0f, true},        // 2 head
    {1, 24.0f, 45.0f, 0.0f, 5.0f, -50.0f, 0.0f, false},      // 3 right arm
    {1, -24.0f, 45.0f, 0.0f, 5.0f, -50.0f, 0.0f, false},     // 4 left arm
    {0, 9.0f, 0.0f, 0.0f, 7.0f, -100.0f, 0.0f, false},       // 5 right leg
    {0, -9.0f, 0.0f, 0.0f, 7.0f, -100.0f, 0.0f, false},      // 6 left leg
};

std::uint32_t fixed16(double texels) { return static_cast<std::uint32_t>(texels * 65536.0); }

ChrMesh cylinder(const Part& part, const FigureOptions& options) {
  ChrMesh mesh;
  mesh.matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const int columns = options.slices + 1;  // the seam column twice, for the texture
  for (int k = 0; k <= options.stacks; ++k) {
    const float y = part.bottom + (part.top - part.bottom) * static_cast<float>(k) / options.stacks;
    for (int s = 0; s < columns; ++s) {
      const double angle = 2.0 * 3.141592653589793 * s / options.slices;
      mesh.vertices.insert(mesh.vertices.end(), {static_cast<float>(part.radius * std::cos(angle)), y,
                                                 static_cast<float>(part.radius * std::sin(angle))});
    }
  }
  const double uStep = static_cast<double>(kTextureSide - 2) / options.slices;
  const double vStep = static_cast<double>(kTextureSide - 1) / options.stacks;
  for (int k = 0; k < options.stacks; ++k) {
    for (int s = 0; s < options.slices; ++s) {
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
          if (part.ramp) {
            corner.u = kRampBase + static_cast<std::uint32_t>((row * 9 + column * 5) % kTextureSide);
          } else {
            corner.u = fixed16(0.5 + column * uStep);
            corner.v = fixed16(0.5 + row * vStep);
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
      model.texture.pixels[row * kTextureSide + column] =
          column == static_cast<std::int32_t>(kRampColumn) ? static_cast<std::uint8_t>(kRampBase + row)
                                                           : static_cast<std::uint8_t>(16 + random.below(128));
    }
  }
  std::uint32_t id = kMeshIdBase;
  for (const Part& part : kParts) {
    model.nodes.push_back(ChrNode{part.parent, part.x, part.y, part.z});
    model.meshes.push_back(cylinder(part, options));
    model.groups.push_back(ChrGroup{1, {id++}});
  }
  return model;
}

}  // namespace kit
