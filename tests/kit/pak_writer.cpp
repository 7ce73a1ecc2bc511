/*
 * Builds PAK room data for tests. pakSectionList puts a room's seven parts in file order,
 * pakSections frames each section behind a little-endian uint32 length, and pakFile runs the
 * unpacked result through rncPack. sectionsOfSizes and samplePakRoom fill sections with a byte
 * pattern that differs from section to section.
 */
#include "tests/kit/pak_writer.h"

#include <stdexcept>
#include <utility>

#include "tests/kit/byte_out.h"

namespace kit {
namespace {

std::vector<std::uint8_t> sectionBytes(std::size_t index, std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  // The cast to uint8 reduces the value mod 256. For example, section 4 starts at byte 148 and
  // section 7 at byte 3.
  for (std::size_t j = 0; j < size; ++j) bytes[j] = static_cast<std::uint8_t>(37 * index + j);
  return bytes;
}

}  // namespace

std::vector<std::vector<std::uint8_t>> pakSectionList(const PakRoomParts& parts) {
  return {rawHeadBytes(parts.picture.head), parts.picture.palette, parts.picture.pixels, parts.occlusion,
          parts.geometry, parts.camera, parts.colourCube};
}

std::vector<std::uint8_t> pakSections(const std::vector<std::vector<std::uint8_t>>& sections,
                                      const std::map<std::size_t, std::uint32_t>& declaredLengths) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // Sizes are checked before the cast below, so a section too large for a uint32 throws instead
    // of silently wrapping its length.
    if (sections[i].size() > 0xFFFFFFFFu) throw std::invalid_argument("kit: PAK section of 4 GiB or more");
    const auto declared = declaredLengths.find(i);
    // An overridden length changes only the four length bytes, and the section's real bytes still
    // follow. A wrong length therefore misaligns everything after it for a reader.
    appendU32Le(bytes, declared != declaredLengths.end() ? declared->second
                                                        : static_cast<std::uint32_t>(sections[i].size()));
    bytes.insert(bytes.end(), sections[i].begin(), sections[i].end());
  }
  return bytes;
}

std::vector<std::vector<std::uint8_t>> sectionsOfSizes(const std::vector<std::size_t>& sizes) {
  std::vector<std::vector<std::uint8_t>> sections;
  for (std::size_t i = 0; i < sizes.size(); ++i) sections.push_back(sectionBytes(i, sizes[i]));
  return sections;
}

std::vector<std::uint8_t> pakUnpacked(const PakRoomParts& parts) { return pakSections(pakSectionList(parts)); }

std::vector<std::uint8_t> pakFile(const PakRoomParts& parts, const RncPackOptions& options) {
  return rncPack(pakUnpacked(parts), options);
}

PakRoomParts samplePakRoom(std::uint32_t width, std::uint32_t height, std::uint64_t seed) {
  PakRoomParts parts;
  parts.picture = rawPicture(width, height, roomLikePixels(width, height, seed), distinctPalette());
  // The indices 3 to 6 match each part's position in pakSectionList, so these bytes equal what
  // sectionsOfSizes would give at those positions.
  parts.occlusion = sectionBytes(3, 40);
  parts.geometry = sectionBytes(4, 96);
  parts.camera = sectionBytes(5, 24);
  parts.colourCube = sectionBytes(6, 512);
  return parts;
}

}  // namespace kit
