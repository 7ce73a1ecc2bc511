#include "tests/kit/box_model.h"

namespace kit {

std::vector<float> boxCorners(const std::array<float, 3>& min, const std::array<float, 3>& max) {
  std::vector<float> vertices;
  for (int corner = 0; corner < 8; ++corner) {
    vertices.push_back((corner & 1) != 0 ? max[0] : min[0]);
    vertices.push_back((corner & 2) != 0 ? max[1] : min[1]);
    vertices.push_back((corner & 4) != 0 ? max[2] : min[2]);
  }
  return vertices;
}

ChrModel boxModel(const std::vector<BoxPart>& parts) {
  ChrModel model;
  model.materials = {0};
  model.meshIdBase = kBoxMeshIdBase;
  std::uint32_t id = kBoxMeshIdBase;
  for (const BoxPart& part : parts) {
    model.nodes.push_back(ChrNode{part.parent, part.rest[0], part.rest[1], part.rest[2]});
    ChrMesh mesh;
    mesh.matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    mesh.vertices = boxCorners(part.min, part.max);
    model.meshes.push_back(mesh);
    model.groups.push_back(ChrGroup{1, {id++}});
  }
  return model;
}

}  // namespace kit
