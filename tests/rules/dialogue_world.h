#pragma once
// The dialogue engine in a World on the kit game: a new game in the
// dockside (hero, companion, villager nkaro; kit_dialogues.h), everybody
// standing still, the sinks recording, and a room of the probe area whose
// ENG file holds the odd topics a test needs (probeRoom).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules/dialogue_engine.h"
#include "engine/rules/game_world_rules.h"
#include "engine/world/world.h"
#include "tests/kit/eng_file.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/wav_writer.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {

using Lines = std::vector<std::string>;

// A room of the probe area whose ENG file is the kit's probe file
// (kit::kitProbeEng) with the odd topics a test needs.
inline constexpr const char* kProbeRoom = "probe/reden";

class DialogueWorldTest : public KitWorldTest {
 protected:
  DialogueWorldTest() {
    const std::string room = root().gameFolder() + "/halvex/levels/" + kProbeRoom;
    kit::writeFileAt(room + "/reden.eng", kit::writeEng(kit::kitProbeEng()));
    kit::writeFileAt(room + "/kaputt.wav", kit::writeWav({kit::dataChunk({1, 2, 3})}));
    world.startNewGame();
    hero = world.heroId;
    companion = world.scriptVm->dataWord(kit::kKitSceneCompanion);
    villager = world.scriptVm->dataWord(kit::kKitSceneVillager);
    for (auto& [id, character] : world.characters) character.clearPath();
    sinks.lines.clear();
  }

  DialogueEngine& engine() { return dynamic_cast<DialogueEngine&>(world.dialogue()); }
  Character& character(std::int32_t id) { return *world.findCharacter(id); }
  const kit::KitDialogue& kit() const { return kit::kitDialogue(); }

  // The dialogue's and the speech's sink calls since the last call.
  Lines talk() {
    Lines talked;
    for (const std::string& line : sinks.lines) {
      if (line.starts_with("dialog.") || line.starts_with("audio.playSpeech") ||
          line.starts_with("audio.stopSound")) {
        talked.push_back(line);
      }
    }
    sinks.lines.clear();
    return talked;
  }

  // The history entries added since the last call.
  Lines historyAdded() {
    const Lines& history = engine().history();
    Lines added(history.begin() + static_cast<std::ptrdiff_t>(std::min(seenHistory_, history.size())),
                history.end());
    seenHistory_ = history.size();
    return added;
  }

  RecordingSinks sinks;
  World world{root(), &sinks.audio, &sinks.combat, &sinks.items, &sinks.dialog, &sinks.movies, gameWorldRules()};
  std::int32_t hero = 0;
  std::int32_t companion = 0;
  std::int32_t villager = 0;

 private:
  std::size_t seenHistory_ = 0;
};

}  // namespace halvex::game::test
