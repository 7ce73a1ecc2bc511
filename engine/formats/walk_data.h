#pragma once
// The floor data ("Laufdaten") of a room: the plane normal of every face
// group, the floor faces, the links between floors (transitions across
// shared edges, steps between border edges), the door sets and the exits.
//
// It is the geometry's tail, read from its first byte: planeCount normals
// of three floats, countE records of 60 bytes (skipped), a 44-byte head
// (floor, border-edge, step and transition counts, then 28 bytes), the
// transitions (36 bytes each), the border edges (40) and the steps (48).
// The door sets come from the geometry head's door-set block instead, and
// the exits from the faces of kind 3.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/formats/room_geometry.h"
#include "engine/core/vec3.h"

namespace halvex {

struct WalkTransition {
  std::uint32_t vertexA = 0;  // the shared edge, as geometry vertex indices
  std::uint32_t vertexB = 0;
  Vec3 point;
  std::uint32_t floorA = 0;  // indices into WalkData::floors
  std::uint32_t floorB = 0;
  std::uint32_t word7 = 0;
  std::uint32_t word8 = 0;
};

struct BorderEdge {
  std::uint32_t vertexA = 0;  // an outer edge of a floor
  std::uint32_t vertexB = 0;
  Vec3 pointA;
  Vec3 pointB;
  std::uint32_t word8 = 0;
  std::uint32_t word9 = 0;
};

struct WalkStep {
  std::uint32_t floorA = 0;  // indices into WalkData::floors
  std::uint32_t floorB = 0;
  std::uint32_t edgeA = 0;  // indices into WalkData::borderEdges
  std::uint32_t edgeB = 0;
  Vec3 pointA;
  Vec3 pointB;
  std::uint32_t word10 = 0;
  std::uint32_t word11 = 0;
};

// 32 words as stored. Six points of three floats each are read from them,
// in this order: A, the approach point B, the arrival point C, the walk
// target D, and E and F (the navigation viewer joins them by a line).
struct DoorSet {
  std::array<std::uint32_t, 32> words{};

  Vec3 pointAt(std::size_t firstWord) const;
  Vec3 pointA() const { return pointAt(1); }   // words 1 to 3
  Vec3 pointB() const { return pointAt(4); }   // words 4 to 6: the approach point
  Vec3 pointC() const { return pointAt(10); }  // words 10 to 12: the arrival point
  Vec3 pointD() const { return pointAt(16); }  // words 16 to 18: the walk target
  Vec3 pointE() const { return pointAt(19); }  // words 19 to 21
  Vec3 pointF() const { return pointAt(22); }  // words 22 to 24
};

// An exit face with its param word unpacked.
struct WalkExit {
  std::uint32_t face = 0;  // geometry face index
  std::uint8_t targetArea = 0;  // bits 0 to 7
  std::uint8_t targetRoom = 0;  // bits 8 to 15
  std::uint8_t targetExit = 0;  // bits 16 to 23
  std::uint8_t exitNumber = 0;  // bits 24 to 27
  std::uint8_t doorSet = 0;     // bits 28 to 31
};

struct WalkData {
  std::vector<Vec3> planes;           // one normal per face group
  std::vector<std::uint32_t> floors;  // face indices of the kind-1 faces, ascending
  std::vector<WalkTransition> transitions;
  std::vector<BorderEdge> borderEdges;
  std::vector<WalkStep> steps;
  std::uint32_t doorSetHeader = 0;
  std::vector<DoorSet> doorSets;  // at most 8
  std::vector<WalkExit> exits;
};

// Unpacks an exit face's param word.
WalkExit unpackExit(std::uint32_t face, std::uint32_t param);

// Collects the floor data of a parsed geometry whose views still point into
// the room file's bytes. Errors begin "Laufdaten: ".
WalkData buildWalkData(const RoomGeometry& geometry);

}  // namespace halvex
