#include "engine/game/effect_view.h"

namespace halvex::game {
namespace {

constexpr std::int32_t kBrightestFigure = 3;

}  // namespace

bool EffectView::drawsAsLight(const World& world, const Character& character) const {
  return world.magic().lightLevelFor(character.id) > kBrightestFigure;
}

void EffectView::addMissileModels(World& /*world*/, std::vector<ModelInstance>& /*instances*/) {}

void EffectView::draw(Surface& /*target*/, const RoomView& /*roomView*/, World& /*world*/) {}

}  // namespace halvex::game
