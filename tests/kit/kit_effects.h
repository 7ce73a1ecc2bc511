#pragma once
// The effect sheets of the kit's game, each keeping its pictures so that a
// test can work out which palette index lands on which pixel.
//
//   halvex/sprites/funken.spr   kitSparkSheet()
//   halvex/sprites/nebel.spr    kitMistSheet()
//   halvex/sprites/alphamap.sct alphaMapScript(kitAlphaMap())

#include <array>
#include <cstdint>
#include <vector>

#include "tests/kit/data_table_script.h"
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

// One record of an alpha-map entry as its five words are written.
struct KitAlphaRecord {
  std::int32_t alpha = 0;  // in sixteenths
  std::int32_t r = 0;
  std::int32_t g = 0;
  std::int32_t b = 0;
  std::int32_t mode = 0;
};

using KitAlphaEntry = std::array<KitAlphaRecord, 16>;

// The kit's two entries.
//   0: record k is alpha k, (16k, 255 − 16k, 128), mode 0, except
//      record 3: alpha 32, (100, 60, 20), mode 0 (adds, k held at 1)
//      record 4: alpha 8, (0, 0, 0), mode 1 (darkens)
//      record 5: alpha 16, (300, −20, 40), mode 7 (channels out of range)
//   1: record k is alpha 16, (200 − 10k, 200 − 10k, 200 − 10k), mode k mod 2
std::vector<KitAlphaEntry> kitAlphaMap();

// A data script whose global alpha_map_data points at a list of pointers,
// one per entry, ended by a 0; each entry is its 80 words in a block of
// its own ("entry_0", "entry_1", ...).
DataTableScript alphaMapScript(const std::vector<KitAlphaEntry>& entries);

// Writes the effect sheets and the alpha map into the game's sprites
// folder and lists them.
void addEffectSprites(MinimalGameFolder& game);

}  // namespace kit
