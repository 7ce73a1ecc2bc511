#pragma once
// A World in kit::turnedRoomSpec's room (tests/kit/world_rooms.h), whose
// camera is turned by 30 degrees, with the kit hero at the room's origin
// facing +z, the companion aside, and doubles of the combat (sides a test
// names), the magic (orbs a test hands out) and the dialogue (states a test
// sets). The room's exit stays barred until a test opens its flag word.
// The World's view is the picture, so picture and view points are the
// same.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/world/input_frame.h"
#include "engine/world/world.h"
#include "tests/game/gate_world.h"
#include "tests/game/rules_doubles.h"
#include "tests/kit/world_rooms.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {

inline constexpr std::int32_t kTurnedViewWidth = 320;
inline constexpr std::int32_t kTurnedViewHeight = 240;

class TurnedWorldTest : public KitWorldTest {
 protected:
  void SetUp() override {
    WorldRules rules = talkingRules(calls, dialogue);
    addRuleDoubles(rules, calls, combat, magic);
    world = std::make_unique<World>(root(), nullptr, nullptr, nullptr, nullptr, nullptr, std::move(rules));
    world->reset();
    makeParty(*world, {});
    world->changeRoom(turnedRoom(), -1, true);
    world->setViewSize(kTurnedViewWidth, kTurnedViewHeight);
    hero = world->selectedCharacter();
    hero->position = {0, 0, 0};
    hero->facing = 0.0f;
    world->findCharacter(world->party[1].characterId)->position = {-250, 0, -150};
  }

  // A character of that id standing at the position; with foe, named as
  // one, hostile by its flag and a foe of the combat double.
  std::int32_t place(std::int32_t id, Vec3 position, bool foe = true) {
    Character* character = world->createCharacter(foe ? "fRaeuber" : "nBauer", position, 0.0f, -1, id);
    character->hostile = foe ? 1 : 0;
    if (foe) combat->foes.insert(id);
    return id;
  }
  // A frame of the view's size at the pointer.
  static InputFrame frameAt(std::int32_t x = 0, std::int32_t y = 0) {
    InputFrame frame;
    frame.viewWidth = kTurnedViewWidth;
    frame.viewHeight = kTurnedViewHeight;
    frame.mouseX = x;
    frame.mouseY = y;
    return frame;
  }

  CallLines calls;
  TalkingDialogue* dialogue = nullptr;
  SidedCombat* combat = nullptr;
  OrbMagic* magic = nullptr;
  std::unique_ptr<World> world;
  Character* hero = nullptr;
};

}  // namespace halvex::game::test
