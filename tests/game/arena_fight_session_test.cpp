// The arena played as the game mode plays a command line, with the game's
// rules and the companion as the hero: the foe and the archer attack the
// party, arrows hit, the companion strikes on its own and foes die; a
// second run writes the same session state byte for byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/session_state.h"
#include "engine/rules/combat_system.h"
#include "engine/rules/game_world_rules.h"
#include "tests/game/session_run.h"
#include "tests/kit/kit_arena.h"
#include "tests/world/captured_log.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

std::size_t countWith(const std::vector<std::string>& lines, const std::string& part) {
  std::size_t n = 0;
  for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

using ArenaFightSessionTest = KitWorldTest;

TEST_F(ArenaFightSessionTest, TheArenaFightsItselfOutAndRepeatsByteForByte) {
  const krv::platform::ArgList args = {"korvel",   "-data",     root().gameFolder(), "-game",
                                       kit::kKitArenaRoom,      "-hero",   game().companion.name,
                                       "-headless", "-quit-tick", "1500"};
  std::vector<std::vector<std::uint8_t>> states;
  std::vector<std::string> lines;
  for (int run = 0; run < 2; ++run) {
    CapturedLog log;
    const std::unique_ptr<GameSession> session = playCommandLine(args, gameWorldRules());
    states.push_back(writeSessionState(session->world()));
    if (run == 0) {
      lines = log.lines();
      // The companion, which nobody commands, starts blows of its own.
      const World& world = session->world();
      const CombatSystem& combat = dynamic_cast<const CombatSystem&>(*world.combatSystem());
      const Character* companion = nullptr;
      for (const auto& [id, character] : world.characters) {
        if (character.name == game().companion.name) companion = &character;
      }
      ASSERT_NE(companion, nullptr);
      EXPECT_NE(combat.findCombatant(companion->id)->attackCode, 0);
    }
  }
  EXPECT_GE(countWith(lines, " (Code 0, "), 1u) << "arrows hit";
  EXPECT_GE(countWith(lines, std::string(kit::kKitGruntName) + " stirbt"), 1u) << "foes die";
  EXPECT_EQ(states[1], states[0]);
}

}  // namespace
}  // namespace halvex::game::test
