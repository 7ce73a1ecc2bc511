#pragma once
// A text button of the menus: a click is a press and a release both over
// it. The screen looks its caption up and draws any box behind it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/rect.h"
#include "engine/formats/palette.h"
#include "engine/render/font.h"
#include "engine/render/surface.h"
#include "engine/world/input_frame.h"

namespace halvex {

struct MenuButton {
  // True on the tick the button is clicked. A disabled button is never
  // hovered and never clicks.
  bool update(const game::InputFrame& frame);
  // The caption centred in the rectangle, one pixel lower while pressed,
  // in the highlight palette while enabled and hovered or pressed. A screen
  // passes its disabled colour as the normal palette of a disabled button.
  void draw(Surface& surface, const Font& font, const Palette& normal, const Palette& highlight) const;

  std::int32_t id = 0;  // the command the screen reacts to
  Rect rect;
  std::string text;  // Latin-1
  bool hovered = false;
  bool pressed = false;  // went down over the button and is not yet released
  bool enabled = true;
};

// Updates every button; the id of the last one clicked on this tick, 0 for
// none.
std::int32_t clickedButton(std::vector<MenuButton>& buttons, const game::InputFrame& frame);

}  // namespace halvex
