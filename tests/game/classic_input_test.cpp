// The classic input scheme: sequences of frames in the gate room, the
// commands they give and what the pointer shows.

#include "engine/game/classic_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/floor_picking.h"
#include "tests/game/gate_world.h"

namespace halvex::game::test {
namespace {

// Modifier keys held.
enum Held : std::uint8_t { kNone = 0, kCtrl = 1, kShift = 2, kAlt = 4 };

// Button events of one frame.
enum Buttons : std::uint8_t {
  kMove = 0,
  kPress = 1,        // left pressed and held
  kHold = 2,         // left held
  kRelease = 3,      // left released
  kRightPress = 4,
  kRightHold = 5,
  kRightRelease = 6,
};

struct Step {
  double time = 0.0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint8_t buttons = kMove;
  std::uint8_t held = kNone;
  std::vector<std::int32_t> keys{};
};

InputFrame frameOf(const Step& step) {
  InputFrame frame;
  frame.viewWidth = kGateViewWidth;
  frame.viewHeight = kGateViewHeight;
  frame.time = step.time;
  frame.mouseX = step.x;
  frame.mouseY = step.y;
  frame.leftPressed = step.buttons == kPress;
  frame.leftDown = step.buttons == kPress || step.buttons == kHold;
  frame.leftReleased = step.buttons == kRelease;
  frame.rightPressed = step.buttons == kRightPress;
  frame.rightDown = step.buttons == kRightPress || step.buttons == kRightHold;
  frame.rightReleased = step.buttons == kRightRelease;
  frame.ctrl = (step.held & kCtrl) != 0;
  frame.shift = (step.held & kShift) != 0;
  frame.alt = (step.held & kAlt) != 0;
  for (const std::int32_t key : step.keys) frame.keyPressed[static_cast<std::size_t>(key)] = true;
  return frame;
}

// A command as the tables write it: the log text, except that walks show
// only "gehe" or "laufe", actions whether they carry a point, and shot
// allowances their value.
std::string summary(const PlayerCommand& command) {
  switch (command.kind) {
    case kCommandWalk:
      return command.running ? "laufe" : "gehe";
    case kCommandAction:
      return describePlayerCommand(command) + (command.hasPoint ? " Punkt" : "");
    case kCommandShotAllowance:
      return "Schüsse " + std::to_string(command.value);
    default:
      return describePlayerCommand(command);
  }
}

constexpr std::int32_t kF5 = 0x74;
constexpr std::int32_t kTab = 9;
constexpr std::int32_t kQuote = 0xDE;

// Floor points far from every exit and character; the board of the
// collision zone; the gate; the line exit.
constexpr std::int32_t kFloorX = 160;
constexpr std::int32_t kFloorY = 170;
constexpr std::int32_t kBoardX = 80;
constexpr std::int32_t kBoardY = 145;
constexpr std::int32_t kGateX = 160;
constexpr std::int32_t kGateY = 70;

class ClassicInputTest : public GateWorldTest {
 protected:
  // Plays the steps through a new scheme; the summaries of all commands.
  std::vector<std::string> play(const std::vector<Step>& steps) {
    scheme = ClassicInput{};
    std::vector<std::string> out;
    for (const Step& step : steps) {
      commands.clear();
      const InputFrame frame = frameOf(step);
      PointerTargets targets(*world, frame);
      scheme.update(frame, targets, *world, commands);
      for (const PlayerCommand& command : commands) out.push_back(summary(command));
    }
    return out;
  }

  ClassicInput scheme;
  std::vector<PlayerCommand> commands;
};

using Texts = std::vector<std::string>;

TEST_F(ClassicInputTest, ClicksWalkTakeExitsAndTalk) {
  const std::int32_t talker = place("nBauer", {120, 0, -150});  // its box: x 227 to 293, y 33 to 179
  dialogue->talkers = {talker};
  openExit(kit::kGateExit);
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Texts commands;
    std::int32_t pointer;
  };
  const std::vector<Case> cases = {
      {"double click, then a single one",
       {{1.0, kFloorX, kFloorY, kPress}, {1.3, kFloorX + 8, kFloorY - 8, kPress}, {1.4, kFloorX + 8, kFloorY - 8, kPress}},
       {"gehe", "laufe", "gehe"},
       kPointerFloor},
      {"too slow or too far for a double click",
       {{1.0, kFloorX, kFloorY, kPress}, {1.41, kFloorX, kFloorY, kPress}, {1.5, kFloorX + 9, kFloorY, kPress}},
       {"gehe", "gehe", "gehe"},
       kPointerFloor},
      {"no press, no command", {{1.0, kFloorX, kFloorY, kHold}, {1.1, kFloorX, kFloorY, kRelease}}, {}, kPointerFloor},
      {"the gate, twice", {{1.0, kGateX, kGateY, kPress}, {1.2, kGateX, kGateY, kPress}}, {"Ausgang 3", "Ausgang 3 laufend"},
       kPointerExit},
      {"the low door is barred", {{1.0, 160, 95, kPress}}, {}, kPointerBlockedExit},
      {"a two-point outline is floor", {{1.0, 218, 112, kPress}}, {"gehe"}, kPointerFloor},
      {"a talker", {{1.0, 260, 120, kPress}, {1.1, 260, 120, kPress}}, {"ansprechen " + std::to_string(talker), "ansprechen " +
       std::to_string(talker)}, kPointerTalk},
      {"nothing above the floor", {{1.0, 160, 20, kPress}}, {}, kPointerNothing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(play(c.steps), c.commands) << c.what;
    EXPECT_EQ(scheme.pointerState().kind, c.pointer) << c.what;
  }
  EXPECT_EQ(scheme.pointerState().exit, -1);

  play({{1.0, 160, 95, kMove}});
  EXPECT_EQ(scheme.pointerState().exit, kit::kGateLowDoor);
  play({{1.0, 260, 120, kMove}});
  EXPECT_EQ(scheme.pointerState().target, talker);
}

TEST_F(ClassicInputTest, WalksGoToTheFloorPointUnderThePointer) {
  play({{1.0, kFloorX, kFloorY, kPress}});
  ASSERT_EQ(commands.size(), 1u);
  // Picture row 170.5 meets the floor at z = −132.6, depth 393.9; column
  // 160.5 at x = 0.79.
  EXPECT_NEAR(commands[0].point.x, 0.79f, 0.01f);
  EXPECT_NEAR(commands[0].point.y, 0.0f, 0.01f);
  EXPECT_NEAR(commands[0].point.z, -132.6f, 0.1f);
}

TEST_F(ClassicInputTest, HeroKeysComeFirstAndNeedNoRoom) {
  const Step keys{1.0, kGateX, kGateY, kPress, kAlt, {'3', kTab, '1', kQuote, '2'}};
  EXPECT_EQ(play({keys}), (Texts{"Held 1 dazu", "Held 2 dazu", "Held 3 dazu", "alle Helden", "nächster Held"}));
  world->room.reset();
  Step plain = keys;
  plain.held = kNone;
  EXPECT_EQ(play({plain}), (Texts{"Held 1", "Held 2", "Held 3", "alle Helden", "nächster Held"}));
  EXPECT_EQ(scheme.pointerState().kind, kPointerNothing);
}

TEST_F(ClassicInputTest, CombatGestures) {
  // Its box: x 160 ± 40.8, y 0.4 to 136.3 (230 units high).
  const std::int32_t enemy = placeFigure("fRaeuber", {0, 0, -50});
  const std::string at = " Ziel " + std::to_string(enemy);
  constexpr std::int32_t x = 160;
  constexpr std::int32_t y = 125;
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Texts commands;
  };
  const std::vector<Case> cases = {
      {"Ctrl click on a figure", {{1.0, x, y, kPress, kCtrl}, {1.03, x, y, kRelease, kCtrl}}, {"Aktion 1" + at}},
      {"Shift click beside it (slack 28)", {{1.0, x + 55, y, kPress, kShift}, {1.03, x + 55, y, kRelease}},
       {"Aktion 1" + at}},
      {"Ctrl click beside it (slack 6)", {{1.0, x + 55, y, kPress, kCtrl}, {1.03, x + 55, y, kRelease}},
       {"Aktion 1 Ziel 0 Punkt"}},
      {"Ctrl click on the board", {{1.0, kBoardX, kBoardY, kPress, kCtrl}, {1.03, kBoardX, kBoardY, kRelease}},
       {"Aktion 1 Ziel 0 Punkt"}},
      {"Ctrl click at the sky", {{1.0, 300, 5, kPress, kCtrl}, {1.03, 300, 5, kRelease}}, {"Aktion 1 Ziel 0"}},
      {"drag left",
       {{1.0, x, y, kPress, kCtrl}, {1.1, x - 30, y, kHold, kCtrl}, {1.2, x - 30, y, kRelease, kCtrl}},
       {"Aktion 2" + at}},
      {"drag right, Ctrl let go",
       {{1.0, x, y, kPress, kCtrl}, {1.1, x + 24, y + 20, kHold}, {1.2, x + 24, y, kRelease}},
       {"Aktion 3" + at}},
      {"drag up", {{1.0, x, y, kPress, kCtrl}, {1.1, x + 10, y - 25, kHold, kCtrl}}, {"Aktion 4" + at}},
      {"drag down", {{1.0, x, y, kPress, kCtrl}, {1.1, x - 10, y + 25, kHold, kCtrl}}, {"Aktion 5" + at}},
      {"short of a drag", {{1.0, x, y, kPress, kCtrl}, {1.1, x - 23, y + 23, kHold, kCtrl}}, {}},
      {"held 0.6 s",
       {{1.0, x, y, kPress, kCtrl}, {1.59, x, y, kHold, kCtrl}, {1.6, x, y, kHold, kCtrl}, {1.7, x, y, kRelease, kCtrl}},
       {"Aktion 6" + at}},
      {"guard: Ctrl right held 0.3 s",
       {{1.0, x, y, kRightPress, kCtrl},
        {1.2, x, y, kRightHold, kCtrl},
        {1.3, x, y, kRightHold},
        {1.33, x, y, kRightHold},
        {1.4, x, y, kRightRelease}},
       {"Aktion 8 Ziel 0 Punkt", "Aktion 8 Ziel 0 Punkt"}},
      {"parry: released after 0.1 s", {{1.0, x, y, kRightPress, kCtrl}, {1.1, x, y, kRightRelease, kCtrl}},
       {"Aktion 7 Ziel 0 Punkt"}},
      {"right without Ctrl", {{1.0, x, y, kRightPress}, {1.1, x, y, kRightRelease}}, {}},
      {"shot allowances", {{1.0, x, y, kMove, kNone, {kF5 + 3, kF5, kF5 + 2, kF5 + 1}}},
       {"Schüsse 1", "Schüsse 3", "Schüsse 5", "Schüsse -1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(play(c.steps), c.commands) << c.what;

  // The pointer shows the target while Ctrl or Shift is held.
  play({{1.0, x, y, kMove, kCtrl}});
  EXPECT_EQ(scheme.pointerState().kind, kPointerTarget);
  EXPECT_EQ(scheme.pointerState().target, enemy);
  play({{1.0, x, y, kMove}});
  EXPECT_NE(scheme.pointerState().kind, kPointerTarget);

  // A hero with a ranged weapon shoots instead.
  world->combatSystem()->findCombatant(world->heroId)->rangedWeapon = 4;
  EXPECT_EQ(play({{1.0, x, y, kPress, kCtrl}, {1.03, x, y, kRelease, kCtrl}}), Texts{"Aktion 10" + at});
}

TEST_F(ClassicInputTest, ActionsWithoutTargetActAtTheBoardOrTheFloor) {
  play({{1.0, kBoardX, kBoardY, kPress, kCtrl}, {1.03, kBoardX, kBoardY, kRelease, kCtrl}});
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_NEAR(commands[0].point.z, -120.0f, 0.01f);  // on the board, not the floor behind it
  EXPECT_GT(commands[0].point.y, 0.0f);
  EXPECT_LT(commands[0].point.x, -90.0f);

  play({{1.0, kFloorX, kFloorY, kPress, kCtrl}, {1.03, kFloorX, kFloorY, kRelease, kCtrl}});
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_NEAR(commands[0].point.z, -132.6f, 0.1f);
  EXPECT_NEAR(commands[0].point.y, 0.0f, 0.01f);
}

// A pointer that stays put is asked about the floor again whenever the
// answer can change: the view scrolls under it, or another room takes the
// place of the old one (after a reset, with as many room changes counted).
TEST_F(ClassicInputTest, TheFloorUnderAStillPointerFollowsTheViewAndTheRoom) {
  scheme = ClassicInput{};
  // A click a second after the last one: a walk to the floor point.
  double time = 0.0;
  const auto walk = [&] {
    time += 1.0;
    commands.clear();
    const InputFrame frame = frameOf({time, kFloorX, kFloorY, kPress});
    PointerTargets targets(*world, frame);
    scheme.update(frame, targets, *world, commands);
    EXPECT_EQ(scheme.pointerState().kind, kPointerFloor);
    return commands.size() == 1 ? commands[0].point : Vec3{};
  };
  const auto floorUnderThePointer = [&] {
    return pickFloorAtPixel(world->room->navMesh, world->room->camera, kFloorX, kFloorY, world->scrollX,
                            world->scrollY)
        .point;
  };
  const auto same = [](Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };

  const Vec3 first = walk();
  EXPECT_TRUE(same(first, floorUnderThePointer()));
  EXPECT_TRUE(same(walk(), first));

  world->scrollY = 9;
  const Vec3 scrolled = walk();
  EXPECT_TRUE(same(scrolled, floorUnderThePointer()));
  EXPECT_FALSE(same(scrolled, first));

  const std::int32_t changes = world->roomChangeCount;
  world->reset();
  makeParty(*world, {});
  world->changeRoom(turnedRoom(), -1, true);
  world->setViewSize(kGateViewWidth, kGateViewHeight);
  for (const PartyMember& member : world->party) world->findCharacter(member.characterId)->position = kAside;
  world->scrollX = 0;
  world->scrollY = 9;  // the same room point as before
  ASSERT_EQ(world->roomChangeCount, changes);
  const Vec3 turned = walk();
  EXPECT_TRUE(same(turned, floorUnderThePointer()));
  EXPECT_FALSE(same(turned, scrolled));
}

}  // namespace
}  // namespace halvex::game::test
