/*
 * Keeps two flags from reset and maps the frame's pressed keys to a number, checked in a fixed
 * order so the first matching key wins; no key gives 0.
 */
#include "engine/ui/game_menu_stand_in.h"

#include "platform/virtual_keys.h"

namespace halvex {

namespace vk = krv::platform::vk;

GameMenu::GameMenu(AssetCache& /*assets*/) {}

void GameMenu::reset(bool gameOver, bool savingAllowed) {
  gameOver_ = gameOver;
  // Saving is never allowed after game over.
  savingAllowed_ = savingAllowed && !gameOver;
}

std::int32_t GameMenu::handleInput(const game::InputFrame& frame) const {
  const auto& pressed = frame.keyPressed;
  // Escape and Return answer only while the game is not over.
  if (!gameOver_ && (pressed[vk::kEscape] || pressed[vk::kReturn])) return 1;
  if (savingAllowed_ && pressed['S']) return 2;
  if (pressed['L']) return 3;
  if (pressed['M']) return 5;
  if (pressed['Q']) return 6;
  return 0;
}

}  // namespace halvex
