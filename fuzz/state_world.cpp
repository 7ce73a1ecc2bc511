/*
 * Builds the fuzz World once and keeps its settled session state as the base; restore() reloads it
 * so that each input starts alike.
 */
#include "fuzz/state_world.h"

#include "engine/game/session_state.h"
#include "engine/gamedata/build_game_data.h"
#include "engine/gamedata/door_keys.h"
#include "engine/rules/game_world_rules.h"

namespace halvex {

// Members are built in declaration order: game_, then items_ from the scratch root, then world_,
// which borrows items_.get(). world_ is declared after items_, so it is destroyed first.
StateWorld::StateWorld(const std::string& target)
    : game_(target),
      items_(std::make_unique<game::ItemSystem>(*gameDataFor(game_.scratch().root()),
                                                loadDoorKeysAndAmmo(game_.scratch().root()))),
      world_(game_.enterMarket(kFuzzSettleTicks, game::gameWorldRules(), items_.get())) {
  // The base is written once, right after the market settled for kFuzzSettleTicks.
  base_ = game::writeSessionState(*world_);
}

void StateWorld::restore() const {
  std::vector<std::uint8_t> again;
  const bool loaded = readerAccepts({}, [&] {
    game::loadSessionState(*world_, base_.data(), static_cast<std::uint32_t>(base_.size()));
    again = game::writeSessionState(*world_);
  });
  // Both the load and a byte-equal rewrite are required, so a base that does not round-trip aborts
  // the run.
  expectResult(loaded && again == base_, "Grundzustand lädt nicht wieder");
}

}  // namespace halvex
