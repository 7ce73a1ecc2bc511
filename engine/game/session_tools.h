#pragma once
// What a running game lets the developer tools do in it: an unattended
// player that adds commands to an update and listens to the dialogue, log
// reports when a room is entered and when the run ends, and an overlay
// drawn over the scene. The game declares them here and calls them; the
// tools implement them and the program hands them to the game, so that
// the game builds on nothing of the tools'. This base does nothing: a
// game given no tools runs with it.

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/surface.h"
#include "engine/world/dialog_sink.h"
#include "engine/world/player_command.h"

namespace halvex::game {

class ItemSystem;
class World;

class SessionTools {
 public:
  virtual ~SessionTools() = default;

  // The World's dialogue sink for the whole session, asked once before the
  // World is built; none leaves the World its own.
  virtual DialogSink* dialogSink() { return nullptr; }
  // Once the session's World and items stand.
  virtual void attach(World& /*world*/, ItemSystem& /*items*/) {}
  // The unattended player's commands of one update, added before the
  // update's ticks; called only while the player is switched on and a room
  // is loaded.
  virtual void playStep(World& /*world*/, std::vector<PlayerCommand>& /*commands*/) {}
  // After the game has logged that the World is in another room.
  virtual void roomEntered(World& /*world*/) {}
  // After the game's own line at the end of a run with a room loaded.
  virtual void runEnded(const World& /*world*/) {}
  // Over the scene and under the HUD, while the status screen is shut.
  virtual void drawOverlay(Surface& /*surface*/, World& /*world*/) {}
};

// Makes the tools of one game session; the game mode asks for them anew
// for every game it starts or loads.
using SessionToolsMaker = std::function<std::unique_ptr<SessionTools>()>;

}  // namespace halvex::game
