#pragma once
// The status screen's text: the small font's glyphs by character code, a
// fixed six pixels apart, upper-cased; and words stacked one a line around
// a centre column.

#include <string_view>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"

namespace halvex {

// Each character upper-cased (upperLatin1) and drawn as the "smalfont"
// glyph of its code at (x + 6 k, y); a blank only advances.
void drawStatusLine(Surface& surface, AssetCache& assets, int x, int y, std::string_view text);

// The upper-case words of the text (splitUpperWords); word k as a status
// line at (x − 3 × its length + 3, y + 7 k).
void drawCentredWords(Surface& surface, AssetCache& assets, int x, int y, std::string_view text);

}  // namespace halvex
