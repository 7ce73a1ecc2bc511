// The title menu drawn: the picture centred, the main page's box, the
// shaded pages with their titles, labels, captions in their colours, the
// load list's frame, and a page that does not exist.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/render/surface.h"
#include "engine/ui/menus/main_menu.h"
#include "tests/kit/game_folder.h"
#include "tests/ui/menu_input.h"
#include "tests/ui/menu_pixels.h"
#include "tests/ui/text_pixels.h"

namespace halvex::test {
namespace {

// The kit's 640 × 480 menu picture at a pixel.
std::uint32_t pictureAt(int x, int y) { return kit::kitFixedColour(x / 40 + y / 30 * 16); }

// Fonts are looked up by name, "font" for captions and "systfont" for the small texts.
class MainMenuDrawing : public MenuAssetsTest {
 protected:
  static const Font& font(const char* name) { return *assets().font(name); }
  static const Palette& tint(int id) { return *assets().tintedPalette(id); }
};

TEST_F(MainMenuDrawing, MainPageBoxAndCaptions) {
  MainMenu menu(assets());
  // y = 353 lies in the first 30-pixel row from 338, which holds START.
  menu.handleInput(pointerAt(320, 353));  // over START
  Surface surface(640, 480);
  surface.clear(0x123456);
  menu.draw(surface);
  // Outside the main page's box the picture shows unchanged; from x = 185 to 459 on these rows it
  // is shaded at alpha 110.
  EXPECT_EQ(surface.pixel(0, 0), pictureAt(0, 0));
  EXPECT_EQ(surface.pixel(639, 479), pictureAt(639, 479));
  EXPECT_EQ(surface.pixel(179, 335), pictureAt(179, 335));
  EXPECT_EQ(surface.pixel(185, 335), shaded(pictureAt(185, 335), 110));
  EXPECT_EQ(surface.pixel(459, 457), shaded(pictureAt(459, 457), 110));
  EXPECT_EQ(surface.pixel(460, 457), pictureAt(460, 457));

  const Font& big = font("font");
  const auto captionAt = [&](const std::string& text, int row) {
    // Captions are centred in a 300-wide column from x = 170, in 30-pixel rows from y = 338; row 3
    // (QUIT) has its top at 428.
    return std::pair{170 + (300 - big.textWidth(text)) / 2, 338 + 30 * row + (30 - big.lineHeight() - 2) / 2};
  };
  const auto [startX, startY] = captionAt("Neues Spiel", 0);
  // The hovered START caption is drawn brown, and the others stay grey.
  EXPECT_TRUE(textDrawnAt(surface, big, tint(kBrown), startX, startY, "Neues Spiel"));
  const auto [quitX, quitY] = captionAt("Beenden", 3);
  EXPECT_TRUE(textDrawnAt(surface, big, tint(kGrey), quitX, quitY, "Beenden"));
}

// Pages other than the main one: the whole frame shaded, and the texts
// at their places in their fonts and colours.
TEST_F(MainMenuDrawing, PageTextsAtTheirPlaces) {
  const Font& big = font("font");
  const Font& small = font("systfont");
  struct Case {
    std::int32_t page;
    const char* text;
    bool bigFont;
    int colour;
    // With x = -2, the text is centred horizontally in centredIn; y is always given directly.
    int x;  // -1: centred on the frame, -2: centred in the rectangle below
    int y;
    Rect centredIn;
  };
  // Vertical offsets that centre one line of each font in a 20-high label row, a 34-high caption
  // button and a 28-high option button.
  const int labelDown = (20 - small.lineHeight() - 2) / 2;
  const int captionDown = (34 - big.lineHeight() - 2) / 2;
  const int optionDown = (28 - small.lineHeight() - 2) / 2;
  const Case cases[] = {
      {1, "Laden", true, kBrown, -1, 64, {}},
      {2, "Optionen", true, kBrown, -1, 90, {}},
      {3, "Einstellungen", true, kBrown, -1, 50, {}},
      {4, "Klang", true, kBrown, -1, 90, {}},
      {5, "Bist du sicher?", true, kBrown, -1, 200, {}},
      {2, "CON_KEY", true, kPurple1, -2, 218 + captionDown, {170, 218, 300, 34}},
      {2, "Einstellungen", true, kGrey, -2, 150 + captionDown, {170, 150, 300, 34}},
      {3, "Dialog", false, kGrey, 100, 264, {}},
      {3, "Linke Hand", false, kGrey, 100, 300, {}},
      {3, "Helligkeit", false, kGrey, 100, 111 + labelDown, {}},
      {3, "Beides", false, kGrey, -2, 258 + optionDown, {390, 258, 160, 28}},
      {4, "SPEC_VOL", false, kGrey, 100, 261 + labelDown, {}},
      {1, "3.  leer", false, kGrey, 154, 154 + (22 - small.lineHeight() - 2) / 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MainMenu menu(assets());
    menu.setPage(c.page);
    // The pointer over the disabled button: it stays in its colour.
    menu.handleInput(pointerAt(320, 235));
    Surface surface(640, 480);
    menu.draw(surface);
    // Every page but the main one shades the whole frame at alpha 150, so a corner pixel shows it.
    EXPECT_EQ(surface.pixel(3, 477), shaded(pictureAt(3, 477), 150));
    const Font& f = c.bigFont ? big : small;
    int x = c.x;
    if (x == -1) x = (640 - f.textWidth(c.text)) / 2;
    if (x == -2) x = c.centredIn.x + (c.centredIn.w - f.textWidth(c.text)) / 2;
    EXPECT_TRUE(textDrawnAt(surface, f, tint(c.colour), x, c.y, c.text));
  }
}

// On page 3 the option boxes blend 0x302010 at alpha 120 over the shaded picture.
TEST_F(MainMenuDrawing, OptionBoxesListFrameAndSlider) {
  MainMenu menu(assets());
  menu.setPage(3);
  Surface prefs(640, 480);
  menu.draw(prefs);
  // The option buttons have their box, BACK has none.
  EXPECT_EQ(prefs.pixel(391, 151), blended(shaded(pictureAt(391, 151), 150), 0x302010, 120));
  EXPECT_EQ(prefs.pixel(241, 381), shaded(pictureAt(241, 381), 150));
  // The brightness knob (value 50) at 395 + 151 × 50 / 100 = 470.
  EXPECT_EQ(prefs.pixel(467, 114), assets().basePalette().colour(kit::kSliderKnobIndex));

  // The load page's list frame, in base colour 9, runs from (146, 106) to (493, 333). The pixels
  // just inside and just outside it show only the shade.
  menu.setPage(1);
  Surface load(640, 480);
  menu.draw(load);
  const std::uint32_t frame = assets().basePalette().colour(9);
  EXPECT_EQ(load.pixel(146, 106), frame);
  EXPECT_EQ(load.pixel(493, 333), frame);
  EXPECT_EQ(load.pixel(300, 106), frame);
  EXPECT_EQ(load.pixel(147, 107), shaded(pictureAt(147, 107), 150));
  EXPECT_EQ(load.pixel(145, 105), shaded(pictureAt(145, 105), 150));
}

TEST_F(MainMenuDrawing, WithoutBackgroundThePageLiesOverTheFrame) {
  MainMenu menu(assets());
  // Without the picture, the shade lies directly over whatever the surface held.
  menu.drawBackground = false;
  menu.setPage(2);
  Surface surface(640, 480);
  surface.clear(0x808080);
  menu.draw(surface);
  EXPECT_EQ(surface.pixel(5, 5), shaded(0x808080, 150));
}

// Page 7 draws no texts or boxes, so every pixel must equal the picture shaded at alpha 150.
TEST_F(MainMenuDrawing, APageThatDoesNotExistShowsOnlyTheShadedPicture) {
  MainMenu menu(assets());
  menu.setPage(7);
  Surface surface(640, 480);
  menu.draw(surface);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(surface.pixel(x, y), shaded(pictureAt(x, y), 150)) << x << "," << y;
    }
  }
}

TEST(MainMenuPicture, ASmallerPictureIsCentredOnBlack) {
  // The small-picture variant uses colours shifted by one index from the full picture.
  MenuFolder small(true);
  MainMenu menu(small.assets());
  menu.setPage(7);
  Surface surface(640, 480);
  surface.clear(0xFFFFFF);
  menu.draw(surface);
  const auto smallAt = [](int x, int y) { return kit::kitFixedColour(x / 40 + y / 30 * 16 + 1); };
  // Black margins 20 pixels wide surround it: covered pixels run from (20, 20) to (619, 459), 600
  // × 440, and the white clear does not show through.
  EXPECT_EQ(surface.pixel(19, 19), 0u);
  EXPECT_EQ(surface.pixel(20, 20), shaded(smallAt(0, 0), 150));
  EXPECT_EQ(surface.pixel(619, 459), shaded(smallAt(599, 439), 150));
  EXPECT_EQ(surface.pixel(620, 460), 0u);
  EXPECT_EQ(surface.pixel(300, 19), 0u);
}

// Without the menu picture file, constructing the main menu throws std::runtime_error.
TEST(MainMenuPicture, AMissingPictureFailsTheMenu) {
  kit::TempFolder folder;
  kit::MinimalGameFolder game = kit::writeMinimalGameFolder(folder.path());
  std::filesystem::remove(folder.file("halvex/levels/menu.raw"));
  const DataRoot root(folder.path());
  AssetCache assets(root);
  EXPECT_THROW(MainMenu menu(assets), std::runtime_error);
}

}  // namespace
}  // namespace halvex::test
