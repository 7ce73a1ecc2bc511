#pragma once
// The mouse-driven input scheme: a click walks to the floor point, takes
// the exit or talks to the character under the pointer (a double click
// runs); the keys 1 to 3 select a hero (with Alt: add or remove it), the
// quote key all of them and Tab the next one. With Ctrl or Shift held the
// mouse fights: a click attacks (or shoots with a ranged weapon), a drag
// of 24 pixels strikes in its direction, a press held 0.6 s strikes hard,
// and Ctrl with the right button guards (held 0.25 s) or parries. F5 to F8
// set how many shots the selected heroes may fire on their own.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/game/input_scheme.h"
#include "engine/world/nav_mesh.h"
#include "engine/world/pointer_targets.h"

namespace halvex::game {

struct Room;

class ClassicInput : public InputScheme {
 public:
  void update(const InputFrame& frame, PointerTargets& targets, World& world,
              std::vector<PlayerCommand>& commands) override;
  PointerState pointerState() const override { return pointer; }

  PointerState pointer;
  double lastClickTime = -10.0;
  std::int32_t lastClickX = -1000;
  std::int32_t lastClickY = -1000;
  // The left gesture (Ctrl or Shift with the left button).
  bool gestureActive = false;
  bool gestureDecided = false;
  std::int32_t gestureStartX = 0;
  std::int32_t gestureStartY = 0;
  double gestureStartTime = 0.0;
  std::int32_t gestureTarget = 0;
  // The right gesture (Ctrl with the right button).
  bool guardActive = false;
  bool guardHolding = false;
  double guardStartTime = 0.0;

 protected:
  // The combat keys and gestures; true when they took the frame's mouse
  // input.
  bool handleCombatInput(const InputFrame& frame, PointerTargets& targets, World& world,
                         std::vector<PlayerCommand>& commands);

 private:
  // Appends a command of kind 5; without a target it acts at the room
  // face or the floor under the pointer, where there is one.
  void emitAction(PointerTargets& targets, World& world, std::uint8_t action, std::int32_t target,
                  std::vector<PlayerCommand>& commands) const;

  // The floor the pointer's ray meets at its room point, cast again only
  // when the answer can have changed: another room point, or another room
  // (another World, room object, room change or room file).
  const FloorHit& floorUnder(const World& world, PointerTargets& targets);

  Vec3 floorPoint_;  // under the pointer, while pointer.kind is floor
  struct FloorQuestion {
    const World* world = nullptr;
    const Room* room = nullptr;
    std::int32_t roomChanges = 0;
    std::string pakPath;
    RoomPoint at;
  };
  FloorQuestion floorAsked_;
  FloorHit floorFound_;
};

}  // namespace halvex::game
