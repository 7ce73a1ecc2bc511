#pragma once
// An input sequence through korvel's films and menus on the kit game, for
// the menu stand-ins' keys, with the kit's slot saves (kit_slot_saves.h)
// in the save folder and without the AVI intro films. Game-mode ticks in
// brackets:
//   the Smacker intro fails to open and counts as ended     [0]
//   Return on the title menu starts a new game             [3]
//   Escape opens the game menu, S the save page            [64, 65]
//   "Erster" typed, Return saves into slot 1, the first free [66, 67]
//   Escape continues the game; a second later Escape and L
//   open the load page on slot 1, Return loads it          [68, 99, 100, 101]
//   Escape, L, three times Down to the damaged slot 4,
//   Return: the load fails and the page says why           [117 … 122]
//   four times Down from slot 1 to slot 5, whose session
//   state is refused: the load fails after reading the file [123 … 127]
//   Escape twice: back to the game menu, back to the game  [128, 129]
//   "chronicler" opens the save page from the game, "Zweiter"
//   typed, Return saves into slot 6 and returns to the game [145, 146, 147]
//   "die": the defeat screen                               [163]
//   quit                                                   [170]

#include <cstdint>

#include "tests/kit/input_sequences.h"

namespace kit {

inline constexpr std::int64_t kFlowLoadTick = 101;
inline constexpr std::int64_t kFlowDamagedLoadTick = 122;
inline constexpr std::int64_t kFlowRefusedLoadTick = 127;
inline constexpr std::int64_t kFlowQuitTick = 170;

// The sequence "menus", its file "menus.txt".
const KitInputSequence& kitFlowSequence();

}  // namespace kit
