#include "tests/formats/quad_model_files.h"

#include <cstdint>
#include <vector>

namespace halvex::quad {
namespace {

// IEEE bit patterns of the floats used below.
constexpr std::uint32_t kOne = 0x3F800000;    // 1.0
constexpr std::uint32_t kTwo = 0x40000000;    // 2.0
constexpr std::uint32_t kThree = 0x40400000;  // 3.0
constexpr std::uint32_t kFive = 0x40A00000;   // 5.0
constexpr std::uint32_t kSeven = 0x40E00000;  // 7.0
constexpr std::uint32_t kHalfRoot = 0x3F3504F3;  // 0.70710677, sqrt(1/2) as a float
constexpr float kS = 0.70710677f;

}  // namespace

kit::Bytes handChr() {
  const std::vector<std::uint32_t> words = {
      0x8000, 424,  // hull: 432-byte file
      0x8001, 416,
      0x7F01, 8,  // materials
      1, 5,       //   one: texel offset 5 = column 1, row 1
      0x7F03, 244,  // meshes
      1, 100,       //   one mesh, id base 100
      0x7F02, 228,  //   mesh section
      0x11, 0x22, 0x33,  // wordA, wordB, wordC
      4, 0, 1,           // 4 vertices, 0 vectors, 1 face
      0x44, 0x55,        // wordD, wordE
      0, 0, 0,           // origin
      kOne, 0, 0, 0, 0, kOne, 0, 0, 0, 0, kOne, 0, 0, 0, 0, kOne,  // matrix
      0, 0, 0,  kOne, 0, 0,  kOne, kOne, 0,  0, kOne, 0,            // vertices
      0x00040000, 0,  // face: flags 0, byte1 0, 4 corners, material 0; word 0
      0, 0, 0, 0,                  // corner: vertex 0, u 0, v 0
      1, 0, 0x20000, 0,            // vertex 1, u 2.0
      2, 0, 0x20000, 0x20000,      // vertex 2, u 2.0, v 2.0
      3, 0, 0, 0x20000,            // vertex 3, v 2.0
      0x7F04, 72,  // texture: 48 + 16 + 16 - 8 bytes
      0, 4, 4, 1, 16, 4, 64,  // 0, width 4, height 4, 1, 16 texels, stride 4, pixels at 48 + 16
      0, 0, 0, 0, 0,          // header words
      0, 4, 8, 12,            // row offsets
      0x04030201, 0x08070605,  // texels 1..8; the last 8 texels are not stored
      0x7F05, 40,  // nodes
      0, 2,                         // header word, 2 nodes
      0xFFFFFFFF, kOne, 0, 0,       // node 0: no parent, at (1, 0, 0)
      0, 0, kTwo, 0,                // node 1: below node 0, at (0, 2, 0)
      0x7F06, 12,  // groups
      0,           // node 0: no mesh
      1, 100,      // node 1: mesh 100
  };
  return kit::wordBytes(words);
}

kit::Bytes handAnm() {
  const std::vector<std::uint32_t> words = {
      0, 10, 1, 0,  // header0, last frame 10, looping, header3
      1, 1, 1,      // one translation, one rotation, one scale track
      0, 0, 0, 0, 0, 0, 0,  // reserved
      0, 36, 112,  // offsets after the table (data start 68)
      0x00020100,  // translation: kind 0, node 1, 2 keys, extra 0
      0, kFive, kFive, kFive,
      10, kFive, kSeven, kFive,
      0x00020001,  // rotation: kind 1, node 0, 2 keys
      0, 0, 0, 0, 0, 0, 0, 0, kOne,                  // time 0, a b c, word, (0, 0, 0, 1)
      10, 0, 0, 0, 0, 0, 0, kHalfRoot, kHalfRoot,    // time 10, (0, 0, s, s)
      0x00020102,  // scale: kind 2, node 1, 2 keys
      0, kOne, kOne, kOne,
      10, kThree, kOne, kOne,
  };
  return kit::wordBytes(words);
}

kit::ChrModel kitChr() {
  kit::ChrModel model;
  model.materials = {5};
  model.meshIdBase = 100;
  kit::ChrMesh mesh;
  mesh.wordA = 0x11;
  mesh.wordB = 0x22;
  mesh.wordC = 0x33;
  mesh.wordD = 0x44;
  mesh.wordE = 0x55;
  mesh.matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  mesh.vertices = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  kit::ChrFace face;
  face.corners = {{0, 0, 0, 0}, {1, 0, 0x20000, 0}, {2, 0, 0x20000, 0x20000}, {3, 0, 0, 0x20000}};
  mesh.faces = {face};
  model.meshes = {mesh};
  model.texture.width = 4;
  model.texture.height = 4;
  model.texture.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
  model.nodes = {{-1, 1, 0, 0}, {0, 0, 2, 0}};
  model.groups = {{0, {}}, {1, {100}}};
  return model;
}

kit::AnmAnimation kitAnm() {
  kit::AnmAnimation animation;
  animation.lastFrame = 10;
  animation.loop = 1;
  animation.translation = {{1, 0, {{0, 5, 5, 5}, {10, 5, 7, 5}}}};
  kit::AnmRotationKey start;
  kit::AnmRotationKey end;
  end.time = 10;
  end.q = {0, 0, kS, kS};
  animation.rotation = {{0, 0, {start, end}}};
  animation.scale = {{1, 0, {{0, 1, 1, 1}, {10, 3, 1, 1}}}};
  return animation;
}

}  // namespace halvex::quad
