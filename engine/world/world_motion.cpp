/*
 * Moves each character by one tick. A way is chosen by following a leader, walking waypoints or
 * keeping the current path, and the character then steps along the path or by steering on the
 * room's navigation mesh. Arrival at a door or exit and teleport zones are handled next, and
 * finally the animation is picked and advanced; moveCharacter fixes this order. walkTo builds
 * every path and resets the walk state, so callers set doorToUnlock or exitToTake after calling
 * it.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Speeds of a character without an animation set, in world units per tick.
constexpr float kDefaultWalkSpeed = 7.6f;
constexpr float kDefaultRunSpeed = 15.0f;

// A party member keeps 50 × (1 + its place in the party) + 110 from its
// leader; any other follower 120 from the one it follows. It sets off
// when it is this much farther away.
constexpr float kLeaderDistanceStep = 50.0f;
// For example, the second member in the list keeps 50 × 2 + 110 = 210. It sets off beyond 270 and
// stops once nearer than 210.
constexpr float kLeaderDistanceBase = 110.0f;
constexpr float kFollowDistance = 120.0f;
constexpr float kFollowSlack = 60.0f;
constexpr std::int64_t kFollowSearchInterval = 10;  // ticks between two searches while a path exists

constexpr float kMaxSlideRise = 40.0f;  // a steered step climbs or drops no more
constexpr float kMinSteering = 0.001f;

float distance(Vec3 a, Vec3 b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void clearPath(Character& character) {
  character.path.clear();
  character.pathIndex = 0;
}

// 1 + the member's place in the party; 1 when it is not in the list.
float partyRank(const std::vector<PartyMember>& party, std::int32_t id) {
  const auto member =
      std::find_if(party.begin(), party.end(), [&](const PartyMember& entry) { return entry.characterId == id; });
  // The rank comes from the list order, not from the place relative to the selected hero.
  return member == party.end() ? 1.0f : static_cast<float>(member - party.begin() + 1);
}

}  // namespace

// Returns false, leaving the path empty, when the mesh finds no path. Direct moves and rooms
// without floors always get a one-point straight path.
bool World::walkTo(Character& character, Vec3 target, bool direct) {
  clearPath(character);
  character.directMove = direct ? 1 : 0;
  character.playOnce = 0;
  character.doorToUnlock = -1;
  if (!direct && room != nullptr && !room->navMesh.floors.empty()) {
    room->navMesh.findPath(character.position, target, walkPath_);
    if (!walkPath_.found || walkPath_.points.empty()) return false;
    // The first point is the start put on the floor.
    character.position = walkPath_.points.front();
    // A one-point path is just the snapped start, so the character arrives on its next move.
    if (walkPath_.points.size() == 1) {
      character.path.push_back(walkPath_.points.back());
    } else {
      character.path.assign(walkPath_.points.begin() + 1, walkPath_.points.end());
    }
    return true;
  }
  character.path.push_back(target);
  return true;
}

float World::characterSpeed(const Character& character) const {
  const CharacterAnimationSet* set = character.animationSet;
  // Without an animation set the default speeds apply, still scaled by animationSpeed.
  if (set == nullptr) return character.animationSpeed * (character.running != 0 ? kDefaultRunSpeed : kDefaultWalkSpeed);
  return character.animationSpeed * (character.running != 0 ? set->runSpeed : set->walkSpeed);
}

void World::moveCharacter(Character& character) {
  bool wayDecided = false;
  if (character.dead != 0) {
    clearPath(character);
    character.steeringActive = 0;
  } else {
    // When follow returns true it has decided the way, so the character's waypoints are skipped.
    wayDecided = follow(character);
  }
  if (!wayDecided) walkWaypoints(character);
  const Vec3 before = character.position;
  moveAlong(character);
  // Teleport compares with the position before this tick's step, so only living party members that
  // step into a zone are moved.
  if (character.inParty != 0 && character.dead == 0) teleport(character, before);
  updateMotionAnimation(character);
  advanceAnimation(character);
}

// Party members follow the selected hero, others the character they are
// told to follow: they set off when they fall too far behind and stop
// when they come near enough.
bool World::follow(Character& character) {
  // Not following in a non-normal input mode or while a script holds the character lets that
  // control its way instead.
  if (inputMode != kInputModeNormal || character.scriptHold != 0) return false;
  const Character* leader = nullptr;
  float keep = kFollowDistance;
  const Character* selected = selectedCharacter();
  // A party member does not follow while heading for an exit or walking to a door it must unlock;
  // the selected hero itself uses followId.
  if (character.inParty != 0 && selected != nullptr && selected != &character && character.exitToTake < 0 &&
      (character.doorToUnlock < 0 || character.path.empty())) {
    leader = selected;
    keep = kLeaderDistanceStep * partyRank(party, character.id) + kLeaderDistanceBase;
  } else if (character.followId != 0) {
    leader = findCharacter(character.followId);
  }
  if (leader == nullptr || character.steeringActive != 0) return false;

  const float d = horizontalDistance(character.position, leader->position);
  // While a path exists, the search is repeated only every tenth tick so the goal tracks the
  // moving leader.
  if (d > keep + kFollowSlack && (character.path.empty() || tickCount % kFollowSearchInterval == 0)) {
    character.running = leader->running;
    walkTo(character, leader->position, false);
  } else if (d < keep && !character.path.empty()) {
    clearPath(character);
  }
  return true;
}

void World::walkWaypoints(Character& character) {
  const std::vector<std::int32_t>& numbers = character.waypointNumbers;
  // Only an idle character gets a new waypoint. The cursor cycles round the list and also advances
  // past an invalid number, which is then skipped.
  if (numbers.empty() || !character.path.empty() || character.playOnce != 0) return;
  const std::int32_t w = numbers[character.waypointCursor % numbers.size()];
  ++character.waypointCursor;
  if (w >= 0 && static_cast<std::size_t>(w) < waypoints.size())
    walkTo(character, waypoints[static_cast<std::size_t>(w)], false);
}

void World::moveAlong(Character& character) {
  if (character.steeringActive != 0) {
    const Vec3 steer = character.steering;
    const float l = std::sqrt(steer.x * steer.x + steer.z * steer.z);
    if (l <= kMinSteering || room == nullptr) return;
    const float speed = characterSpeed(character);
    // Scales speed by the steering length up to 1. For example, (0.3, 0, 0.4) has length 0.5 and
    // moves at half speed.
    const float s = std::min(l, 1.0f);
    const Vec3 step{steer.x * speed * s / l, 0.0f, steer.z * speed * s / l};
    const Vec3 from = character.position;
    room->navMesh.slideMove(from, step, character.position, kMaxSlideRise);
    character.facing = headingDegrees(from, from + step, character.facing);
    return;
  }
  if (character.path.empty()) return;
  float budget = characterSpeed(character);
  // The tick's distance budget can pass several points. For example, with speed 15 and points 10
  // and 20 away, the character reaches the first and then moves 5 towards the second.
  while (budget > 0.0f && character.pathIndex < character.path.size()) {
    const Vec3 p = character.path[character.pathIndex];
    const float d = distance(character.position, p);
    character.facing = headingDegrees(character.position, p, character.facing);
    if (d <= budget) {
      character.position = p;
      ++character.pathIndex;
      budget -= d;
    } else {
      const Vec3 towards = p - character.position;
      character.position =
          character.position + Vec3{towards.x * budget / d, towards.y * budget / d, towards.z * budget / d};
      budget = 0.0f;
    }
  }
  if (character.pathIndex >= character.path.size()) arrive(character);
}

void World::arrive(Character& character) {
  clearPath(character);
  character.directMove = 0;
  if (character.doorToUnlock >= 0) {
    // The door is taken out before unlocking, so a repeated arrival does not unlock it again.
    const std::int32_t door = std::exchange(character.doorToUnlock, -1);
    items_->unlockExit(*this, character.id, door);
  }
  if (character.exitToTake < 0) return;
  const std::int32_t door = std::exchange(character.exitToTake, -1);
  // The story state may claim the arrival, leaving the exit untaken.
  if (storyState.onExitReached(character.id)) return;
  if (character.inParty == 0) {
    // A character outside the party that reaches an exit leaves the scene.
    character.removed = 1;
    return;
  }
  const RoomExit* exit = room != nullptr ? room->findExit(door) : nullptr;
  // A room change already pending is not replaced.
  if (exit != nullptr && !exit->target.empty() && pendingRoomName.empty()) {
    pendingRoomName = exit->target;
    pendingArrivalDoor = exit->targetExit;
  }
}

// Stepping into a zone's sphere moves the character to the zone's next
// target; standing in it already does not.
void World::teleport(Character& character, Vec3 before) {
  for (TeleportZone& zone : teleportZones) {
    if (zone.targets.empty()) continue;
    const float r2 = zone.radius * zone.radius;
    const auto inside = [&](Vec3 p) {
      const Vec3 d = p - zone.centre;
      return d.x * d.x + d.y * d.y + d.z * d.z <= r2;
    };
    if (!inside(character.position) || inside(before)) continue;
    const auto count = static_cast<std::uint32_t>(zone.targets.size());
    // Targets are used in turn; only the first zone entered this tick acts.
    character.position = zone.targets[zone.cursor % count];
    zone.cursor = (zone.cursor + 1) % count;
    clearPath(character);
    character.doorToUnlock = -1;
    character.steeringActive = 0;
    return;
  }
}

void World::advanceAnimation(Character& character) {
  const CharacterAnimationSet* set = character.animationSet;
  if (set != nullptr && !set->idleAnimates && character.playOnce == 0 &&
      character.animation == character.idleAnimation) {
    character.animationTime = -character.animationSpeed;  // the idle pose stays on its first frame
  }
  character.animationTime += character.animationSpeed;
  // A length that is no frame count never ends.
  const auto frames = static_cast<float>(static_cast<std::uint32_t>(character.animationLength));
  if (character.animationTime >= frames) {
    if (character.playOnce != 0 && character.holdLastFrame != 0) {
      // Keeps showing the last frame instead of returning to idle.
      character.animationTime = frames - 1.0f;
      character.steeringActive = 0;
      return;
    }
    if (character.playOnce != 0) {
      character.playOnce = 0;
      setCharacterAnimation(character, character.idleAnimation, character.idleLength, false);
      character.motionState = kMotionIdle;
    } else {
      character.animationTime = frames > 0.0f ? std::fmod(character.animationTime, frames) : 0.0f;
    }
  }
  // Reset on every move, so steering from a direction command lasts only until this character's
  // next move.
  character.steeringActive = 0;
}

void World::updateMotionAnimation(Character& character) {
  const CharacterAnimationSet* set = character.animationSet;
  if (set == nullptr) return;
  if (character.isMoving()) {
    if (character.running != 0 && !set->runAnimation.empty()) {
      setCharacterAnimation(character, set->runAnimation, set->runLength, false);
    } else if (!set->walkAnimation.empty()) {
      setCharacterAnimation(character, set->walkAnimation, set->walkLength, false);
    }
    character.motionState = character.running != 0 ? kMotionRunning : kMotionWalking;
  } else if (character.playOnce != 0) {
    // A one-shot animation keeps playing and is ended by advanceAnimation.
    character.motionState = kMotionOneShot;
  } else {
    setCharacterAnimation(character, set->idleAnimation, set->idleLength, false);
    character.motionState = kMotionIdle;
  }
}

void World::setCharacterAnimation(Character& character, const std::string& name, std::int32_t length, bool playOnce) {
  // Every call clears holdLastFrame, so a caller wanting the last frame held sets it afterwards.
  character.playOnce = playOnce ? 1 : 0;
  character.holdLastFrame = 0;
  // A looping animation already shown keeps its time and length instead of restarting.
  if (character.animation == name && !playOnce) return;
  character.animation = name;
  character.animationTime = 0.0f;
  character.animationLength = length == 0 ? 1 : length;
}

}  // namespace halvex::game
