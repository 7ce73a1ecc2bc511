// Building a character's animation set: the model folder, the character
// script's hit points, magic and slot overrides, the movement animations
// by the slot rule, then the catalogue's record where it has one.

#include <exception>

#include "common/files.h"
#include "engine/core/byte_view.h"
#include "engine/core/log.h"
#include "engine/gamedata/anim_slots.h"
#include "engine/gamedata/character_folder.h"
#include "engine/script/engine_globals.h"
#include "engine/script/game_variables.h"
#include "engine/script/null_api.h"
#include "engine/script/script_vm.h"
#include "engine/script/sct_file.h"
#include "engine/world/animation_store.h"
#include "engine/world/animation_table.h"

namespace halvex::game {
namespace {

// The character object of the character script.
constexpr std::int32_t kScriptCharacter = 1;
// Speeds below this are taken for standing still.
constexpr float kLeastSpeed = 0.5f;

// An unknown global name reads as 0.
std::int32_t globalValue(const GameVariables& variables, const char* name) {
  const int index = engineGlobalIndex(name);
  return index < 0 ? 0 : variables.globals[static_cast<std::size_t>(index)];
}

// An unknown global name is ignored.
void setGlobal(GameVariables& variables, const char* name, std::int32_t value) {
  const int index = engineGlobalIndex(name);
  if (index >= 0) variables.globals[static_cast<std::size_t>(index)] = value;
}

// Only when walking is faster: the run speed becomes twice the walk speed, so walk 20 and run 15
// give run 40; equal speeds stay as they are.
void keepRunAboveWalk(CharacterAnimationSet& set) {
  if (set.walkSpeed > set.runSpeed) set.runSpeed = set.walkSpeed * 2.0f;
}

bool beginsWithB(const std::string& name) { return !name.empty() && (name.front() == 'b' || name.front() == 'B'); }

}  // namespace

// Sets are cached by lower-case name, so "Hero" and "hero" share one set, whose name keeps the
// spelling of the first request.
const CharacterAnimationSet* AnimationStore::characterAnimations(const std::string& characterName) {
  const std::string key = toLower(characterName);
  const auto known = sets_.find(key);
  if (known != sets_.end()) return &known->second;

  CharacterAnimationSet set;
  set.name = characterName;
  set.folder = characterFolder(characterName);
  if (!set.folder.empty()) set.modelName = "chars/" + set.folder + "/" + set.folder + ".chr";
  // The script runs first so that its slot overrides are in place when the movement slots are
  // resolved below.
  runCharacterScript(set);
  applyMovementSlot(set, kIdleSlot, kDefaultIdleAnimation);
  applyMovementSlot(set, kWalkSlot, kDefaultWalkAnimation);
  applyMovementSlot(set, kRunSlot, kDefaultRunAnimation);
  keepRunAboveWalk(set);
  // The catalogue comes last and replaces the model, stats, handle base, animations and speeds
  // wherever its record has them.
  applyCatalogue(set);
  // Only a name beginning with b may keep a non-animating idle; every other character animates its
  // idle even when that animation does not loop.
  if (!beginsWithB(characterName)) set.idleAnimates = true;
  return &sets_.emplace(key, std::move(set)).first->second;
}

// Runs the folder's .sct once with a null API, init and then one tick, and reads hit points, magic
// and the override table from what it left.
void AnimationStore::runCharacterScript(CharacterAnimationSet& set) {
  if (set.folder.empty()) return;
  const std::string relative = "chars/" + set.folder + "/" + set.folder + ".sct";
  try {
    // Any exception while finding, reading, parsing or running the script is logged, and the set
    // keeps whatever fields were already filled.
    const std::string path = root_.path(relative);
    if (!fileExists(path)) return;
    const ByteBuffer bytes = readFile(path);
    const SctFile file = loadSct(viewOf(bytes));
    NullApi api;
    GameVariables variables;
    ScriptVm vm(api, variables);
    // The script's character is object 1; its stat words are read from that object afterwards.
    setGlobal(variables, "script_object", kScriptCharacter);
    vm.load(file, "chars/" + set.folder, "chars");
    vm.runInit();
    vm.tick(1);
    set.hitPoints = variables.getObjectWord(kScriptCharacter, kStatsKind, kStatWords[kStatHp]);
    set.magic = variables.getObjectWord(kScriptCharacter, kStatsKind, kStatWords[kStatMagic]);
    // This global holds the address of a word that points at the table, hence the extra
    // wordAt(overrides, 0).
    const std::int32_t overrides = globalValue(variables, "override_movement_anims_table");
    if (vm.isDataAddress(overrides)) {
      set.slotOverrides = readAnimationTable(vm, vm.wordAt(overrides, 0), kMovementOverrideRowWords);
    }
  } catch (const std::exception& e) {
    logLine("Figurenskript %s: %s", relative.c_str(), e.what());
  }
}

std::string AnimationStore::slotAnimationName(const CharacterAnimationSet& set, std::int32_t slot) {
  // Read before the overrides are looked at, so gen_anim.sct is read (and
  // a fault in it logged) when the first set is built.
  const std::map<std::int32_t, std::string>& general = generalMovementAnimations();
  // A character's own override wins over the general table; an empty result makes the caller use
  // the default name.
  if (const auto own = set.slotOverrides.find(slot); own != set.slotOverrides.end()) return own->second;
  if (const auto common = general.find(slot); common != general.end()) return common->second;
  return "";
}

// Tries the slot's name and then the default; when neither loads, the set keeps its earlier values
// for that slot.
void AnimationStore::applyMovementSlot(CharacterAnimationSet& set, std::int32_t slot, const char* defaultName) {
  std::string name = slotAnimationName(set, slot);
  if (name.empty()) name = defaultName;
  const AnimationInfo* info = loadAnimation(set.folder, name);
  if (info == nullptr && name != defaultName) info = loadAnimation(set.folder, defaultName);
  if (info == nullptr) return;

  float* speed = nullptr;
  // Only walk and run carry a speed; the idle slot decides idleAnimates instead, so a non-looping
  // 1-frame idle still counts as animating.
  if (slot == kIdleSlot) {
    set.idleAnimation = info->name;
    set.idleLength = info->frames;
    set.idleAnimates = info->loops || info->frames < 2;
  } else if (slot == kWalkSlot) {
    set.walkAnimation = info->name;
    set.walkLength = info->frames;
    speed = &set.walkSpeed;
  } else {
    set.runAnimation = info->name;
    set.runLength = info->frames;
    speed = &set.runSpeed;
  }
  // A speed of 0.5 or less keeps the earlier value, 7.6 for walking and 15 for running unless
  // already changed.
  if (speed != nullptr && info->speed > kLeastSpeed) *speed = info->speed;
}

// The outputs are left untouched when the record has no file for the slot or the animation is not
// found; idleAnimates is written only when a pointer is passed, as for the idle slot.
void AnimationStore::takeCatalogueSlot(const CharacterFolder& record, std::size_t slot, std::string& animation,
                                       std::int32_t& length, bool* idleAnimates) {
  if (slot >= record.movementSlots.size() || record.movementSlots[slot].file.empty()) return;
  const AnimationInfo* info = findAnimation(record.movementSlots[slot].file);
  if (info == nullptr) return;
  animation = info->name;
  length = info->frames;
  if (idleAnimates != nullptr) *idleAnimates = info->loops || info->frames < 2;
}

void AnimationStore::applyCatalogue(CharacterAnimationSet& set) {
  const GameData* data = gameDataTables();
  // Without a catalogue or a folder the set stays as built by the heuristic, with fromHeuristic 1.
  if (data == nullptr || set.folder.empty()) return;
  const CharacterFolder* record = data->characterFolder(set.folder);
  if (record == nullptr) return;
  set.fromHeuristic = 0;
  set.folderRecord = record;
  if (!record->modelPath.empty()) set.modelName = record->modelPath;
  if (record->hasStats) {
    set.hitPoints = record->stats[kStatHp];
    set.magic = record->stats[kStatMagic];
  }
  // A handle id of 0 or less leaves handleBase at 0.
  if (record->handleId > 0) set.handleBase = record->handleId;
  takeCatalogueSlot(*record, kIdleSlot, set.idleAnimation, set.idleLength, &set.idleAnimates);
  takeCatalogueSlot(*record, kWalkSlot, set.walkAnimation, set.walkLength, nullptr);
  takeCatalogueSlot(*record, kRunSlot, set.runAnimation, set.runLength, nullptr);
  // Speed is distance over frames, e.g. 152 units over 20 frames gives 7.6; with 1 frame or fewer,
  // or a distance of 1 or less, the animation's speed stays.
  if (record->walkFrames > 1 && record->walkDistance > 1.0f) {
    set.walkSpeed = record->walkDistance / static_cast<float>(record->walkFrames);
  }
  if (record->runFrames > 1 && record->runDistance > 1.0f) {
    set.runSpeed = record->runDistance / static_cast<float>(record->runFrames);
  }
  // Checked again because the record's speeds can make walking faster than running.
  keepRunAboveWalk(set);
}

}  // namespace halvex::game
