#pragma once
// How a sprite effect is drawn: a sheet of the sprites folder, animated by
// one of its timelines or by a plain cycle of frames.

#include <cstdint>
#include <string>

namespace halvex::game {

struct SpriteEffectSpec {
  std::string sheet;             // sprites/<sheet>.spr
  std::int32_t timeline = -1;    // -1: the plain frame cycle
  std::int32_t firstFrame = 0;   // of the plain cycle
  std::int32_t frameCount = 1;   // of the plain cycle
  std::uint8_t drawMode = 0;     // 0 opaque, 1 additive, 2 through the alpha map
  std::int32_t alphaMap = -1;    // alpha-map entry for draw mode 2
  float scale = 2.0f;
};

}  // namespace halvex::game
