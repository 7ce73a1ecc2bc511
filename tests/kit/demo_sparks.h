#pragma once
// The demo game's sparkles: the effect sheet "twinkle" (door glows, the
// market's FUNKEN, teleports and healing draw from it) painted as sparks
// in place of the kit's one-coloured blocks (kit_scene_effects.h), with the
// kit's image count and timeline.
//
// Image k shows step k mod 8 of a sparkle's eight: a point that lights up,
// grows into a star and fades again. Each is a bright core (the palette's
// white ink, entry 15, or light gold) in a rim of darker gold, centred on
// its point; everything outside the star is transparent:
//
//   steps 0, 7   3 × 3 at (−1, −1): a dim gold core, dark gold arms
//   steps 1, 6   3 × 3 at (−1, −1): a white core, light gold arms
//   steps 2 to 5 5 × 5 at (−2, −2): a white core, light gold arms that end
//                in dark gold, between the arms dark gold (2, 5) or mid
//                gold (3, 4)
//
// The sheet is of kind 0 (run-length rows). Drawn additively, the gold
// ramp's darker entries (demo_palette.h) light the ground only a little,
// the white core most.

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_sprites.h"

namespace kit {

KitSpriteSet demoTwinkleSheet();

// Writes it over the kit's (addSceneEffectSheets has listed it).
void addDemoSparks(MinimalGameFolder& game);

}  // namespace kit
