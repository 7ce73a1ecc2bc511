/*
 * Reads the door-key table of door_key.sct and the ammunition list of weapons.sct into
 * DoorKeyTables, each through a TableReader over a data image. Each reader stops at its limit or
 * at the first record whose name word is 0, not data, or unreadable. Errors from either file
 * become warnings, and the lookups scan the result in order.
 */
#include "engine/gamedata/door_keys.h"

#include <exception>

#include "common/files.h"
#include "engine/gamedata/item_tables.h"
#include "engine/gamedata/table_reader.h"

namespace halvex {
namespace {

// A door record is ten 4-byte words.
constexpr std::int64_t kDoorRecordBytes = 40;
constexpr std::int64_t kDoorLimit = 256;
constexpr std::int64_t kAmmoPairBytes = 8;
constexpr std::int64_t kAmmoLimit = 64;

void readDoorKeys(const DataRoot& dataRoot, DoorKeyTables& tables) {
  ScriptDataImage image(dataRoot, kDoorKeyFile);
  TableReader table(image);
  const std::int32_t start = table.global("door_key_table_p");
  // An unset table pointer becomes a warning and leaves doorKeys empty, without throwing.
  if (!table.isData(start)) {
    tables.warnings.push_back("door_key.sct: door_key_table_p nicht gesetzt");
    return;
  }
  for (std::int64_t k = 0; k < kDoorLimit; ++k) {
    const std::int64_t record = start + kDoorRecordBytes * k;
    const std::int32_t areaAddress = table.word(record, 0);
    if (areaAddress == 0 || !table.isData(areaAddress)) break;
    const std::optional<std::string> area = table.string(areaAddress);
    const std::optional<std::string> room = table.string(table.word(record, 1));
    if (!area || !room) break;
    // The entry is appended only after both names are read, so a broken record ends the table
    // without leaving a partial entry.
    DoorKeyEntry& entry = tables.doorKeys.emplace_back();
    entry.area = toLower(*area);
    entry.room = toLower(*room);
    entry.door = table.word(record, 2);
    entry.keyItem = table.word(record, 3);
    // Words 4 to 6 become the three values, converted from integers to float; words 7 and 8 are
    // skipped, and flags come from word 9.
    for (std::size_t i = 0; i < entry.values.size(); ++i) {
      entry.values[i] = static_cast<float>(table.word(record, 4 + static_cast<std::int64_t>(i)));
    }
    entry.flags = table.word(record, 9);
  }
}

// Removes only spaces and tabs at the end; leading blanks stay.
std::string cutTrailingBlanks(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

void readAmmo(const DataRoot& dataRoot, DoorKeyTables& tables) {
  ScriptDataImage image(dataRoot, kItemTableFile);
  TableReader table(image);
  const std::int32_t start = table.global("ammo_list_p");
  if (!table.isData(start)) {
    tables.warnings.push_back("weapons.sct: ammo_list_p nicht gesetzt");
    return;
  }
  for (std::int64_t k = 0; k < kAmmoLimit; ++k) {
    const std::int64_t pair = start + kAmmoPairBytes * k;
    const std::int32_t nameAddress = table.word(pair, 0);
    if (nameAddress == 0 || !table.isData(nameAddress)) break;
    std::optional<std::string> name = table.string(nameAddress);
    if (!name) break;
    // The entry is kept even when its values pointer is not data; its values then stay zero.
    AmmoEntry& entry = tables.ammo.emplace_back();
    entry.name = cutTrailingBlanks(std::move(*name));
    const std::int32_t values = table.word(pair, 1);
    if (!table.isData(values)) continue;
    for (std::size_t i = 0; i < entry.values.size(); ++i) entry.values[i] = table.word(values, static_cast<std::int64_t>(i));
  }
}

}  // namespace

DoorKeyTables loadDoorKeysAndAmmo(const DataRoot& dataRoot) {
  DoorKeyTables tables;
  // Each reader has its own try, so a throw in door_key.sct does not stop the ammunition read.
  // Entries read before a throw stay in the tables.
  try {
    readDoorKeys(dataRoot, tables);
  } catch (const std::exception& e) {
    tables.warnings.push_back(std::string("door_key.sct: ") + e.what());
  }
  try {
    readAmmo(dataRoot, tables);
  } catch (const std::exception& e) {
    tables.warnings.push_back(std::string("weapons.sct: ") + e.what());
  }
  return tables;
}

const DoorKeyEntry* findDoorKeyEntry(const std::vector<DoorKeyEntry>& doorKeys, std::string_view roomPath,
                                     std::int32_t door) {
  // Both sides are lower-cased, so roomPath "Castle/Hall" matches area "castle" with room "hall".
  const std::string wanted = toLower(std::string(roomPath));
  for (const DoorKeyEntry& entry : doorKeys) {
    if (entry.door != door) continue;
    if (toLower(entry.area + "/" + entry.room) == wanted) return &entry;
  }
  return nullptr;
}

// The comparison is exact and case-sensitive against the stored name, whose trailing blanks were
// cut.
const AmmoEntry* findAmmoEntry(const DoorKeyTables& tables, std::string_view name) {
  for (const AmmoEntry& entry : tables.ammo) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace halvex
