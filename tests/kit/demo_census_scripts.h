#pragma once
// Room scripts of the demo game beside the demo room's, for the census of
// the room scripts, and the world map's places.
//
// levels/demo/gang/gang.sct
//   creates enemies of type 0 three times (create_enemy twice,
//   create_enemy_through_door once) and of type 1 once; set_char_lvl 3 and
//   5; add_item_to_char item 2; create_item 4 and create_item of a data
//   word; load_char "Wache"; load_anim "Jubeln"; in script 1
//   play_char_anim "Winken"
// levels/keller/gruft/gruft.sct
//   create_enemy type 0; create_char "Golem"; set_char_lvl of a data word;
//   get_char_item_if_exists item 3; play_char_anim "WALK"
// levels/map.sct: records of 9 words (area, room, door, label, 0, two
//   words, 0, 0): Demo/Halle door 0 "Die Halle" (120, 80), Keller/Gruft
//   door 1 "Die Gruft" (300, 200), the kit game's places
//   (KitGame::mapPlaces), then a record whose word 0 is -1

#include "tests/kit/data_table_script.h"
#include "tests/kit/game_folder.h"

namespace kit {

inline constexpr const char* kDemoGangScript = "levels/demo/gang/gang.sct";
inline constexpr const char* kDemoGruftScript = "levels/keller/gruft/gruft.sct";
inline constexpr const char* kDemoMapScript = "levels/map.sct";

const char* demoGangScriptText();
const char* demoGruftScriptText();

// The script of levels/map.sct.
DataTableScript demoMapScript();

// Each writes its files into the game folder and lists them in game.files.
void addDemoCensusScripts(MinimalGameFolder& game);  // gang.sct, gruft.sct
void addDemoMap(MinimalGameFolder& game);

}  // namespace kit
