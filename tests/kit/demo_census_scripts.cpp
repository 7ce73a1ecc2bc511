/*
 * Writes the demo game's extra room scripts and its world-map data script into a game folder. The
 * two room scripts are assembler text compiled with the script name table, written under "halvex/"
 * and listed in game.files. The map is a DataTableScript of nine-word place records: two fixed
 * places, then the kit game's map places, then an end record.
 */
#include "tests/kit/demo_census_scripts.h"

#include <string>
#include <vector>

#include "tests/kit/data_table_script.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

void addScript(MinimalGameFolder& game, const std::string& relative, const char* text) {
  // Assembles with scriptNames(), the same name table DataTableScript::module() uses, so both
  // kinds of script resolve names alike.
  writeFileAt(game.folder + "/halvex/" + relative, sctBytes(text, scriptNames()));
  game.files.push_back("halvex/" + relative);
}

}  // namespace

const char* demoGangScriptText() {
  return R"(
    script init {
      word(guard) = call create_enemy(0, addr(spot), 0, 0)
      word(second) = call create_enemy(0, addr(spot), 90, 0)
      call create_enemy_through_door(0, 1, 0, 0)
      call create_enemy(1, addr(spot), 180, 0)
      call set_char_lvl(word(guard), 3)
      call set_char_lvl(word(second), 5)
      call add_item_to_char(word(guard), 2, 1, 0)
      call create_item(4)
      call create_item(word(loot))
      call load_char(addr(guard_name))
      call load_anim(addr(cheer))
    }
    script tick {
      if (call is_local_timer_greater_than(30)) { call play_char_anim(word(guard), addr(wave), 0) }
    }
    data {
      guard:      word 0
      second:     word 0
      loot:       word 3
      spot:       word 100 0 50
      guard_name: string "Wache"
      cheer:      string "Jubeln"
      wave:       string "Winken"
    }
  )";
}

const char* demoGruftScriptText() {
  return R"(
    script init {
      word(ghoul) = call create_enemy(0, addr(spot), 0, 0)
      call create_char(addr(spot), addr(golem), 0, 1)
      call set_char_lvl(word(ghoul), word(level))
      call get_char_item_if_exists(word(ghoul), 3)
      call play_char_anim(word(ghoul), addr(walk), 0)
    }
    data {
      ghoul: word 0
      level: word 4
      spot:  word 0 0 0
      golem: string "Golem"
      walk:  string "WALK"
    }
  )";
}

void addDemoCensusScripts(MinimalGameFolder& game) {
  addScript(game, kDemoGangScript, demoGangScriptText());
  addScript(game, kDemoGruftScript, demoGruftScriptText());
}

DataTableScript demoMapScript() {
  using namespace cells;
  // Each place is nine words: pointers to the area and room texts, the door, a pointer to the
  // label, a zero, x and y, then two zero words.
  std::vector<std::vector<TableCell>> places = {
      {str("Demo"), str("Halle"), word(0), str("Die Halle"), word(0), words({120, 80}), zeros(2)},
      {str("Keller"), str("Gruft"), word(1), str("Die Gruft"), word(0), words({300, 200}), zeros(2)},
  };
  // The kit game's places follow the two fixed ones in the same record layout, their label at word
  // 3.
  for (const KitMapPlace& place : kitGame().mapPlaces) {
    places.push_back({str(place.areaText), str(place.roomText), word(place.door), str(place.label), word(0),
                      words({place.x, place.y}), zeros(2)});
  }
  // The end record is -1 followed by eight zeros, which keeps the nine-word record width.
  places.push_back({word(-1), zeros(8)});
  DataTableScript map;
  map.records("places", places);
  return map;
}

void addDemoMap(MinimalGameFolder& game) { demoMapScript().writeTo(game, kDemoMapScript); }

}  // namespace kit
