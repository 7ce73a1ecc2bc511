/*
 * Splits an unpacked PAK room into length-prefixed sections and builds the background picture from
 * the first three. A PakRoom owns its bytes and holds views into them. Copying rebases every view
 * onto the copy's buffer, while moving carries the buffer and its views along.
 */
#include "engine/formats/pak_room.h"

#include <string>
#include <utility>

#include "engine/formats/format_error.h"
#include "engine/formats/rnc.h"

namespace halvex {

PakRoom::PakRoom(const PakRoom& other) : bytes(other.bytes), sections(other.sections), picture(other.picture) {
  // Takes each view's offset within the source buffer and applies it to this object's own bytes.
  for (ByteView& section : sections) section.data = bytes.data() + (section.data - other.bytes.data());
}

PakRoom& PakRoom::operator=(const PakRoom& other) {
  if (this != &other) *this = PakRoom(other);
  return *this;
}

std::vector<ByteView> splitPakSections(ByteView unpacked) {
  std::vector<ByteView> sections;
  std::uint32_t position = 0;
  while (position != unpacked.size) {
    const std::uint32_t length = unpacked.readU32(position);
    // Compares the remaining bytes with length instead of summing position + 4 + length, which
    // could wrap in 32 bits.
    if (unpacked.size - position - 4 < length) {
      failFormat("PAK: Abschnitt " + std::to_string(sections.size()) + " zu lang");
    }
    sections.push_back(unpacked.sub(position + 4, length));
    position += 4 + length;
  }
  return sections;
}

PakRoom parseUnpackedPak(std::vector<std::uint8_t> unpacked) {
  PakRoom room;
  // The bytes must be moved into the room before splitting, so that the views point into the
  // buffer the room keeps.
  room.bytes = std::move(unpacked);
  room.sections = splitPakSections(viewOf(room.bytes));
  const std::vector<ByteView>& s = room.sections;
  if (s.size() != kPakSectionCount) {
    failFormat("PAK: " + std::to_string(s.size()) + " statt 7 Abschnitte");
  }
  if (s[kPakRawHead].size != RawHead::kSize) failFormat("PAK: RAW-Kopf nicht 44 Byte");
  if (s[kPakPalette].size != 768) failFormat("PAK: Palette nicht 768 Byte");
  const RawHead head = parseRawHead(s[kPakRawHead].data, s[kPakRawHead].size);
  room.picture = makeRawImage(head, s[kPakPalette].data, s[kPakPalette].size, s[kPakPixels].data,
                              s[kPakPixels].size);
  return room;
}

PakRoom parsePak(const std::uint8_t* bytes, std::size_t count) { return parseUnpackedPak(rncUnpack(bytes, count)); }

}  // namespace halvex
