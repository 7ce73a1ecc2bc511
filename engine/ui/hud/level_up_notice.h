#pragma once
// The blinking notice of a level gained, drawn beside the party bar.

#include <cstdint>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"

namespace halvex {

// While ticks are left: the text of "LEVELUP" in the font "font", centred
// on x 328 at y 230; in the red text palette while (ticks − 1) / 16 is odd,
// else in the base palette.
void drawLevelUpNotice(Surface& surface, AssetCache& assets, std::int64_t ticksLeft);

}  // namespace halvex
