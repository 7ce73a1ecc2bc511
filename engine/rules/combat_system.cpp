// The combat system's sink slots, lookups and registration.

#include "engine/rules/combat_system.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/tick_sum.h"
#include "engine/gamedata/character_folder.h"
#include "engine/script/script_function_table.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Only ASCII capitals are lowered, so the result does not depend on the locale.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

const CharacterTemplate* templateOf(const GameData* data, std::int32_t index) {
  return data == nullptr || index < 0 ? nullptr : data->characterTemplate(index);
}

}  // namespace

// sideOf uses this as its name fallback: a name starting with f or F puts a character on the foe
// side.
bool beginsWithF(const std::string& name) { return !name.empty() && lowerAscii(name.front()) == 'f'; }

std::int64_t CombatSystem::now() const { return world == nullptr ? 0 : world->tickCount; }

// This resets all combat state for the newly attached world, and the game data tables come from
// that world's animation store.
void CombatSystem::attachWorld(World& attached) {
  world = &attached;
  gameData = attached.animationStore.gameDataTables();
  combatants.clear();
  partyDead = false;
  clearEntrance();
  clearSpecialFight();
  fireDemonWindow = 0;
  fireDemonCountdown = 0;
  scriptTimerEnd = 0;
  seed = kCombatSeed;
  events = CombatEvents{};
}

std::string CombatSystem::templateName(std::int32_t templateIndex) {
  const CharacterTemplate* characterTemplate = templateOf(gameData, templateIndex);
  return characterTemplate == nullptr ? std::string() : characterTemplate->name;
}

// insert_or_assign replaces any record already held for the id, so registering again starts the
// combatant over. initStats gets the reference into the map, so equipItem's changes through
// findCombatant land in this same record. An unknown id registers nothing.
void CombatSystem::registerCharacter(std::int32_t id, std::int32_t templateIndex) {
  Character* character = characterOf(id);
  if (character == nullptr) return;
  Combatant combatant;
  combatant.characterId = id;
  combatant.templateIndex = templateIndex;
  combatant.folder = folderFor(character, templateIndex);
  if (const CharacterTemplate* characterTemplate = templateOf(gameData, templateIndex)) {
    combatant.kindLetter = characterTemplate->kindLetter;
    // A negative effectB keeps the default fighting style.
    if (characterTemplate->effectB >= 0) combatant.fightingStyle = characterTemplate->effectB;
  }
  Combatant& stored = combatants.insert_or_assign(id, std::move(combatant)).first->second;
  initStats(stored, *character);
}

// The animation set's folder wins. Otherwise the template's folderIndex is used only when it lies
// between 0 and size - 1; any other value gives null.
const CharacterFolder* CombatSystem::folderFor(const Character* character, std::int32_t templateIndex) const {
  if (character != nullptr && character->animationSet != nullptr && character->animationSet->folderRecord != nullptr) {
    return character->animationSet->folderRecord;
  }
  const CharacterTemplate* characterTemplate = templateOf(gameData, templateIndex);
  if (characterTemplate == nullptr) return nullptr;
  const auto folders = static_cast<std::int32_t>(gameData->characterFolders.size());
  if (characterTemplate->folderIndex < 0 || characterTemplate->folderIndex >= folders) return nullptr;
  return &gameData->characterFolders[static_cast<std::size_t>(characterTemplate->folderIndex)];
}

void CombatSystem::setTarget(std::int32_t attacker, std::int32_t target, std::int32_t action) {
  // A non-zero action goes through command with no position. Zero only marks the attacker engaged
  // and sets the target, which becomes 0 when no such character exists.
  if (action != 0) {
    command(attacker, target, action, Vec3{});
    return;
  }
  Combatant* combatant = findCombatant(attacker);
  Character* character = characterOf(attacker);
  if (combatant == nullptr || character == nullptr) return;
  combatant->engaged = true;
  combatant->targetId = characterOf(target) != nullptr ? target : 0;
  character->targetId = combatant->targetId;
}

void CombatSystem::setShotAllowance(std::int32_t id, std::int32_t count) {
  if (Combatant* combatant = findCombatant(id)) combatant->shotAllowance = count;
}

void CombatSystem::notifyScriptCall(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) {
  // Only kill_char with at least one argument is handled. A combatant dies through die. A
  // character with no combatant is removed unless it is in the party, in which case it is left
  // alone.
  if (function != ScriptFn::kill_char || count < 1) return;
  Character* character = characterOf(arguments[0]);
  if (character == nullptr) return;
  if (Combatant* combatant = findCombatant(arguments[0])) {
    die(*combatant, *character);
  } else if (character->inParty == 0) {
    character->removed = 1;
  }
}

void CombatSystem::enterRoom() {
  fireDemonWindow = 0;
  missiles.clear();
  // The iterator returned by erase keeps the walk valid while combatants whose character is gone
  // are dropped.
  for (auto entry = combatants.begin(); entry != combatants.end();) {
    Character* character = characterOf(entry->first);
    if (character == nullptr) {
      entry = combatants.erase(entry);
      continue;
    }
    Combatant& combatant = entry->second;
    combatant.opponentId = 0;
    combatant.targetId = 0;
    combatant.pendingAction = 0;
    combatant.engaged = false;
    // Dead combatants keep their state; only living ones return to ready.
    if (character->dead == 0) combatant.state = kCombatReady;
    character->targetId = 0;
    ++entry;
  }
}

Combatant* CombatSystem::findCombatant(std::int32_t id) {
  const auto found = combatants.find(id);
  return found == combatants.end() ? nullptr : &found->second;
}

const Combatant* CombatSystem::findCombatant(std::int32_t id) const {
  const auto found = combatants.find(id);
  return found == combatants.end() ? nullptr : &found->second;
}

Character* CombatSystem::characterOf(std::int32_t id) const {
  return world == nullptr ? nullptr : world->findCharacter(id);
}

std::int32_t CombatSystem::heal(std::int32_t id, std::int32_t amount) {
  Character* character = characterOf(id);
  if (character == nullptr || character->removed != 0 || character->dead != 0 || amount <= 0) return 0;
  const std::int32_t before = character->hitPoints;
  // Scripts may set any hit points: the sum saturates.
  std::int64_t raised = std::int64_t{before} + amount;
  // Healing never takes away what a script set above the maximum.
  if (character->maxHitPoints > 0) {
    // Example: 80 hit points, a maximum of 100 and an amount of 50 give 130, which is capped to
    // 100, so 20 is returned. A script-set 150 over a maximum of 100 stays 150, and 0 is returned.
    // With no positive maximum, only the int32 limit caps the result.
    raised = std::max<std::int64_t>(std::min<std::int64_t>(raised, character->maxHitPoints), before);
  }
  raised = std::min<std::int64_t>(raised, std::numeric_limits<std::int32_t>::max());
  setHitPoints(*character, static_cast<std::int32_t>(raised));
  // The gain is measured after setHitPoints has clamped the value, and it is computed in 64 bits.
  return static_cast<std::int32_t>(std::int64_t{character->hitPoints} - before);
}

HitResult CombatSystem::damage(std::int32_t targetId, std::int32_t attackerId, std::int32_t amount) {
  Combatant* combatant = findCombatant(targetId);
  Character* character = characterOf(targetId);
  if (combatant == nullptr || character == nullptr) return {};
  return dealDamage(*combatant, *character, attackerId, amount, 0, true);
}

bool CombatSystem::areHostile(std::int32_t a, std::int32_t b) const {
  if (a == b) return false;
  const std::int32_t sideA = sideOf(a);
  const std::int32_t sideB = sideOf(b);
  // Only side 1 against side 2 counts as hostile. Side 0 is hostile to no one, and a character is
  // never hostile to itself.
  return (sideA == 1 && sideB == 2) || (sideA == 2 && sideB == 1);
}

std::int32_t CombatSystem::sideOf(std::int32_t id) const {
  const Character* character = characterOf(id);
  if (character == nullptr) return 0;
  const Combatant* combatant = findCombatant(id);
  // Non-zero typeFlags decide alone. The foe bit wins when both side bits are set, and flags with
  // neither bit give side 0, even for a party member.
  if (combatant != nullptr && combatant->typeFlags != 0) {
    if ((combatant->typeFlags & kTypeFoeSide) != 0) return 2;
    return (combatant->typeFlags & kTypePartySide) != 0 ? 1 : 0;
  }
  // Without flags, party membership is checked first, then a name starting with f, then the kind
  // letter 'f'.
  if (character->inParty != 0) return 1;
  if (beginsWithF(character->name)) return 2;
  return combatant != nullptr && combatant->kindLetter == 'f' ? 2 : 0;
}

char CombatSystem::kindLetterOf(std::int32_t id) const {
  const Character* character = characterOf(id);
  if (character == nullptr) return 0;
  const Combatant* combatant = findCombatant(id);
  const std::int32_t flags = combatant == nullptr ? 0 : combatant->typeFlags;
  // The precedence is the same as in sideOf, with the neutral bit as a third flag. The last
  // fallback is the lowercased first letter of the name, or 0 for an empty name.
  if ((flags & kTypePartySide) != 0) return 'h';
  if ((flags & kTypeFoeSide) != 0) return 'f';
  if ((flags & kTypeNeutral) != 0) return 'n';
  if (character->inParty != 0) return 'h';
  if (combatant != nullptr && combatant->kindLetter != 0) return combatant->kindLetter;
  return character->name.empty() ? 0 : lowerAscii(character->name.front());
}

std::int32_t CombatSystem::countLivingFoes() const {
  if (world == nullptr) return 0;
  std::int32_t count = 0;
  // This counts over every character in the world, including characters never registered as
  // combatants.
  for (const auto& [id, character] : world->characters) {
    if (character.dead == 0 && character.removed == 0 && kindLetterOf(id) == 'f') ++count;
  }
  return count;
}

const ItemDef* CombatSystem::handWeaponOf(std::int32_t id) const {
  const Combatant* combatant = findCombatant(id);
  if (combatant == nullptr || combatant->handWeapon < 0 || gameData == nullptr) return nullptr;
  return gameData->item(combatant->handWeapon);
}

const ItemDef* CombatSystem::shieldOf(std::int32_t id) const {
  const Combatant* combatant = findCombatant(id);
  if (combatant == nullptr || combatant->shieldItem < 0 || gameData == nullptr) return nullptr;
  return gameData->item(combatant->shieldItem);
}

std::int64_t CombatSystem::scriptTimerLeft() const {
  const std::int64_t left = tickDifference(scriptTimerEnd, now());
  // A difference outside 0 to kScriptTimerSpan, such as a timer already past, reads as 0.
  return left >= 0 && left <= kScriptTimerSpan ? left : 0;
}

std::int32_t CombatSystem::spawnEnemy(std::int32_t templateIndex, std::int32_t handleOffset, Vec3 position,
                                      float facing) {
  if (world == nullptr || world->room == nullptr) return 0;
  const std::string name = templateName(templateIndex);
  if (name.empty()) return 0;
  // The function returns 0 for no world, no room, an unknown template name or a failed creation;
  // otherwise it returns the new character's id.
  Character* character = world->createCharacter(name, position, facing, templateIndex);
  if (character == nullptr) return 0;
  character->hostile = 1;
  if (character->animationSet != nullptr && character->animationSet->handleBase > 0) {
    // Offsets come from scripts: the sum wraps instead of overflowing.
    character->handle = static_cast<std::int32_t>(static_cast<std::uint32_t>(handleOffset) +
                                                  static_cast<std::uint32_t>(character->animationSet->handleBase));
  }
  Vec3 onFloor;
  // When placeOnFloor finds no floor, the requested position is kept.
  if (world->room->navMesh.placeOnFloor(position, onFloor)) character->position = onFloor;
  return character->id;
}

CharacterStats CombatSystem::statsOf(std::int32_t id) const {
  CharacterStats stats;
  if (world == nullptr) return stats;
  // The fields are in the same order as the values initStats writes, so kStatWords[i] maps each
  // word to its field.
  std::int32_t* fields[] = {&stats.level,        &stats.strength,  &stats.dexterity, &stats.ranged,     &stats.wisdom,
                            &stats.constitution, &stats.hitPoints, &stats.magic,     &stats.armourClass};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    *fields[i] = world->variables.getObjectWord(id, kStatsKind, kStatWords[i]);
  }
  return stats;
}

// This keeps the character, the stat word and hitPointMirror equal, so a later syncHitPoints sees
// no change to take over. Negative values become 0.
void CombatSystem::setHitPoints(Character& character, std::int32_t value) {
  value = std::max(value, 0);
  character.hitPoints = value;
  if (world != nullptr) world->variables.setObjectWord(character.id, kStatsKind, kStatWords[kStatHp], value);
  if (Combatant* combatant = findCombatant(character.id)) combatant->hitPointMirror = value;
}

void CombatSystem::rebuildCombatants() {
  combatants.clear();
  missiles.clear();
  partyDead = false;
  if (world == nullptr) return;
  std::vector<std::int32_t> ids;
  // The ids are copied first, so the loop does not walk world->characters while registration runs.
  for (const auto& entry : world->characters) ids.push_back(entry.first);
  for (const std::int32_t id : ids) {
    Character* character = characterOf(id);
    if (character == nullptr) continue;
    std::int32_t templateIndex = -1;
    // Only hostile characters look for a template, matched by exact name with the first match
    // taken; all others register with -1.
    if (character->hostile != 0 && gameData != nullptr) {
      const auto& templates = gameData->templates;
      const auto found = std::find_if(templates.begin(), templates.end(),
                                      [&](const CharacterTemplate& t) { return t.name == character->name; });
      if (found != templates.end()) templateIndex = static_cast<std::int32_t>(found - templates.begin());
    }
    // These are saved before registerCharacter, because initStats resets hit points from the stat
    // words. When the old maximum was positive, both values are put back.
    const std::int32_t hitPoints = character->hitPoints;
    const std::int32_t maxHitPoints = character->maxHitPoints;
    registerCharacter(id, templateIndex);
    if (findCombatant(id) != nullptr && maxHitPoints > 0) {
      character->maxHitPoints = maxHitPoints;
      setHitPoints(*character, hitPoints);
    }
  }
}

}  // namespace halvex::game
