/*
 * Reads the extra-template names and the damage-table rows from their data scripts into GameData.
 * Both walk a table from a global address until a limit or the first word that is not data, and
 * errors from opening either script propagate.
 */
#include "engine/gamedata/extra_damage_tables.h"

#include "engine/gamedata/table_reader.h"

namespace halvex {
namespace {

// An extra record is 12 bytes; only its first word, the name address, is read.
constexpr std::int64_t kExtraRecordBytes = 12;
constexpr std::int64_t kExtraLimit = 64;
constexpr std::int64_t kDamageRowLimit = 256;

}  // namespace

void loadExtraTemplates(const DataRoot& dataRoot, GameData& data) {
  ScriptDataImage image(dataRoot, kExtraTemplatesFile);
  TableReader table(image);
  const std::int64_t start = table.global("extra_templates");
  for (std::int64_t k = 0; k < kExtraLimit; ++k) {
    const std::int64_t record = start + kExtraRecordBytes * k;
    if (!table.isData(record)) break;
    const std::int32_t nameAddress = table.word(record);
    // The table ends at the first record whose name word is not data or whose string cannot be
    // read.
    if (!table.isData(nameAddress)) break;
    std::optional<std::string> name = table.string(nameAddress);
    if (!name) break;
    data.extraNames.push_back(std::move(*name));
  }
}

void loadDamageTable(const DataRoot& dataRoot, GameData& data) {
  ScriptDataImage image(dataRoot, kDamageTableFile);
  TableReader table(image);
  const std::int64_t start = table.global("damage_table_pp");
  for (std::int64_t k = 0; k < kDamageRowLimit; ++k) {
    // damage_table_pp is an array of 4-byte row pointers; each row is read as row.size()
    // consecutive words from its address.
    const std::int64_t slot = start + 4 * k;
    if (!table.isData(slot)) break;
    const std::int32_t address = table.word(slot);
    if (!table.isData(address)) break;
    // A row is appended as soon as its pointer is data, and its words are copied whatever they
    // hold.
    DamageRow& row = data.damageRows.emplace_back();
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = table.word(address, static_cast<std::int64_t>(i));
  }
}

}  // namespace halvex
