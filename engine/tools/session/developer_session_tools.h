#pragma once
// The developer tools that ride along in a running game: the combat bot as
// its unattended player and the World's dialogue sink, the combat's
// callbacks, the room listing, the end report's combat and script-function
// lines and the health bars over the scene. The program hands a maker of
// them to the game mode and the showcase.

#include <memory>
#include <vector>

#include "engine/game/session_tools.h"
#include "engine/tools/session/combat_bot.h"

namespace halvex {

class DeveloperSessionTools : public game::SessionTools {
 public:
  game::DialogSink* dialogSink() override { return &bot_; }
  // Hands the bot the session's items and installs the combat's callbacks.
  void attach(game::World& world, game::ItemSystem& items) override;
  void playStep(game::World& world, std::vector<game::PlayerCommand>& commands) override;
  void roomEntered(game::World& world) override;
  void runEnded(const game::World& world) override;
  void drawOverlay(Surface& surface, game::World& world) override;

 private:
  CombatBot bot_;
};

std::unique_ptr<game::SessionTools> makeDeveloperSessionTools();

}  // namespace halvex
