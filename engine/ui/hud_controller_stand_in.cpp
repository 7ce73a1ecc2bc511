#include "engine/ui/hud_controller_stand_in.h"

namespace halvex {

void HudController::attachEquippedItems(game::World& /*world*/, const game::Character& /*character*/,
                                        ModelInstance& /*instance*/) {}

void HudController::addFloorItems(game::World& /*world*/, std::vector<ModelInstance>& /*instances*/) {}

bool HudController::handleInput(const game::InputFrame& /*frame*/, game::World& /*world*/) { return false; }

void HudController::fillModel(game::World& /*world*/, HudModel& /*model*/) {}

void HudController::draw(Surface& /*surface*/, game::World& /*world*/, const HudModel& /*model*/,
                         double /*seconds*/) {}

void HudController::drawHeldItem(Surface& /*surface*/, int /*x*/, int /*y*/) {}

void HudController::applyItemOptions(const std::vector<std::string>& /*options*/, game::World& /*world*/) {}

std::int32_t heroPortraitIndex(const std::string& /*folder*/) { return -1; }

void drawLevelUpNotice(Surface& /*surface*/, AssetCache& /*assets*/, std::int64_t /*ticksLeft*/) {}

}  // namespace halvex
