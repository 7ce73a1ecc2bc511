#pragma once
// The demo game's portraits, painted faces in place of the kit's
// one-coloured boxes (kit_hud_sprites.h, kit_status_sprites.h):
//
//   c_ports   8 faces 20 × 28 at (−10, −14), the party bar's
//   c_gports  the first 7 of them in greys: a fallen hero's
//   bigports  46 images 40 × 48 at (−20, −24): image 0 the portraits'
//             frame (its outer two pixels, gold), 1 to 45 faces
//
// Small face k wears look k (kDemoLooks of them): hair, clothes, a beard or
// long hair, before a ground of its own; the big portrait the status screen
// shows for party portrait p (images 5, 41, 1, 45, 2, 11) wears look p, the
// conversation's portrait of the harbour villager (14) a look of his own,
// any other big face k look k mod 8. The hero (portrait 2, big 1) and the
// companion (5, big 11) so wear faces of their own. Every image keeps its top left
// pixel transparent, as the kit's other HUD images do. Colours are entries
// of the demo palette (demo_palette.h).

#include <cstdint>
#include <string>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_sprites.h"

namespace kit {

inline constexpr int kDemoLooks = 8;

// The set of that name ("c_ports", "c_gports" or "bigports").
KitSpriteSet demoPortraitSet(const std::string& name);

// The grey of a demo palette entry: a grey ramp entry (2 to 15) of like
// brightness.
std::uint8_t demoGreyOf(std::uint8_t entry);

// Writes the three sets over the kit's (addKitHudSets and addKitStatusSets
// have listed them).
void addDemoPortraits(MinimalGameFolder& game);

}  // namespace kit
