/*
 * Maps an effect kind name to the ticks it runs on after its emission ends; any unlisted name gets
 * 30.
 */
#include "engine/world/effect_placement.h"

namespace halvex::game {

std::int64_t effectBaseTicks(const std::string& kind) {
  if (kind == "RAIN" || kind == "SNOW") return 40;
  if (kind == "DRIP") return 36;
  if (kind == "AREA" || kind == "BOLT") return 0;
  return 30;
}

}  // namespace halvex::game
