// The texts of player commands in the log, and the action command.

#include "engine/world/player_command.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace halvex::game {
namespace {

// Builds a default command with only its kind set, so the helpers below start from the same
// defaults and change just the fields their kind uses.
PlayerCommand ofKind(std::uint8_t kind) {
  PlayerCommand command;
  command.kind = kind;
  return command;
}

PlayerCommand walk(Vec3 point, bool running) {
  PlayerCommand command = ofKind(kCommandWalk);
  command.point = point;
  command.running = running;
  return command;
}

// Only x and z are given and y stays 0; the description prints those two with two decimals, so
// 0.0005 and 0.0004 both come out as 0.00.
PlayerCommand direction(float x, float z, bool running) {
  PlayerCommand command = ofKind(kCommandDirection);
  command.direction = {x, 0.0f, z};
  command.running = running;
  return command;
}

PlayerCommand exitCommand(std::int32_t exit, bool running) {
  PlayerCommand command = ofKind(kCommandExit);
  command.exit = exit;
  command.running = running;
  return command;
}

// The index is zero-based while its description counts from one: index 2 with add set reads "Held
// 3 dazu".
PlayerCommand selectHero(std::int32_t index, bool add) {
  PlayerCommand command = ofKind(kCommandSelectHero);
  command.heroIndex = index;
  command.addToSelection = add;
  return command;
}

PlayerCommand talk(std::int32_t target) {
  PlayerCommand command = ofKind(kCommandTalk);
  command.target = target;
  return command;
}

PlayerCommand answer(bool yes) {
  PlayerCommand command = ofKind(kCommandAnswer);
  command.answer = yes;
  return command;
}

// The description gives only the number of companions, never their ids.
PlayerCommand companions(std::vector<std::int32_t> ids) {
  PlayerCommand command = ofKind(kCommandCompanions);
  command.companions = std::move(ids);
  return command;
}

// Fills fields that a description could print, to show that orb, cast, shot-allowance and unknown
// kinds such as 17 and 255 still read "nichts".
PlayerCommand withFields(std::uint8_t kind) {
  PlayerCommand command = ofKind(kind);
  command.orb = 3;
  command.orbLevel = 2;
  command.value = 5;
  command.target = 9;
  command.areaCast = true;
  return command;
}

// Walk points are rounded to whole numbers (1.4 to 1, -2.6 to -3, 3.5 to 4), and the largest int32
// hero index is printed one higher as 2147483648 without wrapping.
TEST(DescribePlayerCommand, EachKindWithItsFields) {
  const float huge = std::numeric_limits<float>::max();
  const std::vector<std::pair<PlayerCommand, std::string>> cases = {
      {PlayerCommand{}, "nichts"},
      {walk({1.4f, -2.6f, 3.5f}, false), "gehe zu 1 -3 4"},
      {walk({0.0f, 0.0f, 0.0f}, true), "laufe zu 0 0 0"},
      // The largest floats still fit the buffer.
      {walk({-huge, -huge, -huge}, true),
       "laufe zu -340282346638528859811704183484516925440 -340282346638528859811704183484516925440 "
       "-340282346638528859811704183484516925440"},
      {direction(0.0005f, 0.0004f, false), "Richtung 0.00 0.00"},
      {direction(-0.707f, 0.707f, true), "Richtung -0.71 0.71 laufend"},
      {ofKind(kCommandHalt), "halt"},
      {exitCommand(3, false), "Ausgang 3"},
      {exitCommand(-1, true), "Ausgang -1 laufend"},
      {makeActionCommand(2, 7), "Aktion 2 Ziel 7"},
      {selectHero(0, false), "Held 1"},
      {selectHero(2, true), "Held 3 dazu"},
      {selectHero(std::numeric_limits<std::int32_t>::max(), false), "Held 2147483648"},
      {ofKind(kCommandAllHeroes), "alle Helden"},
      {ofKind(kCommandNextHero), "nächster Held"},
      {talk(12582928), "ansprechen 12582928"},
      {ofKind(kCommandDialogueOn), "Dialog weiter"},
      {answer(true), "Dialog ja"},
      {answer(false), "Dialog nein"},
      {companions({}), "Gefährten 0"},
      {companions({5, 6, 7}), "Gefährten 3"},
      {ofKind(kCommandLeaveTrader), "Händler verlassen"},
      // Orbs, casts and shot allowances are not described, nor unknown kinds.
      {withFields(kCommandOrb), "nichts"},
      {withFields(kCommandCast), "nichts"},
      {withFields(kCommandShotAllowance), "nichts"},
      {withFields(17), "nichts"},
      {withFields(255), "nichts"},
  };
  for (const auto& [command, text] : cases) {
    // The kind is widened to int so that a uint8_t prints in the failure message as a number
    // rather than as a character.
    EXPECT_EQ(describePlayerCommand(command), text) << "kind " << int{command.kind};
  }
}

// The action command keeps the default of every other field: no point, and -1 for exit, hero
// index, orb and orb level.
TEST(MakeActionCommand, SetsActionAndTargetOnADefaultCommand) {
  const PlayerCommand command = makeActionCommand(4, 12582944);
  EXPECT_EQ(command.kind, kCommandAction);
  EXPECT_EQ(command.action, 4);
  EXPECT_EQ(command.target, 12582944);
  // Without a point the World sets a target rather than acting at a place.
  EXPECT_FALSE(command.hasPoint);
  EXPECT_EQ(command.exit, -1);
  EXPECT_EQ(command.heroIndex, -1);
  EXPECT_EQ(command.orb, -1);
  EXPECT_EQ(command.orbLevel, -1);
}

// The point keeps its exact value while the description rounds it, 1.5 to 2; a default Vec3 with
// running unset reads "gehe zu 0 0 0".
TEST(MakeWalkCommand, SetsPointAndRunningOnADefaultCommand) {
  const PlayerCommand command = makeWalkCommand({1.5f, -2.0f, 30.0f}, true);
  EXPECT_EQ(describePlayerCommand(command), "laufe zu 2 -2 30");
  EXPECT_EQ(command.point.x, 1.5f);
  EXPECT_EQ(command.exit, -1);
  EXPECT_EQ(command.heroIndex, -1);
  EXPECT_EQ(command.target, 0);
  EXPECT_FALSE(command.hasPoint);
  EXPECT_EQ(describePlayerCommand(makeWalkCommand({}, false)), "gehe zu 0 0 0");
}

}  // namespace
}  // namespace halvex::game
