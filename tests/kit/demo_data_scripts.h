#pragma once
// The data scripts of the demo game, written from their documented layouts
// with the kit's assembler (names from kit::scriptNames()).
//
// levels/levels.sct: script 0 assigns the address of the area table to
// level_scene_names_pp. Area rows of 4 words (pointer to the name, pointer
// to the room list, two zeros), ended by a 0; room rows of 16 words
// (pointer to the name, 15 initial per-room words for the keys 4 to 60),
// ended by a 0.
//   area 0 "Demo":   room 0 "Halle" (key 52 = 3, key 56 = 7),
//                    room 1 "Gang" (key 8, room_state, = 2)
//   area 1 "Keller": room 0 "Treppe", room 1 "Gruft",
//                    room 2 "Kammer" (key 48 = 5)
//   areas 2 "Tessival" and 3 "Ovlen": the kit game's (kit_game.h), with
//                    their rooms' initial words
// So demo/halle is area 0 room 0, and the sample room's exits lead to
// demo/gang (area 0 room 1) and keller/kammer (area 1 room 2).
//
// sound/sfxdefs.sct: script 0 assigns the event list to SOUND_EVENT_LIST,
// the event count 3 to max_general_char_sound_events and the replacement
// lists to override_sound_event_list. Variants are 6 words: lead, pointer
// to the name, word 2, volume, words 4 and 5. Every name is a sound file
// of the kit game (kit_game_sounds.h, which also names the sets).
//   event 0: one plain set: (1, "Schritt", 0, 80, 0, 0), ended by -1
//   event 1: a random set of 3 (header -3 3 0 0 0 0):
//              (1, "Treffer1", 0, 5, 0, 0), (1, "Treffer2", 0, 100, 0, 0),
//              (1, "Treffer3", 0, 150, 0, 0);
//            a plain set (2, "Dumpf", 5, 70, 1, 2) ended by -7 -3;
//            a plain set (1, "", 0, 100, 0, 0): a variant without a name;
//            a plain set (1, "Brunnen", 0, 100, 0, 0): the market's loop
//   event 2: no sets
//   replacement lists: one list with the key 0x4B and the set
//            (1, "Klirren", 0, 60, 0, 0)

#include <string>
#include <vector>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_game.h"

namespace kit {

inline constexpr const char* kDemoLevels = "levels/levels.sct";
inline constexpr const char* kDemoSoundDefs = "sound/sfxdefs.sct";

const std::string& demoLevelsText();
// The same with the rooms of the kit game's tutorial variant (kit_tutorial.h).
const std::string& tutorialLevelsText();
// The same with the kit rooms given in place of the kit game's.
std::string levelsTextWith(const std::vector<const KitRoom*>& kitRooms);
const char* demoSoundDefsText();

// Write the script into the game folder and list it in game.files.
void addDemoLevels(MinimalGameFolder& game);
void addDemoSoundDefs(MinimalGameFolder& game);

}  // namespace kit
