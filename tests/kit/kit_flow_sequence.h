#pragma once
// An input sequence through korvel's films and menus on the kit game (the
// buttons of the title menu and the game menu, the keys of the save and
// load pages), with the kit's slot saves (kit_slot_saves.h) in the save
// folder and without the AVI intro films. Game-mode ticks in brackets:
//   the Smacker intro plays to its end (1.32 s)             [0 … 40]
//   START on the title menu, pressed and released, starts
//   a new game                                             [44, 45]
//   Escape opens the game menu, SAVE the save page on the
//   first free slot, slot 1, named after the place          [106, 107 … 108]
//   "Erster" typed after that name, Return saves            [109, 110]
//   Escape continues the game; a second later Escape and
//   LOAD open the load page on slot 1, Return loads it      [111, 141, 142 … 143, 144]
//   Escape, LOAD, three times Down to the damaged slot 4:
//   Return does nothing there                              [159 … 165]
//   Down to slot 5, whose session state is refused: Return
//   fails after reading the file and the page says why     [166, 167]
//   Escape twice: back to the game menu, back to the game  [168, 169]
//   "chronicler" opens the save page from the game, "Zweiter"
//   typed, Return saves into slot 6 and returns to the game [185, 186, 187]
//   "die": the defeat screen                               [203]
//   quit                                                   [210]

#include <cstdint>

#include "tests/kit/input_sequences.h"

namespace kit {

inline constexpr std::int64_t kFlowLoadTick = 144;
inline constexpr std::int64_t kFlowDamagedLoadTick = 165;
inline constexpr std::int64_t kFlowRefusedLoadTick = 167;
inline constexpr std::int64_t kFlowQuitTick = 210;

// The names the two saves get: the place's label with the word typed.
inline constexpr const char* kFlowFirstSaveName = "Hafen von TessivalErster";
inline constexpr const char* kFlowSecondSaveName = "Hafen von TessivalZweiter";

// The sequence "menus", its file "menus.txt".
const KitInputSequence& kitFlowSequence();

}  // namespace kit
