// The camera: where the view stands on pictures larger and smaller than
// it, following the selected hero, and scrolls forced by scripts, each
// as the scroll positions of a run of steps.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/world.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

constexpr float kPictureDepth = 1000.0f;

// Looks along +z from the origin: the point (x, y, 1000) lands on the
// picture pixel (x, y).
ImageCamera pixelCamera() {
  ImageCamera camera;
  camera.right = {-1, 0, 0};
  camera.up = {0, -1, 0};
  camera.forward = {0, 0, 1};
  camera.focal = kPictureDepth;
  return camera;
}

Vec3 atPixel(float x, float y) { return {x, y, kPictureDepth}; }

class CameraTest : public KitWorldTest {
 protected:
  // A World in a room of the picture size with the pixel camera; its one
  // party member, the hero, stands where it shows at the pixel.
  static std::unique_ptr<World> worldIn(std::int32_t width, std::int32_t height, Vec3 heroPixel) {
    auto world = std::make_unique<World>(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
    world->room = std::make_unique<Room>();
    world->room->pictureWidth = width;
    world->room->pictureHeight = height;
    world->room->camera = pixelCamera();
    const std::int32_t id = world->createCharacter(game().hero.name, heroPixel, 0.0f, -1)->id;
    world->party.push_back({id, 1});
    return world;
  }

  // The scroll after each step, "x,y", with " forced" while the forced
  // scroll goes on; the tick advances after each step as in the game.
  static std::vector<std::string> steps(World& world, bool atOnce, std::size_t count) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) {
      world.updateCamera(atOnce);
      out.push_back(std::to_string(world.scrollX) + "," + std::to_string(world.scrollY) +
                    (world.forcedScroll.active != 0 ? " forced" : ""));
      ++world.tickCount;
    }
    return out;
  }
};

TEST_F(CameraTest, TheViewFollowsOrIsForcedStepByStep) {
  struct Case {
    const char* what;
    std::int32_t width;
    std::int32_t height;
    Vec3 hero;  // its pixel
    ForcedScroll forced;
    bool atOnce;
    std::vector<std::string> scrolls;
  };
  const std::int32_t kSpeed = 3 << 15;  // 1.5 pixels per tick
  const Case cases[] = {
      {"a picture as large as the view", 640, 480, atPixel(900, 900), {}, false, {"0,0", "0,0"}},
      {"a smaller picture is centred", 400, 300, atPixel(900, 900), {}, true, {"-120,-90", "-120,-90"}},
      {"at once to the hero, a little below the centre", 2000, 2000, atPixel(420, 300), {}, true, {"100,36"}},
      // From 0 to 100 by a quarter of the distance, at least 1.
      {"following", 2000, 2000, atPixel(420, 264), {}, false,
       {"25,0", "43,0", "57,0", "67,0", "75,0", "81,0", "85,0", "88,0", "91,0", "93,0", "94,0", "95,0", "96,0",
        "97,0", "98,0", "99,0", "100,0", "100,0"}},
      {"forced at 1.5 pixels a tick ends 120 short", 2000, 2000, atPixel(320, 264), {1, 130, 0, kSpeed, 0}, false,
       {"1,0 forced", "3,0 forced", "4,0 forced", "6,0 forced", "7,0 forced", "9,0 forced", "10,0", "8,0"}},
      {"forced without speed ends on the target", 2000, 2000, atPixel(320, 264), {1, 40, 0, 0, 0}, false,
       {"16,0 forced", "32,0 forced", "40,0", "30,0"}},
      {"forced targets are kept inside the picture", 2000, 2000, atPixel(320, 264), {1, -50, 1990, 0, 0}, false,
       {"0,16 forced", "0,32 forced"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<World> world = worldIn(c.width, c.height, c.hero);
    world->forcedScroll = c.forced;
    EXPECT_EQ(steps(*world, c.atOnce, c.scrolls.size()), c.scrolls);
  }
}

TEST_F(CameraTest, AForcedScrollAimsAtItsCharacterAnewEachStep) {
  const std::unique_ptr<World> world = worldIn(2000, 2000, atPixel(320, 264));
  Character& other = *world->createCharacter("nFischer", atPixel(352, 272), 0.0f, -1);
  world->forcedScroll = {1, 0, 0, 0, other.id};
  // The view's centre on the character: (352 − 320, 272 − 240).
  EXPECT_EQ(steps(*world, false, 1), std::vector<std::string>{"16,16 forced"});
  other.position = atPixel(400, 304);
  EXPECT_EQ(steps(*world, false, 3), (std::vector<std::string>{"32,32 forced", "48,48 forced", "64,64 forced"}));
  EXPECT_EQ(world->forcedScroll.targetX, 80);
  EXPECT_EQ(world->forcedScroll.targetY, 64);
}

TEST_F(CameraTest, FarPointsSaturateInsteadOfWrapping) {
  // The hero projects far beyond the range of int32 to the right and below.
  const std::unique_ptr<World> world = worldIn(2000, 2000, atPixel(1e12f, 1e12f));
  world->updateCamera(true);
  EXPECT_EQ(world->scrollX, 2000 - 640);
  EXPECT_EQ(world->scrollY, 2000 - 480);

  // A followed character just as far to the left and above.
  Character& other = *world->createCharacter("nFischer", atPixel(-1e12f, -1e12f), 0.0f, -1);
  world->forcedScroll = {1, 0, 0, 0, other.id};
  world->updateCamera(true);
  EXPECT_EQ(world->scrollX, 0);
  EXPECT_EQ(world->scrollY, 0);
  EXPECT_EQ(world->forcedScroll.targetX, INT32_MIN);
  EXPECT_EQ(world->forcedScroll.targetY, INT32_MIN);
}

TEST_F(CameraTest, AForcedSpeedAddsUpOverAnyTick) {
  const std::unique_ptr<World> world = worldIn(2000, 2000, atPixel(320, 264));
  world->forcedScroll = {1, 0, 0, 3 << 15, 0};
  // Far into a long game the steps still alternate, 1.5 pixels a tick.
  for (const std::int64_t start : {std::int64_t{0}, std::int64_t{1} << 50, INT64_MAX - 8}) {
    world->tickCount = start;
    std::int32_t sum = 0;
    for (int i = 0; i < 4; ++i, ++world->tickCount) sum += world->scrollStep(0, 1000);
    EXPECT_EQ(sum, 6) << start;
  }
}

TEST_F(CameraTest, ANewViewSizePlacesTheViewAtOnce) {
  const std::unique_ptr<World> world = worldIn(2000, 2000, atPixel(420, 300));
  world->setViewSize(200, 100);
  // (420 − 100, 300 − 100 × 11 / 20)
  EXPECT_EQ(world->scrollX, 320);
  EXPECT_EQ(world->scrollY, 245);
  world->setViewSize(0, -5);
  EXPECT_EQ(world->viewWidth, 1);
  EXPECT_EQ(world->viewHeight, 1);
}

TEST_F(CameraTest, EnteringASmallRoomCentresItsPicture) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  world.changeRoom(hallRoom(), -1, true);
  EXPECT_EQ(world.scrollX, -120);
  EXPECT_EQ(world.scrollY, -90);
}

}  // namespace
}  // namespace halvex::game::test
