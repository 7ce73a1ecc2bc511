// The game menu answering input: one table of (how it was reset, input) →
// (commands given, buttons shown), and the menu drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/surface.h"
#include "engine/ui/menus/game_menu.h"
#include "tests/ui/menu_input.h"
#include "tests/ui/menu_pixels.h"
#include "tests/ui/text_pixels.h"

namespace halvex::test {
namespace {

using GameMenuTest = MenuAssetsTest;

// Horizontal centre of the menu buttons, used for every click.
constexpr int kX = 320;
// Each row is 38 pixels apart from 120 down, and +16 clicks near its middle; row 1 (SAVE) is
// clicked at y = 120 + 38 + 16 = 174.
int menuRow(int i) { return 120 + 38 * i + 16; }  // CONTINUE, SAVE, LOAD, OPTIONS, MAIN, QUIT
// The defeat menu's three rows start lower, at 230, so QUIT (row 2) is clicked at y = 230 + 76 +
// 16 = 322.
int lostRow(int i) { return 230 + 38 * i + 16; }  // LOAD, MAIN, QUIT
// Click points of the confirmation's Yes and No buttons, both on the same row.
constexpr int kGameMenuYesX = 250;
constexpr int kGameMenuNoX = 390;
constexpr int kGameMenuConfirmY = 275;

// The buttons as "id" each, "id-" for a disabled one, separated by blanks.
std::string shown(const GameMenu& menu) {
  // The text builds up as "1 2- 3" and so on, and buttons come in the menu's own order, so the
  // order is part of what is compared.
  std::string text;
  for (const MenuButton& button : menu.buttons) {
    if (!text.empty()) text += ' ';
    text += std::to_string(button.id) + (button.enabled ? "" : "-");
  }
  return text;
}

// Each case resets a fresh menu with its lost and savingAllowed flags, feeds its frames in turn
// and collects every non-zero command. It then compares those commands and the buttons left
// showing.
TEST_F(GameMenuTest, AnswersInput) {
  struct Case {
    const char* name;
    bool lost;
    bool savingAllowed;
    std::vector<game::InputFrame> frames;
    std::vector<std::int32_t> wantCommands;  // those other than 0, in order
    const char* wantButtons;
  };
  // The normal menu shows ids 1–6, the defeat menu only 3, 5 and 6, and the confirmation 7 and 8
  // for yes and no.
  const char* kMenu = "1 2 3 4 5 6";
  const char* kLost = "3 5 6";
  const char* kSure = "7 8";
  // After a defeat, Escape and the right button give no command. When saving is not allowed, SAVE
  // shows as "2-" and a click on it gives nothing. MAIN and QUIT only give 5 or 6 after Yes. No,
  // Escape and the right button return to the previous buttons, while Enter leaves the question
  // open.
  const Case cases[] = {
      {"escape continues", false, true, {keyPress(vk::kEscape)}, {1}, kMenu},
      {"the right button continues", false, true, {rightPress()}, {1}, kMenu},
      {"escape after a defeat", true, false, {keyPress(vk::kEscape)}, {}, kLost},
      {"the right button after a defeat", true, false, {rightPress()}, {}, kLost},
      {"continue", false, true, click(kX, menuRow(0)), {1}, kMenu},
      {"save", false, true, click(kX, menuRow(1)), {2}, kMenu},
      {"save while saving is not allowed", false, false, click(kX, menuRow(1)), {}, "1 2- 3 4 5 6"},
      {"load", false, true, click(kX, menuRow(2)), {3}, kMenu},
      {"options", false, true, click(kX, menuRow(3)), {4}, kMenu},
      {"main asks first", false, true, click(kX, menuRow(4)), {}, kSure},
      {"main, yes", false, true, join({click(kX, menuRow(4)), click(kGameMenuYesX, kGameMenuConfirmY)}), {5}, kMenu},
      {"main, no", false, true, join({click(kX, menuRow(4)), click(kGameMenuNoX, kGameMenuConfirmY)}), {}, kMenu},
      {"quit, yes", false, true, join({click(kX, menuRow(5)), click(kGameMenuYesX, kGameMenuConfirmY)}), {6}, kMenu},
      {"quit, escape", false, true, join({click(kX, menuRow(5)), {keyPress(vk::kEscape)}}), {}, kMenu},
      {"quit, the right button", false, true, join({click(kX, menuRow(5)), {rightPress()}}), {}, kMenu},
      {"enter answers no confirmation", false, true, join({click(kX, menuRow(5)), {keyPress(vk::kReturn)}}), {},
       kSure},
      {"load after a defeat", true, false, click(kX, lostRow(0)), {3}, kLost},
      {"main after a defeat, no", true, false, join({click(kX, lostRow(1)), click(kGameMenuNoX, kGameMenuConfirmY)}), {}, kLost},
      {"main after a defeat, escape", true, false, join({click(kX, lostRow(1)), {keyPress(vk::kEscape)}}), {},
       kLost},
      {"quit after a defeat, yes", true, false, join({click(kX, lostRow(2)), click(kGameMenuYesX, kGameMenuConfirmY)}), {6}, kLost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new menu for each case keeps a pending confirmation from leaking into the next one.
    GameMenu menu(assets());
    menu.reset(c.lost, c.savingAllowed);
    std::vector<std::int32_t> commands;
    for (const game::InputFrame& frame : c.frames) {
      const std::int32_t command = menu.handleInput(frame);
      if (command != 0) commands.push_back(command);
    }
    EXPECT_EQ(commands, c.wantCommands);
    EXPECT_EQ(shown(menu), c.wantButtons);
  }
}

// Clicking QUIT leaves command 6 pending with the question shown, and reset must clear it and
// bring the six buttons back.
TEST_F(GameMenuTest, ResetDropsAConfirmation) {
  GameMenu menu(assets());
  for (const game::InputFrame& frame : click(kX, menuRow(5))) menu.handleInput(frame);
  ASSERT_EQ(menu.pending, 6);
  menu.reset(false, true);
  EXPECT_EQ(menu.pending, 0);
  EXPECT_EQ(shown(menu), "1 2 3 4 5 6");
}

class GameMenuDrawing : public MenuAssetsTest {
 protected:
  static const Font& font() { return *assets().font("font"); }
  static const Palette& tint(int id) { return *assets().tintedPalette(id); }
  // The caption of the button in row i of a column starting at top.
  static ::testing::AssertionResult captionIn(const Surface& surface, const std::string& text, int top, int row,
                                              int colour) {
    // Captions are centred in a 260-wide column starting at x = 190, and vertically in the top 32
    // pixels of each 38-pixel row, less the line height and 2.
    const int x = 190 + (260 - font().textWidth(text)) / 2;
    const int y = top + 38 * row + (32 - font().lineHeight() - 2) / 2;
    return textDrawnAt(surface, font(), tint(colour), x, y, text);
  }
};

// With saving off and the pointer over SAVE, the frame stays shaded black at alpha 150 outside the
// box. The box frame, in base colour 9, runs from (170, 105) to (469, 354). Inside the box,
// 0x101018 is blended over the shade at alpha 170. SAVE keeps its purple tint instead of lighting
// up.
TEST_F(GameMenuDrawing, TheBoxItsFrameAndADisabledSave) {
  GameMenu menu(assets());
  menu.reset(false, false);
  menu.handleInput(pointerAt(kX, menuRow(1)));  // over the disabled SAVE: not lit
  Surface surface(640, 480);
  surface.clear(kBehind);
  menu.draw(surface);
  const std::uint32_t frame = assets().basePalette().colour(9);
  EXPECT_EQ(surface.pixel(5, 5), shaded(kBehind, 150));
  EXPECT_EQ(surface.pixel(169, 200), shaded(kBehind, 150));
  EXPECT_EQ(surface.pixel(170, 105), frame);
  EXPECT_EQ(surface.pixel(469, 354), frame);
  EXPECT_EQ(surface.pixel(300, 105), frame);
  EXPECT_EQ(surface.pixel(175, 110), blended(shaded(kBehind, 150), 0x101018, 170));
  EXPECT_TRUE(captionIn(surface, "Speichern", 120, 1, kPurple1));
  EXPECT_TRUE(captionIn(surface, "Weiter", 120, 0, kGrey));
  EXPECT_TRUE(captionIn(surface, "Hauptmen\xFC", 120, 4, kGrey));
}

TEST_F(GameMenuDrawing, TheDefeatTitleAndTheQuestion) {
  GameMenu menu(assets());
  menu.reset(true, false);
  Surface lost(640, 480);
  lost.clear(kBehind);
  menu.draw(lost);
  // After a defeat the red title "Niederlage" is centred across the full 640 width at y = 160.
  EXPECT_TRUE(textDrawnAt(lost, font(), tint(kRed), (640 - font().textWidth("Niederlage")) / 2, 160, "Niederlage"));
  EXPECT_TRUE(captionIn(lost, "Laden", 230, 0, kGrey));
  // The pixel that lies inside the normal menu's box shows only the shade here.
  EXPECT_EQ(lost.pixel(175, 110), shaded(kBehind, 150)) << "no box after a defeat";

  // Clicking QUIT on row 2 of the defeat column opens the question.
  for (const game::InputFrame& frame : click(kX, lostRow(2))) menu.handleInput(frame);
  Surface sure(640, 480);
  sure.clear(kBehind);
  menu.draw(sure);
  const std::string question = "Bist du sicher?";
  EXPECT_TRUE(textDrawnAt(sure, font(), tint(kBrown), (640 - font().textWidth(question)) / 2, 200, question));
  // "Ja" is centred in a 120-wide button from x = 190, and vertically in a 30-high row from y =
  // 260.
  EXPECT_TRUE(textDrawnAt(sure, font(), tint(kGrey), 190 + (120 - font().textWidth("Ja")) / 2,
                          260 + (30 - font().lineHeight() - 2) / 2, "Ja"));
}

}  // namespace
}  // namespace halvex::test
