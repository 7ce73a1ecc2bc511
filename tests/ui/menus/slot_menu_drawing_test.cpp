// The save and load pages drawn over the kit's save slots (kit_page_saves.h),
// read through the save store as the game mode reads them: the preview
// copied unscaled and cut, the empty box, the details, the message and the
// name line, the scroll bar and the question.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/text_encoding.h"
#include "engine/game/save_slot_entries.h"
#include "engine/render/surface.h"
#include "engine/ui/menus/slot_menu.h"
#include "tests/kit/kit_page_saves.h"
#include "tests/kit/temp_folder.h"
#include "tests/ui/menu_input.h"
#include "tests/ui/menu_pixels.h"
#include "tests/ui/text_pixels.h"

namespace halvex::test {
namespace {

// Twenty slots is more than the thirteen rows the list shows, so the scroll bar test can scroll.
constexpr int kSlotCount = 20;

// Each test gets its own temporary folder of kit saves, while the asset cache comes from the
// shared suite.
class SlotMenuDrawing : public MenuAssetsTest {
 protected:
  // The entries are built through SaveStore with kSlotCount slots and the assets' texts, so
  // previews, names and damage come from the saved files themselves.
  static std::vector<SaveSlotEntry> slotsIn(const std::string& folder) {
    return game::buildSaveSlotEntries(game::SaveStore(folder, kSlotCount), assets().texts());
  }
  static const Font& small() { return *assets().font("systfont"); }
  static const Palette& tint(int id) { return *assets().tintedPalette(id); }
  static std::uint32_t frameColour() { return assets().basePalette().colour(9); }

  // The page open on the kit's slots with a slot selected, drawn over the
  // plain frame.
  Surface drawn(std::int32_t mode, std::int32_t slot, const std::string& message = {}) {
    SlotMenu page(assets());
    page.open(mode, slotsIn(saves_), slot);
    page.message = message;
    // The 640 × 480 surface is cleared to kBehind, so pixels the page leaves alone stay kBehind.
    // The page's own ground is kPage, kBehind shaded by 170.
    Surface surface(640, 480);
    surface.clear(kBehind);
    page.draw(surface);
    return surface;
  }

  kit::TempFolder folder_;
  // saves_ is declared after folder_. Members are built in declaration order, so folder_ already
  // exists when its file path is asked for.
  std::string saves_ = kit::writeKitPageSaves(folder_.file("saves"));
};

const std::uint32_t kPage = shaded(kBehind, 170);

// Slot 0's preview is larger than the 160 × 120 box at (420, 92). It is copied one to one and cut
// at column 160 and row 120. The frame runs two pixels outside the box, from (418, 90) to (581,
// 213).
TEST_F(SlotMenuDrawing, ThePreviewIsCopiedUnscaledAndCut) {
  const Surface big = drawn(kSlotMenuLoad, 0);
  EXPECT_EQ(big.pixel(420, 92), kit::kitPagePreviewPixel(0, 0));
  EXPECT_EQ(big.pixel(420 + 37, 92 + 81), kit::kitPagePreviewPixel(37, 81));
  EXPECT_EQ(big.pixel(420 + 159, 92 + 119), kit::kitPagePreviewPixel(159, 119));
  EXPECT_EQ(big.pixel(420 + 160, 150), kPage) << "cut at 160 columns";
  EXPECT_EQ(big.pixel(500, 92 + 120), kPage) << "cut at 120 rows";
  EXPECT_EQ(big.pixel(418, 90), frameColour());
  EXPECT_EQ(big.pixel(581, 213), frameColour());

  // Slot 2's smaller preview is copied at its own size of 100 × 50, and the rest of the box shows
  // the page ground.
  const Surface little = drawn(kSlotMenuLoad, 2);
  EXPECT_EQ(little.pixel(420 + 99, 92 + 49), kit::kitPagePreviewPixel(99, 49));
  EXPECT_EQ(little.pixel(420 + 100, 92), kPage);
  EXPECT_EQ(little.pixel(420, 92 + 50), kPage);
}

TEST_F(SlotMenuDrawing, TheDetailsOfASlot) {
  const Surface surface = drawn(kSlotMenuLoad, 2);
  // Detail lines sit one line height plus 8 apart. The play time is on the fourth line (3 × step),
  // so one line is left between.
  const int step = small().lineHeight() + 8;
  EXPECT_TRUE(textDrawnAt(surface, small(), tint(kBrown), 410, 226, "Lager"));
  EXPECT_TRUE(textDrawnAt(surface, small(), tint(kGrey), 410, 226 + step, "ovlen (h_camptp)"));
  EXPECT_TRUE(textDrawnAt(surface, small(), tint(kGrey), 410, 226 + 3 * step, "Spielzeit 1:00:00"));

  const Surface named = drawn(kSlotMenuLoad, 4);
  EXPECT_TRUE(textDrawnAt(named, small(), tint(kBrown), 410, 226, kit::kKitPageLongName));
}

TEST_F(SlotMenuDrawing, EmptyAndDamagedSlots) {
  const std::string empty = "leer";
  // An empty slot fills the box inside the frame with 0x101010 and centres "leer" in it, at x =
  // 420 + (160 − width) / 2.
  const Surface free = drawn(kSlotMenuLoad, 1);
  EXPECT_EQ(free.pixel(421, 93), 0x101010u);
  EXPECT_EQ(free.pixel(579, 211), 0x101010u);
  EXPECT_TRUE(textDrawnAt(free, small(), tint(kGrey), 420 + (160 - small().textWidth(empty)) / 2, 146, empty));

  const Surface damaged = drawn(kSlotMenuLoad, 3);
  EXPECT_EQ(damaged.pixel(421, 93), 0x101010u) << "no preview";
  EXPECT_TRUE(textDrawnAt(damaged, small(), tint(kRed), 410, 226, "Datei besch\xE4" "digt"));
  // Slot index 3 is list row 3, 22 pixels per row from 92. The text is centred in the row's height
  // less 2.
  const int rowY = 92 + 3 * 22 + (22 - small().lineHeight() - 2) / 2;
  EXPECT_TRUE(textDrawnAt(damaged, small(), tint(kBrown), 44, rowY, "04  (besch\xE4" "digt)"));
}

// Below the list: the message in RED on the load page; on the save page,
// whose name entry is always on, the name line and the message (a failed
// save) in RED below it.
TEST_F(SlotMenuDrawing, MessageAndNameLine) {
  const std::string message = "Spielstand: Prüfsumme falsch";
  const Surface load = drawn(kSlotMenuLoad, 0, message);
  // The message is kept as UTF-8 but drawn in Latin-1, so the expected text is converted the same
  // way.
  EXPECT_TRUE(textDrawnAt(load, small(), tint(kRed), 40, 390, krv::utf8ToLatin1(message)));

  const std::string failed = "Datei nicht schreibbar: spielstände/save01.sav";
  SlotMenu page(assets());
  page.defaultName = "Am Hafen";
  page.open(kSlotMenuSave, slotsIn(saves_), -1);
  // The pointer at (-100, -100) touches nothing, so the tick only types "!" after the default
  // name. The name line then ends with "_" after the text.
  page.handleInput(pointerAt(-100, -100), "!");
  page.message = failed;
  Surface save(640, 480);
  save.clear(kBehind);
  page.draw(save);
  // The message goes one line height plus 8 below the name line and must still end above y 436,
  // where the page's buttons start.
  const int messageY = 390 + small().lineHeight() + 8;
  EXPECT_TRUE(textDrawnAt(save, small(), tint(kGrey), 40, 390, "Name: Am Hafen!_"));
  EXPECT_TRUE(textDrawnAt(save, small(), tint(kRed), 40, messageY, krv::utf8ToLatin1(failed)));
  EXPECT_LT(messageY + small().lineHeight(), 436) << "above the buttons";
  const Font& big = *assets().font("font");
  EXPECT_TRUE(textDrawnAt(save, big, tint(kBrown), (640 - big.textWidth("Speichern")) / 2, 40, "Speichern"));

  // Selecting a slot clears it.
  page.select(1);
  Surface next(640, 480);
  next.clear(kBehind);
  page.draw(next);
  EXPECT_FALSE(textDrawnAt(next, small(), tint(kRed), 40, messageY, krv::utf8ToLatin1(failed)));
}

TEST_F(SlotMenuDrawing, TheScrollBarOfTwentySlots) {
  kit::TempFolder full;
  SlotMenu page(assets());
  page.open(kSlotMenuLoad, slotsIn(kit::writeKitFullSlots(full.file("saves"))), -1);
  // Thirteen of twenty rows are visible over a 286-pixel track, so the bar is 13 · 286 / 20 = 185
  // pixels high in integer division.
  const int height = 13 * 286 / 20;
  const auto bar = [&](int top) {
    Surface surface(640, 480);
    surface.clear(kBehind);
    page.draw(surface);
    EXPECT_EQ(surface.pixel(376, top), frameColour());
    EXPECT_EQ(surface.pixel(378, top + height - 1), frameColour());
    EXPECT_EQ(surface.pixel(379, top + 5), kPage);
    EXPECT_EQ(surface.pixel(376, top + height), kPage);
    // At the top, the pixel above the bar is the track's edge and is not checked. Once scrolled,
    // it must be page ground.
    if (top > 92) {
      EXPECT_EQ(surface.pixel(376, top - 1), kPage);
    }
  };
  {
    SCOPED_TRACE("at the top");
    bar(92);
  }
  page.select(19);
  {
    SCOPED_TRACE("scrolled to the end");
    // Selecting slot 19 scrolls to the end: seven hidden rows put the bar's top at 92 + 7 · 286 /
    // 20 = 192, and its foot at 377 is still inside the track.
    bar(92 + 7 * 286 / 20);
  }
  // Thirteen slots all fit: no bar.
  page.open(kSlotMenuLoad, std::vector<SaveSlotEntry>(13), -1);
  Surface few(640, 480);
  few.clear(kBehind);
  page.draw(few);
  EXPECT_EQ(few.pixel(377, 150), kPage);
}

TEST_F(SlotMenuDrawing, TheQuestionBeforeReplacing) {
  SlotMenu page(assets());
  page.open(kSlotMenuSave, slotsIn(saves_), 0);
  // Slot 0 holds a kit save, so Return on the save page asks before replacing it instead of
  // saving.
  page.handleInput(keyPress(vk::kReturn), "");
  ASSERT_EQ(page.confirmation, kSlotConfirmReplace);
  Surface surface(640, 480);
  surface.clear(kBehind);
  page.draw(surface);
  EXPECT_EQ(surface.pixel(120, 230), frameColour());
  EXPECT_EQ(surface.pixel(519, 339), frameColour());
  // The question box, framed from (120, 230) to (519, 339), is filled with the page ground shaded
  // by 220.
  EXPECT_EQ(surface.pixel(125, 240), shaded(kPage, 220));
  EXPECT_TRUE(textDrawnAt(surface, small(), tint(kBrown), (640 - small().textWidth("REPLACE")) / 2, 250, "REPLACE"));
  const Font& big = *assets().font("font");
  EXPECT_TRUE(textDrawnAt(surface, big, tint(kGrey), 330 + (120 - big.textWidth("Nein")) / 2,
                          290 + (30 - big.lineHeight() - 2) / 2, "Nein"));
  // While the question is open, the page's Zurück button at y 436 is not drawn.
  EXPECT_FALSE(textDrawnAt(surface, big, tint(kGrey), 330 + (160 - big.textWidth("Zur\xFC" "ck")) / 2,
                           436 + (30 - big.lineHeight() - 2) / 2, "Zur\xFC" "ck"))
      << "the page's buttons wait";
}

}  // namespace
}  // namespace halvex::test
