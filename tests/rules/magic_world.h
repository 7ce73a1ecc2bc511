#pragma once
// A World on the kit game with the game's rules and a recording sound
// sink, for the magic tests. The kit hero HVEMUR leads the party in the
// camp room, which has no script.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/rules/game_world_rules.h"
#include "engine/rules/magic_system.h"
#include "engine/world/world.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {

// The tables of chars/fxscrdef.sct in the kit game.
inline constexpr std::int32_t kMiscTable = 7;
inline constexpr std::int32_t kLightTwo = 0;    // light 2 from tick 20, 21 ticks
inline constexpr std::int32_t kLightFive = 2;   // light 5, sounds at ticks 2 and 5, 6 ticks
inline constexpr std::int32_t kLightSeven = 3;  // light 7, a sound at tick 1, 2 ticks
inline constexpr std::int32_t kMissingEntry = 4;

class MagicWorldTest : public KitWorldTest {
 protected:
  MagicWorldTest() {
    enterWithKitHero(world, kit::kKitCampRoom, -1);
    hero = world.selectedCharacter();
  }

  RecordingSinks sinks;
  World world{root(), &sinks.audio, nullptr, nullptr, nullptr, nullptr, gameWorldRules()};
  MagicSystem& magic = dynamic_cast<MagicSystem&>(world.magic());
  Character* hero = nullptr;
};

}  // namespace halvex::game::test
