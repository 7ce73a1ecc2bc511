#pragma once
// A World on the kit game with the game's rules (gameWorldRules) and a
// recording AudioSink, for the combat's tests. The combat is stepped on its
// own (step) or the World runs whole (headless runs, tests/world).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/rules/combat_system.h"
#include "engine/rules/game_world_rules.h"
#include "engine/world/world.h"
#include "tests/kit/kit_arena.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {

class CombatWorldTest : public KitWorldTest {
 protected:
  // A character of the name at the position, facing the heading (degrees).
  Character& make(const std::string& name, Vec3 at, float facing = 0.0f, std::int32_t templateIndex = -1) {
    return *world.createCharacter(name, at, facing, templateIndex);
  }
  // The arena's foe: folder sgrunt with its own attacks and animations.
  Character& grunt(Vec3 at, float facing = 0.0f) { return make(kit::kKitGruntName, at, facing, kit::kKitArenaFoeType); }
  Combatant& record(const Character& character) { return *combat.findCombatant(character.id); }
  // Sets the stats word (kind 3, byte offset) of the character.
  void setStat(const Character& character, std::uint32_t offset, std::int32_t value) {
    world.variables.setObjectWord(character.id, 3, offset, value);
  }
  // n combat ticks, the World's counter raised after each.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      combat.tick();
      ++world.tickCount;
    }
  }
  // The cue names played, in order, and forgets them.
  std::vector<std::string> takeCues() {
    std::vector<std::string> cues;
    for (const std::string& line : sounds) {
      if (line.rfind("audio.playCue ", 0) == 0) cues.push_back(line.substr(14, line.find(' ', 14) - 14));
    }
    sounds.clear();
    return cues;
  }

  CallLines sounds;
  RecordingAudioSink audio{sounds};
  World world{root(), &audio, nullptr, nullptr, nullptr, nullptr, gameWorldRules()};
  CombatSystem& combat = dynamic_cast<CombatSystem&>(*world.combatSystem());
};

}  // namespace halvex::game::test
