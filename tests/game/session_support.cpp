/*
 * Builds input frames for tests and runs a GameSession over the kit game. The suite setup first
 * writes the kit's world map picture, and each test then gets a fresh session whose rules talk
 * through the test's calls and dialogue. screenPoint projects a point of the World's current kit
 * room through that room's own camera and subtracts the World's scroll. startIn starts the session
 * in a named room at a given door.
 */
#include "tests/game/session_support.h"

#include <cmath>

#include "tests/kit/kit_game.h"
#include "tests/kit/kit_world_map.h"
#include "tests/kit/room_picture.h"
#include "tests/kit/temp_folder.h"

namespace halvex::game::test {

InputFrame pointerFrame(std::int32_t x, std::int32_t y, double time) {
  InputFrame frame;
  frame.mouseX = x;
  frame.mouseY = y;
  frame.time = time;
  return frame;
}

InputFrame clickFrame(std::int32_t x, std::int32_t y, double time) {
  InputFrame frame = pointerFrame(x, y, time);
  frame.leftPressed = true;
  frame.leftDown = true;
  return frame;
}

InputFrame keyFrame(std::int32_t key, double time) {
  InputFrame frame;
  frame.time = time;
  // The key code is used directly as the index into keyPressed, so it must lie inside that array.
  frame.keyPressed[static_cast<std::size_t>(key)] = true;
  return frame;
}

void SessionTest::SetUpTestSuite() {
  KitWorldTest::SetUpTestSuite();
  kit::writeFileAt(root().path(kit::kWorldMapPicture), kit::worldMapFile(kit::kWorldMapWidth, kit::kWorldMapHeight));
}

void SessionTest::SetUp() { session = std::make_unique<GameSession>(root(), nullptr, talkingRules(calls, dialogue)); }

void SessionTest::screenPoint(kit::Point3 point, std::int32_t& x, std::int32_t& y) {
  ASSERT_NE(world().room, nullptr);
  const kit::KitRoom& room = game().room(world().room->name);
  const kit::KitCamera camera(room.camera, room.width, room.height);
  double px = 0.0;
  double py = 0.0;
  double depth = 0.0;
  ASSERT_TRUE(camera.project(point, px, py, depth));
  // Flooring comes before the scroll is subtracted: a point projected at 100.7 lies in picture
  // pixel 100, and with scrollX 40 that is screen x 60.
  x = static_cast<std::int32_t>(std::floor(px)) - world().scrollX;
  y = static_cast<std::int32_t>(std::floor(py)) - world().scrollY;
  ASSERT_TRUE(x >= 0 && y >= 0 && x < 640 && y < 480) << x << "," << y;
}

void SessionTest::startIn(const std::string& room, std::int32_t door) {
  GameStartOptions options;
  options.room = room;
  options.arrive = door;
  session->start(options);
}

}  // namespace halvex::game::test
