#include "engine/ui/hud_controller_stand_in.h"

namespace halvex {

void HudController::attachEquippedItems(game::World& /*world*/, const game::Character& /*character*/,
                                        ModelInstance& /*instance*/) {}

void HudController::addFloorItems(game::World& /*world*/, std::vector<ModelInstance>& /*instances*/) {}

}  // namespace halvex
