#pragma once
// Files for the effects and items of the scene, written into a kit game
// folder on request (the demo game itself has none of them):
//
//   halvex/sprites/xplode.spr   72 images, palette index 250
//   halvex/sprites/twinkle.spr  88 images, palette index 251
//   halvex/sprites/direct.spr  127 images, palette index 252
//   halvex/sprites/equipfx.spr  68 images, palette index 253
//     each (kind 2, raw) image 4 × 4 of its one index, offsets (−2, −2),
//     and one timeline of step length 1 that shows 0 to 5 and ends
//     (program 0 1 2 3 4 5 −4)
//   halvex/chars/items/<name>.chr for each kSceneItemModels name: one box
//     node 20 units wide around its origin
//   halvex/chars/items/itemspin.anm (when asked for): last frame 39, one
//     rotation track of node 0 turning about y from 0 at time 0 to 180
//     degrees at time 20 and back to 0 at 39 (unit quaternions)

#include <cstdint>
#include <string>

#include "tests/kit/kit_sprites.h"

namespace kit {

inline constexpr int kXplodeImages = 72;
inline constexpr int kTwinkleImages = 88;
inline constexpr int kDirectImages = 127;
inline constexpr int kEquipfxImages = 68;

// The item models the files hold, as data paths.
inline constexpr const char* kSceneItemModels[] = {"chars/items/schwert.chr", "chars/items/schild.chr",
                                                   "chars/items/kugel.chr", "chars/items/dolch.chr",
                                                   "chars/items/feuerball.chr"};

// The sheet of that name (one of the four above).
KitSpriteSet kitSceneEffectSheet(const std::string& name, int imageCount, int index);

// Writes the four sheets, the item models and, when spin is set, the spin
// animation below folder/halvex.
void writeSceneEffectFiles(const std::string& folder, bool spin);

}  // namespace kit
