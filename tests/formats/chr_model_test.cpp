/*
 * Tests parseChr on a hand-made one-mesh quad model and on variants made by editing the kit's
 * per-section byte contents (kit::ChrParts) and reassembling them with kit::chrFile. A message
 * table pins the exact text of each rejection and whether it comes as std::runtime_error from the
 * parser or as std::out_of_range from ByteView. Other tests cover inclusive count limits, mesh ids
 * and the node-to-mesh map, node sections of an unknown record size kept raw, the texture's
 * padding rule, and that a Model holds views into the file's bytes, so a cache must keep bytes and
 * model together.
 */
#include "engine/formats/chr_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "common/files.h"
#include "engine/core/hex_string.h"
#include "engine/render/model_pose.h"
#include "tests/formats/quad_model_files.h"
#include "tests/kit/chr_writer.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

using kit::Bytes;

Model parseChrFile(const Bytes& file) { return parseChr(file.data(), static_cast<std::uint32_t>(file.size())); }

// Byte offsets inside the section contents of the quad model (kit::ChrParts).
constexpr std::size_t kMeshSectionLength = 12;  // meshes: count, id base, 0x7F02 tag, length
// The first mesh record follows the section's count, id base, 0x7F02 tag and length words; inside
// it the vertex count is at +12, the vector count at +16 and the face count at +20.
constexpr std::size_t kMeshRecord = 16;
constexpr std::size_t kVertexCount = kMeshRecord + 12;
constexpr std::size_t kFaceCount = kMeshRecord + 20;
constexpr std::size_t kFirstCornerVertex = kMeshRecord + 164;  // after 8 words, origin, matrix, 4 vertices, face head
// Texture head words by byte offset: one that must be 0, width, height, one that must be 1, pixel
// count, row stride and pixel offset; the quad's texture is 4 × 4 with stride 4, 16 pixels and
// pixel offset 64.
constexpr std::size_t kTextureWidth = 4;
constexpr std::size_t kTextureHeight = 8;
constexpr std::size_t kTextureOne = 12;
constexpr std::size_t kTexturePixelCount = 16;
constexpr std::size_t kTextureStride = 20;
constexpr std::size_t kTexturePixelOffset = 24;
constexpr std::size_t kSecondGroupKind = 4;

// Splits the kit quad into per-section contents, applies the edit, and lets chrFile write the
// section headers around the result, so each table row changes one thing.
Bytes quadWith(const std::function<void(kit::ChrParts&)>& change) {
  kit::ChrParts parts = kit::chrParts(quad::kitChr());
  change(parts);
  return kit::chrFile(parts);
}

// The five inner sections of a file made by chrFile, without the two hull headers.
Bytes bodyOf(const Bytes& file) { return Bytes(file.begin() + 16, file.end()); }

Bytes plus(Bytes bytes, std::size_t extra) {
  bytes.resize(bytes.size() + extra, 0xEE);
  return bytes;
}

// Section tags in the parser's messages use this form, such as 0x7f01 in the table below.
TEST(HexString, LowerCaseWithoutLeadingZeros) {
  EXPECT_EQ(hexString(0x7F06), "0x7f06");
  EXPECT_EQ(hexString(0), "0x0");
  EXPECT_EQ(hexString(0xFFFFFFFFu), "0xffffffff");
  EXPECT_EQ(hexString(0x8000), "0x8000");
  EXPECT_EQ(hexString(0x0A), "0xa");
}

// Mesh ids count up from meshIdBase, so the one mesh has id 100; corner u and v are 16.16 fixed
// point, 0x20000 being 2.0.
TEST(ChrModel, HandMadeFileParsesFieldByField) {
  const Bytes file = quad::handChr();
  const Model model = parseChrFile(file);

  EXPECT_EQ(model.materials, (std::vector<std::uint32_t>{5}));
  EXPECT_EQ(model.meshIdBase, 100u);
  ASSERT_EQ(model.meshes.size(), 1u);
  const ModelMesh& mesh = model.meshes[0];
  EXPECT_EQ(mesh.wordA, 0x11u);
  EXPECT_EQ(mesh.wordB, 0x22u);
  EXPECT_EQ(mesh.wordC, 0x33u);
  EXPECT_EQ(mesh.wordD, 0x44u);
  EXPECT_EQ(mesh.wordE, 0x55u);
  EXPECT_EQ(mesh.id, 100u);
  EXPECT_EQ(mesh.matrix[0], 1.0f);
  EXPECT_EQ(mesh.matrix[5], 1.0f);
  EXPECT_EQ(mesh.matrix[1], 0.0f);
  EXPECT_EQ(mesh.vertices, (std::vector<float>{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}));
  EXPECT_TRUE(mesh.vectors.empty());
  EXPECT_EQ(mesh.tail.size, 0u);
  ASSERT_EQ(mesh.faces.size(), 1u);
  const ModelFace& face = mesh.faces[0];
  EXPECT_EQ(face.flags, 0);
  EXPECT_EQ(face.material, 0);
  ASSERT_EQ(face.corners.size(), 4u);
  EXPECT_EQ(face.corners[2].vertex, 2u);
  EXPECT_EQ(face.corners[2].u, 0x20000u);  // 2.0 texels
  EXPECT_EQ(face.corners[2].v, 0x20000u);
  EXPECT_EQ(face.corners[3].u, 0u);

  EXPECT_EQ(model.texture.width, 4);
  EXPECT_EQ(model.texture.height, 4);
  EXPECT_EQ(model.texture.pixelOffset, 64u);
  EXPECT_EQ(model.texture.rowOffsets, (std::vector<std::uint32_t>{0, 4, 8, 12}));
  // Texels 1..8 as stored, then the 8 that the padding supplies.
  EXPECT_EQ(model.texture.pixels, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0}));

  ASSERT_EQ(model.nodes.size(), 2u);
  EXPECT_EQ(model.nodes[0].parent, -1);
  EXPECT_EQ(model.nodes[0].rest.x, 1.0f);
  EXPECT_EQ(model.nodes[1].parent, 0);
  EXPECT_EQ(model.nodes[1].rest.y, 2.0f);
  ASSERT_EQ(model.groups.size(), 2u);
  EXPECT_EQ(model.groups[0].kind, 0u);
  EXPECT_TRUE(model.groups[0].meshIds.empty());
  EXPECT_EQ(model.groups[1].kind, 1u);
  EXPECT_EQ(model.groups[1].meshIds, (std::vector<std::uint32_t>{100}));
  EXPECT_EQ(model.rawNodes.size, 0u);
  EXPECT_EQ(model.rawGroups.size, 0u);
}

TEST(ChrModel, KitWriterMatchesTheHandMadeFile) { EXPECT_EQ(kit::writeChr(quad::kitChr()), quad::handChr()); }

// Copying is refused at compile time, so a model cannot be duplicated apart from the bytes its
// views point into.
TEST(ChrModel, IsMovedNotCopied) {
  static_assert(!std::is_copy_constructible_v<Model>);
  static_assert(std::is_nothrow_move_constructible_v<Model>);
}

// One table row: the file, its expected message, and which exception type carries it.
struct BadChr {
  const char* name;
  Bytes file;
  std::string expected;
  bool rangeError = false;  // a byte-view error rather than a "CHR: " one
};

TEST(ChrModel, MessageTable) {
  const Bytes good = kit::writeChr(quad::kitChr());
  const auto texture = [](std::size_t offset, std::uint32_t value) {
    return quadWith([=](kit::ChrParts& p) { kit::putU32(p.texture, offset, value); });
  };
  const auto meshes = [](std::size_t offset, std::uint32_t value) {
    return quadWith([=](kit::ChrParts& p) { kit::putU32(p.meshes, offset, value); });
  };
  // Word 4 is the outer 0x8000 section's length; 425 claims more bytes than the file holds.
  Bytes longHull = good;
  kit::putU32(longHull, 4, 425);
  // A lone 0x7F01 section where the file must open with 0x8000.
  Bytes wrongFirst = kit::chrSection(0x7F01, {});

  // Counts of 10001 are refused (10000 passes, see CountLimitsAreInclusive) and per-mesh vertex,
  // vector and face counts fail at 100001. A face count of 2 makes the parser read a second face
  // past the mesh record, which is refused as running past the mesh section. Corner index 4 lies
  // outside the quad's 4 vertices. Width 0, width or height 4097 and height 0xFFFFFFFF are
  // refused, though height 0 passes. Files too short for a head or a length word fail inside
  // ByteView.
  const std::vector<BadChr> cases = {
      {"first tag", wrongFirst, "CHR: Abschnitt 0x7f01 statt 0x8000"},
      {"hull longer than the file", longHull, "CHR: Abschnitt 0x8000 länger als die Datei"},
      {"file cut short", Bytes(good.begin(), good.begin() + 100), "CHR: Abschnitt 0x8000 länger als die Datei"},
      {"materials", quadWith([](kit::ChrParts& p) { kit::putU32(p.materials, 0, 10001); }),
       "CHR: Materialzahl unplausibel"},
      {"materials section too long", quadWith([](kit::ChrParts& p) { p.materials = plus(p.materials, 4); }),
       "CHR: Größe von Abschnitt 0x7f01 passt nicht"},
      {"meshes", meshes(0, 10001), "CHR: Netzzahl unplausibel"},
      {"mesh section too short", meshes(kMeshSectionLength, 224), "CHR: Netz länger als sein Abschnitt"},
      {"second face read from the texture", meshes(kFaceCount, 2), "CHR: Netz länger als sein Abschnitt"},
      {"vertex count", meshes(kVertexCount, 100001), "CHR: Netzgrößen unplausibel"},
      {"vector count", meshes(kVertexCount + 4, 100001), "CHR: Netzgrößen unplausibel"},
      {"face count", meshes(kFaceCount, 100001), "CHR: Netzgrößen unplausibel"},
      {"corner vertex", meshes(kFirstCornerVertex, 4), "CHR: Eckindex außerhalb des Netzes"},
      {"meshes section too long", quadWith([](kit::ChrParts& p) { p.meshes = plus(p.meshes, 4); }),
       "CHR: Größe von Abschnitt 0x7f03 passt nicht"},
      {"texture first word", texture(0, 1), "CHR: Texturkopf beginnt nicht mit 0"},
      {"texture one", texture(kTextureOne, 2), "CHR: Texturkopf ohne 1"},
      {"width 0", texture(kTextureWidth, 0), "CHR: Texturmaße unplausibel"},
      {"width 4097", texture(kTextureWidth, 4097), "CHR: Texturmaße unplausibel"},
      {"height -1", texture(kTextureHeight, 0xFFFFFFFFu), "CHR: Texturmaße unplausibel"},
      {"height 4097", texture(kTextureHeight, 4097), "CHR: Texturmaße unplausibel"},
      {"stride", texture(kTextureStride, 5), "CHR: Texturmaße unplausibel"},
      {"pixel count", texture(kTexturePixelCount, 17), "CHR: Texturmaße unplausibel"},
      {"pixel offset", texture(kTexturePixelOffset, 68), "CHR: Pixelversatz unerwartet"},
      {"texture content not 8 short",
       quadWith([](kit::ChrParts& p) { p.texture = plus(p.texture, 8); }),
       "CHR: Texturabschnitt nicht 8 Byte kürzer als sein Inhalt"},
      {"texture too short for its head", quadWith([](kit::ChrParts& p) { p.texture = Bytes(4, 0); }),
       "ByteView::read außerhalb des Bereichs", true},
      {"nodes", quadWith([](kit::ChrParts& p) { kit::putU32(p.nodes, 4, 10001); }), "CHR: Knotenzahl unplausibel"},
      {"node section shorter than its head",
       quadWith([](kit::ChrParts& p) {
         p.nodes.clear();
         p.groups.clear();
       }),
       "ByteView::sub außerhalb des Bereichs", true},
      {"group size",
       quadWith([](kit::ChrParts& p) { p.groups = kit::wordBytes({0, 2, 10001}); }),
       "CHR: Gruppengröße unplausibel"},
      {"group kind 3", quadWith([](kit::ChrParts& p) { kit::putU32(p.groups, kSecondGroupKind, 3); }),
       "CHR: Gruppenart 3"},
      {"group kind in decimal", quadWith([](kit::ChrParts& p) { kit::putU32(p.groups, 0, 0xFFFFFFFFu); }),
       "CHR: Gruppenart 4294967295"},
      {"groups section too long", quadWith([](kit::ChrParts& p) { p.groups = plus(p.groups, 4); }),
       "CHR: Größe von Abschnitt 0x7f06 passt nicht"},
      {"body too long", kit::chrSection(0x8000, kit::chrSection(0x8001, plus(bodyOf(good), 4))),
       "CHR: Größe von Abschnitt 0x8001 passt nicht"},
      {"hull too long", kit::chrSection(0x8000, plus(kit::chrSection(0x8001, bodyOf(good)), 4)),
       "CHR: Größe von Abschnitt 0x8000 passt nicht"},
      {"byte after the hull", plus(good, 1), "CHR: Daten hinter der Hülle"},
      {"empty file", Bytes{}, "ByteView::read außerhalb des Bereichs", true},
      {"tag without length", Bytes{0x00, 0x80, 0x00, 0x00, 0x01}, "ByteView::read außerhalb des Bereichs", true},
  };
  // rangeError selects which exception type messageOf waits for; a row thrown as the other type
  // does not match.
  for (const BadChr& c : cases) {
    const auto call = [&] { parseChrFile(c.file); };
    if (c.rangeError) {
      EXPECT_EQ(kit::messageOf<std::out_of_range>(call), c.expected) << c.name;
    } else {
      EXPECT_EQ(kit::messageOf<std::runtime_error>(call), c.expected) << c.name;
    }
  }
}

// 10000 materials and a kind-2 group of 10000 mesh ids, each 100, both parse, so the limits
// include 10000.
TEST(ChrModel, CountLimitsAreInclusive) {
  kit::ChrModel model = quad::kitChr();
  model.materials.assign(10000, 7);
  EXPECT_EQ(parseChrFile(kit::writeChr(model)).materials.size(), 10000u);

  model = quad::kitChr();
  model.groups[0] = {2, std::vector<std::uint32_t>(10000, 100)};
  EXPECT_EQ(parseChrFile(kit::writeChr(model)).groups[0].meshIds.size(), 10000u);
}

// With meshIdBase 100 the four meshes get ids 100..103, and only the third gets a 12-byte tail.
TEST(ChrModel, MeshTailIdsAndGroups) {
  kit::ChrModel description = quad::kitChr();
  description.meshIdBase = 100;
  description.meshes.assign(4, description.meshes[0]);
  description.meshes[2].tail = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  description.groups = {{2, {101, 103}}, {0, {}}};
  const Bytes file = kit::writeChr(description);
  const Model model = parseChrFile(file);

  ASSERT_EQ(model.meshes.size(), 4u);
  for (std::uint32_t j = 0; j < 4; ++j) EXPECT_EQ(model.meshes[j].id, 100 + j);
  const ByteView tail = model.meshes[2].tail;
  ASSERT_EQ(tail.size, 12u);
  EXPECT_EQ(tail.readU8(0), 1);
  EXPECT_EQ(tail.readU8(11), 12);
  // The tail is a view into the file's bytes, not a copy.
  EXPECT_GE(tail.data, file.data());
  EXPECT_LE(tail.data + tail.size, file.data() + file.size());
  EXPECT_EQ(model.meshes[1].tail.size, 0u);
  // The group of node 0 binds the second and the fourth mesh.
  EXPECT_EQ(nodeMeshMap(model), (std::vector<std::int32_t>{-1, 0, -1, 0}));
}

// Two nodes in 40 bytes are 20 bytes each, not the record size the parser reads nodes with; it
// then leaves nodes and groups empty and keeps both sections as views, the node bytes starting
// after the header word and the count.
TEST(ChrModel, NodeSectionOfAnotherRecordSizeIsKeptRaw) {
  const Bytes file = quadWith([](kit::ChrParts& p) {
    kit::ByteWriter nodes;
    nodes.u32(9).u32(2);  // header word, 2 nodes, but 20 bytes each
    for (int i = 0; i < 40; ++i) nodes.u8(static_cast<std::uint8_t>(i));
    p.nodes = nodes.data();
    p.groups = kit::wordBytes({1, 100, 0});
  });
  const Model model = parseChrFile(file);
  EXPECT_EQ(model.nodeHeader, 9u);
  EXPECT_TRUE(model.nodes.empty());
  EXPECT_TRUE(model.groups.empty());
  ASSERT_EQ(model.rawNodes.size, 40u);
  EXPECT_EQ(model.rawNodes.readU8(39), 39);
  ASSERT_EQ(model.rawGroups.size, 12u);
  EXPECT_EQ(model.rawGroups.readU32(4), 100u);

  // Without group bytes there is nothing raw to keep, and no error.
  const Bytes noGroups = quadWith([](kit::ChrParts& p) {
    p.nodes = kit::wordBytes({0, 1, 0, 0, 0, 0, 0});  // 1 node, 20 bytes
    p.groups.clear();
  });
  const Model bare = parseChrFile(noGroups);
  EXPECT_EQ(bare.rawNodes.size, 20u);
  EXPECT_EQ(bare.rawGroups.size, 0u);
}

TEST(ChrModel, TextureIsEightBytesShortOfItsTexels) {
  kit::ChrTexture texture;
  texture.width = 2;
  texture.height = 2;
  const Bytes small = kit::chrTextureContent(texture);
  ASSERT_EQ(small.size(), 52u);  // 48 + 8 + 4 - 8
  const Model model = parseChrFile(quadWith([&](kit::ChrParts& p) { p.texture = small; }));
  EXPECT_EQ(model.texture.width, 2);
  EXPECT_EQ(model.texture.pixels, (std::vector<std::uint8_t>{0, 0, 0, 0}));
  // The second row offset lay in the padding.
  EXPECT_EQ(model.texture.rowOffsets, (std::vector<std::uint32_t>{0, 0}));

  // Four bytes more break the rule that the texture section is 8 bytes shorter than its content.
  const Bytes longer = quadWith([&](kit::ChrParts& p) { p.texture = plus(small, 4); });  // 56 bytes
  EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { parseChrFile(longer); }),
            "CHR: Texturabschnitt nicht 8 Byte kürzer als sein Inhalt");

  // A texture without rows is allowed.
  texture.width = 3;
  texture.height = 0;
  const Model flat = parseChrFile(quadWith([&](kit::ChrParts& p) { p.texture = kit::chrTextureContent(texture); }));
  EXPECT_EQ(flat.texture.height, 0);
  EXPECT_TRUE(flat.texture.pixels.empty());
}

// What a model cache keeps: the file's bytes and the model whose views point
// into them, side by side.
struct StoredModel {
  ByteBuffer bytes;
  Model model;
};

// The model's views point into stored.bytes; returning the pair moves both, and the test below
// checks that each view still lands inside its own entry's buffer after the cache vector has moved
// its elements.
StoredModel loadStored(const std::string& path) {
  StoredModel stored;
  stored.bytes = readFile(path);
  stored.model = parseChr(stored.bytes.data(), static_cast<std::uint32_t>(stored.bytes.size()));
  return stored;
}

TEST(ChrModel, ViewsLiveAsLongAsTheKeptBytes) {
  kit::TempFolder folder;
  kit::ChrModel description = quad::kitChr();
  description.meshes[0].tail = {0xA1, 0xA2, 0xA3};
  const std::string path = folder.write("chars/quad.chr", kit::writeChr(description));

  std::vector<StoredModel> cache;
  for (int i = 0; i < 8; ++i) cache.push_back(loadStored(path));  // moves the entries while growing
  for (const StoredModel& entry : cache) {
    const ByteView tail = entry.model.meshes[0].tail;
    ASSERT_EQ(tail.size, 3u);
    // The tail sits a fixed distance before the end of the kept bytes, so this ties the view to
    // this entry's buffer rather than to the buffer of another load.
    EXPECT_EQ(tail.data, entry.bytes.data() + entry.bytes.size() - 3 - 20 - 48 - 80);
    EXPECT_EQ(tail.readU8(0), 0xA1);
    EXPECT_EQ(tail.readU8(2), 0xA3);
  }
}

}  // namespace
}  // namespace halvex
