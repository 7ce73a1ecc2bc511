/*
 * Turns one frame's input into spell commands for the selected hero. update resets the cursor,
 * adds orb-level commands for F1 to F3, then passes to the modern or the classic scheme. Only the
 * classic scheme can return true, when it has handled a Ctrl left click. The modern scheme picks
 * elements with digit keys, casts on Q at the nearest hostile inside a cone ahead, and casts over
 * an area on E. The classic scheme steps back one element with '8', and with Ctrl held aims by
 * pointer: at the hero for an area cast, at another character, or at a ground point.
 */
#include "engine/game/spell_aim.h"

#include <cmath>
#include <cstdint>

#include "engine/core/angles.h"
#include "engine/world/face_hits.h"
#include "engine/world/heading.h"
#include "engine/world/pointer_targets.h"
#include "engine/world/world.h"
#include "platform/virtual_keys.h"

namespace halvex::game {
namespace {

constexpr std::int32_t kKeyCast = 'Q';
constexpr std::int32_t kKeyAreaCast = 'E';
constexpr std::int32_t kKeyPreviousElement = '8';  // classic layout

// Negative orb values stand for choices other than an element index: -2 is the previous element
// and -1 is the element currently held.
constexpr std::int32_t kPreviousElement = -2;
constexpr std::int32_t kHeldElement = -1;

constexpr float kCastReach = 1500.0f;  // of Q, in the ground plane
constexpr float kConeCosine = 0.70710677f;  // cos 45°: Q's cone around the heading
// Characters closer than this horizontally are skipped, since the cone test divides by the
// distance.
constexpr float kTooClose = 1.0f;

PlayerCommand orbCommand(std::int32_t orb, std::int32_t orbLevel) {
  PlayerCommand command;
  command.kind = kCommandOrb;
  command.orb = orb;
  command.orbLevel = orbLevel;
  command.heroIndex = -1;
  return command;
}

// The point aimed at where no character is: the first collision zone the
// pointer's ray crosses, else where the camera's ray through the pixel
// meets the plane 120 units above the hero's feet; false when it does not
// meet it in front of the camera.
bool groundPoint(PointerTargets& targets, const World& world, const Character& hero, Vec3& point) {
  Vec3 origin;
  Vec3 direction;
  targets.ray(origin, direction);
  if (firstCollisionFaceOnSegment(world.room->clickZones, origin, origin + direction * kPointerRayLength, point) !=
      nullptr) {
    return true;
  }
  return targets.planePoint(hero.position.y + kChestHeight, point);
}

}  // namespace

bool SpellAim::update(const InputFrame& frame, PointerTargets& targets, World& world,
                      std::vector<PlayerCommand>& commands) {
  cursor = -1;
  const Character* hero = world.selectedCharacter();
  if (hero == nullptr) return false;
  // level runs 0 to 2, so F1, F2 and F3 set levels 0, 1 and 2 of the held element.
  for (std::int32_t level = 0; level < 3; ++level) {
    if (frame.pressed(krv::platform::vk::kF1 + level)) commands.push_back(orbCommand(kHeldElement, level));
  }
  if (modern) {
    updateModern(frame, world, *hero, commands);
    return false;
  }
  return updateClassic(frame, targets, world, *hero, commands);
}

void SpellAim::updateModern(const InputFrame& frame, World& world, const Character& hero,
                            std::vector<PlayerCommand>& commands) const {
  for (std::int32_t element = 0; element < kElementCount; ++element) {
    if (frame.pressed('1' + element)) commands.push_back(orbCommand(element, -1));
  }
  const WorldMagic& magic = world.magic();
  // With no orb (orbOf below 0) the casting keys do nothing, but the element choices above are
  // still sent.
  if (magic.orbOf(hero.id) < 0) return;

  if (frame.pressed(kKeyCast)) {
    // Sine and cosine of the facing give the heading's x and z, so a facing of 0 points along +z.
    const float angle = radiansOf(hero.facing);
    const float ahead = std::sin(angle);  // x of the heading
    const float along = std::cos(angle);  // z of the heading
    std::int32_t target = 0;
    float best = kCastReach;
    for (const auto& [id, character] : world.characters) {
      if (character.hostile == 0 || character.removed != 0 || magic.isDeadOrDying(id)) continue;
      const float d = horizontalDistance(hero.position, character.position);
      // Written as negations so that a NaN distance is also rejected. The strict less-than keeps
      // the earlier of two equally distant targets. best starts at kCastReach, which caps the
      // reach at 1500.
      if (!(d >= kTooClose) || !(d < best)) continue;
      const float dx = character.position.x - hero.position.x;
      const float dz = character.position.z - hero.position.z;
      // The dot product of the heading with the unit vector to the target is the cosine of the
      // angle between them. For example, 100 ahead and 100 to the side gives 100/141.4 = 0.707,
      // right on the 45° edge, and the target is kept.
      if (!((dx * ahead + dz * along) / d >= kConeCosine)) continue;
      best = d;
      target = id;
    }
    // A target of 0 means no hostile qualified, and Q then sends nothing.
    if (target != 0) commands.push_back(initCastCommand(false, target, Vec3{}));
  }
  if (frame.pressed(kKeyAreaCast)) commands.push_back(initCastCommand(true, 0, Vec3{}));
}

bool SpellAim::updateClassic(const InputFrame& frame, PointerTargets& targets, World& world, const Character& hero,
                             std::vector<PlayerCommand>& commands) {
  if (frame.pressed(kKeyPreviousElement)) commands.push_back(orbCommand(kPreviousElement, -1));
  // Without Ctrl, a room or an orb, nothing is aimed and the cursor stays -1.
  if (!frame.ctrl || world.room == nullptr || world.magic().orbOf(hero.id) < 0) return false;

  const std::int32_t aimed = targets.castTarget();
  // The cursor is set whenever Ctrl is held, even without a click, to show whether the pointer
  // rests on the hero.
  cursor = aimed == hero.id ? kCursorSpellOnHero : kCursorSpellElsewhere;
  if (!frame.leftPressed) return false;
  if (aimed == hero.id) {
    commands.push_back(initCastCommand(true, 0, Vec3{}));
  } else if (aimed != 0) {
    commands.push_back(initCastCommand(false, aimed, Vec3{}));
  } else if (Vec3 point; groundPoint(targets, world, hero, point)) {
    commands.push_back(initCastCommand(false, 0, point));
  }
  // True for every Ctrl left click made with an orb, even when groundPoint fails and no command
  // was added.
  return true;
}

}  // namespace halvex::game
