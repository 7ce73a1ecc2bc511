#pragma once
// One character of the World and one entry of the party. The World keeps
// its characters in a map by id; everything that moves, fights, talks or
// stands in a room is one of these.
//
// The first letter of a character's name (compared without case) marks its
// kind: h hero or companion, n neutral, f foe, b chest, i room item.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/world/character_animation_set.h"

namespace halvex::game {

// Motion states of a character.
inline constexpr std::uint8_t kMotionIdle = 0;
inline constexpr std::uint8_t kMotionWalking = 1;
inline constexpr std::uint8_t kMotionRunning = 2;
inline constexpr std::uint8_t kMotionOneShot = 3;

// Above a character's position: its chest, where spells and shots aim and
// where the pointer aims at it.
inline constexpr float kChestHeight = 120.0f;

// Typed game-variable words (owner = the character's id, kind 7, index =
// byte offset) that scripts and the World keep for a character.
inline constexpr std::uint32_t kCharacterWordKind = 7;
inline constexpr std::uint32_t kChestStateWord = 20;     // a chest's initial state
inline constexpr std::uint32_t kCharacterFlagsWord = 28;  // flag word
inline constexpr std::int32_t kInvisibleFlag = 0x400000;  // of the flag word: not drawn
inline constexpr std::uint32_t kModelHandleWord = 260;    // the handle of a model drawn instead, 0 none

struct Character {
  std::int32_t id = 0;
  std::int32_t handle = 0;  // what scripts address the character by
  std::string name;
  const CharacterAnimationSet* animationSet = nullptr;  // owned by the animation store
  std::uint8_t inParty = 0;
  std::uint8_t hostile = 0;  // read only when the World has no combat system
  std::uint8_t removed = 0;  // erased by the next tick unless in the party

  std::string idleAnimation;
  std::int32_t idleLength = 1;  // frames
  std::string animation;        // the current one
  std::int32_t animationLength = 1;
  float animationTime = 0.0f;  // frames
  std::uint8_t playOnce = 0;

  Vec3 position;
  float facing = 0.0f;  // degrees; 0 faces +z, 90 faces +x

  std::vector<Vec3> path;
  std::uint32_t pathIndex = 0;  // the next path point
  std::uint8_t directMove = 0;  // the path is a straight line, not searched
  std::uint8_t running = 0;
  std::uint8_t motionState = kMotionIdle;

  std::int32_t exitToTake = -1;    // on arrival
  std::int32_t doorToUnlock = -1;  // on arrival
  std::int32_t followId = 0;       // the character followed, 0 none
  std::vector<std::int32_t> waypointNumbers;
  std::uint32_t waypointCursor = 0;
  Vec3 steering;                    // (x, 0, z), set by a direction command for one tick
  std::uint8_t steeringActive = 0;

  std::int32_t hitPoints = 0;
  std::int32_t maxHitPoints = 0;
  std::int32_t magicPoints = 0;
  std::int32_t maxMagicPoints = 0;
  std::int32_t shieldHits = 0;
  std::int32_t maxShieldHits = 0;
  float animationSpeed = 1.0f;  // frames per tick; scales the movement speed too
  std::array<std::int32_t, 2> spareWords{};  // shown by the HUD; the World leaves them alone
  std::uint8_t holdLastFrame = 0;
  std::uint8_t dead = 0;
  std::int32_t scriptHold = 0;  // while non-zero the character follows nobody
  std::int32_t targetId = 0;    // whom it attacks, 0 none

  bool isMoving() const { return !path.empty() || steeringActive != 0; }
  // Drops the path: the character stops where it stands.
  void clearPath() {
    path.clear();
    pathIndex = 0;
  }
};

// Whether the character is there: given, not dead and not removed.
inline bool isPresent(const Character* character) {
  return character != nullptr && character->dead == 0 && character->removed == 0;
}

struct PartyMember {
  std::int32_t characterId = 0;
  std::uint8_t selected = 0;  // takes the group commands
};

inline constexpr std::size_t kPartyLimit = 3;

}  // namespace halvex::game
