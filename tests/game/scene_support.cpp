/*
 * Builds the fixture the scene tests share: a World whose magic is a LightMagic and whose combat
 * is a MissileCombat, a Scene over the same data root, and a 640 × 480 target that draw() fills.
 * Characters are hidden by setting one bit of their flags word, so drawRoomAloneThenAll can keep a
 * frame of the bare room before drawing everyone again. Screen checks project room points through
 * the kit camera of the World's room, subtract the World's scroll and compare the target with that
 * bare frame.
 */
#include "tests/game/scene_support.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_films.h"

namespace halvex::game::test {
namespace {

WorldRules lightRules() {
  WorldRules rules;
  rules.magic = [](World& world) { return std::make_unique<LightMagic>(world); };
  rules.combat = [](World&) { return std::make_unique<MissileCombat>(); };
  return rules;
}

// What play_2d_anim hands out: 0xF00000 plus a count.
constexpr std::int32_t kFirstFilmHandle = 0xF00001;

}  // namespace

SceneTest::SceneTest()
    : world(root(), nullptr, nullptr, nullptr, nullptr, nullptr, lightRules()), scene(root()), target(640, 480) {}

void SceneTest::hide(const Character& character, bool hidden) {
  // Reading the flags first keeps every other bit as the scripts left it; only the invisibility
  // bit changes.
  const std::int32_t flags = world.variables.getObjectWord(character.id, kCharacterWordKind, kCharacterFlagsWord);
  world.variables.setObjectWord(character.id, kCharacterWordKind, kCharacterFlagsWord,
                                hidden ? flags | kInvisibleFlag : flags & ~kInvisibleFlag);
}

bool SceneTest::screenPoint(kit::Point3 point, int& x, int& y) const {
  const kit::KitRoom& room = game().room(world.room->name);
  const kit::KitCamera camera(room.camera, room.width, room.height);
  double px = 0.0, py = 0.0, depth = 0.0;
  if (!camera.project(point, px, py, depth)) return false;
  // floor, not truncation: px −0.5 gives −1 and counts as off the screen instead of landing on
  // column 0.
  x = static_cast<int>(std::floor(px)) - world.scrollX;
  y = static_cast<int>(std::floor(py)) - world.scrollY;
  return x >= 0 && y >= 0 && x < target.width() && y < target.height();
}

std::uint32_t SceneTest::pixelAt(kit::Point3 point) const {
  int x = 0, y = 0;
  if (!screenPoint(point, x, y)) {
    // A function that returns a value cannot use ASSERT, so the failure is recorded and 0 is
    // returned for the caller's comparison.
    ADD_FAILURE() << "off the screen: " << point.x << " " << point.y << " " << point.z;
    return 0;
  }
  return target.pixel(x, y);
}

Surface SceneTest::drawRoomAloneThenAll() {
  for (auto& [id, character] : world.characters) hide(character, true);
  draw();
  // Copied before the second draw overwrites the target.
  const Surface room = target;
  for (auto& [id, character] : world.characters) hide(character, false);
  draw();
  return room;
}

void SceneTest::expectFiguresAtTheBoard(const Surface& room, kit::Point3 front, kit::Point3 behind) const {
  const auto at = [](kit::Point3 p, float dx, float y) { return kit::Point3{p.x + dx, y, p.z}; };
  int x = 0, y = 0;
  ASSERT_TRUE(screenPoint(at(front, 9, 60), x, y));
  EXPECT_NE(target.pixel(x, y), room.pixel(x, y)) << "the leg before the board";
  ASSERT_TRUE(screenPoint(at(front, 0, 0), x, y));
  EXPECT_TRUE(darker(target.pixel(x, y), room.pixel(x, y))) << "the shadow before the board";
  ASSERT_TRUE(screenPoint(at(behind, 9, 60), x, y));
  EXPECT_EQ(target.pixel(x, y), room.pixel(x, y)) << "the leg behind the board";
  ASSERT_TRUE(screenPoint(at(behind, 0, 0), x, y));
  EXPECT_EQ(target.pixel(x, y), room.pixel(x, y)) << "the shadow behind the board";
  ASSERT_TRUE(screenPoint(at(behind, 0, 185), x, y));
  EXPECT_NE(target.pixel(x, y), room.pixel(x, y)) << "the head above the board";
}

void startKitRoomFilms(World& world) {
  std::int32_t handle = kFirstFilmHandle;
  for (const kit::KitRoomFilm& film : kit::kitRoomFilms(world.room->name)) {
    if (!film.written) continue;  // play_2d_anim starts none without its file
    std::erase_if(world.roomAnimations, [&](const RoomAnimation& a) { return a.name == film.name; });
    RoomAnimation animation;
    animation.id = handle;
    animation.ownerKey = handle++;
    animation.name = film.name;
    animation.path = film.path();
    animation.x = film.x;
    animation.y = film.y;
    // Only the low bit of onRepeat decides: 3 loops, 2 plays once.
    animation.loop = static_cast<std::uint8_t>(film.onRepeat & 1);
    animation.startTick = world.tickCount;
    const bool ring = animation.loop != 0 && film.film.ring;
    // A ring film ends on a ring frame that shows frame 1 again for looping; a film that does not
    // loop leaves it out, so 7 frames with a ring give frameCount 6, while a looping one keeps all
    // 7.
    animation.frameCount = static_cast<std::int32_t>(film.film.frames.size()) - (film.film.ring && !ring ? 1 : 0);
    animation.msPerFrame = film.film.frameRate;
    world.roomAnimations.push_back(animation);
  }
}

bool darker(std::uint32_t a, std::uint32_t b) {
  // Only the three low bytes are compared and a top byte is ignored: 0x102030 against 0x203040 is
  // darker, two equal values are not.
  for (int shift = 0; shift < 24; shift += 8) {
    if (((a >> shift) & 0xFF) > ((b >> shift) & 0xFF)) return false;
  }
  return a != b;
}

}  // namespace halvex::game::test
