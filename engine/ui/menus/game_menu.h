#pragma once
// The in-game menu over the frozen game picture: continue, save, load,
// options, main menu and quit; after a defeat only load, main menu and
// quit under the defeat title. Main menu and quit ask "SURE" first.
// Captions are keys of the global texts.
//
//   GameMenu menu(assets);
//   menu.reset(false, savingAllowed);     // each time it opens
//   std::int32_t command = menu.handleInput(frame);
//   menu.draw(surface);

#include <cstdint>
#include <vector>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/menus/menu_choices.h"
#include "engine/ui/widgets/menu_button.h"
#include "engine/world/input_frame.h"

namespace halvex {

class GameMenu {
 public:
  // Not lost, saving allowed, nothing waiting for confirmation.
  explicit GameMenu(AssetCache& assets);

  // Drops a confirmation and builds the buttons anew: (false, whether the
  // game may be saved now) when the menu opens, (true, false) after a
  // defeat.
  void reset(bool lost, bool savingAllowed);
  // 0 nothing, 1 continue, 2 save, 3 load, 4 options, 5 main menu, 6 quit;
  // 5 and 6 only once the confirmation's "YES" is clicked.
  std::int32_t handleInput(const game::InputFrame& frame);
  void draw(Surface& surface) const;

  bool gameOver = false;
  bool savingAllowed = true;
  std::int32_t pending = kGameMenuNothing;  // 5 or 6 while "SURE" is asked
  std::vector<MenuButton> buttons;

 private:
  void rebuild();
  void addButton(std::int32_t id, const char* key, Rect rect);

  AssetCache* assets_;
};

}  // namespace halvex
