#pragma once
// CHR models: the textured, node-based 3D models of characters, items and
// projectiles. A file is a tree of tagged sections {uint32 tag, uint32
// length, content}: the hull 0x8000 holds 0x8001, which holds the materials
// 0x7F01, the meshes 0x7F03 (with one 0x7F02 per mesh), the texture 0x7F04,
// the nodes 0x7F05 and the groups 0x7F06, in this order. All values are
// little-endian and unaligned.
//
// A Model keeps byte views (rawNodes, rawGroups, every mesh tail) into the
// bytes it was parsed from: whoever keeps a Model keeps those bytes alive
// beside it.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/core/vec3.h"

namespace halvex {

// One corner of a face. u and v are unsigned 16.16 texel coordinates
// relative to the material's origin; on a colour-ramp face the low 16 bits
// of u hold a palette index instead.
struct ModelCorner {
  std::uint32_t vertex = 0;  // index into the mesh's vertices
  std::uint32_t word = 0;
  std::uint32_t u = 0;
  std::uint32_t v = 0;
};

struct ModelFace {
  std::uint8_t flags = 0;  // bit 3: colour-ramp face
  std::uint8_t byte1 = 0;
  std::uint8_t material = 0;  // index into Model::materials
  std::uint32_t word = 0;
  std::vector<ModelCorner> corners;
};

struct ModelMesh {
  std::uint32_t wordA = 0;
  std::uint32_t wordB = 0;
  std::uint32_t id = 0;  // meshIdBase + the mesh's index
  std::uint32_t wordC = 0;
  std::uint32_t wordD = 0;
  std::uint32_t wordE = 0;
  Vec3 origin;
  std::array<float, 16> matrix{};
  std::vector<float> vertices;  // x, y, z per vertex, model units
  std::vector<float> vectors;   // 3 per vector; not used in drawing
  std::vector<ModelFace> faces;
  ByteView tail;  // bytes between the mesh record and its section's end
};

// The model's one 8-bit texture.
struct ModelTexture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t pixelOffset = 0;
  std::array<std::uint32_t, 5> headerWords{};
  std::vector<std::uint32_t> rowOffsets;
  std::vector<std::uint8_t> pixels;  // width × height palette indices, row after row
};

struct ModelNode {
  std::int32_t parent = -1;  // negative, out of range or the node itself: no parent
  Vec3 rest;                 // rest position in model units
};

// The meshes bound to one node (group i belongs to node i).
struct ModelGroup {
  std::uint32_t kind = 0;  // 0 none, 1 one mesh, 2 a list
  std::vector<std::uint32_t> meshIds;
};

struct Model {
  std::vector<std::uint32_t> materials;  // texel offsets: column = value mod width, row = value div width
  std::uint32_t meshIdBase = 0;
  std::vector<ModelMesh> meshes;
  ModelTexture texture;
  std::uint32_t nodeHeader = 0;
  std::vector<ModelNode> nodes;
  std::vector<ModelGroup> groups;
  ByteView rawNodes;   // the node section's rest when it was not count × 16 bytes
  ByteView rawGroups;  // the group section's rest in that case

  Model() = default;
  Model(Model&&) = default;
  Model& operator=(Model&&) = default;
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;
};

// Parses one CHR file or throws ("CHR: " runtime errors, byte-view range
// errors). The views of the result point into data.
Model parseChr(const std::uint8_t* data, std::uint32_t size);

// Reads a section header at the cursor and checks its tag and that its
// content fits in the file; returns the content's end offset and leaves the
// cursor at the content's start.
std::uint32_t readChrSection(ByteReader& reader, std::uint32_t expectedTag);

// Throws unless the cursor stands exactly at end.
void checkChrSectionEnd(const ByteReader& reader, std::uint32_t end, std::uint32_t tag);

// Reads one mesh record (the content of a 0x7F02 section, without its tail).
void readChrMesh(ByteReader& reader, ModelMesh& mesh);

// Reads the texture record from the content of the 0x7F04 section.
void readChrTexture(ByteView content, ModelTexture& texture);

}  // namespace halvex
