/*
 * Parses a CHR model. A hull section (0x8000) wraps a body section (0x8001), which holds the
 * materials, meshes, texture, nodes and groups sections in that fixed order. Each section starts
 * with a tag word and a length word; readChrSection checks both and returns the content's end,
 * which the section's reader then checks against the cursor or seeks to. Counts from the file are
 * bounded, and reservations are capped by the bytes left. When the nodes section does not match
 * its record layout, its bytes and the groups section's remaining bytes are kept as raw views.
 */
#include "engine/formats/chr_model.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/hex_string.h"
#include "engine/formats/format_error.h"

namespace halvex {
namespace {

constexpr std::uint32_t kHullTag = 0x8000;
constexpr std::uint32_t kBodyTag = 0x8001;
constexpr std::uint32_t kMaterialsTag = 0x7F01;
constexpr std::uint32_t kMeshTag = 0x7F02;
constexpr std::uint32_t kMeshesTag = 0x7F03;
constexpr std::uint32_t kTextureTag = 0x7F04;
constexpr std::uint32_t kNodesTag = 0x7F05;
constexpr std::uint32_t kGroupsTag = 0x7F06;

constexpr std::uint32_t kMaxListCount = 10000;   // materials, meshes, nodes, ids per group
constexpr std::uint32_t kMaxMeshCount = 100000;  // vertices, vectors, faces per mesh
constexpr std::int64_t kMaxTextureSide = 4096;
// A node record is the parent word followed by the rest position.
constexpr std::uint32_t kNodeRecordSize = 16;
// The texture's pixel block is this many bytes short of what its header describes.
constexpr std::uint32_t kTexturePadding = 8;

// Reserves room for count items, but never more than the bytes left could
// hold: a count from the file must not allocate beyond what the file backs.
template <typename T>
void reserveBacked(std::vector<T>& items, std::uint64_t count, const ByteReader& reader, std::uint64_t itemBytes) {
  // For example, a count of 1,000,000 with 400 bytes left and 4-byte items reserves only 100; the
  // reads themselves still go item by item.
  items.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, reader.remaining() / itemBytes)));
}

void readFloats(ByteReader& reader, std::uint64_t count, std::vector<float>& out) {
  reserveBacked(out, count, reader, 4);
  // Callers pass three floats per vertex or vector, so count can reach 300,000.
  for (std::uint64_t i = 0; i < count; ++i) out.push_back(reader.readFloat());
}

void readMaterials(ByteReader& reader, Model& model) {
  const std::uint32_t end = readChrSection(reader, kMaterialsTag);
  const std::uint32_t count = reader.readU32();
  if (count > kMaxListCount) failFormat("CHR: ", "Materialzahl unplausibel");
  reserveBacked(model.materials, count, reader, 4);
  for (std::uint32_t i = 0; i < count; ++i) model.materials.push_back(reader.readU32());
  checkChrSectionEnd(reader, end, kMaterialsTag);
}

void readMeshes(ByteReader& reader, Model& model) {
  const std::uint32_t end = readChrSection(reader, kMeshesTag);
  const std::uint32_t count = reader.readU32();
  if (count > kMaxListCount) failFormat("CHR: ", "Netzzahl unplausibel");
  model.meshIdBase = reader.readU32();
  // Each mesh takes at least its 8-byte section head, which caps the reservation.
  reserveBacked(model.meshes, count, reader, 8);
  for (std::uint32_t j = 0; j < count; ++j) {
    const std::uint32_t meshEnd = readChrSection(reader, kMeshTag);
    ModelMesh mesh;
    readChrMesh(reader, mesh);
    // Ids are not read per mesh; they count up from meshIdBase in file order.
    mesh.id = model.meshIdBase + j;  // unsigned, wraps like the file's own ids
    // Bytes that readChrMesh left unread before the mesh's end are kept as its tail, and the
    // cursor then jumps to the end.
    if (reader.position > meshEnd) failFormat("CHR: ", "Netz länger als sein Abschnitt");
    mesh.tail = reader.view().sub(reader.position, meshEnd - reader.position);
    reader.seek(meshEnd);
    model.meshes.push_back(std::move(mesh));
  }
  checkChrSectionEnd(reader, end, kMeshesTag);
}

void readTexture(ByteReader& reader, Model& model) {
  const std::uint32_t end = readChrSection(reader, kTextureTag);
  // The texture sees only its section's content, and the cursor moves to the end however much it
  // used.
  readChrTexture(reader.view().sub(reader.position, end - reader.position), model.texture);
  reader.seek(end);
}

void readNodes(ByteReader& reader, Model& model) {
  const std::uint32_t end = readChrSection(reader, kNodesTag);
  model.nodeHeader = reader.readU32();
  const std::uint32_t count = reader.readU32();
  if (count > kMaxListCount) failFormat("CHR: ", "Knotenzahl unplausibel");
  // A section shorter than its two head words leaves the cursor past its
  // end; its "rest" would run backwards, which is the sub-view's range error.
  if (reader.position > end) throwViewSubOutOfRange();
  const std::uint32_t rest = end - reader.position;
  // Nodes are parsed only when the rest is exactly count × 16 bytes; otherwise the whole rest is
  // kept raw and nodes stays empty. Both branches leave the cursor at end.
  if (rest == static_cast<std::uint64_t>(count) * kNodeRecordSize) {
    model.nodes.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      ModelNode node;
      node.parent = reader.readI32();
      node.rest = reader.readVec3();
      model.nodes.push_back(node);
    }
  } else {
    model.rawNodes = reader.readView(rest);
  }
}

void readGroups(ByteReader& reader, Model& model) {
  const std::uint32_t end = readChrSection(reader, kGroupsTag);
  // One group per parsed node; with raw nodes no group is read.
  model.groups.reserve(model.nodes.size());
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    ModelGroup group;
    group.kind = reader.readU32();
    // Kind 0 has no ids, kind 1 has one, and kind 2 has a count followed by that many ids; any
    // other kind fails.
    if (group.kind == 1) {
      group.meshIds.push_back(reader.readU32());
    } else if (group.kind == 2) {
      const std::uint32_t n = reader.readU32();
      if (n > kMaxListCount) failFormat("CHR: ", "Gruppengröße unplausibel");
      reserveBacked(group.meshIds, n, reader, 4);
      for (std::uint32_t k = 0; k < n; ++k) group.meshIds.push_back(reader.readU32());
    } else if (group.kind != 0) {
      failFormat("CHR: ", "Gruppenart " + std::to_string(group.kind));
    }
    model.groups.push_back(std::move(group));
  }
  // With raw nodes, the groups section's unread bytes are kept raw; otherwise, or when nothing is
  // left, the section must end exactly at the cursor.
  if (model.rawNodes.size > 0 && reader.position < end) {
    model.rawGroups = reader.readView(end - reader.position);
  } else {
    checkChrSectionEnd(reader, end, kGroupsTag);
  }
}

}  // namespace

std::uint32_t readChrSection(ByteReader& reader, std::uint32_t expectedTag) {
  const std::uint32_t tag = reader.readU32();
  const std::uint32_t length = reader.readU32();
  if (tag != expectedTag) failFormat("CHR: ", "Abschnitt " + hexString(tag) + " statt " + hexString(expectedTag));
  // The length must fit in what remains, so every section end stays within the buffer and fits the
  // 32-bit result.
  if (length > reader.remaining()) failFormat("CHR: ", "Abschnitt " + hexString(tag) + " länger als die Datei");
  // The end is measured from just after the 8-byte tag and length words.
  return reader.position + length;
}

void checkChrSectionEnd(const ByteReader& reader, std::uint32_t end, std::uint32_t tag) {
  if (reader.position != end) failFormat("CHR: ", "Größe von Abschnitt " + hexString(tag) + " passt nicht");
}

void readChrMesh(ByteReader& reader, ModelMesh& mesh) {
  mesh.wordA = reader.readU32();
  mesh.wordB = reader.readU32();
  mesh.wordC = reader.readU32();
  const std::uint32_t vertexCount = reader.readU32();
  const std::uint32_t vectorCount = reader.readU32();
  const std::uint32_t faceCount = reader.readU32();
  // The sizes are checked before any array is read or reserved.
  if (vertexCount > kMaxMeshCount || vectorCount > kMaxMeshCount || faceCount > kMaxMeshCount) {
    failFormat("CHR: ", "Netzgrößen unplausibel");
  }
  mesh.wordD = reader.readU32();
  mesh.wordE = reader.readU32();
  mesh.origin = reader.readVec3();
  for (float& value : mesh.matrix) value = reader.readFloat();
  readFloats(reader, std::uint64_t{vertexCount} * 3, mesh.vertices);
  readFloats(reader, std::uint64_t{vectorCount} * 3, mesh.vectors);
  // A face head is 8 bytes: four bytes and a word, followed by 16-byte corners.
  reserveBacked(mesh.faces, faceCount, reader, 8);
  for (std::uint32_t f = 0; f < faceCount; ++f) {
    ModelFace face;
    face.flags = reader.readU8();
    face.byte1 = reader.readU8();
    const std::uint8_t cornerCount = reader.readU8();
    face.material = reader.readU8();
    face.word = reader.readU32();
    reserveBacked(face.corners, cornerCount, reader, 16);
    for (std::uint32_t c = 0; c < cornerCount; ++c) {
      ModelCorner corner;
      corner.vertex = reader.readU32();
      // Every corner must name a vertex of this mesh.
      if (corner.vertex >= vertexCount) failFormat("CHR: ", "Eckindex außerhalb des Netzes");
      corner.word = reader.readU32();
      corner.u = reader.readU32();
      corner.v = reader.readU32();
      face.corners.push_back(corner);
    }
    mesh.faces.push_back(std::move(face));
  }
}

void readChrTexture(ByteView content, ModelTexture& texture) {
  // The file's pixel block ends 8 bytes early; the reader works on a copy
  // with 8 zero bytes appended, so the last 8 texels are always 0.
  std::vector<std::uint8_t> padded(content.data, content.data + content.size);
  padded.resize(padded.size() + kTexturePadding, 0);
  ByteReader reader(viewOf(padded));

  if (reader.readU32() != 0) failFormat("CHR: ", "Texturkopf beginnt nicht mit 0");
  const std::int32_t width = reader.readI32();
  const std::int32_t height = reader.readI32();
  if (reader.readU32() != 1) failFormat("CHR: ", "Texturkopf ohne 1");
  const std::uint32_t pixelCount = reader.readU32();
  const std::uint32_t stride = reader.readU32();
  const std::int64_t w = width;
  const std::int64_t h = height;
  // The products are taken in 64 bits: width 1 to 4096, height 0 to 4096, stride equal to width
  // and pixelCount equal to width × height.
  if (w < 1 || h < 0 || w > kMaxTextureSide || h > kMaxTextureSide || std::int64_t{stride} != w ||
      std::int64_t{pixelCount} != w * h) {
    failFormat("CHR: ", "Texturmaße unplausibel");
  }
  const std::uint32_t pixelOffset = reader.readU32();
  // For example, height 64 requires an offset of 304.
  if (std::int64_t{pixelOffset} != 4 * h + 48) failFormat("CHR: ", "Pixelversatz unerwartet");
  for (std::uint32_t& word : texture.headerWords) word = reader.readU32();
  texture.rowOffsets.clear();
  texture.rowOffsets.reserve(static_cast<std::size_t>(h));
  for (std::int64_t r = 0; r < h; ++r) texture.rowOffsets.push_back(reader.readU32());
  // After the row offsets, the padded copy must hold exactly pixelCount bytes, so the section's
  // content is 8 bytes short of header plus pixels.
  if (reader.remaining() != pixelCount) failFormat("CHR: ", "Texturabschnitt nicht 8 Byte kürzer als sein Inhalt");

  texture.width = width;
  texture.height = height;
  texture.pixelOffset = pixelOffset;
  // The pixels are the copy's tail: drop the head in place instead of
  // copying a second time.
  padded.erase(padded.begin(), padded.begin() + reader.position);
  texture.pixels = std::move(padded);
}

Model parseChr(const std::uint8_t* data, std::uint32_t size) {
  ByteReader reader(ByteView{data, size});
  Model model;
  // The hull and body ends are checked only after the groups section, inner section first.
  const std::uint32_t hullEnd = readChrSection(reader, kHullTag);
  const std::uint32_t bodyEnd = readChrSection(reader, kBodyTag);
  readMaterials(reader, model);
  readMeshes(reader, model);
  readTexture(reader, model);
  readNodes(reader, model);
  readGroups(reader, model);
  checkChrSectionEnd(reader, bodyEnd, kBodyTag);
  checkChrSectionEnd(reader, hullEnd, kHullTag);
  // The hull must end at the end of the buffer.
  if (reader.position != size) failFormat("CHR: ", "Daten hinter der Hülle");
  return model;
}

}  // namespace halvex
