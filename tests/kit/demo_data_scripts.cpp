#include "tests/kit/demo_data_scripts.h"

#include <string>

#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

void addScript(MinimalGameFolder& game, const char* relative, const char* text) {
  writeFileAt(game.folder + "/halvex/" + relative, sctBytes(text, scriptNames()));
  game.files.push_back(std::string("halvex/") + relative);
}

}  // namespace

const char* demoLevelsText() {
  return R"(
    script init {
      var(level_scene_names_pp) = addr(areas)
    }
    data {
      areas:
        pointer demo          pointer demo_rooms    word 0 0
        pointer keller        pointer keller_rooms  word 0 0
        word 0
      demo_rooms:
        pointer halle   word 0 0 0 0 0 0 0 0 0 0 0 0 3 7 0
        pointer gang    word 0 2 0 0 0 0 0 0 0 0 0 0 0 0 0
        word 0
      keller_rooms:
        pointer treppe  word 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
        pointer gruft   word 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
        pointer kammer  word 0 0 0 0 0 0 0 0 0 0 0 5 0 0 0
        word 0
      demo:    string "Demo"
      keller:  string "Keller"
      halle:   string "Halle"
      gang:    string "Gang"
      treppe:  string "Treppe"
      gruft:   string "Gruft"
      kammer:  string "Kammer"
    }
  )";
}

const char* demoSoundDefsText() {
  return R"(
    script init {
      var(SOUND_EVENT_LIST) = addr(events)
      var(max_general_char_sound_events) = 3
      var(override_sound_event_list) = addr(replacements)
    }
    data {
      events:        pointer step_sets  pointer hit_sets  pointer quiet_sets  word 0
      step_sets:     pointer steps  word 0
      hit_sets:      pointer hits  pointer thud  word 0
      quiet_sets:    word 0
      steps:         word 1  pointer schritt  word 0 80 0 0
                     word -1
      hits:          word -3 2 0 0 0 0
                     word 1  pointer treffer1  word 0 100 0 0
                     word 1  pointer treffer2  word 0 90 0 0
                     word -1
      thud:          word 2  pointer dumpf  word 5 70 1 2
                     word -7 -3
      replacements:  pointer knight  word 0
      knight:        word 0x4B  pointer clank  word 0
      clank:         word 1  pointer klirren  word 0 60 0 0
                     word -1
      schritt:       string "Schritt"
      treffer1:      string "Treffer1"
      treffer2:      string "Treffer2"
      dumpf:         string "Dumpf"
      klirren:       string "Klirren"
    }
  )";
}

void addDemoLevels(MinimalGameFolder& game) { addScript(game, kDemoLevels, demoLevelsText()); }

void addDemoSoundDefs(MinimalGameFolder& game) { addScript(game, kDemoSoundDefs, demoSoundDefsText()); }

}  // namespace kit
