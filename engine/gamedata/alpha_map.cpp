/*
 * Reads the effect alpha map from a data script image. loadAlphaMap wraps readAlphaMap so that any
 * exception is logged and the entries read before the failure are kept. readAlphaMap follows the
 * list in the global word by word. It appends one entry for each data address until it meets a
 * word that is no data address or reaches the entry limit.
 */
#include "engine/gamedata/alpha_map.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/gamedata/table_reader.h"
#include "engine/script/script_data_image.h"

namespace halvex {
namespace {

constexpr std::int64_t kRecordWords = 5;
// 16 records of 5 words give 80 words to an entry.
constexpr std::int64_t kEntryWords = 16 * kRecordWords;

// Clamps to a channel value, so 300 gives 255 and -5 gives 0.
std::uint8_t channel(std::int32_t v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

void readAlphaMap(const DataRoot& root, std::vector<AlphaMapEntry>& entries) {
  ScriptDataImage image(root, kAlphaMapFile);
  TableReader table(image);
  const std::int32_t list = table.global("alpha_map_data");
  if (!table.isData(list)) return;
  for (std::size_t k = 0; k < kAlphaMapEntryLimit; ++k) {
    const std::int32_t at = table.word(list, static_cast<std::int64_t>(k));
    if (!table.isData(at)) return;
    // With 4 bytes to a word, an entry at address at ends at byte at + 319. The check comes before
    // emplace_back, so a short entry throws without adding a partial entry.
    if (!table.isData(std::int64_t{at} + 4 * kEntryWords - 1)) {
      throw std::runtime_error("Eintrag " + std::to_string(k) + " reicht über das Ende der Daten");
    }
    AlphaMapEntry& entry = entries.emplace_back();
    for (std::size_t i = 0; i < entry.colours.size(); ++i) {
      // Record i starts at word 5 * i: record 3 uses words 15 to 19.
      const std::int64_t first = kRecordWords * static_cast<std::int64_t>(i);
      AlphaMapColour& c = entry.colours[i];
      c.alpha = table.word(at, first);
      c.r = channel(table.word(at, first + 1));
      c.g = channel(table.word(at, first + 2));
      c.b = channel(table.word(at, first + 3));
      c.mode = table.word(at, first + 4);
    }
  }
}

}  // namespace

std::vector<AlphaMapEntry> loadAlphaMap(const DataRoot& root) {
  std::vector<AlphaMapEntry> entries;
  try {
    readAlphaMap(root, entries);
  } catch (const std::exception& e) {
    logLine("alphamap.sct: %s", e.what());
  }
  return entries;
}

}  // namespace halvex
