/*
 * Turns engine global names into indexes, with unknown names mapped to the out-of-range count.
 */
#include "engine/world/engine_global_slot.h"

#include "engine/script/engine_globals.h"

namespace halvex::game {

std::int32_t engineGlobalSlot(std::string_view name) {
  const int index = engineGlobalIndex(name);
  return index < 0 ? static_cast<std::int32_t>(kEngineGlobalCount) : index;
}

const WorldGlobalSlots& worldGlobalSlots() {
  // Built on the first call; later calls return the same object.
  static const WorldGlobalSlots slots;
  return slots;
}

}  // namespace halvex::game
