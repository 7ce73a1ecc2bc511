#pragma once
// The small picture of the screen that a save carries.

#include <cstdint>
#include <vector>

#include "engine/game/save_game.h"

namespace halvex::game {

// The picture of sw × sh pixels (0x00RRGGBB, row by row) made dw × dh by
// averaging each target pixel's block of source pixels, each colour byte
// on its own with truncating division. Target row y takes the source rows
// y·sh/dh up to, not including, max(that + 1, (y+1)·sh/dh), and the
// columns likewise. Empty when a size is 0 or less or the pixels do not
// hold sw × sh entries.
PreviewImage downscalePreview(const std::vector<std::uint32_t>& pixels, std::int32_t sw, std::int32_t sh,
                              std::int32_t dw, std::int32_t dh);

}  // namespace halvex::game
