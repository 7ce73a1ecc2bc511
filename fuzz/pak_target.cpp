/*
 * Checks the PAK reader on fuzz bytes. Every split section must lie within the input. A parsed
 * room's picture must hold width times height pixels, and a copy's sections must stay within the
 * copy's own bytes.
 */
#include <vector>

#include "engine/formats/pak_room.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

int fuzzPak(const std::uint8_t* data, std::size_t size) {
  const ByteView unpacked = viewOf(data, size);
  readerAccepts({"PAK: "}, [&] {
    for (const ByteView section : splitPakSections(unpacked)) {
      expectResult(section.data >= data && section.data + section.size <= data + size, "PAK: Abschnitt außerhalb");
    }
  });
  readerAccepts({"PAK: ", "RAW: "}, [&] {
    const PakRoom room = parseUnpackedPak(std::vector<std::uint8_t>(data, data + size));
    const RawImage& picture = room.picture;
    expectResult(picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height,
                 "PAK: Bildgröße des Ergebnisses");
    // A copy's views point into the copy's own bytes.
    const PakRoom copy = room;
    // The bounds come from the copy, so a section still pointing into room's bytes fails the
    // check.
    const std::uint8_t* begin = copy.bytes.data();
    const std::uint8_t* end = begin + copy.bytes.size();
    for (const ByteView section : copy.sections) {
      expectResult(section.data >= begin && section.data + section.size <= end, "PAK: Abschnitt der Kopie außerhalb");
    }
  });
  return 0;
}

}  // namespace halvex
