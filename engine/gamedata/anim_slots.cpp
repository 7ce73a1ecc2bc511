/*
 * Builds the animation slots of one character folder. buildMovementSlots fills all 165 movement
 * slots from gen_anim's names, and buildAttackSlots adds gen_anim's named attack entries.
 * applySlotOverrides then rewrites movement slots and appends attack slots from the character
 * script's tables. addRoomScriptSlots adds extra slots for room-script names that are not yet
 * covered. Each slot's file comes from findAnimationFile, which looks first in the folder and then
 * in chars/anims.
 */
#include "engine/gamedata/anim_slots.h"

#include "common/files.h"
#include "engine/gamedata/anim_kinds.h"
#include "engine/gamedata/gen_anim.h"
#include "engine/script/script_vm.h"

namespace halvex {
namespace {

// Upper bounds on the rows read, so a table without its end row cannot run on forever.
constexpr std::int64_t kMovementOverrideLimit = 200;
// 10 words of 4 bytes to an attack override row.
constexpr std::int64_t kAttackOverrideBytes = 40;
constexpr std::int64_t kAttackOverrideLimit = 100;

std::string inFolder(const std::string& folder, const std::string& name, const char* extension) {
  return "chars/" + folder + "/" + name + extension;
}

bool contains(const AnimationFiles& files, const std::string& path) { return files.find(path) != files.end(); }

void applyMovementOverrides(TableReader& script, const AnimationFiles& files, const std::string& folder,
                            CharacterFolder& record) {
  // The global holds the address of a word, and that word holds the address of the rows.
  const std::int32_t pointer = script.global("override_movement_anims_table");
  if (!script.isData(pointer)) return;
  const std::int32_t table = script.word(pointer);
  const std::string scriptName = folder + ".sct";
  // The isData(table) test does not change between rows, so it only stops the loop at once when
  // the table word is no data address.
  for (std::int64_t r = 0; r < kMovementOverrideLimit && script.isData(table); ++r) {
    // Row r starts at word 6r of the table.
    const std::int64_t row = std::int64_t{kMovementOverrideRowWords} * r;
    const std::int32_t nameAddress = script.word(table, row);
    if (!script.isData(nameAddress)) break;
    const std::int32_t p = script.word(table, row + 1);
    // The unsigned cast also sends a negative slot here. A bad row is reported and skipped, but
    // the rows after it are still read.
    if (static_cast<std::uint32_t>(p) >= kMovementSlotCount) {
      record.errors += "Überschreibung mit Platz " + std::to_string(p) + "; ";
      continue;
    }
    std::optional<std::string> name = script.string(nameAddress);
    if (!name) break;
    AnimSlot& slot = record.movementSlots[static_cast<std::size_t>(p)];
    // The file is looked up before the name is moved into the slot on the next line; swapping the
    // two lines would search with an emptied name.
    slot.file = findAnimationFile(files, folder, *name);
    slot.name = std::move(*name);
    // The word index of the row from the data base. For example, with the table 40 bytes above
    // kScriptDataBase and r = 2, this gives 10 + 12 = 22.
    const std::int64_t dataWord = (std::int64_t{table} - std::int64_t{kScriptDataBase}) / 4 + row;
    slot.origin = scriptName + " Überschreibung Platz " + std::to_string(p) + " (Datenwort " +
                  std::to_string(dataWord) + ")";
  }
}

void applyAttackOverrides(TableReader& script, const AnimationFiles& files, const std::string& folder,
                          CharacterFolder& record) {
  const std::int32_t table = script.global("override_attack_anims_table");
  if (!script.isData(table)) return;
  const std::string scriptName = folder + ".sct";
  for (std::int64_t k = 0; k < kAttackOverrideLimit; ++k) {
    // Here the table is addressed in bytes: row k starts 40k bytes past the table.
    const std::int64_t row = std::int64_t{table} + kAttackOverrideBytes * k;
    // Tests the row's last word, at byte row + 36, so that the whole 10-word row lies inside the
    // data; a code of 0 ends the table.
    if (!script.isData(row + kAttackOverrideBytes - 4) || script.word(row) == 0) break;
    AttackEntry entry = readAttackEntry(script, row);
    const std::int32_t code = entry.code;
    // The low 16 bits pick the attack kind, and the high bits appear only in origin. For example,
    // code 0x0003000A gives slot 10, kind 58 and "3:10".
    const std::int32_t low = code & 0xFFFF;
    AnimSlot slot;
    slot.source = kSlotFromAttackTable;
    slot.slot = low;
    slot.kind = attackSlotKind(low);
    slot.name = entry.name;
    slot.file = findAnimationFile(files, folder, entry.name);
    slot.origin = scriptName + " Angriff " + std::to_string(k) + " (Code " + std::to_string(code >> 16) + ":" +
                  std::to_string(low) + ")";
    slot.attack = std::move(entry);
    // Appended after any attack slots already in the record, not in place of them.
    record.attackSlots.push_back(std::move(slot));
  }
}

}  // namespace

std::string findAnimationFile(const AnimationFiles& files, const std::string& folder, const std::string& name) {
  const std::string lowered = toLower(name);
  // The empty check comes after lowering; an empty folder skips the folder's own files and goes
  // straight to chars/anims, which is tried only as .anm.
  if (lowered.empty()) return {};
  if (!folder.empty()) {
    for (const char* extension : {".anm", ".an2"}) {
      std::string path = inFolder(folder, lowered, extension);
      if (contains(files, path)) return path;
    }
  }
  std::string general = inFolder("anims", lowered, ".anm");
  return contains(files, general) ? general : std::string();
}

void buildMovementSlots(const AnimationFiles& files, const std::string& folder, const GameData& data,
                        CharacterFolder& record) {
  // assign clears any earlier slots, so the record's movement slots are rebuilt from nothing.
  record.movementSlots.assign(kMovementSlotCount, AnimSlot());
  for (std::uint32_t i = 0; i < kMovementSlotCount; ++i) {
    AnimSlot& slot = record.movementSlots[i];
    slot.source = kSlotFromMovementTable;
    slot.slot = static_cast<std::int32_t>(i);
    slot.kind = movementSlotKind(i);
    // Slots beyond gen_anim's movement names keep an empty name, and so an empty file.
    if (i < data.movementNames.size()) slot.name = data.movementNames[i];
    slot.file = findAnimationFile(files, folder, slot.name);
    slot.origin = "gen_anim.sct Platz " + std::to_string(i);
  }
}

void buildAttackSlots(const AnimationFiles& files, const std::string& folder, const GameData& data,
                      CharacterFolder& record) {
  for (std::size_t g = 0; g < data.attackGroups.size(); ++g) {
    const std::vector<AttackEntry>& group = data.attackGroups[g];
    for (std::size_t j = 0; j < group.size(); ++j) {
      const AttackEntry& entry = group[j];
      // Unnamed entries are skipped, but j stays the entry index, so slot numbers within a group
      // may have gaps.
      if (entry.name.empty()) continue;
      AnimSlot slot;
      slot.source = kSlotFromAttackTable;
      slot.slot = static_cast<std::int32_t>(j);
      slot.group = static_cast<std::int32_t>(g);
      slot.kind = attackSlotKind(static_cast<std::int64_t>(j));
      slot.name = entry.name;
      slot.file = findAnimationFile(files, folder, entry.name);
      slot.origin = "gen_anim.sct Angriffsgruppe " + std::to_string(g) + " Platz " + std::to_string(j);
      slot.attack = entry;
      record.attackSlots.push_back(std::move(slot));
    }
  }
}

void applySlotOverrides(TableReader& script, const AnimationFiles& files, const std::string& folder,
                        CharacterFolder& record) {
  // Movement overrides first, then attack overrides; the two touch different lists.
  applyMovementOverrides(script, files, folder, record);
  applyAttackOverrides(script, files, folder, record);
}

void addRoomScriptSlots(const AnimationFiles& files, const RoomScriptCensus& census, CharacterFolder& record) {
  std::set<std::string> movementNames;
  // Movement names are lowered for the comparison, while census names are compared and used in
  // paths as they are given.
  for (const AnimSlot& movement : record.movementSlots) movementNames.insert(toLower(movement.name));
  for (const auto& [name, calls] : census.animationNames) {
    std::string path = inFolder(record.name, name, ".anm");
    if (!contains(files, path)) path = inFolder(record.name, name, ".an2");
    // A name is skipped when the folder has neither .anm nor .an2 for it, or when a movement slot
    // already names it.
    if (!contains(files, path) || movementNames.count(name) != 0) continue;
    AnimSlot slot;
    slot.source = kSlotFromRoomScripts;
    slot.kind = kKindGesture;
    slot.name = name;
    slot.file = std::move(path);
    slot.origin = "Raumskripte (play_char_anim/load_anim, " + std::to_string(calls) + " Aufrufe)";
    record.extraSlots.push_back(std::move(slot));
  }
}

}  // namespace halvex
