#pragma once
// The lists the scene hands to the room sprite layer each frame: flat
// sprites that face the camera, and glowing lines.

#include <cstdint>

namespace halvex {

class EffectSheet;

// Blend modes of a sprite.
inline constexpr std::uint8_t kSpriteReplace = 0;   // the effect palette's colour
inline constexpr std::uint8_t kSpriteAdd = 1;       // the effect palette's colour times alpha added
inline constexpr std::uint8_t kSpriteAlphaMap = 2;  // blended by an entry of the alpha map

struct BillboardSprite {
  const EffectSheet* sheet = nullptr;  // not owned; null draws nothing
  std::int32_t frame = 0;              // image of the sheet
  float x = 0.0f;                      // world position
  float y = 0.0f;
  float z = 0.0f;
  // World size: at depth d one unit covers focal / d pixels per image pixel.
  float size = 1.0f;
  std::uint8_t mode = kSpriteReplace;  // other values than the three add
  std::int32_t alphaEntry = 0;  // the alpha map's entry for AlphaMap
  float alpha = 1.0f;           // opacity, clamped to 0..1 when used
};

struct GlowLine {
  float x0 = 0.0f;  // world end points
  float y0 = 0.0f;
  float z0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;
  float z1 = 0.0f;
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  float intensity = 1.0f;  // clamped to 0..1 when used
};

}  // namespace halvex
