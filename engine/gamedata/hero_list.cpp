/*
 * Reads the hero list and the handle names of the character stats script into the catalogue.
 * readHeroes appends hero rows and returns every hero id it meets. readHandleNames then gives
 * matching character folders their handle id and names, and uses those ids to set isHero. Both
 * readers walk 28-byte records and stop at the first record whose last word lies outside the data.
 */
#include "engine/gamedata/hero_list.h"

#include <algorithm>
#include <vector>

#include "common/files.h"
#include "engine/gamedata/table_reader.h"

namespace halvex {
namespace {

constexpr std::int64_t kRecordBytes = 28;
constexpr std::int64_t kLastWordOffset = 24;
constexpr std::int64_t kHeroRecordLimit = 64;
constexpr std::int64_t kHandleRecordLimit = 512;

std::vector<std::int32_t> readHeroes(TableReader& table, GameData& data) {
  std::vector<std::int32_t> heroIds;
  const std::int64_t start = table.global("valid_hero_list_p");
  for (std::int64_t k = 0; k < kHeroRecordLimit; ++k) {
    const std::int64_t record = start + kRecordBytes * k;
    // Testing offset 24 (word 6) ensures the whole 7-word record lies in the data before any of
    // its words is read.
    if (!table.isData(record + kLastWordOffset)) break;
    const std::int32_t id = table.word(record, 0);
    if (id == 0) break;
    // The id counts as a hero even when its row is not kept; a row is kept only if one of words 1
    // to 3 is nonzero.
    heroIds.push_back(id);
    HeroRow row{id, {table.word(record, 1), table.word(record, 2), table.word(record, 3), table.word(record, 4)}};
    if (row.words[0] != 0 || row.words[1] != 0 || row.words[2] != 0) data.heroRows.push_back(row);
  }
  return heroIds;
}

void readHandleNames(TableReader& table, const std::vector<std::int32_t>& heroIds, GameData& data) {
  const std::int64_t start = table.global("handle_names_p");
  for (std::int64_t k = 0; k < kHandleRecordLimit; ++k) {
    const std::int64_t record = start + kRecordBytes * k;
    if (!table.isData(record + kLastWordOffset)) break;
    const std::int32_t nameAddress = table.word(record, 0);
    if (!table.isData(nameAddress)) break;
    const std::optional<std::string> name = table.string(nameAddress);
    if (!name) break;
    const std::string key = toLower(*name);
    // Record k names handle (k + 1) × 0x10000; record 0 gives 0x10000, and record 2 gives 0x30000.
    const auto id = static_cast<std::int32_t>((k + 1) * kHandleStep);
    for (CharacterFolder& folder : data.characterFolders) {
      // A folder whose handle id is already non-negative is skipped, so the first record naming it
      // keeps it.
      if (folder.name != key || folder.handleId >= 0) continue;
      folder.handleId = id;
      folder.handleName = *name;
      const std::int32_t displayAddress = table.word(record, 4);
      if (table.isData(displayAddress)) {
        const std::optional<std::string> display = table.string(displayAddress);
        // An unreadable display name ends the whole read, so later records assign no handles.
        if (!display) return;
        folder.displayName = *display;
      }
      folder.isHero = std::find(heroIds.begin(), heroIds.end(), id) != heroIds.end();
    }
  }
}

}  // namespace

void loadHeroList(const DataRoot& dataRoot, GameData& data) {
  ScriptDataImage image(dataRoot, kHeroListFile);
  TableReader table(image);
  const std::vector<std::int32_t> heroIds = readHeroes(table, data);
  readHandleNames(table, heroIds, data);
}

}  // namespace halvex
