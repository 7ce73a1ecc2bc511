#pragma once
// An input sequence through korvel's films and menus on the kit game (the
// title menu's buttons, the keys of the game menu's and the save and load
// pages' stand-ins), with the kit's slot saves (kit_slot_saves.h)
// in the save folder and without the AVI intro films. Game-mode ticks in
// brackets:
//   the Smacker intro plays to its end (1.32 s)             [0 … 40]
//   START on the title menu, pressed and released, starts
//   a new game                                             [44, 45]
//   Escape opens the game menu, S the save page            [106, 107]
//   "Erster" typed, Return saves into slot 1, the first free [108, 109]
//   Escape continues the game; a second later Escape and L
//   open the load page on slot 1, Return loads it          [110, 141, 142, 143]
//   Escape, L, three times Down to the damaged slot 4,
//   Return: the load fails and the page says why           [159 … 164]
//   four times Down from slot 1 to slot 5, whose session
//   state is refused: the load fails after reading the file [165 … 169]
//   Escape twice: back to the game menu, back to the game  [170, 171]
//   "chronicler" opens the save page from the game, "Zweiter"
//   typed, Return saves into slot 6 and returns to the game [187, 188, 189]
//   "die": the defeat screen                               [205]
//   quit                                                   [212]

#include <cstdint>

#include "tests/kit/input_sequences.h"

namespace kit {

inline constexpr std::int64_t kFlowLoadTick = 143;
inline constexpr std::int64_t kFlowDamagedLoadTick = 164;
inline constexpr std::int64_t kFlowRefusedLoadTick = 169;
inline constexpr std::int64_t kFlowQuitTick = 212;

// The sequence "menus", its file "menus.txt".
const KitInputSequence& kitFlowSequence();

}  // namespace kit
