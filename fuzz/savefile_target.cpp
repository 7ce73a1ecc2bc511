#include <vector>

#include "engine/core/byte_view.h"
#include "engine/core/crc32.h"
#include "engine/game/save_file.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

namespace {

constexpr std::size_t kTrailerSize = 4;

// Both readings of the file; a whole game read is written and read back
// to the same game.
void parse(const std::uint8_t* data, std::size_t size) {
  const auto length = static_cast<std::uint32_t>(size);
  readerAccepts({"Spielstand: "}, [&] { game::parseSaveContainer(data, length, true); });
  game::SaveGame save;
  if (!readerAccepts({"Spielstand: "}, [&] { save = game::parseSaveContainer(data, length, false); })) return;
  const std::vector<std::uint8_t> written = game::serializeSaveGame(save);
  game::SaveGame again;
  expectResult(readerAccepts({"Spielstand: "},
                             [&] {
                               again = game::parseSaveContainer(written.data(),
                                                                static_cast<std::uint32_t>(written.size()), false);
                             }) &&
                   again == save,
               "Spielstand: das Geschriebene liest sich anders");
}

}  // namespace

int fuzzSavefile(const std::uint8_t* data, std::size_t size) {
  if (size > UINT32_MAX) return 0;
  parse(data, size);
  // Random bytes almost never end in their own checksum: with the trailer
  // put right the chunks themselves are read.
  if (size < kTrailerSize) return 0;
  const std::size_t body = size - kTrailerSize;
  const std::uint32_t crc = crc32Update(data, static_cast<std::uint32_t>(body), 0);
  if (crc == viewOf(data, size).readU32(body)) return 0;
  std::vector<std::uint8_t> mended(data, data + size);
  for (std::size_t i = 0; i < kTrailerSize; ++i) mended[body + i] = static_cast<std::uint8_t>(crc >> (8 * i));
  parse(mended.data(), mended.size());
  return 0;
}

}  // namespace halvex
