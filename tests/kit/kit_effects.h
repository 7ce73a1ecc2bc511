#pragma once
// The effect sheets of the kit's game, each keeping its pictures so that a
// test can work out which palette index lands on which pixel.
//
//   halvex/sprites/funken.spr   kitSparkSheet()
//   halvex/sprites/nebel.spr    kitMistSheet()

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_sprites.h"

namespace kit {

// "funken" (kind 0, run-length rows), one timeline of step length 3 that
// shows 0, 1, 2 and ends (program 0 1 2 −4):
//   0: 4 × 4, offsets (−2, −2), index 35 around a 2 × 2 core of 36, the
//      two bottom corners transparent:
//        35 35 35 35
//        35 36 36 35
//        35 36 36 35
//        -- 35 35 --
//   1: 2 × 2 of index 200, offsets (−1, −1)
//   2: 2 × 2 of index 7, offsets (−1, −1)
KitSpriteSet kitSparkSheet();

// "nebel" (kind 2, raw), one timeline of step length 2 that shows 0, 1 and
// jumps back to its start (program 0 1 −1 5):
//   0: 8 × 8, offsets (−4, −4), pixel (x, y) index 48 + (x + y) mod 4
//   1: 3 × 2, offsets (0, 0), pixel (x, y) index 60 + x + 3y
KitSpriteSet kitMistSheet();

// Writes the effect sheets into the game's sprites folder and lists them.
void addEffectSprites(MinimalGameFolder& game);

}  // namespace kit
