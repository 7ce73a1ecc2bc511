#include "engine/formats/smacker_header.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

int fuzzSmacker(const std::uint8_t* data, std::size_t size) {
  SmackerHeader header;
  if (!readerAccepts({"Smacker: "}, [&] { header = parseSmackerHeader(viewOf(data, size)); })) return 0;
  expectResult(header.version == 2 || header.version == 4, "Smacker: Version");
  expectResult(header.width >= 1 && header.width <= 4096 && header.height >= 1 && header.height <= 4096,
               "Smacker: Bildgröße");
  expectResult(header.frames >= 1 && header.tableFrames() >= header.frames, "Smacker: Bildzahl");
  header.frameMilliseconds();
  for (const std::uint32_t rate : header.audioRate) smackerTrackInfo(rate);
  return 0;
}

}  // namespace halvex
