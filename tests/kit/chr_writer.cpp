/*
 * Serialises a ChrModel into the tagged-section CHR layout. chrParts turns the model into the
 * contents of the five inner sections, chrFile wraps them in headers inside the two hull sections,
 * and writeChr chains the two, so a test can alter a ChrParts between the calls. List counts come
 * from the vectors' sizes.
 */
#include "tests/kit/chr_writer.h"

#include <algorithm>
#include <cstddef>

namespace kit {
namespace {

// Bytes cut from the end of the texture content, leaving the stored pixel block 8 bytes short of
// width × height.
constexpr std::uint32_t kTexturePaddingBytes = 8;

}  // namespace

Bytes chrSection(std::uint32_t tag, const Bytes& content) {
  ByteWriter out;
  // The length word counts the content alone, not the 8-byte header before it.
  out.u32(tag).u32(static_cast<std::uint32_t>(content.size())).bytes(content);
  return out.data();
}

Bytes chrMeshRecord(const ChrMesh& mesh) {
  ByteWriter out;
  out.u32(mesh.wordA).u32(mesh.wordB).u32(mesh.wordC);
  // Counts are of triples: 9 floats write 3; a float count that is not a multiple of 3 rounds down
  // in the count while every float is still written.
  out.u32(static_cast<std::uint32_t>(mesh.vertices.size() / 3));
  out.u32(static_cast<std::uint32_t>(mesh.vectors.size() / 3));
  out.u32(static_cast<std::uint32_t>(mesh.faces.size()));
  out.u32(mesh.wordD).u32(mesh.wordE);
  for (const float value : mesh.origin) out.f32(value);
  for (const float value : mesh.matrix) out.f32(value);
  for (const float value : mesh.vertices) out.f32(value);
  for (const float value : mesh.vectors) out.f32(value);
  for (const ChrFace& face : mesh.faces) {
    // The corner count is a single byte, which is why a face holds at most 255 corners.
    out.u8(face.flags).u8(face.byte1).u8(static_cast<std::uint8_t>(face.corners.size())).u8(face.material);
    out.u32(face.word);
    for (const ChrCorner& corner : face.corners) out.u32(corner.vertex).u32(corner.word).u32(corner.u).u32(corner.v);
  }
  out.bytes(mesh.tail);
  return out.data();
}

Bytes chrTextureContent(const ChrTexture& texture) {
  const std::uint32_t width = static_cast<std::uint32_t>(texture.width);
  const std::uint32_t height = static_cast<std::uint32_t>(texture.height);
  // A 64 × 32 texture gives 2048 pixel bytes.
  const std::uint32_t pixelCount = width * height;
  ByteWriter out;
  out.u32(0).i32(texture.width).i32(texture.height).u32(1);
  // The third word is where the pixels start: the 48-byte head plus 4 bytes of row offset per row;
  // height 32 gives 176.
  out.u32(pixelCount).u32(width).u32(48 + 4 * height);
  for (const std::uint32_t word : texture.headerWords) out.u32(word);
  for (std::uint32_t row = 0; row < height; ++row) {
    // Without given offsets row r starts at r × width; given offsets need one per row, since at()
    // throws on a short list.
    out.u32(texture.rowOffsets.empty() ? row * width : texture.rowOffsets.at(row));
  }
  Bytes pixels = texture.pixels;
  // Pads with zeros or cuts so exactly width × height bytes are written before the final trim.
  pixels.resize(pixelCount, 0);
  out.bytes(pixels);
  Bytes content = out.data();
  // The header alone is longer than the bytes dropped; erasing (never
  // resizing) cannot grow the content should that change.
  content.erase(content.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(kTexturePaddingBytes, content.size())),
                content.end());
  return content;
}

ChrParts chrParts(const ChrModel& model) {
  ChrParts parts;

  ByteWriter materials;
  materials.u32(static_cast<std::uint32_t>(model.materials.size()));
  for (const std::uint32_t value : model.materials) materials.u32(value);
  parts.materials = materials.data();

  ByteWriter meshes;
  meshes.u32(static_cast<std::uint32_t>(model.meshes.size())).u32(model.meshIdBase);
  // Each mesh record gets its own 0x7F02 section header inside the meshes content.
  for (const ChrMesh& mesh : model.meshes) meshes.bytes(chrSection(0x7F02, chrMeshRecord(mesh)));
  parts.meshes = meshes.data();

  parts.texture = chrTextureContent(model.texture);

  ByteWriter nodes;
  nodes.u32(model.nodeHeader).u32(static_cast<std::uint32_t>(model.nodes.size()));
  for (const ChrNode& node : model.nodes) nodes.i32(node.parent).f32(node.x).f32(node.y).f32(node.z);
  parts.nodes = nodes.data();

  ByteWriter groups;
  for (const ChrGroup& group : model.groups) {
    groups.u32(group.kind);
    // Kind 1 writes one id, 0 when the list is empty; kind 2 adds a count; other kinds write the
    // ids bare.
    if (group.kind == 1) {
      groups.u32(group.ids.empty() ? 0 : group.ids[0]);
      continue;
    }
    if (group.kind == 2) groups.u32(static_cast<std::uint32_t>(group.ids.size()));
    for (const std::uint32_t id : group.ids) groups.u32(id);
  }
  parts.groups = groups.data();
  return parts;
}

Bytes chrFile(const ChrParts& parts) {
  ByteWriter body;
  body.bytes(chrSection(0x7F01, parts.materials));
  body.bytes(chrSection(0x7F03, parts.meshes));
  body.bytes(chrSection(0x7F04, parts.texture));
  body.bytes(chrSection(0x7F05, parts.nodes));
  body.bytes(chrSection(0x7F06, parts.groups));
  // The hull's length covers the inner 0x8001 header as well as the body.
  return chrSection(0x8000, chrSection(0x8001, body.data()));
}

Bytes writeChr(const ChrModel& model) { return chrFile(chrParts(model)); }

}  // namespace kit
