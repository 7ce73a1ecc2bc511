/*
 * Holds each magic element's name, and its look and sound, which are built once on first use and
 * looked up by element number 0 to 7. The two builders produce SpriteEffectSpec values that pick
 * either a timeline number or a frame range on a sprite sheet, each with a draw mode and a scale.
 * Lookups handle numbers outside the range differently: names fall back to "?", while visuals
 * clamp to the nearest entry.
 */
#include "engine/rules/element_visuals.h"

#include <algorithm>
#include <array>

namespace halvex::game {
namespace {

// The names follow the same element order as the rows of makeVisuals.
constexpr const char* kElementNames[] = {"Feuer", "Eis", "Leben", "Blitz", "Erde", "Säure", "Zeit", "Licht"};

// These are the values stored in drawMode; only the kAlphaMapped entries also pass an alphaMap
// index.
constexpr std::uint8_t kOpaque = 0;
constexpr std::uint8_t kAdditive = 1;
constexpr std::uint8_t kAlphaMapped = 2;

// Builds a timeline-based spec; firstFrame and frameCount keep their defaults, and alphaMap stays
// -1 unless one is given.
SpriteEffectSpec timeline(const char* sheet, std::int32_t number, std::uint8_t mode, float scale,
                          std::int32_t alphaMap = -1) {
  SpriteEffectSpec spec;
  spec.sheet = sheet;
  spec.timeline = number;
  spec.drawMode = mode;
  spec.alphaMap = alphaMap;
  spec.scale = scale;
  return spec;
}

// Builds a frame-range spec that shows count frames starting at first; the timeline and alphaMap
// keep their defaults.
SpriteEffectSpec frames(const char* sheet, std::int32_t first, std::int32_t count, std::uint8_t mode, float scale) {
  SpriteEffectSpec spec;
  spec.sheet = sheet;
  spec.firstFrame = first;
  spec.frameCount = count;
  spec.drawMode = mode;
  spec.scale = scale;
  return spec;
}

// Each row holds the flight, impact and hand sprites, then the cast, impact and area-cast sounds,
// then the area effect-script table and entry; a pair of -1 means the element has no area script.
std::array<ElementVisuals, 8> makeVisuals() {
  return {{
      {timeline("alphaspr", 0, kAlphaMapped, 6.6f, 0), timeline("xplode", 0, kAdditive, 6.0f),
       timeline("equipfx", 0, kAdditive, 6.0f), "fireball", "fireexp", "firarea1", 0, 0},
      {timeline("direct", 6, kOpaque, 4.8f), timeline("direct", 8, kOpaque, 6.0f),
       timeline("equipfx", 1, kAdditive, 6.0f), "iblaunch", "iceplode", "icea1", 4, 0},
      {frames("twinkle", 8, 8, kAdditive, 9.0f), frames("twinkle", 80, 8, kAdditive, 9.0f),
       timeline("equipfx", 5, kAdditive, 6.0f), "lifeheal", "lifeheal", "liferes", -1, -1},
      {timeline("alphaspr", 0, kAlphaMapped, 6.0f, 4), timeline("xplode", 3, kAdditive, 7.0f),
       timeline("equipfx", 4, kAdditive, 6.0f), "lcast", "lstrike1", "thunstrk", 5, 4},
      {timeline("direct", 0, kOpaque, 5.4f), frames("direct", 119, 8, kOpaque, 6.0f),
       timeline("equipfx", 2, kAdditive, 6.0f), "earth1", "earthh1", "eartha1", 1, 0},
      {timeline("direct", 11, kOpaque, 5.4f), frames("equipfx", 60, 4, kAdditive, 9.0f),
       timeline("equipfx", 8, kAdditive, 6.0f), "acidl1", "acidhit1", "acida2", 3, 0},
      {frames("direct", 111, 8, kAdditive, 7.5f), frames("twinkle", 16, 8, kAdditive, 9.0f),
       timeline("equipfx", 3, kAdditive, 6.0f), "time1", "slow", "time2a", -1, -1},
      {timeline("direct", 7, kAdditive, 9.0f), frames("xplode", 13, 2, kAdditive, 9.0f),
       timeline("equipfx", 6, kAdditive, 6.0f), "lightbeam", "lighthit", "lightpt1", 2, 0},
  }};
}

}  // namespace

const char* elementName(std::int32_t element) {
  // Casting to unsigned turns a negative number into a huge one, so a single comparison rejects
  // both ends. For example, -1 yields "?".
  const auto index = static_cast<std::uint32_t>(element);
  return index < std::size(kElementNames) ? kElementNames[index] : "?";
}

const ElementVisuals& elementVisuals(std::int32_t element) {
  // The function-local static is built once, on the first call.
  static const std::array<ElementVisuals, 8> visuals = makeVisuals();
  // Unlike elementName, out-of-range numbers never fail here: -3 gives the Feuer entry and 12
  // gives entry 7.
  return visuals[static_cast<std::size_t>(std::clamp(element, 0, 7))];
}

}  // namespace halvex::game
