#pragma once
// The made-up content of the UI demo's HUD screens: a party of three and
// an inventory in every item list, the equipment view included.

#include <cstdint>
#include <string>

#include "engine/ui/hud/hud_model.h"

namespace halvex {

// The demo party and inventory; the names are text keys the screens look
// up, the symbols images of "p_main", "p_pack" and "p_misc".
HudModel makeDemoHudModel();

// An entry of the given fields; reserved and gauge -1, item level 0, no
// slot, no label.
InventoryViewItem makeInventoryViewItem(std::int32_t id, std::string symbolSet, std::int32_t symbolImage,
                                        std::string name, std::int32_t count, bool equipped);

}  // namespace halvex
