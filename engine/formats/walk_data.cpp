/*
 * Builds a room's walking data from its parsed geometry. It collects the floor face indices,
 * copies the door sets from the door set block and unpacks each exit face's parameter word. Then
 * one ByteReader reads the geometry tail strictly in order: the planes, the skipped E records, a
 * count head, and then the transitions, border edges and steps. Each record's indices are checked
 * against the vertices, the floors or the border edges already read.
 */
#include "engine/formats/walk_data.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/byte_view.h"
#include "engine/core/word_float.h"
#include "engine/formats/format_error.h"

namespace halvex {
namespace {

// 32 words per door set.
constexpr std::uint32_t kDoorSetBytes = 128;
constexpr std::uint32_t kMaxCountE = 10000;
constexpr std::uint32_t kERecordBytes = 60;
constexpr std::uint32_t kHeadSkippedBytes = 28;
constexpr std::uint32_t kMaxLinks = 100000;

// Room for count records of the given size, but never more than the bytes
// left could hold: the records are read one by one and a lying count fails
// at the first record that is not there.
template <typename T>
void reserveRecords(std::vector<T>& list, std::uint32_t count, const ByteReader& reader, std::uint32_t recordBytes) {
  // For example, a count of 1000000 with 600 bytes left and 12-byte records reserves only 50.
  list.reserve(std::min<std::uint32_t>(count, reader.remaining() / recordBytes));
}

}  // namespace

Vec3 DoorSet::pointAt(std::size_t firstWord) const {
  // Words firstWord to firstWord + 2 are reinterpreted as the x, y and z floats.
  return Vec3{wordAsFloat(words[firstWord]), wordAsFloat(words[firstWord + 1]), wordAsFloat(words[firstWord + 2])};
}

WalkExit unpackExit(std::uint32_t face, std::uint32_t param) {
  WalkExit exit;
  exit.face = face;
  // Bits 0–7 give the area, 8–15 the room, 16–23 the target exit, 24–27 the exit number and 28–31
  // the door set: 0x21030405 gives area 5, room 4, exit 3, number 1 and door set 2.
  exit.targetArea = static_cast<std::uint8_t>(param & 0xFFu);
  exit.targetRoom = static_cast<std::uint8_t>((param >> 8) & 0xFFu);
  exit.targetExit = static_cast<std::uint8_t>((param >> 16) & 0xFFu);
  exit.exitNumber = static_cast<std::uint8_t>((param >> 24) & 0x0Fu);
  exit.doorSet = static_cast<std::uint8_t>(param >> 28);
  return exit;
}

WalkData buildWalkData(const RoomGeometry& geometry) {
  WalkData walk;
  const std::vector<GeometryFace>& faces = geometry.faces;
  for (std::uint32_t i = 0; i < faces.size(); ++i) {
    // Floors hold face indices in face order; the tail's floor count must equal their number, and
    // floor references in transitions and steps must be below it.
    if (faces[i].kindByte() == kFaceFloor) walk.floors.push_back(i);
  }

  const ByteView block = geometry.doorSetBlock;
  walk.doorSetHeader = block.readU32(0);
  // The count is limited to the sets the block holds after its header word: a 260-byte block gives
  // at most 2, whatever the geometry says.
  const std::uint32_t doorSetCount = std::min(geometry.doorSetCount, (block.size - 4) / kDoorSetBytes);
  walk.doorSets.resize(doorSetCount);
  for (std::uint32_t k = 0; k < doorSetCount; ++k) {
    // Set k starts at byte 4 + 128k, and word w of it sits 4w bytes further on.
    for (std::uint32_t w = 0; w < 32; ++w) walk.doorSets[k].words[w] = block.readU32(4 + kDoorSetBytes * k + 4 * w);
  }

  for (std::uint32_t i = 0; i < faces.size(); ++i) {
    if (faces[i].kindByte() == kFaceExit) walk.exits.push_back(unpackExit(i, faces[i].param));
  }

  ByteReader tail(geometry.tail);
  reserveRecords(walk.planes, geometry.planeCount, tail, 12);
  // Each plane is a 12-byte Vec3.
  for (std::uint32_t i = 0; i < geometry.planeCount; ++i) walk.planes.push_back(tail.readVec3());

  for (const GeometryFace& face : faces) {
    // Every face's group must name one of the planes just read.
    if (face.group >= geometry.planeCount) failFormat("Laufdaten: ", "Gruppe ohne Ebene");
  }

  if (geometry.countE > kMaxCountE) failFormat("Laufdaten: ", "Zahl E unplausibel");
  // The E records are 60 bytes each and are skipped, not kept; the count is capped before the
  // multiplication.
  tail.skip(std::uint64_t{kERecordBytes} * geometry.countE);

  // The count head is four words followed by 28 skipped bytes, 44 bytes in all.
  const std::uint32_t floorCount = tail.readU32();
  const std::uint32_t borderEdgeCount = tail.readU32();
  const std::uint32_t stepCount = tail.readU32();
  const std::uint32_t transitionCount = tail.readU32();
  tail.skip(kHeadSkippedBytes);
  if (floorCount != walk.floors.size()) failFormat("Laufdaten: ", "Bodenzahl im Kopf passt nicht zu den Bodenflächen");
  if (transitionCount > kMaxLinks || borderEdgeCount > kMaxLinks || stepCount > kMaxLinks)
    failFormat("Laufdaten: ", "Zähler unplausibel");

  const std::size_t vertexCount = geometry.vertices.size();
  // Each transition record is 36 bytes: two vertex words, a 12-byte point and four words.
  reserveRecords(walk.transitions, transitionCount, tail, 36);
  for (std::uint32_t i = 0; i < transitionCount; ++i) {
    WalkTransition t;
    t.vertexA = tail.readU32();
    t.vertexB = tail.readU32();
    t.point = tail.readVec3();
    t.floorA = tail.readU32();
    t.floorB = tail.readU32();
    t.word7 = tail.readU32();
    t.word8 = tail.readU32();
    if (t.vertexA >= vertexCount || t.vertexB >= vertexCount || t.floorA >= floorCount || t.floorB >= floorCount) {
      failFormat("Laufdaten: ", "Übergang zeigt außerhalb");
    }
    walk.transitions.push_back(t);
  }

  // Each border edge record is 40 bytes: two vertex words, two 12-byte points and two words.
  reserveRecords(walk.borderEdges, borderEdgeCount, tail, 40);
  for (std::uint32_t i = 0; i < borderEdgeCount; ++i) {
    BorderEdge e;
    e.vertexA = tail.readU32();
    e.vertexB = tail.readU32();
    e.pointA = tail.readVec3();
    e.pointB = tail.readVec3();
    e.word8 = tail.readU32();
    e.word9 = tail.readU32();
    if (e.vertexA >= vertexCount || e.vertexB >= vertexCount) failFormat("Laufdaten: ", "Randkante zeigt außerhalb");
    walk.borderEdges.push_back(e);
  }

  // Each step record is 48 bytes; its edge indices refer to the border edges read just before, so
  // the tail must keep this order.
  reserveRecords(walk.steps, stepCount, tail, 48);
  for (std::uint32_t i = 0; i < stepCount; ++i) {
    WalkStep s;
    s.floorA = tail.readU32();
    s.floorB = tail.readU32();
    s.edgeA = tail.readU32();
    s.edgeB = tail.readU32();
    s.pointA = tail.readVec3();
    s.pointB = tail.readVec3();
    s.word10 = tail.readU32();
    s.word11 = tail.readU32();
    if (s.floorA >= floorCount || s.floorB >= floorCount || s.edgeA >= borderEdgeCount || s.edgeB >= borderEdgeCount) {
      failFormat("Laufdaten: ", "Stufe zeigt außerhalb");
    }
    walk.steps.push_back(s);
  }
  return walk;
}

}  // namespace halvex
