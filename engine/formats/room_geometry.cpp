/*
 * Parses a room's geometry section in one forward pass. Fixed head words give the bounds and
 * counts, and each variable block is then found right after the one before it, with its length
 * checked against the remaining bytes before it is viewed or copied. Byte blocks are kept as views
 * into the section, while indices, faces and vertices are copied out. Cross-checks tie the blocks
 * together: the face corner counts must add up to the index count, the triangle word count must
 * fit the faces, and every index must name a vertex.
 */
#include "engine/formats/room_geometry.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/formats/format_error.h"

namespace halvex {
namespace {

// 283 words of 4 bytes, 1,132 bytes; word(n) below reads at byte 4·n of this head.
constexpr std::uint32_t kHeadBytes = 283 * 4;
constexpr std::uint32_t kDoorSetBlockWord = 11;
constexpr std::uint32_t kDoorSetBlockBytes = 1028;
constexpr std::uint32_t kFaceBytes = 48;
constexpr std::uint32_t kMaxFaces = 100000;
constexpr std::uint32_t kMaxVertices = 65536;
constexpr std::uint32_t kMaxGridRecords = 1000000;
constexpr std::uint32_t kMaxGridCount = 10000000;

// Rounds up to a multiple of 4: 1,133 becomes 1,136, while 1,136 stays 1,136.
std::uint64_t padTo4(std::uint64_t position) { return (position + 3) & ~std::uint64_t{3}; }

// Six floats in the order min x, max x, min y, max y, min z, max z.
void readBounds(ByteView view, std::uint64_t offset, Vec3& min, Vec3& max) {
  min.x = view.readFloat(offset);
  max.x = view.readFloat(offset + 4);
  min.y = view.readFloat(offset + 8);
  max.y = view.readFloat(offset + 12);
  min.z = view.readFloat(offset + 16);
  max.z = view.readFloat(offset + 20);
}

}  // namespace

RoomGeometry parseRoomGeometry(ByteView section) {
  if (section.size < kHeadBytes) failFormat("Geometrie: ", "Abschnitt zu kurz");
  auto word = [&section](std::uint32_t index) { return section.readU32(4 * std::uint64_t{index}); };

  RoomGeometry geometry;
  readBounds(section, 0, geometry.boundsMin, geometry.boundsMax);
  geometry.gridRecordCount = word(6);
  const std::uint32_t faceCount = word(8);
  geometry.doorSetCount = word(10);
  geometry.doorSetBlock = section.sub(4 * kDoorSetBlockWord, kDoorSetBlockBytes);
  const std::uint32_t vertexCount = word(268);
  geometry.planeCount = word(270);
  geometry.countE = word(272);
  const std::uint32_t cellCount = word(276);
  geometry.cellsX = static_cast<std::int32_t>(word(277));
  geometry.cellsY = static_cast<std::int32_t>(word(278));
  geometry.cellsZ = static_cast<std::int32_t>(word(279));
  const std::uint32_t gridCount = word(282);

  // For example, a 4 × 3 × 2 grid needs a cell count of 24.
  if (cellCount != word(277) * word(278) * word(279))
    failFormat("Geometrie: ", "Rasterzellen passen nicht zu nx*ny*nz");
  // These caps bound every resize and reserve below before any count is trusted.
  if (faceCount > kMaxFaces || vertexCount > kMaxVertices || geometry.gridRecordCount > kMaxGridRecords ||
      gridCount > kMaxGridCount) {
    failFormat("Geometrie: ", "Zähler unplausibel");
  }

  std::uint64_t position = kHeadBytes;
  // The grid is gridCount 2-byte values plus gridRecordCount 8-byte records, padded, then
  // cellCount 2-byte values, padded again. For example, counts 3, 1 and 5: 1,132 + 6 + 8 = 1,146 →
  // 1,148, then + 10 = 1,158 → 1,160.
  std::uint64_t gridEnd = padTo4(position + 2 * std::uint64_t{gridCount} + 8 * std::uint64_t{geometry.gridRecordCount});
  gridEnd = padTo4(gridEnd + 2 * std::uint64_t{cellCount});
  if (gridEnd > section.size) failFormat("Geometrie: ", "Raster zu lang");
  geometry.grid = section.sub(position, gridEnd - position);
  position = gridEnd;

  const std::uint32_t indexCount = section.readU32(position);
  position += 4;
  // Comparing against the remaining bytes divided by 2 keeps the test free of overflow in
  // 2·indexCount.
  if (indexCount > (section.size - position) / 2) failFormat("Geometrie: ", "Indexliste zu lang");
  geometry.indices.resize(indexCount);
  for (std::uint32_t i = 0; i < indexCount; ++i) geometry.indices[i] = section.readU16(position + 2 * std::uint64_t{i});
  // An odd count is padded: 5 indices take 10 bytes and the next word starts 12 bytes on.
  position = padTo4(position + 2 * std::uint64_t{indexCount});

  const std::uint32_t triangleWords = section.readU32(position);
  position += 4;
  if (triangleWords > (section.size - position) / 4) failFormat("Geometrie: ", "Dreiecksliste zu lang");
  geometry.triangles = section.sub(position, 4 * std::uint64_t{triangleWords});
  position += geometry.triangles.size;

  // A lying face count cannot make the list larger than the records behind it.
  geometry.faces.reserve(std::min<std::uint64_t>(faceCount, (section.size - position) / kFaceBytes));
  std::uint64_t cornerSum = 0;
  for (std::uint32_t i = 0; i < faceCount; ++i) {
    GeometryFace face;
    // Each 48-byte record holds bounds at byte 8, planeD at 32, kind 36, param 40, corner count 44
    // and group 46; its first 8 bytes are not read.
    readBounds(section, position + 8, face.min, face.max);
    face.planeD = section.readFloat(position + 32);
    face.kind = section.readU32(position + 36);
    face.param = section.readU32(position + 40);
    face.cornerCount = section.readU16(position + 44);
    face.group = section.readU16(position + 46);
    // Faces take consecutive runs of the index list: corner counts 4 and 3 give firstIndex 0 and
    // 4, with a sum of 7.
    face.firstIndex = static_cast<std::uint32_t>(cornerSum);
    cornerSum += face.cornerCount;
    geometry.faces.push_back(face);
    position += kFaceBytes;
  }
  if (cornerSum != indexCount) failFormat("Geometrie: ", "Eckenzahl der Flächen passt nicht zur Indexliste");
  // A face with n corners gives n − 2 triangles of 3 words. For example, two quads have 8 indices,
  // so 3 · (8 − 4) = 12 words. Signed 64-bit arithmetic lets a negative result simply fail to
  // match.
  if (static_cast<std::int64_t>(triangleWords) !=
      3 * (static_cast<std::int64_t>(indexCount) - 2 * static_cast<std::int64_t>(faceCount))) {
    failFormat("Geometrie: ", "Dreiecksliste passt nicht");
  }

  const std::uint32_t recordCount = section.readU32(position);
  position += 4;
  // Counts of 12-byte records; the product is taken in 64 bits before it is compared with the
  // remaining bytes.
  if (12 * std::uint64_t{recordCount} > section.size - position)
    failFormat("Geometrie: ", "Block nach den Flächen zu lang");
  geometry.afterFaces = section.sub(position, 12 * std::uint64_t{recordCount});
  position += geometry.afterFaces.size;

  if (12 * std::uint64_t{vertexCount} > section.size - position)
    failFormat("Geometrie: ", "Ecken reichen über das Ende");
  geometry.vertices.resize(vertexCount);
  for (Vec3& vertex : geometry.vertices) {
    vertex.x = section.readFloat(position);
    vertex.y = section.readFloat(position + 4);
    vertex.z = section.readFloat(position + 8);
    position += 12;
  }

  // Checked once the vertex count is final, so corner() never indexes past vertices.
  for (const std::uint16_t index : geometry.indices) {
    if (index >= vertexCount) failFormat("Geometrie: ", "Eckindex außerhalb");
  }
  // Whatever follows the vertices is the floor data; it may be empty.
  geometry.tail = section.sub(position, section.size - position);
  return geometry;
}

}  // namespace halvex
