// Spell aiming in a room whose camera is turned by 30 degrees: the orb and
// cast commands of both key layouts, the spell cursor, which click it takes
// from the input scheme, and where casts at the ground land.

#include "engine/game/spell_aim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/pointer_targets.h"
#include "tests/game/turned_world.h"
#include "tests/kit/room_picture.h"

namespace halvex::game::test {
namespace {

using Texts = std::vector<std::string>;

constexpr std::int32_t kF1 = 0x70;

// A command as the tables write it: orbs with element and level (and the
// party member unless it is -1), casts as an area spell, at a character or
// at a point.
std::string spellSummary(const PlayerCommand& command) {
  if (command.kind == kCommandOrb) {
    std::string text = "Kugel " + std::to_string(command.orb) + " Stufe " + std::to_string(command.orbLevel);
    if (command.heroIndex != -1) text += " Held " + std::to_string(command.heroIndex);
    return text;
  }
  if (command.kind == kCommandCast) {
    // A cast's point is checked against the origin so that stray values show up with a trailing
    // '?'. An area cast with target 0 at 0,0,0 reads Zauber Fläche and any other area cast reads
    // Zauber Fläche?. A cast at character 21 that carries a point reads Zauber auf 21?.
    const bool atOrigin = command.point.x == 0.0f && command.point.y == 0.0f && command.point.z == 0.0f;
    if (command.areaCast) return command.target == 0 && atOrigin ? "Zauber Fläche" : "Zauber Fläche?";
    if (command.target != 0) return "Zauber auf " + std::to_string(command.target) + (atOrigin ? "" : "?");
    // A cast with neither the area flag nor a target is a cast at a point. Its point is not
    // printed; tests read it from commands instead.
    return "Zauber bei Punkt";
  }
  // Every other command kind falls back to the engine's own description.
  return describePlayerCommand(command);
}

class SpellAimTest : public TurnedWorldTest {
 protected:
  void SetUp() override {
    TurnedWorldTest::SetUp();
    // The camera uses the World's view size, so its pixels are the same pointer positions the
    // World reads from a frame.
    camera = std::make_unique<kit::KitCamera>(kit::turnedRoomSpec().camera, 320, 240);
  }

  // The pixel of the point.
  void pixelOf(Vec3 p, std::int32_t& x, std::int32_t& y) const {
    double px = 0.0;
    double py = 0.0;
    double depth = 0.0;
    ASSERT_TRUE(camera->project({p.x, p.y, p.z}, px, py, depth));
    // Flooring picks the pixel that contains the projected point, which is the pixel a click on it
    // reports.
    x = static_cast<std::int32_t>(std::floor(px));
    y = static_cast<std::int32_t>(std::floor(py));
  }

  // Runs one aim update with fresh pointer targets built from the frame. used receives whether the
  // aim took the frame, and the commands stay in the member so tests can read their points.
  Texts update(SpellAim& aim, const InputFrame& frame, bool& used) {
    commands.clear();
    PointerTargets targets(*world, frame);
    used = aim.update(frame, targets, *world, commands);
    Texts texts;
    for (const PlayerCommand& command : commands) texts.push_back(spellSummary(command));
    return texts;
  }

  std::unique_ptr<kit::KitCamera> camera;
  std::vector<PlayerCommand> commands;
};

TEST_F(SpellAimTest, KeysAndClicksOfBothLayouts) {
  // The hero stands at the origin facing +z, so foe 20 is behind and foe 21 ahead.
  place(20, {120, 0, -60});  // behind the hero
  place(21, {0, 0, 400});    // in front
  enum Aim { kSky, kHero, kFoe, kBoard, kGround };
  // Aim points indexed by the enum: none for the sky, then points above the hero, above foe 20,
  // and a point on the board. kGround uses a fixed pixel instead.
  const Vec3 heads[] = {{}, {0, 120, 0}, {120, 120, -60}, {-90, 60, 80}};
  struct Case {
    const char* what;
    bool modern;
    bool orb;
    std::vector<std::int32_t> keys;
    bool ctrl;
    Aim aim;
    bool click;
    Texts expected;
    bool used;
    std::int32_t cursor;
  };
  // In the classic layout a Ctrl click with an orb held takes the frame and sets the on-hero or
  // elsewhere spell cursor, even over the sky where no cast comes out. Without Ctrl or without an
  // orb the cursor becomes -1. In the modern layout number keys choose the element, Q casts at a
  // foe, E casts over an area, and Ctrl clicks do nothing.
  const std::vector<Case> cases = {
      {"Ctrl on the hero", false, true, {}, true, kHero, false, {}, false, kCursorSpellOnHero},
      {"Ctrl click on the hero", false, true, {}, true, kHero, true, {"Zauber Fläche"}, true, kCursorSpellOnHero},
      {"Ctrl click on a foe", false, true, {}, true, kFoe, true, {"Zauber auf 20"}, true, kCursorSpellElsewhere},
      {"Ctrl click on the board", false, true, {}, true, kBoard, true, {"Zauber bei Punkt"}, true,
       kCursorSpellElsewhere},
      {"Ctrl click on the ground", false, true, {}, true, kGround, true, {"Zauber bei Punkt"}, true,
       kCursorSpellElsewhere},
      {"Ctrl click above the horizon", false, true, {}, true, kSky, true, {}, true, kCursorSpellElsewhere},
      {"a click without Ctrl", false, true, {}, false, kHero, true, {}, false, -1},
      {"a Ctrl click without an orb", false, false, {}, true, kHero, true, {}, false, -1},
      {"'8' takes the element held before", false, false, {'8'}, false, kSky, false, {"Kugel -2 Stufe -1"}, false,
       -1},
      {"F1 to F3 set the level", false, false, {kF1, kF1 + 1, kF1 + 2}, false, kSky, false,
       {"Kugel -1 Stufe 0", "Kugel -1 Stufe 1", "Kugel -1 Stufe 2"}, false, -1},
      {"modern: F1 to F3 set the level", true, false, {kF1 + 2}, false, kSky, false, {"Kugel -1 Stufe 2"}, false,
       -1},
      {"modern: '1' to '8' choose the element", true, false, {'1', '8'}, false, kSky, false,
       {"Kugel 0 Stufe -1", "Kugel 7 Stufe -1"}, false, -1},
      {"modern: '1' and Q", true, true, {'1', 'Q'}, false, kSky, false, {"Kugel 0 Stufe -1", "Zauber auf 21"}, false,
       -1},
      {"modern: Q without an orb", true, false, {'Q'}, false, kSky, false, {}, false, -1},
      {"modern: E", true, true, {'E'}, false, kSky, false, {"Zauber Fläche"}, false, -1},
      {"modern: a Ctrl click is no cast", true, true, {}, true, kHero, true, {}, false, -1},
  };
  for (const Case& c : cases) {
    // Orbs are cleared for each case, so an orb is held only in the cases that ask for one.
    magic->orbs.clear();
    if (c.orb) magic->orbs[hero->id] = 4;
    std::int32_t x = 160;
    std::int32_t y = 5;  // the sky
    // The pixel (200, 100) misses the board and meets the aiming plane, as the ground-cast test
    // below shows.
    if (c.aim == kGround) {
      x = 200;
      y = 100;
    } else if (c.aim != kSky) {
      pixelOf(heads[c.aim], x, y);
    }
    InputFrame frame = frameAt(x, y);
    for (const std::int32_t key : c.keys) frame.keyPressed[static_cast<std::size_t>(key)] = true;
    frame.ctrl = c.ctrl;
    frame.leftPressed = c.click;
    frame.leftDown = c.click;
    // A fresh aim is made for each case with the cursor preset to 12. A case that left the cursor
    // alone would still show 12, so -1 in the table is a value the update set.
    SpellAim aim(c.modern);
    aim.cursor = 12;
    bool used = false;
    EXPECT_EQ(update(aim, frame, used), c.expected) << c.what;
    EXPECT_EQ(used, c.used) << c.what;
    EXPECT_EQ(aim.cursor, c.cursor) << c.what;
  }

  // Without a hero nothing answers.
  world->party.clear();
  SpellAim aim(false);
  InputFrame frame = frameAt(160, 5);
  frame.keyPressed[kF1] = true;
  bool used = true;
  EXPECT_EQ(update(aim, frame, used), Texts{});
  EXPECT_FALSE(used);
}

TEST_F(SpellAimTest, QCastsAtTheNearestHostileInTheConeBelow1500) {
  magic->orbs[hero->id] = 1;
  // at(degrees, distance) turns from +z toward +x. For example, at(44, 600) is about (417, 0,
  // 432).
  const auto at = [](float degrees, float distance) {
    const float a = degrees * 3.1415927f / 180.0f;
    return Vec3{distance * std::sin(a), 0.0f, distance * std::cos(a)};
  };
  // Each candidate but one is ruled out. 21 at exactly 1500 is not below the limit, and 22 at 46
  // degrees is outside a cone whose edge lies between 44 and 46 degrees. The dying 24, the
  // friendly 25, 26 at half a unit and the removed 27 are skipped. That leaves 23 as the nearest,
  // although 24, 25 and 27 are closer.
  place(21, {0, 0, 1500});        // exactly 1500 away
  place(22, at(46, 400));         // outside the cone
  place(23, at(44, 600));         // the one
  place(24, {0, 0, 200});         // dying
  magic->dying.insert(24);
  place(25, {0, 0, 300}, false);  // not hostile
  place(26, {0, 0, 0.5f});        // too close
  place(27, {0, 0, 250});
  world->findCharacter(27)->removed = 1;
  InputFrame frame = frameAt(160, 5);
  frame.keyPressed['Q'] = true;
  SpellAim aim(true);
  bool used = true;
  EXPECT_EQ(update(aim, frame, used), Texts{"Zauber auf 23"});
  // Q casts without taking the frame, so used comes back false.
  EXPECT_FALSE(used);

  // Once 23 is dying no other candidate qualifies, so Q yields nothing at all.
  magic->dying.insert(23);
  EXPECT_EQ(update(aim, frame, used), Texts{});

  // The heading turns the cone: facing 46 degrees, 22 lies straight ahead.
  hero->facing = 46.0f;
  EXPECT_EQ(update(aim, frame, used), Texts{"Zauber auf 22"});
}

TEST_F(SpellAimTest, CastsAtTheGroundLandOnTheBoardOrTheAimingPlane) {
  magic->orbs[hero->id] = 0;
  hero->position = {0, 10, 0};  // the aiming plane lies 120 above the hero's feet
  SpellAim aim(false);
  // Sends a classic Ctrl click at the pixel, requires exactly one point cast, and hands back its
  // point.
  const auto castAt = [&](std::int32_t x, std::int32_t y, Vec3& point) {
    InputFrame frame = frameAt(x, y);
    frame.ctrl = true;
    frame.leftPressed = true;
    frame.leftDown = true;
    bool used = false;
    ASSERT_EQ(update(aim, frame, used), Texts{"Zauber bei Punkt"});
    point = commands[0].point;
  };
  // Where the point lands again in the picture: the pixel's centre.
  const auto expectPixel = [&](Vec3 point, double x, double y) {
    double px = 0.0;
    double py = 0.0;
    double depth = 0.0;
    ASSERT_TRUE(camera->project({point.x, point.y, point.z}, px, py, depth));
    EXPECT_NEAR(px, x, 0.05);
    EXPECT_NEAR(py, y, 0.05);
  };

  Vec3 point;
  std::int32_t x = 0;
  std::int32_t y = 0;
  pixelOf({-90, 60, 80}, x, y);
  castAt(x, y, point);
  EXPECT_NEAR(point.z, 80.0f, 0.01f);  // on the board
  EXPECT_GT(point.x, -140.0f);
  EXPECT_LT(point.x, -40.0f);
  expectPixel(point, x + 0.5, y + 0.5);

  castAt(200, 100, point);
  // Off the board, the ray meets the aiming plane at the hero's feet height 10 plus 120, which
  // gives y = 130.
  EXPECT_NEAR(point.y, 130.0f, 0.01f);
  expectPixel(point, 200.5, 100.5);
}

// The modern '1' and Q in one tick: the World takes the element before
// the cast goes off.
TEST_F(SpellAimTest, TheElementIsTakenBeforeTheCastInTheSameTick) {
  place(21, {0, 0, 400});
  magic->orbs[hero->id] = 2;
  InputFrame frame = frameAt(160, 5);
  frame.keyPressed['1'] = true;
  frame.keyPressed['Q'] = true;
  SpellAim aim(true);
  bool used = false;
  update(aim, frame, used);
  // The aim's commands are queued before calls is cleared, so only the magic calls of the one tick
  // are compared, in the order the World made them.
  for (const PlayerCommand& command : commands) world->queueCommand(command);
  calls.clear();
  world->tick();
  std::vector<std::string> casts;
  for (const std::string& line : calls) {
    if (line.starts_with("magic.castCommand")) casts.push_back(line);
  }
  EXPECT_EQ(casts, (std::vector<std::string>{"magic.castCommand 14 -1 0 -1 0 0 0,0,0",
                                             "magic.castCommand 15 -1 -1 -1 0 21 0,0,0"}));
}

}  // namespace
}  // namespace halvex::game::test
