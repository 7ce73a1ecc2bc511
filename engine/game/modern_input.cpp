#include "engine/game/modern_input.h"

#include <cmath>
#include <cstdint>

#include "engine/rules/attack_codes.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr float kKeepTargetDistance = 1400.0f;
constexpr float kPickDistance = 700.0f;
constexpr float kCycleDistance = 1400.0f;
constexpr float kFrontDegrees = 70.0f;
constexpr float kExitReach = 90.0f;  // to an exit's walking target
constexpr float kShortest = 0.001f;  // axes and sums at most this long count as none

constexpr std::int32_t kKeyTarget = 'T';
constexpr std::int32_t kKeyGuard = 'E';

struct Strike {
  std::int32_t key;
  std::uint8_t action;
};
// In the order in which keys pressed in one tick give their commands.
constexpr Strike kStrikes[] = {{'J', 1}, {'U', 2}, {'O', 3}, {'I', 4}, {'K', 5}, {'L', 6}, {'F', 10}, {' ', 7}};

struct Axis {
  float x = 0.0f;
  float z = 0.0f;
};

// The vector's direction, or the fallback when it is too short to have one.
Axis normalised(float x, float z, Axis fallback) {
  const float length = std::sqrt(x * x + z * z);
  if (!(length > kShortest)) return fallback;
  return {x / length, z / length};
}

// A candidate's place in the order of targets: nearer first, then the
// lower id.
struct TargetKey {
  float distance = 0.0f;
  std::int32_t id = 0;

  bool operator<(const TargetKey& other) const {
    return distance < other.distance || (distance == other.distance && id < other.id);
  }
};

bool held(const InputFrame& frame, std::int32_t key) { return frame.keyDown[static_cast<std::size_t>(key)]; }

}  // namespace

void ModernInput::update(const InputFrame& frame, PointerTargets& targets, World& world,
                         std::vector<PlayerCommand>& commands) {
  ClassicInput::update(frame, targets, world, commands);
  const Character* hero = world.room != nullptr ? world.selectedCharacter() : nullptr;
  if (hero == nullptr) return;
  keepTarget(frame, world, *hero);
  if (currentTarget != 0) pointer = PointerState{kPointerTarget, -1, currentTarget};
  move(frame, world, *hero, commands);
  fight(frame, commands);
}

void ModernInput::keepTarget(const InputFrame& frame, World& world, const Character& hero) {
  if (currentTarget != 0) {
    const Character* target = world.findCharacter(currentTarget);
    if (target == nullptr || target->dead != 0 || target->removed != 0 ||
        !(horizontalDistance(hero.position, target->position) <= kKeepTargetDistance)) {
      currentTarget = 0;
    }
  }
  if (frame.pressed(kKeyTarget)) currentTarget = pickTarget(world, true);
  if (currentTarget == 0) currentTarget = pickTarget(world, false);
}

std::int32_t ModernInput::pickTarget(World& world, bool cycle) const {
  const Character* hero = world.selectedCharacter();
  const WorldCombat* combat = world.combatSystem();
  if (hero == nullptr || combat == nullptr) return 0;
  const float reach = cycle ? kCycleDistance : kPickDistance;

  // Two passes over the characters instead of a sorted list: the first
  // finds the nearest candidate and, when cycling, the current target's
  // place; the second the candidate right after that place.
  const auto forEachCandidate = [&](auto visit) {
    for (const auto& [id, character] : world.characters) {
      if (character.dead != 0 || character.removed != 0 || !combat->areHostile(hero->id, id)) continue;
      const float d = horizontalDistance(hero->position, character.position);
      if (!(d <= reach)) continue;
      if (!cycle) {
        const float bearing = headingDegrees(hero->position, character.position, hero->facing);
        if (!(std::fabs(normalizeAngle(bearing - hero->facing)) <= kFrontDegrees)) continue;
      }
      visit(TargetKey{d, id});
    }
  };

  bool any = false;
  TargetKey first;
  bool currentFound = false;
  TargetKey current;
  forEachCandidate([&](TargetKey key) {
    if (!any || key < first) first = key;
    any = true;
    if (key.id == currentTarget) {
      current = key;
      currentFound = true;
    }
  });
  if (!any) return 0;
  if (!cycle || !currentFound) return first.id;

  bool hasNext = false;
  TargetKey next;
  forEachCandidate([&](TargetKey key) {
    if (current < key && (!hasNext || key < next)) {
      next = key;
      hasNext = true;
    }
  });
  return hasNext ? next.id : first.id;
}

void ModernInput::move(const InputFrame& frame, World& world, const Character& hero,
                       std::vector<PlayerCommand>& commands) const {
  // The camera's right axis points to the picture's left (a point along it
  // lands left of the centre), so D walks against it.
  const ImageCamera& camera = world.room->camera;
  const Axis right = normalised(-camera.right.x, -camera.right.z, Axis{1.0f, 0.0f});
  const Axis forward = normalised(camera.forward.x, camera.forward.z, Axis{-right.z, right.x});
  Axis sum;
  const auto add = [&](std::int32_t key, Axis axis, float sign) {
    if (!held(frame, key)) return;
    sum.x += sign * axis.x;
    sum.z += sign * axis.z;
  };
  add('W', forward, 1.0f);
  add('S', forward, -1.0f);
  add('D', right, 1.0f);
  add('A', right, -1.0f);
  const float length = std::sqrt(sum.x * sum.x + sum.z * sum.z);
  if (!(length > kShortest)) return;

  PlayerCommand steer;
  steer.kind = kCommandDirection;
  steer.direction = Vec3{sum.x / length, 0.0f, sum.z / length};
  steer.running = frame.shift;
  commands.push_back(std::move(steer));

  for (const RoomExit& exit : world.room->exits) {
    const Vec3 target = exit.walkTarget;
    if (!(horizontalDistance(hero.position, target) < kExitReach)) continue;
    if (!((target.x - hero.position.x) * sum.x + (target.z - hero.position.z) * sum.z > 0.0f)) continue;
    if (world.isExitBarred(exit.exitNumber)) continue;
    PlayerCommand leave;
    leave.kind = kCommandExit;
    leave.exit = exit.exitNumber;
    leave.running = frame.shift;
    commands.push_back(std::move(leave));
    return;
  }
}

void ModernInput::fight(const InputFrame& frame, std::vector<PlayerCommand>& commands) const {
  for (const Strike& strike : kStrikes) {
    if (frame.pressed(strike.key)) commands.push_back(makeActionCommand(strike.action, currentTarget));
  }
  if (held(frame, kKeyGuard)) commands.push_back(makeActionCommand(kActionShield, currentTarget));
}

}  // namespace halvex::game
