#pragma once
// The eight elements of magic by their number 0 to 7 (Feuer, Eis, Leben,
// Blitz, Erde, Säure, Zeit, Licht) and how each one looks and sounds: the
// sprites of its spell in flight, of its impact and of the casting hand,
// its sound files, and the effect script of its area spell.

#include <cstdint>
#include <string>

#include "engine/world/sprite_effect.h"

namespace halvex::game {

struct ElementVisuals {
  SpriteEffectSpec flight;
  SpriteEffectSpec impact;
  SpriteEffectSpec hand;
  std::string castSound;      // files below sound/
  std::string impactSound;
  std::string areaCastSound;
  std::int32_t areaFxTable = -1;  // effect-script table of the area spell, -1 none
  std::int32_t areaFxEntry = -1;
};

// The element's name for log lines and effect labels; "?" outside 0 to 7.
const char* elementName(std::int32_t element);

// The entry of the element, clamped to 0 to 7.
const ElementVisuals& elementVisuals(std::int32_t element);

}  // namespace halvex::game
