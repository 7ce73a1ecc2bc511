#pragma once

#include <string>

#include "engine/core/data_root.h"
#include "engine/render/surface.h"

namespace halvex {

// Draws every image of a sprite file once, in rows, through the game's
// fixed palette onto a dark background, and logs the set's size and kind.
// Read, parse and palette errors pass to the caller.
void drawSpriteSheet(Surface& surface, const DataRoot& dataRoot, const std::string& spriteFile);

}  // namespace halvex
