#pragma once
// Writes CHR model files from their byte layout.
//
// Layout: a section is {uint32 tag, uint32 length} and length bytes of
// content. The file is the hull 0x8000 around 0x8001 around the sections
// 0x7F01 materials, 0x7F03 meshes (count, id base, one 0x7F02 per mesh),
// 0x7F04 texture, 0x7F05 nodes and 0x7F06 groups. Little-endian throughout.

#include <array>
#include <cstdint>
#include <vector>

#include "tests/kit/byte_writer.h"

namespace kit {

struct ChrCorner {
  std::uint32_t vertex = 0;
  std::uint32_t word = 0;
  std::uint32_t u = 0;  // 16.16 texels, or a palette index on a colour-ramp face
  std::uint32_t v = 0;
};

struct ChrFace {
  std::uint8_t flags = 0;  // 0x08: colour-ramp face
  std::uint8_t byte1 = 0;
  std::uint8_t material = 0;
  std::uint32_t word = 0;
  std::vector<ChrCorner> corners;  // at most 255
};

struct ChrMesh {
  std::uint32_t wordA = 0;
  std::uint32_t wordB = 0;
  std::uint32_t wordC = 0;
  std::uint32_t wordD = 0;
  std::uint32_t wordE = 0;
  std::array<float, 3> origin{};
  std::array<float, 16> matrix{};
  std::vector<float> vertices;  // 3 per vertex
  std::vector<float> vectors;   // 3 per vector
  std::vector<ChrFace> faces;
  Bytes tail;  // written after the faces, inside the mesh's section
};

// The texture record: a 48-byte head, one row offset per row, then the
// pixels; the stored pixel block is 8 bytes shorter than width × height.
struct ChrTexture {
  std::int32_t width = 4;
  std::int32_t height = 2;
  std::array<std::uint32_t, 5> headerWords{};
  std::vector<std::uint32_t> rowOffsets;  // empty: row r at r × width
  Bytes pixels;                           // width × height (zero-filled or cut to that size)
};

struct ChrNode {
  std::int32_t parent = -1;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// kind 0: nothing; 1: ids[0]; 2: count and ids; any other kind: the ids
// follow the kind word without a count.
struct ChrGroup {
  std::uint32_t kind = 0;
  std::vector<std::uint32_t> ids;
};

struct ChrModel {
  std::vector<std::uint32_t> materials;
  std::uint32_t meshIdBase = 0;
  std::vector<ChrMesh> meshes;
  ChrTexture texture;
  std::uint32_t nodeHeader = 0;
  std::vector<ChrNode> nodes;
  std::vector<ChrGroup> groups;
};

// The contents (without section headers) of the five inner sections, for
// tests that replace or damage one of them.
struct ChrParts {
  Bytes materials;
  Bytes meshes;
  Bytes texture;
  Bytes nodes;
  Bytes groups;
};

Bytes chrSection(std::uint32_t tag, const Bytes& content);
Bytes chrMeshRecord(const ChrMesh& mesh);  // the 0x7F02 content, tail included
Bytes chrTextureContent(const ChrTexture& texture);
ChrParts chrParts(const ChrModel& model);
Bytes chrFile(const ChrParts& parts);  // the five sections inside 0x8001 inside 0x8000
Bytes writeChr(const ChrModel& model);

}  // namespace kit
