// A combatant's stats, hit points and equipment.

#include <algorithm>

#include "engine/gamedata/character_folder.h"
#include "engine/rules/combat_system.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// A figure whose scripts set no stats.
CharacterStats defaultStats(const Character& character) {
  // These are fixed fallback values; only hit points and magic come from the character. Hit points
  // are raised to at least 10, so a character with 3 gets 10.
  CharacterStats stats;
  stats.level = 1;
  stats.strength = 20;
  stats.dexterity = 20;
  stats.ranged = 20;
  stats.wisdom = 10;
  stats.constitution = 20;
  stats.hitPoints = std::max(character.hitPoints, 10);
  stats.magic = character.magicPoints;
  stats.armourClass = 5;
  return stats;
}

}  // namespace

void CombatSystem::initStats(Combatant& combatant, Character& character) {
  GameVariables& words = world->variables;
  const std::int32_t id = character.id;
  // Stats are written only when both the hit-point and the strength words are zero, so values a
  // script already set are kept. For example, strength 15 with hit points 0 leaves every word as
  // it is.
  if (words.getObjectWord(id, kStatsKind, kStatWords[kStatHp]) == 0 &&
      words.getObjectWord(id, kStatsKind, kStatWords[kStatStrength]) == 0) {
    const CharacterStats stats = combatant.folder != nullptr && combatant.folder->hasStats
                                     ? folderStats(*combatant.folder)
                                     : defaultStats(character);
    const std::int32_t values[] = {stats.level,        stats.strength,  stats.dexterity, stats.ranged,     stats.wisdom,
                                   stats.constitution, stats.hitPoints, stats.magic,     stats.armourClass};
    for (std::size_t i = 0; i < std::size(values); ++i) words.setObjectWord(id, kStatsKind, kStatWords[i], values[i]);
  }
  const std::int32_t hitPoints = words.getObjectWord(id, kStatsKind, kStatWords[kStatHp]);
  // A word of -5 gives 0 hit points and a maximum of 1, so the maximum never falls to zero.
  character.hitPoints = std::max(hitPoints, 0);
  character.maxHitPoints = std::max(hitPoints, 1);
  combatant.hitPointMirror = character.hitPoints;
  const std::int32_t magic = words.getObjectWord(id, kStatsKind, kStatWords[kStatMagic]);
  // Magic is taken from the word only when the character has no maximum yet, so an existing pool
  // is not overwritten.
  if (character.maxMagicPoints <= 0 && magic > 0) character.magicPoints = character.maxMagicPoints = magic;

  if (gameData != nullptr && combatant.templateIndex >= 0) {
    if (const CharacterTemplate* characterTemplate = gameData->characterTemplate(combatant.templateIndex)) {
      for (const TemplateItem& item : characterTemplate->items) {
        if (item.equipped != 0) equipItem(id, item.item);
      }
    }
  }
  // equipItem may only have touched the record in the map, which is this one.
  if (combatant.handWeapon == -1 && combatant.folder != nullptr) {
    const std::int32_t weapon = figureWeapon(*combatant.folder);
    if (weapon >= 0) equipItem(id, weapon);
  }
  // This runs last, so the stat word and the character agree after equipping.
  syncHitPoints(combatant, character);
}

// hitPointMirror holds the value both sides last agreed on. A word that moved away from it wins;
// otherwise the character's value is written back. Example: mirror 30, word 25 and character 30
// give 25; mirror 30, word 30 and character 20 write 20. A negative mirror skips taking the word.
void CombatSystem::syncHitPoints(Combatant& combatant, Character& character) {
  const std::int32_t word = world->variables.getObjectWord(character.id, kStatsKind, kStatWords[kStatHp]);
  if (combatant.hitPointMirror >= 0 && word != combatant.hitPointMirror) character.hitPoints = word;
  character.hitPoints = std::max(character.hitPoints, 0);
  if (word != character.hitPoints) {
    world->variables.setObjectWord(character.id, kStatsKind, kStatWords[kStatHp], character.hitPoints);
  }
  combatant.hitPointMirror = character.hitPoints;
}

void CombatSystem::equipItem(std::int32_t id, std::int32_t item) {
  Combatant* combatant = findCombatant(id);
  Character* character = characterOf(id);
  const ItemDef* definition = gameData == nullptr || item < 0 ? nullptr : gameData->item(item);
  if (combatant == nullptr || character == nullptr || definition == nullptr) return;
  // Categories other than these change nothing. A shield refills its hits to value20, with a
  // minimum of 1.
  switch (definition->category) {
    case kRangedWeaponCategory:
    case kThrowingWeaponCategory:
      combatant->rangedWeapon = item;
      break;
    case kHandWeaponCategory:
    case kMagicWeaponCategory:
      combatant->handWeapon = item;
      break;
    case kShieldCategory:
      combatant->shieldItem = item;
      character->shieldHits = character->maxShieldHits = std::max(definition->value20, 1);
      break;
    default:
      break;
  }
}

void CombatSystem::unequipItem(std::int32_t id, std::int32_t item) {
  Combatant* combatant = findCombatant(id);
  if (combatant == nullptr) return;
  // Every slot holding the item is cleared. Removing the shield also zeroes its hits.
  if (combatant->handWeapon == item) combatant->handWeapon = -1;
  if (combatant->rangedWeapon == item) combatant->rangedWeapon = -1;
  if (combatant->shieldItem == item) {
    combatant->shieldItem = -1;
    if (Character* character = characterOf(id)) character->shieldHits = character->maxShieldHits = 0;
  }
}

}  // namespace halvex::game
