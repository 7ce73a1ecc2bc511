// What lies under the pointer: room points of frame points, exits, talk
// partners and combat targets, against the gate room's hand-worked
// projections, and the one answer a frame's pointer gives all who ask.

#include "engine/world/pointer_targets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/gate_world.h"

namespace halvex::game::test {
namespace {

using PointerTargetsTest = GateWorldTest;

TEST_F(PointerTargetsTest, ScreenToRoomScalesAndScrolls) {
  world->setViewSize(640, 480);
  world->scrollX = 100;
  world->scrollY = 20;
  struct Case {
    std::int32_t frameWidth, frameHeight, x, y;
    RoomPoint expected;
  };
  const std::vector<Case> cases = {
      {640, 480, 10, 10, {110, 30}},
      {320, 240, 10, 10, {120, 40}},    // a half-size frame: doubled
      {1280, 960, 3, 3, {101, 21}},     // 1.5 cut to 1
      {0, -5, 10, 10, {110, 30}},       // no frame size: the World's
      {640, 480, -3, -1, {97, 19}},
  };
  for (const Case& c : cases) {
    InputFrame frame;
    frame.viewWidth = c.frameWidth;
    frame.viewHeight = c.frameHeight;
    const RoomPoint at = screenToRoom(*world, frame, c.x, c.y);
    EXPECT_EQ(at.x, c.expected.x) << c.frameWidth << " " << c.x;
    EXPECT_EQ(at.y, c.expected.y) << c.frameHeight << " " << c.y;
  }
}

TEST_F(PointerTargetsTest, ExitsInsideOrNearTheirOutlineTheNearestWinning) {
  struct Case {
    std::int32_t x, y, door;
  };
  const std::vector<Case> cases = {
      {160, 70, kit::kGateExit},       // inside the gate only
      {160, 90, kit::kGateLowDoor},    // inside both: the low door is nearer
      {131, 70, kit::kGateExit},       // 5.5 pixels left of the gate
      {129, 70, -1},                   // 7.5
      {160, 47, kit::kGateExit},       // 5.2 above it
      {160, 45, -1},                   // 7.2
      {218, 112, -1},                  // on the two-point outline: never an exit
      {60, 200, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(exitAtScreenPoint(*world, c.x, c.y), c.door) << c.x << "," << c.y;
  world->room.reset();
  EXPECT_EQ(exitAtScreenPoint(*world, 160, 70), -1);
}

TEST_F(PointerTargetsTest, TalkPartnersInTheirBoxNearestFirst) {
  const std::int32_t near = place("nBauer", {0, 0, 0});
  dialogue->talkers = {near};
  struct Case {
    std::int32_t x, y, id;
  };
  // The box: x 160 ± 26.9 (0.225 × its 119.6 pixels), y 0.4 to 120.
  const std::vector<Case> alone = {
      {160, 60, near}, {134, 60, near}, {132, 60, 0}, {188, 60, 0}, {160, 1, near}, {160, 121, 0},
  };
  for (const Case& c : alone) EXPECT_EQ(talkTargetAt(*world, c.x, c.y), c.id) << c.x << "," << c.y;

  // A talker in front wins; a mute character in front of both does not.
  const std::int32_t nearer = place("nFischer", {0, 0, -50});
  place("nStumm", {0, 0, -100});
  dialogue->talkers = {near, nearer};
  EXPECT_EQ(talkTargetAt(*world, 160, 60), nearer);
  dialogue->talkers = {near};
  EXPECT_EQ(talkTargetAt(*world, 160, 60), near);
  world->room.reset();
  EXPECT_EQ(talkTargetAt(*world, 160, 60), 0);
}

TEST_F(PointerTargetsTest, TargetsWithSlackAndTheirModelsHeight) {
  CharacterFolder tall;  // no height: boxes 230 units high
  CharacterFolder small;
  small.height = 100;
  CharacterAnimationSet modelled;
  modelled.modelName = "chars/figur/figur.chr";
  modelled.folderRecord = &tall;
  CharacterAnimationSet smallModel = modelled;
  smallModel.folderRecord = &small;
  CharacterAnimationSet noModel;

  Character& figure = *world->findCharacter(place("fRaeuber", {0, 0, 0}));
  figure.animationSet = &modelled;
  struct Case {
    std::int32_t x, y;
    float slack;
    bool hit;
  };
  // The box: x 160 ± 38.1 (0.3 × its 127.1 pixels) plus slack, y −7.1 to
  // 120, both ends moved out by slack.
  const std::vector<Case> cases = {
      {160, 60, 0, true},   {123, 60, 0, true},   {120, 60, 0, false}, {120, 60, 6, true},
      {160, 123, 0, false}, {160, 123, 6, true},  {160, 140, 6, false}, {160, 140, 28, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(targetAtPoint(*world, c.x, c.y, c.slack), c.hit ? figure.id : 0) << c.x << "," << c.y << " " << c.slack;
  }

  // Not dead, not removed, not in the party, drawn with a model.
  const std::vector<std::function<void(Character&)>> exclusions = {
      [](Character& c) { c.dead = 1; },
      [](Character& c) { c.removed = 1; },
      [](Character& c) { c.inParty = 1; },
      [&](Character& c) { c.animationSet = &noModel; },
  };
  for (std::size_t i = 0; i < exclusions.size(); ++i) {
    Character kept = figure;
    exclusions[i](figure);
    EXPECT_EQ(targetAtPoint(*world, 160, 60, 0), 0) << "exclusion " << i;
    figure = kept;
  }

  // A model 100 units high: the box ends at 74.5, and is 13.6 wide each way.
  figure.animationSet = &smallModel;
  EXPECT_EQ(targetAtPoint(*world, 160, 60, 0), 0);
  EXPECT_EQ(targetAtPoint(*world, 160, 80, 0), figure.id);
  EXPECT_EQ(targetAtPoint(*world, 145, 80, 0), 0);

  // The nearer of two.
  figure.animationSet = &modelled;
  Character& front = *world->findCharacter(place("fWache", {0, 0, -50}));
  front.animationSet = &modelled;
  EXPECT_EQ(targetAtPoint(*world, 160, 60, 0), front.id);
  world->room.reset();
  EXPECT_EQ(targetAtPoint(*world, 160, 60, 0), 0);
}

// The frame's pointer is scaled into the room once; what it finds there
// stays the answer for the whole update, whoever asks and whatever the
// room does meanwhile.
TEST_F(PointerTargetsTest, AFramesPointerGivesEveryoneTheSameAnswers) {
  const std::int32_t talker = place("nBauer", {0, 0, 0});
  dialogue->talkers = {talker};
  struct Case {
    std::int32_t mouseX, mouseY;  // in a frame twice the view's size
    RoomPoint at;
    std::int32_t exit, talk;
  };
  const std::vector<Case> cases = {
      {320, 140, {160, 70}, kit::kGateExit, talker},
      {320, 180, {160, 90}, kit::kGateLowDoor, talker},
      {120, 400, {60, 200}, -1, 0},
  };
  for (const Case& c : cases) {
    InputFrame frame;
    frame.viewWidth = 2 * kGateViewWidth;
    frame.viewHeight = 2 * kGateViewHeight;
    frame.mouseX = c.mouseX;
    frame.mouseY = c.mouseY;
    PointerTargets targets(*world, frame);
    EXPECT_EQ(targets.roomPoint().x, c.at.x) << c.mouseX;
    EXPECT_EQ(targets.roomPoint().y, c.at.y) << c.mouseY;
    EXPECT_EQ(targets.exit(), c.exit) << c.mouseX << "," << c.mouseY;
    EXPECT_EQ(targets.talkPartner(), c.talk) << c.mouseX << "," << c.mouseY;
  }

  InputFrame frame;  // the frame's size is the view's
  frame.viewWidth = kGateViewWidth;
  frame.viewHeight = kGateViewHeight;
  frame.mouseX = 160;
  frame.mouseY = 70;
  PointerTargets asked(*world, frame);
  EXPECT_EQ(asked.exit(), kit::kGateExit);
  dialogue->talkers.clear();
  EXPECT_EQ(asked.talkPartner(), 0);  // first asked now
  dialogue->talkers = {talker};
  world->room.reset();
  EXPECT_EQ(asked.exit(), kit::kGateExit);
  EXPECT_EQ(asked.talkPartner(), 0);
  EXPECT_EQ(PointerTargets(*world, frame).exit(), -1);
}

}  // namespace
}  // namespace halvex::game::test
