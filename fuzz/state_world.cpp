#include "fuzz/state_world.h"

#include "engine/game/session_state.h"
#include "engine/rules/game_world_rules.h"

namespace halvex {

StateWorld::StateWorld(const std::string& target)
    : game_(target), world_(game_.enterMarket(kFuzzSettleTicks, game::gameWorldRules())) {
  base_ = game::writeSessionState(*world_);
}

void StateWorld::restore() const {
  std::vector<std::uint8_t> again;
  const bool loaded = readerAccepts({}, [&] {
    game::loadSessionState(*world_, base_.data(), static_cast<std::uint32_t>(base_.size()));
    again = game::writeSessionState(*world_);
  });
  expectResult(loaded && again == base_, "Grundzustand lädt nicht wieder");
}

}  // namespace halvex
