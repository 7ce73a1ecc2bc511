#pragma once
// Files for the effects and items of the scene. The effect sheets and the
// spin animation are in the kit game (addSceneEffectSheets); the models,
// and the spin animation with them, are written into a folder on request:
//
//   halvex/sprites/xplode.spr   72 images, palette index 250, timelines 0-3
//   halvex/sprites/twinkle.spr  88 images, palette index 251, timeline 0
//   halvex/sprites/direct.spr  127 images, palette index 252, timelines 0-11
//   halvex/sprites/equipfx.spr  68 images, palette index 253, timelines 0-8
//   halvex/sprites/alphaspr.spr  8 images, palette index 254, timeline 0
//     each (kind 2, raw) image 4 × 4 of its one index, offsets (−2, −2).
//     Timeline 0 has step length 1 and shows 0 to 5 and ends (program
//     0 1 2 3 4 5 −4: 6 steps); timeline k ≥ 1 shows k and k + 1 and ends,
//     at step length 5 for odd k (10 steps) and 1 for even k (2 steps).
//     These are the sheets and timelines the magic's elements name.
//   halvex/chars/items/<name>.chr for each kSceneItemModels name: one box
//     node 20 units wide around its origin
//   halvex/chars/items/itemspin.anm (when asked for): last frame 39, one
//     rotation track of node 0 turning about y from 0 at time 0 to 180
//     degrees at time 20 and back to 0 at 39 (unit quaternions)

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/game_folder.h"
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

inline constexpr int kAlphasprImages = 8;

// The sheet of that name with that many timelines (as above).
KitSpriteSet kitSceneEffectSheet(const std::string& name, int imageCount, int index, int timelines = 1);

inline constexpr const char* kItemSpinAnimation = "chars/items/itemspin.anm";

// The five sheets above.
std::vector<KitSpriteSet> kitSceneEffectSheets();
// Writes them into the game's sprites folder, and the spin animation, and
// lists them.
void addSceneEffectSheets(MinimalGameFolder& game);

// Writes the five sheets, the item models and, when spin is set, the spin
// animation below folder/halvex.
void writeSceneEffectFiles(const std::string& folder, bool spin);

}  // namespace kit
