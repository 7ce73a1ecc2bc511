/*
 * Builds the text of the levels and sound-definition data scripts, assembles each with sctBytes
 * against scriptNames(), writes it under halvex/ in the game folder and lists it in game.files.
 * The levels text is a fixed template holding the demo and keller areas. kitAreaText generates
 * three pieces from kit rooms, and makeLevelsText splices them in: extra area rows before the
 * table's closing 0, room lists after the fixed lists, and name strings after the fixed names.
 * demoLevelsText and tutorialLevelsText build their text once, on first call, and keep it in a
 * function-local static, while levelsTextWith builds it anew on each call.
 */
#include "tests/kit/demo_data_scripts.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/kit/kit_game.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

// The same halvex/-prefixed relative path is used for the file written and for its entry in
// game.files, so a file is listed exactly where it lies.
void addScriptDemoDataScripts(MinimalGameFolder& game, const char* relative, const char* text) {
  writeFileAt(game.folder + "/halvex/" + relative, sctBytes(text, scriptNames()));
  game.files.push_back(std::string("halvex/") + relative);
}

// The rows of the kit game's areas (kit_game.h): the area rows, the room
// lists and the names, with labels of their own.
struct KitAreaText {
  std::string areaRows;
  std::string roomLists;
  std::string names;
};

// A std::map groups the rooms, so areas come out in ascending area number whatever the input
// order, and each area's rooms are sorted by room number. The area's name string is taken from its
// lowest-numbered room. Example: rooms (area 2, room 1) and (area 2, room 0) give one row "pointer
// kit_area_2 pointer kit_area_2_rooms word 0 0", then a list with kit_area_2_room_0 before
// kit_area_2_room_1.
KitAreaText kitAreaText(const std::vector<const KitRoom*>& kitRooms) {
  KitAreaText text;
  std::map<int, std::vector<const KitRoom*>> areas;
  // operator[] creates an area's vector on first use. Empty input leaves all three strings empty,
  // so only the fixed template remains.
  for (const KitRoom* room : kitRooms) areas[room->area].push_back(room);
  for (auto& [area, rooms] : areas) {
    std::sort(rooms.begin(), rooms.end(), [](const KitRoom* a, const KitRoom* b) { return a->room < b->room; });
    const std::string label = "kit_area_" + std::to_string(area);
    text.areaRows += "pointer " + label + " pointer " + label + "_rooms word 0 0\n";
    text.roomLists += label + "_rooms:\n";
    text.names += label + ": string \"" + rooms.front()->areaName + "\"\n";
    for (const KitRoom* room : rooms) {
      const std::string roomLabel = label + "_room_" + std::to_string(room->room);
      text.roomLists += "pointer " + roomLabel + " word";
      // As many words follow the pointer as initialWords holds; the count is taken as given.
      for (const std::int32_t word : room->initialWords) text.roomLists += " " + std::to_string(word);
      text.roomLists += "\n";
      text.names += roomLabel + ": string \"" + room->roomName + "\"\n";
    }
    // Each area's room list ends with a 0 word, as the fixed lists do.
    text.roomLists += "word 0\n";
  }
  return text;
}

std::string makeLevelsText(const std::vector<const KitRoom*>& kitRooms) {
  const KitAreaText kit = kitAreaText(kitRooms);
  // The kit's area rows go in before the table's terminating word 0, after the demo and keller
  // rows, so those two keep area indices 0 and 1.
  return R"(
    script init {
      var(level_scene_names_pp) = addr(areas)
    }
    data {
      areas:
        pointer demo          pointer demo_rooms    word 0 0
        pointer keller        pointer keller_rooms  word 0 0
)" + kit.areaRows + R"(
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
)" + kit.roomLists + R"(
      demo:    string "Demo"
      keller:  string "Keller"
      halle:   string "Halle"
      gang:    string "Gang"
      treppe:  string "Treppe"
      gruft:   string "Gruft"
      kammer:  string "Kammer"
)" + kit.names + R"(
    }
  )";
}

}  // namespace

const std::string& demoLevelsText() {
  // kitGame().rooms() is read only on the first call; later calls return the cached text.
  static const std::string text = makeLevelsText(kitGame().rooms());
  return text;
}

const std::string& tutorialLevelsText() {
  // Tutorial rooms are appended to the kit game's rooms. Because kitAreaText groups by area
  // number, they join an existing area or form a new one.
  static const std::string text = [] {
    std::vector<const KitRoom*> rooms = kitGame().rooms();
    for (const KitRoom* room : kitGame().tutorialRooms()) rooms.push_back(room);
    return makeLevelsText(rooms);
  }();
  return text;
}

// Not cached, unlike the two functions above.
std::string levelsTextWith(const std::vector<const KitRoom*>& kitRooms) { return makeLevelsText(kitRooms); }

// The event count 3 matches the three pointers in events before its closing 0. quiet_sets is only
// a 0, which leaves event 2 without sets.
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
      hit_sets:      pointer hits  pointer thud  pointer nameless  pointer fountain  word 0
      quiet_sets:    word 0
      steps:         word 1  pointer schritt  word 0 80 0 0
                     word -1
      hits:          word -3 3 0 0 0 0
                     word 1  pointer treffer1  word 0 5 0 0
                     word 1  pointer treffer2  word 0 100 0 0
                     word 1  pointer treffer3  word 0 150 0 0
                     word -1
      thud:          word 2  pointer dumpf  word 5 70 1 2
                     word -7 -3
      nameless:      word 1  pointer noname  word 0 100 0 0
                     word -1
      fountain:      word 1  pointer brunnen  word 0 100 0 0
                     word -1
      replacements:  pointer knight  word 0
      knight:        word 0x4B  pointer clank  word 0
      clank:         word 1  pointer klirren  word 0 60 0 0
                     word -1
      schritt:       string "Schritt"
      treffer1:      string "Treffer1"
      treffer2:      string "Treffer2"
      treffer3:      string "Treffer3"
      dumpf:         string "Dumpf"
      noname:        string ""
      brunnen:       string "Brunnen"
      klirren:       string "Klirren"
    }
  )";
}

// The c_str() pointer stays valid because it points into the static string, which lives until the
// program ends.
void addDemoLevels(MinimalGameFolder& game) { addScriptDemoDataScripts(game, kDemoLevels, demoLevelsText().c_str()); }

void addDemoSoundDefs(MinimalGameFolder& game) { addScriptDemoDataScripts(game, kDemoSoundDefs, demoSoundDefsText()); }

}  // namespace kit
