#pragma once
// What the UI demo draws besides the screens: a room's background picture
// centred on the screen, and a sample page of a bitmap font.

#include <string>

#include "engine/core/data_root.h"
#include "engine/formats/raw_image.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"

namespace halvex {

// Replaces the picture with the background of the room's PAK file and
// answers true; false, the picture unchanged, when the room has no PAK
// file. Read and parse errors are thrown.
bool loadRoomPicture(const DataRoot& root, const std::string& room, RawImage& picture);

// Clears the surface to black and draws the picture (when it has one)
// through its own palette, centred; a larger picture is clipped.
void drawCentredPicture(Surface& surface, const RawImage& picture);

// A grid of 16 × 16 cells of 40 × 26 pixels, cell b with its code in hex
// and image b of the font's sprite set in its bottom-right corner (none
// for a missing or blank image), then two sample lines in the font and the
// set's name with its number of images. The cache's errors are thrown.
void drawFontPage(Surface& surface, AssetCache& cache, const std::string& fontName);

}  // namespace halvex
