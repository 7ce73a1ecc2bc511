/*
 * Tests for PAK rooms, which are RNC-packed containers of seven sections with size fields.
 * parsePak unpacks and splits them, keeping ByteViews into the room's own byte buffer. It then
 * builds the picture from the first three sections: the RAW head, the palette and the pixels. The
 * tests compare each section with the kit's list, check that copies rebase their views, and map
 * each malformed input to its exact message.
 */
#include "engine/formats/pak_room.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "tests/kit/messages.h"
#include "tests/kit/pak_writer.h"

namespace halvex {
namespace {

using Bytes = std::vector<std::uint8_t>;

PakRoom parsePakFile(const Bytes& file) { return parsePak(file.data(), file.size()); }

// Copies a view's bytes so that comparisons do not depend on the room staying alive.
Bytes viewBytes(ByteView v) { return Bytes(v.data, v.data + v.size); }

TEST(Pak, SectionsOfChosenSizes) {
  kit::PakRoomParts parts = kit::samplePakRoom(48, 20, 5);
  // Sections of 0, 3000, 7 and 65536 bytes test an empty section and a large one among the rest.
  const auto extra = kit::sectionsOfSizes({0, 3000, 7, 65536});
  parts.occlusion = extra[0];
  parts.geometry = extra[1];
  parts.camera = extra[2];
  parts.colourCube = extra[3];
  const PakRoom room = parsePakFile(kit::pakFile(parts));

  ASSERT_EQ(room.sections.size(), 7u);
  const auto expected = kit::pakSectionList(parts);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(viewBytes(room.sections[i]), expected[i]) << "section " << i;
  EXPECT_EQ(room.picture.width, 48);
  EXPECT_EQ(room.picture.height, 20);
  EXPECT_EQ(room.picture.pixels, parts.picture.pixels);
  EXPECT_EQ(room.picture.head.words[10], parts.picture.head[10]);
}

TEST(Pak, UnpackedBytesGiveTheSameRoom) {
  const kit::PakRoomParts parts = kit::samplePakRoom(12, 5, 3);
  // parseUnpackedPak takes the section bytes before RNC packing and still applies the same count
  // of seven.
  const PakRoom room = parseUnpackedPak(kit::pakUnpacked(parts));
  ASSERT_EQ(room.sections.size(), 7u);
  const auto expected = kit::pakSectionList(parts);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(viewBytes(room.sections[i]), expected[i]) << "section " << i;
  EXPECT_EQ(room.picture.pixels, parts.picture.pixels);
  EXPECT_EQ(kit::messageOf([] { parseUnpackedPak(kit::pakSections(kit::sectionsOfSizes({44, 768}))); }),
            "PAK: 2 statt 7 Abschnitte");
}

TEST(Pak, CopyKeepsItsViewsInItsOwnBytes) {
  auto original = std::make_unique<PakRoom>(parsePakFile(kit::pakFile(kit::samplePakRoom(16, 16, 9))));
  const Bytes geometry = viewBytes(original->sections[kPakGeometry]);
  const PakRoom copy = *original;
  PakRoom assigned;
  assigned = *original;
  // The original is freed before the checks. Each copy must therefore have views that lie inside
  // its own bytes and still hold the geometry section.
  original.reset();
  for (const PakRoom* room : std::array<const PakRoom*, 2>{&copy, &assigned}) {
    for (const ByteView& section : room->sections) {
      EXPECT_GE(section.data, room->bytes.data());
      EXPECT_LE(section.data + section.size, room->bytes.data() + room->bytes.size());
    }
    EXPECT_EQ(viewBytes(room->sections[kPakGeometry]), geometry);
  }
}

TEST(Pak, Errors) {
  const kit::PakRoomParts parts = kit::samplePakRoom(8, 4, 2);
  const auto seven = kit::pakSectionList(parts);
  // Packing the edited sections lets the cases get past the RNC layer and fail in the PAK or RAW
  // checks.
  auto packed = [](const Bytes& unpacked) { return kit::rncPack(unpacked); };
  auto withSections = [&](auto edit) {
    auto sections = seven;
    edit(sections);
    return packed(kit::pakSections(sections));
  };
  Bytes trailing = kit::pakSections(seven);
  trailing.insert(trailing.end(), {0xEE, 0xEE});
  Bytes badRnc = kit::pakFile(parts);
  // Changing the first byte breaks the RNC head, which is checked before any section is split.
  badRnc[0] = 'X';

  const std::pair<Bytes, std::string> cases[] = {
      {badRnc, "RNC: Kopf fehlt"},
      {withSections([](auto& s) { s.pop_back(); }), "PAK: 6 statt 7 Abschnitte"},
      {withSections([](auto& s) { s.push_back({1, 2}); }), "PAK: 8 statt 7 Abschnitte"},
      {packed(kit::pakSections(seven, {{6, static_cast<std::uint32_t>(seven[6].size() + 1)}})),
       "PAK: Abschnitt 6 zu lang"},
      {packed(kit::pakSections(seven, {{2, 0xFFFFFFFFu}})), "PAK: Abschnitt 2 zu lang"},
      {packed(trailing), "ByteView::read außerhalb des Bereichs"},
      {withSections([](auto& s) { s[0].resize(40); }), "PAK: RAW-Kopf nicht 44 Byte"},
      {withSections([](auto& s) { s[1].resize(767); }), "PAK: Palette nicht 768 Byte"},
      {withSections([](auto& s) { s[2].pop_back(); }), "RAW: Pixeldaten unvollständig"},
      {withSections([](auto& s) { s[0][4 * 5] = 9; }), "RAW: Pixelbytes passen nicht zu Breite mal Höhe"},
  };
  for (const auto& [file, message] : cases) {
    // Structured bindings cannot be captured by name before C++20, hence the init-capture.
    EXPECT_EQ(kit::messageOf([&file = file] { parsePakFile(file); }), message) << message;
  }
}

TEST(Pak, SplitAcceptsAnyNumberOfSections) {
  const Bytes none;
  // The splitter accepts any count, including none. The count of seven is enforced only by the
  // room parsers.
  EXPECT_TRUE(splitPakSections(viewOf(none)).empty());
  const Bytes three = kit::pakSections(kit::sectionsOfSizes({0, 5, 1}));
  const auto sections = splitPakSections(viewOf(three));
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[1].size, 5u);
  // The one-byte last section points at the input's final byte, so the views refer into the given
  // buffer.
  EXPECT_EQ(sections[2].data, three.data() + three.size() - 1);
}

}  // namespace
}  // namespace halvex
