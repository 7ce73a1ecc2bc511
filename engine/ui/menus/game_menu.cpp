/*
 * Builds the in-game menu's buttons from its state and turns clicks and keys into commands.
 * rebuild picks one of three layouts: YES and NO while main menu or quit waits for confirmation,
 * the three-button defeat column, or the six-button column whose save button follows
 * savingAllowed. handleInput settles a waiting confirmation first, then maps back (Escape or a
 * right click) to continue unless the game is lost, and holds main menu and quit until YES is
 * clicked. Each change of pending here is followed by rebuild, so the buttons that draw shows
 * match the state.
 */
#include "engine/ui/menus/game_menu.h"

#include "engine/render/rect_drawing.h"
#include "engine/ui/widgets/menu_colours.h"
#include "platform/virtual_keys.h"

namespace halvex {

namespace vk = krv::platform::vk;
using namespace menu_colours;

namespace {

// The confirmation ids 7 and 8 lie beyond the commands 0 to 6 that handleInput returns, so they
// cannot be mistaken for menu commands.
constexpr std::int32_t kSureYes = 7;
constexpr std::int32_t kSureNo = 8;

constexpr int kColumnX = 190;
constexpr int kColumnWidth = 260;
constexpr int kButtonHeight = 32;
// Buttons 32 high every 38 pixels leave 6-pixel gaps; the six-button column from 120 ends at 120 +
// 5 * 38 + 32 = 342, and the defeat column from 230 ends at 338.
constexpr int kButtonStep = 38;
constexpr int kMenuTop = 120;
constexpr int kLostTop = 230;

constexpr int kShade = 150;
// Spans x 170 to 470 and y 105 to 355, enclosing the six-button column at x 190 to 450 and y 120
// to 342.
constexpr Rect kBox{170, 105, 300, 250};
constexpr std::uint32_t kBoxColour = 0x101018;
constexpr int kBoxAlpha = 170;
constexpr int kSureY = 200;
constexpr int kLostTitleY = 160;

struct ButtonKey {
  std::int32_t id;
  const char* key;
};
// The order is the column's order, and rebuild relies on index 1 being SAVE.
constexpr ButtonKey kMenuButtons[] = {{kGameMenuContinue, "CONTINUE"}, {kGameMenuSave, "SAVE"},
                                      {kGameMenuLoad, "LOAD"},         {kGameMenuOptions, "OPTIONS"},
                                      {kGameMenuMainMenu, "MAIN"},     {kGameMenuQuit, "QUIT"}};
constexpr ButtonKey kLostButtons[] = {{kGameMenuLoad, "LOAD"}, {kGameMenuMainMenu, "MAIN"}, {kGameMenuQuit, "QUIT"}};

}  // namespace

// With the default fields (not lost, saving allowed, nothing pending) this builds the six-button
// column.
GameMenu::GameMenu(AssetCache& assets) : assets_(&assets) { rebuild(); }

void GameMenu::reset(bool lost, bool allowed) {
  gameOver = lost;
  savingAllowed = allowed;
  pending = kGameMenuNothing;
  rebuild();
}

void GameMenu::addButton(std::int32_t id, const char* key, Rect rect) {
  MenuButton& button = buttons.emplace_back();
  button.id = id;
  button.rect = rect;
  button.text = assets_->text(key);
}

void GameMenu::rebuild() {
  buttons.clear();
  if (pending != kGameMenuNothing) {
    addButton(kSureYes, "YES", Rect{190, 260, 120, 30});
    addButton(kSureNo, "NO", Rect{330, 260, 120, 30});
    return;
  }
  const auto column = [this](const auto& keys, int top) {
    int y = top;
    for (const ButtonKey& entry : keys) {
      addButton(entry.id, entry.key, Rect{kColumnX, y, kColumnWidth, kButtonHeight});
      y += kButtonStep;
    }
  };
  if (gameOver) {
    column(kLostButtons, kLostTop);
    return;
  }
  column(kMenuButtons, kMenuTop);
  // Index 1 is the SAVE entry of kMenuButtons.
  buttons[1].enabled = savingAllowed;
}

std::int32_t GameMenu::handleInput(const game::InputFrame& frame) {
  // Computed once because back both cancels a confirmation and, otherwise, means continue.
  const bool back = frame.keyPressed[vk::kEscape] || frame.rightPressed;
  if (pending != kGameMenuNothing) {
    const std::int32_t command = clickedButton(buttons, frame);
    if (command == kSureYes) {
      const std::int32_t confirmed = pending;
      pending = kGameMenuNothing;
      rebuild();
      return confirmed;
    }
    // Back counts as NO: the confirmation is dropped and the full menu returns, with nothing
    // reported this frame.
    if (command == kSureNo || back) {
      pending = kGameMenuNothing;
      rebuild();
    }
    return kGameMenuNothing;
  }
  // After a defeat there is nothing to continue, so back is ignored and only the buttons count.
  if (back && !gameOver) return kGameMenuContinue;
  const std::int32_t command = clickedButton(buttons, frame);
  if (command == kGameMenuMainMenu || command == kGameMenuQuit) {
    // The command is kept in pending and returned only when YES is clicked.
    pending = command;
    rebuild();
    return kGameMenuNothing;
  }
  return command;
}

void GameMenu::draw(Surface& surface) const {
  // Darkens the whole frozen picture with black at alpha 150.
  blendRect(surface, Rect{0, 0, surface.width(), surface.height()}, 0, kShade);
  const Font& font = *assets_->font("font");
  const auto centred = [&](const char* key, int colour, int y) {
    const std::string text = assets_->text(key);
    font.drawCentred(surface, *assets_->tintedPalette(colour), y, text);
  };
  if (pending != kGameMenuNothing) {
    centred("SURE", kBrown, kSureY);
  } else if (gameOver) {
    centred("GAME_O", kRed, kLostTitleY);
  } else {
    blendRect(surface, kBox, kBoxColour, kBoxAlpha);
    drawRectOutline(surface, kBox, 1, assets_->basePalette().colour(kFrameColour));
  }
  const Palette& normal = *assets_->tintedPalette(kGrey);
  const Palette& highlight = *assets_->tintedPalette(kBrown);
  const Palette& disabled = *assets_->tintedPalette(kPurple1);
  // Disabled buttons, such as SAVE when saving is not allowed, take the purple palette; all share
  // the brown highlight.
  for (const MenuButton& button : buttons) button.draw(surface, font, button.enabled ? normal : disabled, highlight);
}

}  // namespace halvex
