#pragma once
// A stand-in for the game menu until the user interface is built: it
// draws nothing over the game and answers keys. Escape or Return continue,
// S saves (when saving is allowed), L loads, M leaves to the main menu, Q
// quits; in its defeat form only L, M and Q answer. It asks for no
// confirmation. The game menu replaces this file.

#include <cstdint>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/world/input_frame.h"

namespace halvex {

class GameMenu {
 public:
  explicit GameMenu(AssetCache& assets);

  // The buttons for a running game, or for a lost one (load, main menu and
  // quit only).
  void reset(bool gameOver, bool savingAllowed);
  // 0 nothing, 1 continue, 2 save, 3 load, 4 options, 5 main menu, 6 quit.
  std::int32_t handleInput(const game::InputFrame& frame) const;
  void draw(Surface& /*surface*/) const {}

 private:
  bool gameOver_ = false;
  bool savingAllowed_ = false;
};

}  // namespace halvex
