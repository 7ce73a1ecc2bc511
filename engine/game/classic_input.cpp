/*
 * Turns each InputFrame into PlayerCommands for the mouse scheme. update first handles the hero
 * selection keys, which also work without a room. It then sets what lies under the pointer,
 * checking a talk partner first, then an exit, then the floor. handleCombatInput may take the
 * frame next, and only when it does not does a left press become talk, exit or walk. The two
 * combat gestures keep their state across frames in members, and floorUnder caches the last floor
 * ray.
 */
#include "engine/game/classic_input.h"

#include <cstdlib>

#include "engine/rules/attack_codes.h"
#include "engine/world/face_hits.h"
#include "engine/world/floor_picking.h"
#include "engine/world/player_command.h"
#include "engine/world/world.h"
#include "platform/virtual_keys.h"

namespace halvex::game {
namespace {

namespace vk = krv::platform::vk;

constexpr std::int32_t kKeyOne = '1';
// The loop reads F5 to F8 as kKeyF5 plus 0 to 3, so their key codes must follow each other.
constexpr std::int32_t kKeyF5 = vk::kF1 + 4;

constexpr double kDoubleClickSeconds = 0.4;
constexpr std::int32_t kDoubleClickPixels = 8;
constexpr std::int32_t kDragPixels = 24;
constexpr double kHardStrikeSeconds = 0.6;
constexpr double kShieldSeconds = 0.25;
constexpr float kNarrowSlack = 6.0f;  // Ctrl
constexpr float kWideSlack = 28.0f;   // Shift

// Shot allowances of F5 to F8.
constexpr std::int32_t kShotAllowances[] = {1, 3, 5, -1};

bool hasRangedWeapon(World& world) {
  const Character* hero = world.selectedCharacter();
  WorldCombat* combat = world.combatSystem();
  if (hero == nullptr || combat == nullptr) return false;
  const Combatant* combatant = combat->findCombatant(hero->id);
  // A negative rangedWeapon counts as no ranged weapon.
  return combatant != nullptr && combatant->rangedWeapon >= 0;
}

}  // namespace

void ClassicInput::update(const InputFrame& frame, PointerTargets& targets, World& world,
                          std::vector<PlayerCommand>& commands) {
  // The pointer is cleared each frame so that no kind from the last frame is left over.
  pointer = PointerState{};
  for (std::int32_t hero = 0; hero < 3; ++hero) {
    // The keys '1' to '3' index keyPressed by their character codes and give heroes 0 to 2.
    if (!frame.keyPressed[static_cast<std::size_t>(kKeyOne + hero)]) continue;
    PlayerCommand command = commandOfKind(kCommandSelectHero);
    command.heroIndex = hero;
    command.addToSelection = frame.alt;
    commands.push_back(std::move(command));
  }
  if (frame.pressed(vk::kQuote)) commands.push_back(commandOfKind(kCommandAllHeroes));
  if (frame.pressed(vk::kTab)) commands.push_back(commandOfKind(kCommandNextHero));
  // Without a room only the selection commands are issued.
  if (world.room == nullptr) return;

  const std::int32_t exit = targets.exit();
  const std::int32_t talk = targets.talkPartner();
  // A talk partner id of 0 means none and an exit below 0 means none; a talk partner wins over an
  // exit, and an exit over the floor.
  if (talk != 0) {
    pointer.kind = kPointerTalk;
    pointer.target = talk;
  } else if (exit >= 0) {
    pointer.kind = world.isExitBarred(exit) ? kPointerBlockedExit : kPointerExit;
    pointer.exit = exit;
  } else if (const FloorHit& floor = floorUnder(world, targets); floor.hit) {
    pointer.kind = kPointerFloor;
    floorPoint_ = floor.point;
  }

  // Combat input can replace the pointer kind with a target. A frame it took issues no walk, talk
  // or exit command.
  if (handleCombatInput(frame, targets, world, commands) || !frame.leftPressed) return;

  // A double click needs the press to fall within 0.4 s of the last click and within 8 pixels of
  // it on both axes.
  const bool doubleClick = frame.time - lastClickTime <= kDoubleClickSeconds &&
                           std::abs(frame.mouseX - lastClickX) <= kDoubleClickPixels &&
                           std::abs(frame.mouseY - lastClickY) <= kDoubleClickPixels;
  lastClickTime = doubleClick ? -10.0 : frame.time;  // a third click starts afresh
  lastClickX = frame.mouseX;
  lastClickY = frame.mouseY;
  // A blocked exit gives no command on a click.
  switch (pointer.kind) {
    case kPointerTalk: {
      PlayerCommand command = commandOfKind(kCommandTalk);
      command.target = pointer.target;
      commands.push_back(std::move(command));
      break;
    }
    case kPointerExit: {
      PlayerCommand command = commandOfKind(kCommandExit);
      command.exit = pointer.exit;
      command.running = doubleClick;
      commands.push_back(std::move(command));
      break;
    }
    case kPointerFloor:
      commands.push_back(makeWalkCommand(floorPoint_, doubleClick));
      break;
    default:
      break;
  }
}

const FloorHit& ClassicInput::floorUnder(const World& world, PointerTargets& targets) {
  const Room& room = *world.room;
  const RoomPoint at = targets.roomPoint();
  const FloorQuestion& asked = floorAsked_;
  // Comparing pakPath as a string also catches a room that was reloaded into the same object.
  if (asked.world == &world && asked.room == &room && asked.roomChanges == world.roomChangeCount &&
      asked.at.x == at.x && asked.at.y == at.y && asked.pakPath == room.pakPath) {
    return floorFound_;
  }
  Vec3 origin;
  Vec3 direction;
  targets.ray(origin, direction);
  // The result is kept in a member so that the returned reference stays valid until the next cast.
  floorFound_ = room.navMesh.intersectRay(origin, direction);
  floorAsked_.world = &world;
  floorAsked_.room = &room;
  floorAsked_.roomChanges = world.roomChangeCount;
  floorAsked_.pakPath = room.pakPath;
  floorAsked_.at = at;
  return floorFound_;
}

bool ClassicInput::handleCombatInput(const InputFrame& frame, PointerTargets& targets, World& world,
                                     std::vector<PlayerCommand>& commands) {
  // These keys act even without Ctrl or Shift, and they do not by themselves make this function
  // take the frame.
  for (std::int32_t key = 0; key < 4; ++key) {
    if (!frame.keyPressed[static_cast<std::size_t>(kKeyF5 + key)]) continue;
    PlayerCommand command = commandOfKind(kCommandShotAllowance);
    command.value = kShotAllowances[key];
    commands.push_back(std::move(command));
  }

  const bool fighting = frame.ctrl || frame.shift;
  std::int32_t target = 0;
  if (fighting) {
    // Shift wins over Ctrl when both are held and uses the wider slack, 28 instead of 6.
    target = targets.combatTarget(frame.shift ? kWideSlack : kNarrowSlack);
    if (target != 0) {
      pointer.kind = kPointerTarget;
      pointer.target = target;
    }
  }
  const bool ranged = hasRangedWeapon(world);

  // The target is fixed at the press. The gesture keeps running after the modifier is let go,
  // because gestureActive keeps the return value true.
  if (frame.leftPressed && fighting) {
    gestureActive = true;
    gestureDecided = false;
    gestureStartX = frame.mouseX;
    gestureStartY = frame.mouseY;
    gestureStartTime = frame.time;
    gestureTarget = target;
  }
  if (gestureActive) {
    const std::int32_t dx = frame.mouseX - gestureStartX;
    const std::int32_t dy = frame.mouseY - gestureStartY;
    // Only the first drag of 24 pixels on either axis counts, and a tie goes to the sideways
    // swing. For dx = 30 and dy = −40 the vertical move is larger and points up, so the hero
    // thrusts.
    if (!gestureDecided && (std::abs(dx) >= kDragPixels || std::abs(dy) >= kDragPixels)) {
      // A drag to either side swings that way, one upwards thrusts, one
      // downwards strikes turning.
      const std::uint8_t action = std::abs(dx) >= std::abs(dy) ? (dx >= 0 ? kActionSwingRight : kActionSwingLeft)
                                                               : (dy >= 0 ? kActionTurningStrike : kActionThrust);
      emitAction(targets, world, action, gestureTarget, commands);
      gestureDecided = true;
    }
    // A press held for 0.6 s without a drag gives the special strike.
    if (!gestureDecided && frame.leftDown && frame.time - gestureStartTime >= kHardStrikeSeconds) {
      emitAction(targets, world, kActionSpecial, gestureTarget, commands);
      gestureDecided = true;
    }
    if (!frame.leftDown || frame.leftReleased) {
      // On a release with nothing decided, the hero shoots when holding a ranged weapon and
      // strikes otherwise.
      if (!gestureDecided) emitAction(targets, world, ranged ? kActionShot : kActionStrike, gestureTarget, commands);
      gestureActive = false;
    }
  }

  // Only Ctrl starts a guard; Shift does not.
  if (frame.rightPressed && frame.ctrl) {
    guardActive = true;
    guardHolding = false;
    guardStartTime = frame.time;
  }
  if (guardActive) {
    // After 0.25 s the guard turns into holding, and the shield action is then issued on every
    // frame while the button stays down. A release before that dodges.
    if (frame.rightDown && !frame.rightReleased && frame.time - guardStartTime >= kShieldSeconds) guardHolding = true;
    if (guardHolding && frame.rightDown) emitAction(targets, world, kActionShield, 0, commands);
    if (!frame.rightDown || frame.rightReleased) {
      if (!guardHolding) emitAction(targets, world, kActionDodge, 0, commands);
      guardActive = false;
    }
  }
  // While the modifier is held or a left gesture runs, the frame's clicks are taken; a guard on
  // its own does not take them.
  return fighting || gestureActive;
}

void ClassicInput::emitAction(PointerTargets& targets, World& world, std::uint8_t action, std::int32_t target,
                              std::vector<PlayerCommand>& commands) const {
  PlayerCommand command = makeActionCommand(action, target);
  // Only an action without a target looks for a point: first the nearest click-zone face along the
  // ray up to kPointerRayLength, else the floor. world.room is set here, because update returns
  // early without a room.
  if (target == 0) {
    Vec3 origin;
    Vec3 direction;
    targets.ray(origin, direction);
    const Vec3 end = origin + direction * kPointerRayLength;
    Vec3 hit;
    if (firstCollisionFaceOnSegment(world.room->clickZones, origin, end, hit) != nullptr) {
      command.point = hit;
      command.hasPoint = true;
    } else if (const FloorHit floor = world.room->navMesh.intersectRay(origin, direction); floor.hit) {
      command.point = floor.point;
      command.hasPoint = true;
    }
  }
  commands.push_back(std::move(command));
}

}  // namespace halvex::game
