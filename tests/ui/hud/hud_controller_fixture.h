#pragma once
// The HUD controller on the kit game's store (store_world.h), with frames
// of pointer input offered to it as the game session offers them, the
// frame point of a room point and the item report that the first input of
// a room writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/asset_cache.h"
#include "engine/ui/hud/hud_controller.h"
#include "engine/ui/hud/party_bar.h"
#include "engine/world/player_command.h"
#include "engine/world/pointer_targets.h"
#include "engine/world/screen_points.h"
#include "tests/rules/store_world.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {

inline constexpr std::size_t kEscape = 27;

class HudControllerTest : public StoreWorldTest {
 public:
  static InputFrame at(int x, int y) {
    InputFrame frame;
    frame.mouseX = x;
    frame.mouseY = y;
    return frame;
  }
  static InputFrame press(int x, int y, bool right = false) {
    InputFrame frame = at(x, y);
    (right ? frame.rightPressed : frame.leftPressed) = true;
    (right ? frame.rightDown : frame.leftDown) = true;
    return frame;
  }
  static InputFrame keyFrame(std::size_t code) {
    InputFrame frame;
    frame.keyPressed[code] = true;
    return frame;
  }

  // The frame point of a room point, floor items being aimed 20 above.
  bool screenPoint(Vec3 point, int& x, int& y) const {
    float px = 0.0f;
    float py = 0.0f;
    float depth = 0.0f;
    if (!world.room->camera.project(point, px, py, depth, kRoomCameraNear)) return false;
    x = static_cast<int>(px) - world.scrollX;
    y = static_cast<int>(py) - world.scrollY;
    return x >= 0 && y >= 0 && x < 640 && y < 480;
  }

  // Offers the frame to the HUD with what lies under its pointer; the
  // walks it asks for join walks. Whether it took the frame.
  bool input(const InputFrame& frame) {
    PointerTargets targets(world, frame);
    return hud.handleInput(frame, targets, world, walks);
  }

  // The item report: the first input of the room writes it.
  std::vector<std::string> settle(HudController& /*hud*/) {
    CapturedLog log;
    input(InputFrame{});
    return log.lines();
  }

  DataRoot assetRoot = root();  // the cache keeps a pointer to it
  AssetCache assets{assetRoot};
  PartyBar bar{assets};
  HudController hud{assets, items, bar};
  std::vector<PlayerCommand> walks;
};

}  // namespace halvex::game::test
