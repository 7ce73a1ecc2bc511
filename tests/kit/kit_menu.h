#pragma once
// What the title menu draws with, beyond the minimal game folder:
//   halvex/sprites/slider.spr   the slider: 0 the track, 1 the knob, 2 the
//                               knob while dragged (kitSliderSet)
//   global texts                a word for each of the menu's keys except
//                               "CON_KEY" and "SPEC_VOL", which show
//                               their keys, and for those of the game
//                               menu and the save and load pages except
//                               "REPLACE" (kitMenuTexts)
// and a variant whose menu picture is 600 × 440, for the centring.

#include <string>
#include <utility>
#include <vector>

#include "tests/kit/eng_file.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_sprites.h"

namespace kit {

// Kind 1. The track: 152 × 4 of index 20 at offset (−76, −2), so that it
// lies centred on its anchor. The knobs: 7 × 12 at offset (−3, −6), index
// 40 (image 1) and 60 (image 2), each with its pixel (3, 6), the anchor,
// transparent.
KitSpriteSet kitSliderSet();
inline constexpr int kSliderTrackIndex = 20;
inline constexpr int kSliderKnobIndex = 40;
inline constexpr int kSliderDraggedKnobIndex = 60;

// Key → word (Latin-1), in file order.
const std::vector<std::pair<std::string, std::string>>& kitMenuTexts();

// Appends the menu's texts to the records of a global.eng.
void addKitMenuTexts(EngFile& global);

// Writes slider.spr and rewrites global.eng as kitGlobalEng with the menu's
// texts; both listed in the game.
void addKitMenuFiles(MinimalGameFolder& game);

// The menu picture replaced by one of 600 × 440: index (x / 40 + y / 30 ×
// 16 + 1) mod 256 with the fixed palette.
void writeKitSmallMenuPicture(MinimalGameFolder& game);
inline constexpr int kKitSmallMenuWidth = 600;
inline constexpr int kKitSmallMenuHeight = 440;

}  // namespace kit
