// The demo game's screens as a player reads them: the texts the screens
// name are in the demo's texts, and drawn over the demo's pictures each
// text stands out from the ground beside its glyphs (readable_text.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/render/text_colour.h"
#include "engine/rules/dialogue_topic.h"
#include "engine/ui/conversation/dialogue_box.h"
#include "engine/ui/hud/hud_words.h"
#include "engine/ui/hud/orb_timelines.h"
#include "engine/ui/hud/ring_menu.h"
#include "engine/ui/hud/status_screen.h"
#include "engine/ui/hud/status_text.h"
#include "engine/ui/menus/game_menu.h"
#include "engine/ui/menus/main_menu.h"
#include "engine/ui/menus/main_menu_ids.h"
#include "engine/ui/menus/slot_menu.h"
#include "engine/ui/widgets/menu_colours.h"
#include "engine/ui/world_map/world_map_screen.h"
#include "tests/kit/demo_font.h"
#include "tests/kit/demo_scenes.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_sprites.h"
#include "tests/ui/demo_look/demo_folder.h"
#include "tests/ui/hud/hud_model_builder.h"
#include "tests/ui/menu_input.h"
#include "tests/ui/readable_text.h"

namespace halvex::test {
namespace {

namespace colours = menu_colours;

// The frame size every screen here draws into; scene(), centred() and brightest() all work on a
// frame of exactly this size.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The demo folder is written once for the whole suite in SetUpTestSuite and shared by every test
// through the static accessors below, so each test reads the same assets and item tables; folder_
// is null until SetUpTestSuite has run.
class DemoScreens : public testing::Test {
 protected:
  static void SetUpTestSuite() { folder_ = new DemoFolder(); }
  // Deletes the shared folder and sets the pointer back to null, so a later SetUpTestSuite starts
  // from a fresh folder.
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static AssetCache& assets() { return folder_->assets(); }
  static const GameData& items() { return folder_->items(); }
  // Dereferences the cache's result directly, so the name must be one of the demo's fonts.
  static const Font& font(const char* name) { return *assets().font(name); }
  // The base palette tinted by a menu colour id, as the screens draw their text; the readability
  // checks compare ink against it.
  static const Palette& tint(int id) { return *assets().tintedPalette(id); }

  // The title picture, as the frozen game picture behind the in-game
  // screens: light sky, dark ground, the sun.
  static Surface scene() {
    Surface surface(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      // Fills every pixel of every row from the kit's title colour at that position.
      for (int x = 0; x < kWidth; ++x) surface.row(y)[x] = kit::demoTitleColour(x, y);
    }
    return surface;
  }

  // A button's caption, centred in its rectangle as the button draws it.
  static ::testing::AssertionResult captionReadable(const Surface& frame, const MenuButton& button, const Font& f,
                                                    const Palette& palette) {
    // Left edge is rect.x + (w − textWidth) / 2 and top is rect.y + (h − lineHeight − 2) / 2, in
    // integer division: a 200 wide, 30 high rect at (100, 50) with text 80 wide and line height 16
    // gives (160, 56).
    return readableAt(frame, f, palette, button.rect.x + (button.rect.w - f.textWidth(button.text)) / 2,
                      button.rect.y + (button.rect.h - f.lineHeight() - 2) / 2, button.text);
  }

  // Horizontal start that centres the text on the 640 wide frame: a text 101 wide gives (640 −
  // 101) / 2 = 269.
  static int centred(const Font& f, const std::string& text) { return (kWidth - f.textWidth(text)) / 2; }

  // The status screen's reference brightness: the sum of the channels of
  // the frame's brightest pixel.
  static int brightest(const Surface& frame) {
    int most = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t p = frame.pixel(x, y);
        // Sums the red, green and blue bytes of a 0x00RRGGBB pixel, so the result lies in 0..765;
        // 0x00FF8000 gives 255 + 128 + 0 = 383.
        most = std::max(most, static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)));
      }
    }
    return most;
  }

 private:
  // Inline static, so no definition outside the class is needed.
  static inline DemoFolder* folder_ = nullptr;
};

// A text the player sees is a key left without its text when it has
// nothing but capitals, digits and the keys' '_' and '&'.
bool looksLikeAKey(const std::string& text) {
  // An empty text never counts as a key; "A_1" and "X&Y" count, "Ab" does not.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '&';
  });
}

TEST_F(DemoScreens, TheKeysTheScreensNameHaveTexts) {
  std::vector<std::string> keys;
  // Keys gathered: each orb row's text key, then the three dialog mode keys for modes 0, 1 and 2.
  for (const OrbRow& row : kOrbRows) keys.emplace_back(row.textKey);
  for (std::int32_t mode = 0; mode < 3; ++mode) keys.emplace_back(dialogModeKey(mode));
  OrbTimelines orbs(assets());
  RingMenu ring(assets(), orbs);
  const HudModel empty;
  // Sectors without a text key are skipped, since they name no text.
  const auto captionKeys = [&](const std::vector<RingSector>& sectors) {
    for (const RingSector& sector : sectors) {
      if (!sector.textKey.empty()) keys.push_back(sector.textKey);
    }
  };
  // The ring's sectors before and after opening the backpack category, both with an empty model.
  captionKeys(ring.sectors(empty));
  ring.openCategory(RingMenu::kBackpackCategory);
  captionKeys(ring.sectors(empty));
  // The lower bound keeps a list that came out empty or short from passing with nothing checked.
  EXPECT_GE(keys.size(), 8u + 3u + 8u + 3u);
  for (const std::string& key : keys) EXPECT_TRUE(assets().hasText(key)) << key;

  // Every caption of every page of the menus.
  std::vector<std::string> captions;
  MainMenu main(assets());
  // Pages 0 through 5 inclusive, each page's buttons and slider labels.
  for (std::int32_t page = 0; page <= 5; ++page) {
    main.setPage(page);
    for (const MenuButton& button : main.buttons) captions.push_back(button.text);
    captions.insert(captions.end(), main.sliderLabels.begin(), main.sliderLabels.end());
  }
  GameMenu game(assets());
  for (const bool lost : {false, true}) {
    // Passing lost and !lost covers both argument pairs, (false, true) and (true, false).
    game.reset(lost, !lost);
    for (const MenuButton& button : game.buttons) captions.push_back(button.text);
  }
  SlotMenu slots(assets());
  for (const std::int32_t mode : {kSlotMenuSave, kSlotMenuLoad}) {
    // One empty save slot and no selection (-1), once in save and once in load mode, including the
    // confirmation buttons.
    slots.open(mode, {SaveSlotEntry{}}, -1);
    for (const MenuButton& button : slots.buttons) captions.push_back(button.text);
    for (const MenuButton& button : slots.confirmButtons) captions.push_back(button.text);
  }
  // These four texts are looked up directly and checked like the captions.
  for (const char* key : {"SURE", "REPLACE", "GAME_O", "EMPTY"}) captions.push_back(assets().text(key));
  for (const std::string& caption : captions) EXPECT_FALSE(looksLikeAKey(caption)) << caption;
}

TEST_F(DemoScreens, TheTitleMenuReadsOverTheTitlePicture) {
  MainMenu menu(assets());
  struct Page {
    std::int32_t page;
    const char* title;  // nullptr: none
    int titleY;
  };
  // The main page has no title; the others give the title's text key and its y.
  for (const Page& p : {Page{kMainMenuPageMain, nullptr, 0}, Page{2, "OPTIONS", 90}, Page{4, "SOUND", 90},
                        Page{5, "SURE", 200}}) {
    SCOPED_TRACE(p.page);
    menu.setPage(p.page);
    Surface frame(kWidth, kHeight);
    menu.draw(frame);
    for (const MenuButton& button : menu.buttons) {
      // Enabled buttons are read in the grey tint, disabled ones in purple.
      EXPECT_TRUE(captionReadable(frame, button, font("font"), tint(button.enabled ? colours::kGrey : colours::kPurple1)));
    }
    if (p.title != nullptr) {
      const std::string title = assets().text(p.title);
      EXPECT_TRUE(readableAt(frame, font("font"), tint(colours::kBrown), centred(font("font"), title), p.titleY, title));
    }
  }
}

TEST_F(DemoScreens, TheGameMenuAndTheSavePageReadOverTheGame) {
  GameMenu menu(assets());
  // The menu in the not-lost case.
  menu.reset(false, true);
  Surface open = scene();
  menu.draw(open);
  for (const MenuButton& button : menu.buttons) {
    EXPECT_TRUE(captionReadable(open, button, font("font"), tint(colours::kGrey)));
  }
  // A click at x 320, 10 pixels below the last button's top, must leave quit pending, which then
  // shows the confirmation question drawn below.
  for (const game::InputFrame& frame : click(320, menu.buttons.back().rect.y + 10)) menu.handleInput(frame);
  ASSERT_EQ(menu.pending, kGameMenuQuit);
  Surface sure = scene();
  menu.draw(sure);
  const std::string question = assets().text("SURE");
  // Pins the demo's text for the question, so the readability check below is made on a real
  // sentence.
  EXPECT_EQ(question, "Bist du sicher?");
  EXPECT_TRUE(readableAt(sure, font("font"), tint(colours::kBrown), centred(font("font"), question), 200, question));
  for (const MenuButton& button : menu.buttons) {
    EXPECT_TRUE(captionReadable(sure, button, font("font"), tint(colours::kGrey)));
  }

  SlotMenu page(assets());
  // One existing, named slot, selected at index 0, so both the replace and the delete
  // confirmations have a slot to ask about.
  SaveSlotEntry saved;
  saved.exists = true;
  saved.name = "Am Hafen";
  page.open(kSlotMenuSave, {saved}, 0);
  for (const std::int32_t confirmation : {kSlotConfirmReplace, kSlotConfirmDelete}) {
    page.confirmation = confirmation;
    Surface frame = scene();
    page.draw(frame);
    // Replace asks with the REPLACE text, delete with SURE; both are read in systfont, brown,
    // centred at y 250.
    const std::string text = assets().text(confirmation == kSlotConfirmReplace ? "REPLACE" : "SURE");
    EXPECT_TRUE(readableAt(frame, font("systfont"), tint(colours::kBrown), centred(font("systfont"), text), 250, text));
    for (const MenuButton& button : page.confirmButtons) {
      EXPECT_TRUE(captionReadable(frame, button, font("font"), tint(colours::kGrey)));
    }
  }
}

TEST_F(DemoScreens, TheStatusScreenReadsOverTheGreyedGame) {
  HudModelBuilder build;
  build.hero("Vemur", 0).points(37, 60, 12, 25).stats(3, 14, 11, 9, 12, 13, 4);
  StatusScreen screen(assets());
  Surface frame = scene();
  // The reference brightness is taken from the scene before the screen draws over it.
  screen.draw(frame, build.model(), brightest(frame));
  // Draws the line alone on a surface cleared to kUnsetPixel, so standsOut compares only the
  // pixels the text sets against the drawn frame.
  const auto statusLine = [&frame](int x, int y, const std::string& text) {
    Surface alone(kWidth, kHeight);
    alone.clear(kUnsetPixel);
    drawStatusLine(alone, assets(), x, y, text);
    return standsOut(frame, alone, text);
  };
  // The values' labels, left and right.
  const char* left[] = {"LEVEL", "H_POINTS", "MAGIC", "STRENGTH", "DEXT"};
  const char* right[] = {"R_SKILL", "CONST", "WISDOM", "A_CLASS"};
  // Rows lie 11 pixels apart from y 8, labels at x 94 on the left and x 340 on the right: k = 2
  // gives y 30.
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(statusLine(94, 8 + 11 * k, assets().text(left[k])));
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(statusLine(340, 8 + 11 * k, assets().text(right[k])));
  // The hit points value 37/60 from points(37, 60, …) sits at x 262 on the second row, y 19,
  // beside its H_POINTS label.
  EXPECT_TRUE(statusLine(262, 8 + 11, "37/60"));
  // A heading under its tile, one word a line.
  Surface alone(kWidth, kHeight);
  alone.clear(kUnsetPixel);
  // The heading is centred word by word on x 37 + 63 = 100, at y 106.
  drawCentredWords(alone, assets(), 37 + 63, 106, assets().text("RANGED"));
  EXPECT_TRUE(standsOut(frame, alone, assets().text("RANGED")));
}

// The party's gold, written over the money tile's middle in the top right
// corner: its glyphs stand out from the tile right beside them.
TEST_F(DemoScreens, TheGoldsCountReadsOnItsTile) {
  StatusScreen screen(assets());
  // Counts of one, two and three digits, so the centred text's width changes.
  for (const std::int32_t gold : {7, 16, 137, 500}) {
    SCOPED_TRACE(gold);
    HudModelBuilder build;
    build.hero("Vemur", 0).counters(gold, 0, 0);
    Surface frame = scene();
    screen.draw(frame, build.model(), brightest(frame));
    Surface alone(kWidth, kHeight);
    alone.clear(kUnsetPixel);
    // Centred on x 609 at y 23, the money tile's middle.
    drawCentredWords(alone, assets(), 609, 23, std::to_string(gold));
    EXPECT_TRUE(standsOut(frame, alone, std::to_string(gold)));
  }
}

// A spoken line by KARO; a marker puts its character before the key, so '?' gives "?ZEILE", and 0
// leaves "ZEILE".
DialogueStep lineIn(int colour, const std::string& text, char marker = 0) {
  DialogueStep step;
  step.kind = kStepLine;
  step.key = marker == 0 ? "ZEILE" : std::string(1, marker) + "ZEILE";
  step.speaker = "KARO";
  step.colour = colour;
  step.text = text;
  step.marker = marker;
  return step;
}

TEST_F(DemoScreens, ConversationLinesInEveryColourAndTheMarkedButtons) {
  // Each of the colours 0 to 7 is drawn in its own box and read with the palette tinted by that
  // colour.
  for (int colour = 0; colour < 8; ++colour) {
    SCOPED_TRACE(colour);
    DialogueBox box(assets());
    box.open(DialogueTopic{"VMRKAR", "NULL", "T", {lineIn(colour, "Sieh dir meine Waren an.")}});
    Surface frame = scene();
    box.draw(frame);
    // The line is read at x 86, y 352.
    EXPECT_TRUE(readableAt(frame, font("font"), tint(colour), 86, 352, "Sieh dir meine Waren an."));
  }

  DialogueBox box(assets());
  box.open(DialogueTopic{"VMRKAR", "NULL", "T", {lineIn(4, "Nimmst du eine Begleitung mit?", '?')}});
  // One advance past the '?' marked line must leave a question pending, so the yes and no buttons
  // are drawn.
  box.advance();
  ASSERT_TRUE(box.questionPending());
  Surface frame = scene();
  box.draw(frame);
  // Each button's mark, white on its plate at the button's centre: the
  // yes a tick on green, the no a cross on red.
  struct Button {
    int glyph;
    const char* mark;
    int x;
  };
  // Both buttons' centres lie on y 449, the yes at x 542 and the no at x 586.
  const int y = 449;
  for (const Button& b : {Button{kit::kFontYesGlyph, "tick", 542}, Button{kit::kFontNoGlyph, "cross", 586}}) {
    SCOPED_TRACE(b.mark);
    Surface alone(kWidth, kHeight);
    alone.clear(kUnsetPixel);
    font("font").drawGlyph(alone, assets().basePalette(), b.glyph, b.x, y);
    const std::uint32_t white = assets().basePalette().colour(kit::kDemoMarkWhite);
    std::vector<std::pair<int, int>> mark;  // from the button's centre
    for (int py = 0; py < kHeight; ++py) {
      for (int px = 0; px < kWidth; ++px) {
        // Keeps only the white pixels, each recorded as an offset from the button's centre, and
        // unsets all others so standsOut judges the white mark alone.
        if (alone.pixel(px, py) == white) {
          mark.emplace_back(px - b.x, py - y);
        } else {
          alone.row(py)[px] = kUnsetPixel;
        }
      }
    }
    ASSERT_FALSE(mark.empty());
    EXPECT_TRUE(standsOut(frame, alone, b.mark));
    // The plate's colour is sampled kDemoPlateAbove pixels above the centre.
    const std::uint32_t plate = frame.pixel(b.x, y - kit::kDemoPlateAbove);
    // Shift binds tighter than &, so this takes bits 16..23 of the pixel, the red byte.
    const int red = static_cast<int>(plate >> 16 & 0xFF);
    const int green = static_cast<int>(plate >> 8 & 0xFF);
    const auto marked = [&mark](int dx, int dy) {
      return std::find(mark.begin(), mark.end(), std::pair{dx, dy}) != mark.end();
    };
    if (b.glyph == kit::kFontYesGlyph) {
      EXPECT_GT(green, 2 * red);
      // A tick: its top at its right end, its lowest point left of the
      // middle, its left end between the two.
      const auto [top, bottom] = std::minmax_element(mark.begin(), mark.end(),
                                                     [](const auto& a, const auto& c) { return a.second < c.second; });
      // By pair order, x then y: left is the smallest x (lowest y among ties) and right the
      // largest x (highest y among ties).
      const auto [left, right] = std::minmax_element(mark.begin(), mark.end());
      EXPECT_EQ(top->first, right->first);
      EXPECT_LT(bottom->first, 0);
      EXPECT_GT(left->second, top->second);
      EXPECT_LT(left->second, bottom->second);
      EXPECT_LT(left->first, bottom->first);
    } else {
      EXPECT_GT(red, 2 * green);
      // A cross: both diagonals through the centre, the same mirrored.
      for (const int d : {0, 2, 3}) {
        for (const auto& [sx, sy] : {std::pair{1, 1}, std::pair{-1, 1}, std::pair{1, -1}, std::pair{-1, -1}}) {
          EXPECT_TRUE(marked(sx * d, sy * d)) << sx * d << "," << sy * d;
        }
      }
      // Every marked pixel has its mirror across both the vertical and the horizontal axis.
      for (const auto& [dx, dy] : mark) EXPECT_TRUE(marked(-dx, dy) && marked(dx, -dy)) << dx << "," << dy;
    }
  }
}

// Every item of the demo's table is named for the player: the notice of an
// item taken shows its global text, word by word in the small font's
// capitals, and the status screen the text of its second name.
TEST_F(DemoScreens, EveryItemHasTheNameItsNoticeAndTheStatusScreenShow) {
  const Font& small = font("smalfont");
  for (const ItemDef& item : items().items) {
    // Rows without a name are skipped; every other item needs a display name equal to its key's
    // text.
    if (item.name.empty()) continue;  // an empty row
    SCOPED_TRACE(std::to_string(item.index) + " " + item.name);
    EXPECT_FALSE(item.displayName.empty());
    EXPECT_TRUE(assets().hasText(item.key)) << item.key;
    EXPECT_EQ(assets().text(item.key), item.displayName);
    // Each character of each capitalised word must have a glyph in the small font, since
    // glyphIndex gives a negative index otherwise.
    for (const std::string& word : splitUpperWords(item.displayName)) {
      for (const char c : word) EXPECT_GE(small.glyphIndex(static_cast<unsigned char>(c)), 0) << word;
    }
  }
  // Pins the store key's name to the demo's exact bytes.
  EXPECT_EQ(items().item(kit::kKitStoreKey)->displayName, "Schl\xFCssel zum Lager");
}

TEST_F(DemoScreens, TheWorldMapsLabelsLieWholeOnTheScreenAndRead) {
  WorldMapScreen map(assets());
  Surface frame(kWidth, kHeight);
  map.draw(frame);
  const Font& mapFont = font("mapfont");
  int checked = 0;
  for (std::size_t i = 0; i < map.places().size(); ++i) {
    const WorldMapPlace& place = map.places()[i];
    const bool kitPlace = std::any_of(kit::kitGame().mapPlaces.begin(), kit::kitGame().mapPlaces.end(),
                                      [&place](const kit::KitMapPlace& p) { return p.label == place.label; });
    // Only places whose label matches a kit place are checked and counted.
    if (!kitPlace) continue;  // the viewer's own places, off the map's middle
    SCOPED_TRACE(place.label);
    const Rect box = map.labelRect(i);
    // Label position on screen: map coordinates minus the map's scroll.
    const int x = box.x - map.scrollX();
    const int y = box.y - map.scrollY();
    EXPECT_GE(x, 0);
    EXPECT_LE(x + box.w, kWidth);
    EXPECT_GE(y, 0);
    // Read with the map font's own ink index in the grey tint.
    EXPECT_TRUE(readableInkAt(frame, mapFont, tint(colours::kGrey), kit::kMapFontInk, x, y, assets().text(place.label)));
    ++checked;
  }
  // The number checked must equal the kit's place count, so a kit place missing from the map's
  // places fails here.
  EXPECT_EQ(checked, static_cast<int>(kit::kitGame().mapPlaces.size()));
}

}  // namespace
}  // namespace halvex::test
