#pragma once
// Game sessions on the kit game for tests: a session whose World has a
// dialogue that talks to the characters a test names, frames that point,
// click and press keys, and screen points of the kit rooms' points through
// the kit's own camera and the World's scroll.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/game/game_session.h"
#include "engine/world/input_frame.h"
#include "tests/game/gate_world.h"
#include "tests/kit/point3.h"

namespace halvex::game::test {

// A frame with the pointer at (x, y) at the game time.
InputFrame pointerFrame(std::int32_t x, std::int32_t y, double time = 0.0);
// The same with the left button pressed.
InputFrame clickFrame(std::int32_t x, std::int32_t y, double time = 0.0);
// A frame with the key pressed.
InputFrame keyFrame(std::int32_t key, double time = 0.0);

class SessionTest : public KitWorldTest {
 protected:
  // The demo game with the kit's map pattern over its painted map, so
  // that the map's scroll shows in its pixels.
  static void SetUpTestSuite();
  void SetUp() override;

  World& world() { return session->world(); }
  // The screen point of a point of the kit room the World is in; the test
  // fails when it lies off the screen.
  void screenPoint(kit::Point3 point, std::int32_t& x, std::int32_t& y);
  // Starts the game in the kit room at the door.
  void startIn(const std::string& room, std::int32_t door);
  // Updates with an empty frame, one tick each, until the condition holds
  // or the ticks are used up; whether it held.
  template <class Condition>
  bool runUntil(Condition condition, std::int32_t ticks) {
    for (std::int32_t i = 0; i < ticks && !condition(); ++i) session->update(InputFrame{}, 1);
    return condition();
  }

  CallLines calls;
  TalkingDialogue* dialogue = nullptr;
  std::unique_ptr<GameSession> session;
};

}  // namespace halvex::game::test
