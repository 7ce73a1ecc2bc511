/*
 * Reads the menu picture once when built and answers input only on page 0: Return, Space or a left
 * click give choice {1, -1}, Escape gives {3, -1}, and L turns to page 1. On any other page only
 * Escape does anything, returning to page 0, and the frame yields an empty choice. Drawing clears
 * the surface and centres the picture.
 */
#include "engine/ui/main_menu_stand_in.h"

#include "common/files.h"
#include "platform/virtual_keys.h"

namespace halvex {

namespace vk = krv::platform::vk;

MainMenu::MainMenu(AssetCache& assets) {
  const ByteBuffer bytes = readFile(assets.root().path("levels/menu.raw"));
  background_ = parseRaw(bytes.data(), bytes.size());
}

MainMenuChoice MainMenu::handleInput(const game::InputFrame& frame) {
  if (page != 0) {
    // The pages it has none of: Escape leads back to the main page.
    if (frame.keyPressed[vk::kEscape]) page = 0;
    return {};
  }
  if (frame.keyPressed[vk::kReturn] || frame.keyPressed[vk::kSpace] || frame.leftPressed) return {1, -1};
  if (frame.keyPressed[vk::kEscape]) return {3, -1};
  if (frame.keyPressed['L']) page = 1;
  return {};
}

void MainMenu::draw(Surface& surface) const {
  // Without the background nothing is drawn at all.
  if (!drawBackground) return;
  surface.clear(0);
  surface.blitIndexed(background_.indexed(), background_.palette, (surface.width() - background_.width) / 2,
                      (surface.height() - background_.height) / 2);
}

}  // namespace halvex
