#pragma once

#include "common/settings.h"
#include "engine/render/surface.h"

namespace halvex::game {

// The presented frame: each pixel 0x00RRGGBB of the source becomes
// table[R] << 16 | table[G] << 8 | table[B] in the target (same size).
void applyBrightnessTable(const Surface& source, const BrightnessTable& table, Surface& target);

}  // namespace halvex::game
