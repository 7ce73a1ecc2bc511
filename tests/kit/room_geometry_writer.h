#pragma once
// Writes the geometry section of a PAK room, floor data included, from its
// byte layout. All values are little-endian.
//
// Head of 283 words: 0 to 5 the bounds (min x, max x, min y, max y, min z,
// max z), 6 the grid record count b, 8 the face count F, 10 the door-set
// count, 11 to 267 the door-set block (a head word, then 128-byte door
// sets), 268 the vertex count V, 270 the plane count, 272 the number of
// 60-byte E records, 276 the cell count, 277 to 279 the cells across x, y
// and z, 282 the grid count c. Then:
//   grid block: 2c + 8b bytes, padded to 4, then 2 × cell count bytes,
//     padded to 4;
//   index count n and n uint16 vertex indices, padded to 4;
//   triangle word count m = 3 (n − 2F) and the m words;
//   F face records of 48 bytes: 8 bytes, six floats of bounds (as the
//     head's), the plane's d, kind word, param word, uint16 corner count,
//     uint16 group;
//   a count K and K records of 12 bytes;
//   V vertices of three floats;
//   the floor data: plane normals (three floats each), the E records, a
//   44-byte head (floor, border-edge, step and transition counts and 28
//   bytes), transitions (vertex a, vertex b, point, floor a, floor b, two
//   words), border edges (vertex a, vertex b, point a, point b, two words),
//   steps (floor a, floor b, edge a, edge b, point a, point b, two words).

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "tests/kit/byte_writer.h"
#include "tests/kit/point3.h"

namespace kit {

struct GeometryFaceRecord {
  std::array<std::uint8_t, 8> skipped{0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7};
  Point3 min;
  Point3 max;
  float planeD = 0.0f;
  std::uint32_t kind = 0;
  std::uint32_t param = 0;
  std::vector<std::uint16_t> corners;        // vertex indices, in outline order
  std::optional<std::uint16_t> cornerCount;  // written instead of the number of corners
  std::uint16_t group = 0;
};

struct TransitionRecord {
  std::uint32_t vertexA = 0;
  std::uint32_t vertexB = 0;
  Point3 point;
  std::uint32_t floorA = 0;
  std::uint32_t floorB = 0;
  std::uint32_t word7 = 0;
  std::uint32_t word8 = 0;
};

struct BorderEdgeRecord {
  std::uint32_t vertexA = 0;
  std::uint32_t vertexB = 0;
  Point3 pointA;
  Point3 pointB;
  std::uint32_t word8 = 0;
  std::uint32_t word9 = 0;
};

struct StepRecord {
  std::uint32_t floorA = 0;
  std::uint32_t floorB = 0;
  std::uint32_t edgeA = 0;
  std::uint32_t edgeB = 0;
  Point3 pointA;
  Point3 pointB;
  std::uint32_t word10 = 0;
  std::uint32_t word11 = 0;
};

struct FloorDataSection {
  std::vector<Point3> planes;
  std::uint32_t eRecordCount = 0;  // 60-byte records of pattern bytes
  // Head counts written instead of the true ones; the floor count defaults
  // to the number of faces of kind byte 1.
  std::optional<std::uint32_t> floorCount;
  std::optional<std::uint32_t> borderEdgeCount;
  std::optional<std::uint32_t> stepCount;
  std::optional<std::uint32_t> transitionCount;
  std::vector<TransitionRecord> transitions;
  std::vector<BorderEdgeRecord> borderEdges;
  std::vector<StepRecord> steps;
  Bytes trailing;  // after the steps
};

using DoorSetWords = std::array<std::uint32_t, 32>;

struct GeometrySection {
  Point3 boundsMin;
  Point3 boundsMax;
  std::uint32_t gridRecordCount = 0;  // b
  std::uint32_t gridCount = 0;        // c
  std::uint32_t cellsX = 1;
  std::uint32_t cellsY = 1;
  std::uint32_t cellsZ = 1;
  std::optional<std::uint32_t> cellCount;  // default cellsX × cellsY × cellsZ
  std::uint32_t doorSetHeader = 0x00D00Au;
  std::vector<DoorSetWords> doorSets;       // at most 8 fit the block
  std::optional<std::uint32_t> doorSetCount;  // default: the number of door sets
  std::vector<Point3> vertices;
  std::vector<GeometryFaceRecord> faces;
  std::optional<std::vector<std::uint32_t>> triangleWords;  // default: a fan per face, 3 (n − 2F) words
  std::uint32_t afterFaceRecords = 0;  // 12-byte records of pattern bytes
  FloorDataSection floorData;
  std::optional<Bytes> tail;  // written instead of the floor data
  // Head words written last, over everything else; the blocks after the
  // head keep the sizes of the fields above.
  std::map<std::size_t, std::uint32_t> headWords;
  // Count words written instead of the true ones.
  std::optional<std::uint32_t> indexCountWord;
  std::optional<std::uint32_t> triangleCountWord;
  std::optional<std::uint32_t> afterFaceCountWord;
};

inline constexpr std::size_t kGeometryHeadWords = 283;

// The floor data alone (the geometry's tail); defaultFloorCount is written
// when floorData.floorCount is not set.
Bytes floorDataBytes(const FloorDataSection& floorData, std::uint32_t defaultFloorCount);

Bytes geometrySectionBytes(const GeometrySection& section);

}  // namespace kit
