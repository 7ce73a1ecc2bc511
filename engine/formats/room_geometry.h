#pragma once
// The geometry section of a PAK room: a head of 283 little-endian words
// (bounds, counts, the door-set block in words 11 to 267, grid sizes), a
// grid block, the corner index list, a triangle list, 48-byte face records,
// a block of 12-byte records, the vertices, and the floor data as the tail.
//
// RoomGeometry keeps byte views into the section it was read from: whoever
// keeps a RoomGeometry keeps those bytes alive and unmoved beside it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/core/vec3.h"

namespace halvex {

// The kind byte (the kind word's low byte) of the faces the engine uses.
inline constexpr std::uint8_t kFaceFloor = 1;
inline constexpr std::uint8_t kFaceExit = 3;
inline constexpr std::uint8_t kFaceClickZone = 4;  // the second byte is the zone's identifier

struct GeometryFace {
  Vec3 min;  // axis-aligned bounds
  Vec3 max;
  float planeD = 0.0f;  // the face's plane is n·p + planeD = 0, n from the floor data's planes
  std::uint32_t kind = 0;
  std::uint32_t param = 0;  // an exit's target, packed
  std::uint16_t cornerCount = 0;
  std::uint16_t group = 0;        // index into the floor data's planes
  std::uint32_t firstIndex = 0;   // position of the first corner in the index list

  std::uint8_t kindByte() const { return static_cast<std::uint8_t>(kind & 0xFFu); }
};

struct RoomGeometry {
  Vec3 boundsMin;
  Vec3 boundsMax;
  std::uint32_t gridRecordCount = 0;  // head word 6
  std::uint32_t doorSetCount = 0;     // head word 10
  std::uint32_t planeCount = 0;       // head word 270
  std::uint32_t countE = 0;           // head word 272: 60-byte records of the floor data
  std::int32_t cellsX = 0;
  std::int32_t cellsY = 0;
  std::int32_t cellsZ = 0;
  std::vector<Vec3> vertices;
  std::vector<std::uint16_t> indices;  // into vertices, every one checked
  std::vector<GeometryFace> faces;

  ByteView doorSetBlock;  // head words 11 to 267 (1,028 bytes)
  ByteView grid;
  ByteView triangles;
  ByteView afterFaces;
  ByteView tail;  // the floor data

  // Corner i of a face in outline order.
  Vec3 corner(const GeometryFace& face, std::size_t i) const { return vertices[indices[face.firstIndex + i]]; }
};

// Reads a geometry section. Errors begin "Geometrie: ".
RoomGeometry parseRoomGeometry(ByteView section);

}  // namespace halvex
