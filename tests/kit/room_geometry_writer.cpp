/*
 * Lays out a room's geometry section as a 283-word head, the blocks it counts, and the floor data
 * that ends it. headWords fills the head with index-carrying marker words, counts taken from the
 * section's vectors, the door-set block and, last, the caller's overrides. geometrySectionBytes
 * then writes grid and cell filler, face indices, fan triangles, face records, filler records and
 * vertices in that order. Faces whose kind has low byte 1 are counted while indices are gathered;
 * that count becomes the floor data's default floor count unless a tail replaces the floor data.
 * Blocks whose content is not read are seeded pattern bytes.
 */
#include "tests/kit/room_geometry_writer.h"

#include <stdexcept>

namespace kit {
namespace {

// The block spans head words 11 to 267: one header word and 8 door sets of 32 words (1 + 256 =
// 257).
constexpr std::size_t kDoorSetBlockFirstWord = 11;
constexpr std::size_t kDoorSetBlockWords = 257;  // 1,028 bytes
constexpr std::size_t kMaxDoorSets = 8;

// Filler for the blocks the engine keeps without reading: byte j of a block
// is 7j + seed, so a misplaced view shows.
Bytes patternBytes(std::size_t count, std::uint8_t seed) {
  Bytes bytes(count);
  // The cast wraps modulo 256: with seed 0x11, bytes run 0x11, 0x18, 0x1F and on.
  for (std::size_t j = 0; j < count; ++j) bytes[j] = static_cast<std::uint8_t>(7 * j + seed);
  return bytes;
}

// Pads with 0xA5 to a 4-byte boundary counted from the start of this writer, which holds the whole
// section.
void padTo4(ByteWriter& out) {
  while (out.size() % 4 != 0) out.u8(0xA5);
}

ByteWriter& pointRoomGeometryWriter(ByteWriter& out, const Point3& p) { return out.f32(p.x).f32(p.y).f32(p.z); }

// Bounds as min x, max x, min y, max y, min z, max z.
void bounds(ByteWriter& out, const Point3& min, const Point3& max) {
  out.f32(min.x).f32(max.x).f32(min.y).f32(max.y).f32(min.z).f32(max.z);
}

std::vector<std::uint32_t> headWords(const GeometrySection& s) {
  std::vector<std::uint32_t> head(kGeometryHeadWords);
  // Words the engine keeps without reading carry their own index.
  for (std::size_t i : {7, 9, 269, 271, 273, 274, 275, 280, 281}) head[i] = 0xA0000000u | static_cast<std::uint32_t>(i);
  const float boundsValues[6] = {s.boundsMin.x, s.boundsMax.x, s.boundsMin.y, s.boundsMax.y, s.boundsMin.z, s.boundsMax.z};
  // Head words hold the floats' bit patterns in the file's order: min x, max x, min y, and so on.
  for (std::size_t i = 0; i < 6; ++i) head[i] = floatBits(boundsValues[i]);
  head[6] = s.gridRecordCount;
  head[8] = static_cast<std::uint32_t>(s.faces.size());
  // Checked before the block is filled, since a ninth set would run past word 267 into the vertex
  // count.
  if (s.doorSets.size() > kMaxDoorSets) throw std::invalid_argument("kit: more than 8 door sets");
  head[10] = s.doorSetCount.value_or(static_cast<std::uint32_t>(s.doorSets.size()));
  // Unused block words carry 0xDB000000 plus their offset; the header and door sets then overwrite
  // the front of the block.
  for (std::size_t w = 0; w < kDoorSetBlockWords; ++w) {
    head[kDoorSetBlockFirstWord + w] = 0xDB000000u | static_cast<std::uint32_t>(w);
  }
  head[kDoorSetBlockFirstWord] = s.doorSetHeader;
  for (std::size_t k = 0; k < s.doorSets.size(); ++k) {
    // Door set k fills words 12 + 32k to 43 + 32k.
    for (std::size_t w = 0; w < 32; ++w) head[kDoorSetBlockFirstWord + 1 + 32 * k + w] = s.doorSets[k][w];
  }
  head[268] = static_cast<std::uint32_t>(s.vertices.size());
  head[270] = static_cast<std::uint32_t>(s.floorData.planes.size());
  head[272] = s.floorData.eRecordCount;
  // The same default product sizes the cell block in geometrySectionBytes.
  head[276] = s.cellCount.value_or(s.cellsX * s.cellsY * s.cellsZ);
  head[277] = s.cellsX;
  head[278] = s.cellsY;
  head[279] = s.cellsZ;
  head[282] = s.gridCount;
  // at() throws std::out_of_range for an index of 283 or above.
  for (const auto& [index, value] : s.headWords) head.at(index) = value;
  return head;
}

// A fan per face of at least three corners, then cut or zero-filled to
// 3 (n − 2F) words (none when that is negative).
std::vector<std::uint32_t> fanTriangles(const GeometrySection& s) {
  std::vector<std::uint32_t> words;
  std::int64_t indexCount = 0;
  for (const GeometryFaceRecord& face : s.faces) {
    indexCount += static_cast<std::int64_t>(face.corners.size());
    // A face of k corners gives k − 2 triangles; faces of fewer than 3 corners give none yet still
    // add to n.
    for (std::size_t j = 1; j + 1 < face.corners.size(); ++j) {
      words.insert(words.end(), {face.corners[0], face.corners[j], face.corners[j + 1]});
    }
  }
  // Faces of 4 and 2 corners give n = 6, F = 2 and wanted 6, equal to the fan's 6 words; one face
  // of 1 corner gives −3, so no words.
  const std::int64_t wanted = 3 * (indexCount - 2 * static_cast<std::int64_t>(s.faces.size()));
  words.resize(wanted > 0 ? static_cast<std::size_t>(wanted) : 0);
  return words;
}

}  // namespace

Bytes floorDataBytes(const FloorDataSection& f, std::uint32_t defaultFloorCount) {
  ByteWriter out;
  for (const Point3& p : f.planes) pointRoomGeometryWriter(out, p);
  // E records are 60 bytes each of pattern filler.
  out.bytes(patternBytes(60 * std::size_t{f.eRecordCount}, 0x11));
  out.u32(f.floorCount.value_or(defaultFloorCount));
  out.u32(f.borderEdgeCount.value_or(static_cast<std::uint32_t>(f.borderEdges.size())));
  out.u32(f.stepCount.value_or(static_cast<std::uint32_t>(f.steps.size())));
  // Counts go floor, border edge, step, transition, but the records below follow as transitions,
  // border edges, steps.
  out.u32(f.transitionCount.value_or(static_cast<std::uint32_t>(f.transitions.size())));
  // The 28 filler bytes complete the 44-byte floor head after its four count words.
  out.bytes(patternBytes(28, 0x44));
  for (const TransitionRecord& t : f.transitions) {
    out.u32(t.vertexA).u32(t.vertexB);
    pointRoomGeometryWriter(out, t.point).u32(t.floorA).u32(t.floorB).u32(t.word7).u32(t.word8);
  }
  for (const BorderEdgeRecord& e : f.borderEdges) {
    out.u32(e.vertexA).u32(e.vertexB);
    pointRoomGeometryWriter(pointRoomGeometryWriter(out, e.pointA), e.pointB).u32(e.word8).u32(e.word9);
  }
  for (const StepRecord& s : f.steps) {
    out.u32(s.floorA).u32(s.floorB).u32(s.edgeA).u32(s.edgeB);
    pointRoomGeometryWriter(pointRoomGeometryWriter(out, s.pointA), s.pointB).u32(s.word10).u32(s.word11);
  }
  out.bytes(f.trailing);
  return out.data();
}

Bytes geometrySectionBytes(const GeometrySection& s) {
  ByteWriter out;
  const std::vector<std::uint32_t> head = headWords(s);
  for (const std::uint32_t word : head) out.u32(word);

  // The grid block's size follows head words c and b: 2c + 8b bytes.
  out.bytes(patternBytes(2 * std::size_t{s.gridCount} + 8 * std::size_t{s.gridRecordCount}, 0x21));
  padTo4(out);
  out.bytes(patternBytes(2 * std::size_t{s.cellCount.value_or(s.cellsX * s.cellsY * s.cellsZ)}, 0x31));
  padTo4(out);

  std::uint32_t floorCount = 0;
  std::vector<std::uint16_t> indices;
  for (const GeometryFaceRecord& face : s.faces) {
    indices.insert(indices.end(), face.corners.begin(), face.corners.end());
    // Only the low byte of kind marks a floor face; this count is the floor data's default floor
    // count.
    if ((face.kind & 0xFFu) == 1) ++floorCount;
  }
  out.u32(s.indexCountWord.value_or(static_cast<std::uint32_t>(indices.size())));
  for (const std::uint16_t index : indices) out.u16(index);
  padTo4(out);

  // Given triangle words are written as they are, without the 3 (n − 2F) sizing.
  const std::vector<std::uint32_t> triangles = s.triangleWords ? *s.triangleWords : fanTriangles(s);
  out.u32(s.triangleCountWord.value_or(static_cast<std::uint32_t>(triangles.size())));
  for (const std::uint32_t word : triangles) out.u32(word);

  for (const GeometryFaceRecord& face : s.faces) {
    // Each face record is 48 bytes: 8 skipped bytes, 24 of bounds, then d, kind and param, and two
    // uint16 values.
    for (const std::uint8_t b : face.skipped) out.u8(b);
    bounds(out, face.min, face.max);
    out.f32(face.planeD).u32(face.kind).u32(face.param);
    out.u16(face.cornerCount.value_or(static_cast<std::uint16_t>(face.corners.size()))).u16(face.group);
  }

  // The count word may be overridden, but the filler always holds afterFaceRecords records.
  out.u32(s.afterFaceCountWord.value_or(s.afterFaceRecords));
  out.bytes(patternBytes(12 * std::size_t{s.afterFaceRecords}, 0x51));
  for (const Point3& v : s.vertices) pointRoomGeometryWriter(out, v);
  // A given tail replaces the floor data entirely, leaving floorCount unused.
  out.bytes(s.tail ? *s.tail : floorDataBytes(s.floorData, floorCount));
  return out.data();
}

}  // namespace kit
