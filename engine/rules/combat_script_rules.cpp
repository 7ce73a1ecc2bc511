// What the script functions do to a figure beyond a single field: the
// fight flags, the entrance stage they ask for, a teleporting figure's
// waypoints and the level-up.

#include <algorithm>
#include <limits>

#include "engine/gamedata/character_folder.h"
#include "engine/rules/combat_system.h"
#include "engine/rules/growth_rules.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// These methods carry out script calls that change more than one field of a figure.
// applyFightFlags switches frozen and aggression from a flag mask, and queryEntranceStage reports
// a stage for three kinds of figure. setWaypoints stores an address in one call and reads a run of
// points from it in a later one, so the address call must come first. levelUp regrows the stats
// and writes them into the world's variables.
constexpr std::int32_t kAggressionFlag = 0x2;
constexpr std::int32_t kFleetingStage = 4;
constexpr std::int32_t kSinkingBossStage = 5;
constexpr std::int32_t kTeleportClass = 14;
constexpr std::int32_t kWaypointAddressType = 1;
constexpr std::int32_t kWaypointReadType = 3;
constexpr std::int64_t kWaypointStride = 12;  // three words x, y, z
// The stats a level-up writes; the hit points go through setHitPoints.
constexpr CharacterStat kLevelUpStats[] = {kStatLevel,  kStatStrength,     kStatDexterity, kStatRanged,
                                           kStatWisdom, kStatConstitution, kStatMagic,     kStatArmourClass};
constexpr float kHeroGrowth = 0.42f;
constexpr float kOtherGrowth = 0.352f;

// Lowercases only ASCII A to Z and gives '\0' for an empty name.
char firstLetter(const std::string& name) {
  const char c = name.empty() ? '\0' : name.front();
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

void CombatSystem::applyFightFlags(Combatant& combatant, Character& character, std::int32_t flags, bool on) {
  // When the mask holds the frozen bit, frozen becomes the opposite of on.
  if ((flags & kFrozenFlag) != 0) combatant.frozen = !on;
  if ((flags & kAggressionFlag) == 0) return;
  if (on) {
    resumeAggression(combatant, character);
    return;
  }
  combatant.aggressive = false;
  combatant.engaged = false;
  character.targetId = combatant.targetId;
}

bool CombatSystem::queryEntranceStage(const Combatant& combatant, const Character& character,
                                      std::int32_t& stage) const {
  // The entrance subject is checked first, so its stage wins over its role or class. The fleeting
  // and sinking-boss stages are 0 while the figure is not aggressive.
  if (character.id == entranceSubjectId) {
    stage = entranceStage;
  } else if (combatant.role == kFleetingRole) {
    stage = combatant.aggressive ? kFleetingStage : 0;
  } else if (templateClassOf(combatant) == kSinkingBossClass) {
    stage = combatant.aggressive ? kSinkingBossStage : 0;
  } else {
    // False for any other figure, so the script call counts as unhandled.
    return false;
  }
  return true;
}

bool CombatSystem::setWaypoints(Combatant& combatant, std::int32_t type, std::int32_t n) {
  // Only teleport-class figures take waypoints; any other figure refuses both types.
  if (templateClassOf(combatant) != kTeleportClass) return false;
  if (type == kWaypointAddressType) {
    combatant.waypointAddress = n;
    return true;
  }
  if (type != kWaypointReadType) return false;
  combatant.waypoints.clear();
  // n is clamped to between 0 and kMaxTeleportWaypoints. A negative n still clears the list and
  // reads nothing.
  const auto count = static_cast<std::int64_t>(std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(kMaxTeleportWaypoints)));
  for (std::int64_t i = 0; i < count; ++i) {
    // A script may have set an address near the top of the value range:
    // the list ends where the addresses leave it.
    const std::int64_t address = std::int64_t{combatant.waypointAddress} + kWaypointStride * i;
    if (address > std::numeric_limits<std::int32_t>::max()) break;
    Vec3 point;
    // Reading stops at the first address that gives no position; the points read before it are
    // kept, and the call still succeeds.
    if (!world->api.positionArg(static_cast<std::int32_t>(address), point)) break;
    combatant.waypoints.push_back(point);
  }
  return true;
}

void CombatSystem::levelUp(Combatant& combatant, Character& character, std::int32_t level) {
  // Growth starts from the folder's stats when it has them, otherwise from the figure's current
  // stats.
  const CharacterStats base = combatant.folder != nullptr && combatant.folder->hasStats
                                  ? folderStats(*combatant.folder)
                                  : statsOf(character.id);
  const char letter = firstLetter(character.name);
  float factor = 0.0f;
  // Party members and 'h' figures grow by 0.42, and 'f' or 'n' figures by 0.352; any other figure
  // gets a factor of 0.
  if (character.inParty != 0 || letter == 'h') {
    factor = kHeroGrowth;
  } else if (letter == 'f' || letter == 'n') {
    factor = kOtherGrowth;
  }
  const CharacterStats stats = levelUpStats(base, level, factor);
  const std::int32_t values[] = {stats.level,  stats.strength,     stats.dexterity, stats.ranged,
                                 stats.wisdom, stats.constitution, stats.magic,     stats.armourClass};
  for (std::size_t i = 0; i < std::size(kLevelUpStats); ++i) {
    world->variables.setObjectWord(character.id, kStatsKind, kStatWords[kLevelUpStats[i]], values[i]);
  }
  // Maximum hit points never drop below 1. A dead figure gets the new maximum but stays at its
  // current hit points.
  character.maxHitPoints = std::max(stats.hitPoints, 1);
  if (character.dead == 0) setHitPoints(character, character.maxHitPoints);
  // Magic points are refilled to the new maximum.
  character.magicPoints = character.maxMagicPoints = stats.magic;
}

}  // namespace halvex::game
