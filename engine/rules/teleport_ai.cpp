// Teleporting figures: they watch their opponent and, now and then when it
// comes near or a missile of the party flies at them, vanish and appear at
// the waypoint farthest from the party.

#include <algorithm>
#include <cmath>

#include "engine/core/angles.h"
#include "engine/core/tick_sum.h"
#include "engine/rules/combat_system.h"
#include "engine/rules/fighter_profile.h"
#include "engine/world/heading.h"
#include "engine/world/nav_geometry.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr std::int32_t kModeWatching = 3;
constexpr std::int32_t kModeVanish = 6;
constexpr std::int32_t kModeVanishing = 7;
constexpr std::int32_t kModeAppearing = 9;
constexpr std::int32_t kFirstTeleportCountdown = 60;
constexpr std::int32_t kVanishCountdown = 80;
constexpr std::int32_t kVanishSlot = 142;
constexpr std::int32_t kAppearSlot = 141;
constexpr std::int64_t kStepTicks = 20;  // a jump without animations
constexpr float kInFront = 0.707f;
// A waypoint with no party member present keeps this distance, and so wins as farthest.
constexpr float kNoParty = 1e9f;

}  // namespace

TeleportParameters CombatSystem::teleportParametersOf(const Combatant& combatant) const {
  const CharacterTemplate* characterTemplate = templateOfRecord(combatant);
  // Without a template the parameters are the defaults.
  return characterTemplate == nullptr ? TeleportParameters{} : teleportParameters(characterTemplate->aiWords);
}

void CombatSystem::playTeleportSlot(const Combatant& combatant, Character& character, std::int32_t slotNumber) {
  // Only figures whose parameters ask for animations play them; a missing slot or animation plays
  // nothing.
  if (teleportParametersOf(combatant).animations != 1) return;
  const AnimSlot* slot = animSlot(combatant, slotNumber);
  const AnimationInfo* animation = slot == nullptr ? nullptr : world->animationStore.findAnimation(slot->file);
  if (animation != nullptr) world->setCharacterAnimation(character, animation->name, animation->frames, true);
}

bool CombatSystem::teleportStepDone(const Combatant& combatant, const Character& character) const {
  // With animations a step lasts until the one-shot animation is done; otherwise it lasts
  // kStepTicks ticks after teleportStart.
  if (teleportParametersOf(combatant).animations == 1) return character.playOnce == 0;
  return tickDifference(now(), combatant.teleportStart) >= kStepTicks;
}

void CombatSystem::teleportAi(Combatant& combatant, Character& character) {
  if (combatant.waypoints.empty() || combatant.templateIndex < 0 || gameData == nullptr ||
      gameData->characterTemplate(combatant.templateIndex) == nullptr || !isPresent(&character)) {
    return;
  }
  const std::int64_t tickNow = now();
  Character* opponent = characterOf(combatant.opponentId);
  if (!isPresent(opponent)) opponent = nullptr;
  switch (combatant.teleportMode) {
    case kModeVanish: {
      // The vanish waits until the combatant is ready, and is tried again on later calls.
      if (combatant.state != kCombatReady) return;
      character.clearPath();
      character.targetId = 0;
      std::size_t farthest = 0;
      float farthestDistance = 0.0f;
      // Picks the waypoint whose nearest present party member is farthest away: nearest 300 at the
      // first and 800 at the second picks the second, and a tie keeps the earlier one.
      for (std::size_t i = 0; i < combatant.waypoints.size(); ++i) {
        float nearest = kNoParty;
        for (const PartyMember& member : world->party) {
          const Character* partyCharacter = characterOf(member.characterId);
          if (!isPresent(partyCharacter)) continue;
          nearest = std::min(nearest, distance3(combatant.waypoints[i], partyCharacter->position));
        }
        if (nearest > farthestDistance) {
          farthest = i;
          farthestDistance = nearest;
        }
      }
      combatant.teleportTarget = combatant.waypoints[farthest];
      combatant.teleportStart = tickNow;
      combatant.teleportCountdown = kVanishCountdown;
      combatant.teleportMode = kModeVanishing;
      playTeleportSlot(combatant, character, kVanishSlot);
      return;
    }
    case kModeVanishing:
      if (!teleportStepDone(combatant, character)) return;
      // The figure jumps straight to the chosen waypoint once the vanish step is done.
      character.position = combatant.teleportTarget;
      playTeleportSlot(combatant, character, kAppearSlot);
      combatant.teleportStart = tickNow;
      combatant.teleportMode = kModeAppearing;
      return;
    case kModeAppearing:
      if (opponent != nullptr) {
        character.facing = headingDegrees(character.position, opponent->position, character.facing);
      }
      if (teleportStepDone(combatant, character)) combatant.teleportMode = kModeWatching;
      return;
    default:
      break;
  }
  // Modes other than 6, 7 and 9 reach here; a figure that is not aggressive, is held or has no
  // opponent does nothing.
  if (!combatant.aggressive || combatant.held || opponent == nullptr) return;
  // A figure entering watching makes its first check after 60 more calls.
  if (combatant.teleportMode != kModeWatching) {
    combatant.teleportMode = kModeWatching;
    combatant.teleportCountdown = kFirstTeleportCountdown;
    return;
  }
  // The countdown falls by one each call; when it reaches 0 it restarts from the interval, whether
  // or not a teleport follows.
  if (--combatant.teleportCountdown > 0) return;
  const TeleportParameters parameters = teleportParametersOf(combatant);
  combatant.teleportCountdown = parameters.interval;
  // A check needs the opponent nearer than the trigger distance, or a threat coming at the figure.
  if (!(distance3(character.position, opponent->position) < parameters.triggerDistance) &&
      !threatIncoming(character)) {
    return;
  }
  // chance is a percentage: a draw of 0.375 gives 37, so a chance of 40 teleports and a chance of
  // 37 does not.
  if (static_cast<std::int32_t>(nextRandom(DrawSite::kTeleportChance) * 100.0) >= parameters.chance) return;
  const float dx = opponent->position.x - character.position.x;
  const float dz = opponent->position.z - character.position.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  const float a = radiansOf(character.facing);
  // The dot product of the facing (sin a, cos a) with the unit direction to the opponent in x and
  // z.
  const bool inFront = length > 0.0f && (std::sin(a) * dx + std::cos(a) * dz) / length > kInFront;
  // An opponent in front starts a vanish on the next call; otherwise the figure only turns to face
  // it.
  if (inFront) {
    combatant.teleportMode = kModeVanish;
  } else {
    character.facing = headingDegrees(character.position, opponent->position, character.facing);
  }
}

}  // namespace halvex::game
