/*
 * Runs the menus' text buttons: update turns one input frame into the hover state and a pressed
 * latch, draw reads that state for colour and offset, and clickedButton runs update over a whole
 * row of buttons.
 */
#include "engine/ui/widgets/menu_button.h"

namespace halvex {

bool MenuButton::update(const game::InputFrame& frame) {
  if (!enabled) {
    hovered = false;
    return false;
  }
  hovered = rect.contains(frame.mouseX, frame.mouseY);
  // A press that starts outside the button sets nothing, so dragging onto the button and releasing
  // there is no click.
  if (frame.leftPressed && hovered) pressed = true;
  bool clicked = false;
  if (frame.leftReleased) {
    clicked = pressed && hovered;
    pressed = false;
  }
  // Drops a latch whose release was never seen while the button is up, so a later release cannot
  // click.
  if (!frame.leftDown && !frame.leftReleased) pressed = false;
  return clicked;
}

void MenuButton::draw(Surface& surface, const Font& font, const Palette& normal, const Palette& highlight) const {
  const int width = font.textWidth(text);
  const int x = clampToInt(rect.x + (static_cast<long long>(rect.w) - width) / 2);
  const int y = rect.y + (rect.h - font.lineHeight() - 2) / 2 + (pressed ? 1 : 0);
  const bool lit = enabled && (hovered || pressed);
  font.drawText(surface, lit ? highlight : normal, x, y, text);
}

std::int32_t clickedButton(std::vector<MenuButton>& buttons, const game::InputFrame& frame) {
  std::int32_t command = 0;
  for (MenuButton& button : buttons) {
    // Every button is updated even after a click, so each keeps its hover state current; with two
    // clicks on one tick the later button's id wins.
    if (button.update(frame)) command = button.id;
  }
  return command;
}

}  // namespace halvex
