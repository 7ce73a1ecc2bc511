// The ring menu: its geometry, its sectors and answers level by level,
// and its drawing at chosen pixels on the kit's HUD sets.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/surface.h"
#include "engine/ui/hud/ring_geometry.h"
#include "engine/ui/hud/ring_menu.h"
#include "tests/ui/hud/hud_model_builder.h"
#include "tests/ui/menu_input.h"
#include "tests/ui/status_pixels.h"

namespace halvex::test {
namespace {

// The ring is centred on (320, 230). Sector 0 of 8 sits 84 pixels straight above the centre, at
// (320, 146). The radius is 84 for zero and for eight sectors, and 159 for twenty.
TEST(RingGeometry, RadiiCentresAndSectorsOfPoints) {
  EXPECT_EQ(ringRadius(0), 84);
  EXPECT_EQ(ringRadius(8), 84);  // L = 63
  EXPECT_EQ(ringRadius(20), 159);
  EXPECT_EQ(ringRadius(20) + 260, 419);  // where the caption stands
  // Each case gives the expected centre of sector i of n. Sectors run clockwise from the top, and
  // centres are rounded to the nearest pixel. Sector 1 of 8 lies at 45°: 84 × 0.707 ≈ 59.4, so its
  // centre is (320 + 59, 230 − 59) = (379, 171). With one sector or none, the centre is the top
  // one.
  struct Centre {
    int i;
    int n;
    int x;
    int y;
  };
  for (const Centre& c : std::vector<Centre>{
           {0, 8, 320, 146}, {1, 8, 379, 171}, {2, 8, 404, 230}, {4, 8, 320, 314}, {6, 8, 236, 230},
           {0, 20, 320, 71}, {5, 20, 479, 230}, {0, 1, 320, 146}, {0, 0, 320, 146}}) {
    const RingPoint p = ringSectorCentre(c.i, c.n);
    EXPECT_EQ(p.x, c.x) << c.i << " of " << c.n;
    EXPECT_EQ(p.y, c.y) << c.i << " of " << c.n;
  }
  // Each case gives a pixel, a sector count and the expected hit, or −1 for none. For eight
  // sectors the hit area is the band from 28 to 124 pixels around (320, 230), where 124 is the
  // radius 84 plus 40. For twenty sectors the outer edge is 159 + 40 = 199. The pixel (300, 150),
  // about 14° left of straight up, still falls in sector 0, and (261, 171), at 315°, falls in
  // sector 7.
  struct Point {
    int x;
    int y;
    int n;
    std::int32_t sector;
  };
  // With no sectors nothing is hit. With one sector the whole band is sector 0, even straight
  // below the centre at (320, 314).
  for (const Point& p : std::vector<Point>{
           {320, 203, 8, -1},  // 27 pixels from the centre
           {320, 202, 8, 0},   // 28
           {320, 106, 8, 0},   // 124, the outer radius
           {320, 105, 8, -1},
           {444, 230, 8, 2},
           {445, 230, 8, -1},
           {236, 230, 8, 6},
           {300, 150, 8, 0},
           {261, 171, 8, 7},
           {519, 230, 20, 5},  // outer radius 199
           {520, 230, 20, -1},
           {320, 146, 0, -1},
           {320, 146, 1, 0},
           {320, 314, 1, 0},
       }) {
    EXPECT_EQ(ringSectorAt(p.x, p.y, p.n), p.sector) << p.x << "," << p.y << " of " << p.n;
  }
}

// The fixture hero has portrait 2, hit points 37 of 40, magic 12 of 20 and orb 1; the drawing
// tests read these back at the ring's centre. List 0 holds two swords, and the potion, key and
// other lists get one or two entries each. The second entry of the other list has an empty text
// key.
class RingMenuTest : public StatusAssetsTest {
 protected:

  RingMenuTest() {
    build.hero("Pirev", 2).points(37, 40, 12, 20).orb(1);
    build.item(0, 11, "p_pack", 0, "SWORD_A");
    build.item(0, 12, "p_pack", 0, "SWORD_B");
    build.item(kHudPotionList, 21, "p_main", 1, "POTION");
    build.item(kHudKeyList, 31, "c_items", 1, "KEY");
    build.item(kHudOtherList, 41, "p_main", 2, "STONE");
    build.item(kHudOtherList, 42, "p_main", 2, "");
  }

  HudModelBuilder build;
  // One set of orb timelines is shared by every RingMenu the tests build. The draw test asks it
  // for the frame at the same time it passes to draw.
  OrbTimelines orbs{assets()};
};

// Level 0 yields eight categories for this model. Category 7 is the backpack, and its value is its
// own index.
TEST_F(RingMenuTest, SectorsOfEachLevel) {
  RingMenu menu(assets(), orbs);
  const HudModel& model = build.model();
  const std::vector<RingSector> categories = menu.sectors(model);
  ASSERT_EQ(categories.size(), 8u);
  EXPECT_EQ(categories[6].symbolSet, "p_pack");
  EXPECT_EQ(categories[6].symbolImage, 1);
  EXPECT_EQ(categories[7].textKey, "BACKPACK");
  EXPECT_EQ(categories[7].value, 7);

  // Opening the backpack gives another eight-sector level. Sector 2 shows p_pack image 5, and
  // sector 3 points at the first entry of the other list, with that entry's text key.
  menu.openCategory(7);
  const std::vector<RingSector> backpack = menu.sectors(model);
  ASSERT_EQ(backpack.size(), 8u);
  EXPECT_EQ(backpack[2].symbolSet, "p_pack");
  EXPECT_EQ(backpack[2].symbolImage, 5);
  EXPECT_EQ(backpack[3].entry, &model.itemLists[kHudOtherList][0]);
  EXPECT_EQ(backpack[3].textKey, "STONE");
  for (std::size_t k = 5; k < 8; ++k) {  // blank, but their values kept
    EXPECT_EQ(backpack[k].entry, nullptr);
    EXPECT_TRUE(backpack[k].symbolSet.empty());
    EXPECT_EQ(backpack[k].symbolImage, -1);
    EXPECT_TRUE(backpack[k].textKey.empty());
    EXPECT_EQ(backpack[k].value, static_cast<std::int32_t>(k));
  }

  // Category 3 has no items in this model, so its level has no sectors at all rather than blank
  // ones. Category 0 lists the two swords in list order, and each value is the index within that
  // list.
  menu.openCategory(3);
  EXPECT_TRUE(menu.sectors(model).empty());
  menu.openCategory(0);
  const std::vector<RingSector> swords = menu.sectors(model);
  ASSERT_EQ(swords.size(), 2u);
  EXPECT_EQ(swords[1].entry->itemId, 12);
  EXPECT_EQ(swords[1].value, 1);
}

// Each setup lambda puts a fresh menu into a state before the input under test. The keys and
// potions setups open the backpack and then click its sector 2 or sector 1, which leaves the menu
// at level 1 with that backpack choice.
TEST_F(RingMenuTest, InputMovesBetweenLevelsAndUsesItems) {
  const auto backpack = [](RingMenu& m) { m.openCategory(7); };
  const auto none = [](RingMenu&) {};
  const auto swords = [](RingMenu& m) { m.openCategory(0); };
  const auto empty = [](RingMenu& m) { m.openCategory(3); };
  const auto keys = [this](RingMenu& m) {
    m.openCategory(7);
    m.handleInput(leftPress(404, 230), build.model());
  };
  const auto potions = [this](RingMenu& m) {
    m.openCategory(7);
    m.handleInput(leftPress(379, 171), build.model());
  };
  // Each case gives the expected level, category and backpack choice after the input, plus the
  // expected result. The cases use action 1 for closing, 2 for using an item, 3 for the inventory
  // and 4 for Tab or a click in the centre hole; every other case expects a zero result. The
  // backpack field is 1 only for items picked under the backpack.
  struct Case {
    const char* what;
    std::function<void(RingMenu&)> setup;
    game::InputFrame input;
    std::int32_t level;
    std::int32_t category;
    std::int32_t choice;
    RingMenuResult result;
  };
  // Going back steps up one level. From a list opened in the backpack it returns to the backpack
  // and keeps the choice; from a category or from the backpack it returns to level 0 and keeps the
  // category. With two swords, sector 1 lies straight below the centre, so (320, 314) picks item
  // 12. A blank backpack sector and an empty category produce no result.
  const std::vector<Case> cases = {
      {"backpack category", none, leftPress(261, 171), 2, 7, 1, {}},
      {"swords category", none, leftPress(320, 202), 1, 0, 1, {}},
      {"a sword", swords, leftPress(320, 314), 1, 0, 1, {2, 0, 0, 1, 12}},
      {"the inventory", backpack, leftPress(320, 146), 2, 7, 1, {3, 0, 0, 1, 0}},
      {"the potions", backpack, leftPress(379, 171), 1, 7, 1, {}},
      {"the keys", backpack, leftPress(404, 230), 1, 7, 2, {}},
      {"a backpack item", backpack, leftPress(379, 289), 2, 7, 1, {2, 7, 1, 1, 41}},
      {"a blank backpack sector", backpack, leftPress(261, 289), 2, 7, 1, {}},
      {"a key", keys, leftPress(320, 146), 1, 7, 2, {2, 7, 1, 2, 31}},
      {"a potion", potions, leftPress(320, 146), 1, 7, 1, {2, 7, 1, 1, 21}},
      {"potions back to the backpack", potions, rightPress(), 2, 7, 1, {}},
      {"keys back to the backpack", keys, keyPress(vk::kEscape), 2, 7, 2, {}},
      {"swords back to the categories", swords, rightPress(), 0, 0, 1, {}},
      {"backpack back to the categories", backpack, keyPress(vk::kEscape), 0, 7, 1, {}},
      {"close", none, rightPress(), 0, 0, 1, {1, 0, 0, 1, 0}},
      {"an empty category", empty, leftPress(320, 146), 1, 3, 1, {}},
      {"back from an empty category", empty, rightPress(), 0, 3, 1, {}},
      {"Tab", swords, keyPress(vk::kTab), 1, 0, 1, {4, 0, 0, 1, 0}},
      {"the centre", backpack, leftPress(320, 203), 2, 7, 1, {4, 0, 0, 1, 0}},
      {"off the ring", none, leftPress(320, 105), 0, 0, 1, {}},
      {"a pointer only", none, pointerAt(320, 146), 0, 0, 1, {}},
  };
  // Each case gets a new menu, so no level, choice or hover carries over between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RingMenu menu(assets(), orbs);
    c.setup(menu);
    const RingMenuResult result = menu.handleInput(c.input, build.model());
    EXPECT_EQ(menu.level(), c.level);
    EXPECT_EQ(menu.category(), c.category);
    EXPECT_EQ(menu.backpackChoice(), c.choice);
    EXPECT_EQ(result.action, c.result.action);
    EXPECT_EQ(result.category, c.result.category);
    EXPECT_EQ(result.backpack, c.result.backpack);
    EXPECT_EQ(result.backpackChoice, c.result.backpackChoice);
    EXPECT_EQ(result.itemId, c.result.itemId);
  }
  // Hovering follows the pointer at level 0 too. After the right press the menu is reused, and in
  // the empty category nothing is hovered because that level has no sectors.
  RingMenu menu(assets(), orbs);
  menu.handleInput(pointerAt(404, 230), build.model());
  EXPECT_EQ(menu.hoveredSector(), 2);
  menu.handleInput(rightPress(404, 230), build.model());  // still at level 0: close
  menu.openCategory(3);
  menu.handleInput(pointerAt(320, 146), build.model());
  EXPECT_EQ(menu.hoveredSector(), -1);
}

// Removing the second sword leaves one sector, which ringSectorCentre places at the top, (320,
// 146). The disc, gauge, mark and count pixels are read relative to that centre, with the disc
// sampled at (+18, +18).
TEST_F(RingMenuTest, DrawsDiscsEntriesCentreAndCaption) {
  InventoryViewItem& sword = build.model().itemLists[0][0];
  sword.gauge = 50;
  sword.equipped = 1;
  sword.count = 3;
  build.model().itemLists[0].pop_back();  // one sector at (320, 146)
  RingMenu menu(assets(), orbs);
  menu.openCategory(0);
  Surface surface(640, 480);
  surface.clear(0xFFFFFF);
  // The same time goes to draw and to orbs.imageAt, so the expected orb frame is the one that was
  // drawn.
  const double seconds = 0.4;
  menu.draw(surface, build.model(), seconds);

  EXPECT_EQ(surface.pixel(10, 470), 0x878787u);  // darkened: 255 × 136 / 256
  EXPECT_EQ(surface.pixel(338, 164), colour(kit::kitStatusColour("c_items", 3)));  // the disc
  EXPECT_EQ(surface.pixel(301, 143), colour(kit::kitStatusColour("piepower", 28)));
  EXPECT_EQ(surface.pixel(335, 127), colour(kit::kitStatusColour("c_items", 7)));  // at (337, 129)
  const Font& small = *assets().font("smalfont");
  // The count is right-aligned to end at x 339, 19 pixels right of the centre, and starts at y
  // 156.
  EXPECT_TRUE(textDrawnAt(surface, small, assets().basePalette(), 339 - small.textWidth("3"), 156, "3"));
  // The centre shows image 2 of c_ports, matching the hero's portrait, with the orb frame beside
  // it. The hit points are centred on x 320 so that the text ends at row 198.
  EXPECT_EQ(surface.pixel(315, 225), colour(kit::kitHudColour(0, 2)));            // c_ports 2 at the centre
  const int orb = orbs.imageAt(1, seconds);
  ASSERT_GE(orb, 0);
  EXPECT_EQ(surface.pixel(345, 223), colour(kit::kitHudColour(5, orb)));
  const Font& digits = *assets().font("medfont");
  EXPECT_TRUE(textDrawnAt(surface, digits, assets().basePalette(), 320 - digits.textWidth("37") / 2,
                          198 - digits.lineHeight(), "37"));
  // Magic is drawn with colour argument 4, so it is compared with drawnAlike against a reference
  // drawn the same way, at y 248, on a surface cleared to kUnsetPixel.
  Surface magic(640, 480);
  magic.clear(kUnsetPixel);
  digits.drawText(magic, assets().basePalette(), 320 - digits.textWidth("12") / 2, 248, "12", 4);
  EXPECT_TRUE(drawnAlike(surface, magic, "12"));
  const Font& system = *assets().font("systfont");
  const std::string caption = assets().text("SWORDS");
  // The caption is the open category's text, centred on x 320 at y 344 in tinted palette 0.
  EXPECT_TRUE(textDrawnAt(surface, system, *assets().tintedPalette(0), 320 - system.textWidth(caption) / 2, 344,
                          caption));
}

// Each pair maps a gauge to a piepower image. The pairs fit 56 − gauge × 56 / 100 in whole
// numbers, held between 0 and 56: 50 gives 56 − 28 = 28, and 1 gives 56. A gauge of −1 draws no
// gauge image.
TEST_F(RingMenuTest, GaugeImagesAndTheHoveredDisc) {
  const std::vector<std::pair<std::int32_t, int>> cases = {{50, 28}, {100, 0}, {0, 56}, {150, 0}, {1, 56}, {-1, -1}};
  for (const auto& [gauge, image] : cases) {
    SCOPED_TRACE(gauge);
    build.model().itemLists[0][0].gauge = gauge;
    // In the −1 case, item level 0 also removes the level mark, so both checked pixels fall back
    // to the plain disc.
    build.model().itemLists[0][0].itemLevel = image < 0 ? 0 : 2;
    RingMenu menu(assets(), orbs);
    menu.openCategory(0);
    Surface surface(640, 480);
    menu.draw(surface, build.model(), 0.0);
    const std::uint32_t disc = colour(kit::kitStatusColour("c_items", 3));
    EXPECT_EQ(surface.pixel(301, 143), image < 0 ? disc : colour(kit::kitStatusColour("piepower", image)));
    // The level mark, glyph level + 1 at (cx + 14, cy + 15), only for levels 1 to 3.
    EXPECT_EQ(surface.pixel(335, 162), image < 0 ? disc : colour(kit::kitStatusColour("smalfont", 3)));
  }
  // Level 0: eight discs; the hovered one is image 4; negative points show 0.
  build.model().heroes[0].hitPoints = -5;
  // A fresh menu at level 0 has the pointer over sector 2. That disc's corner, (404 − 18, 230 −
  // 18), takes the notice frame colour, while sector 0's corner keeps the plain disc colour.
  RingMenu menu(assets(), orbs);
  menu.handleInput(pointerAt(404, 230), build.model());
  Surface surface(640, 480);
  menu.draw(surface, build.model(), 0.0);
  EXPECT_EQ(surface.pixel(386, 212), colour(kit::kKitNoticeFrameColour));
  EXPECT_EQ(surface.pixel(302, 128), colour(kit::kitStatusColour("c_items", 3)));
  const Font& digits = *assets().font("medfont");
  EXPECT_TRUE(textDrawnAt(surface, digits, assets().basePalette(), 320 - digits.textWidth("0") / 2,
                          198 - digits.lineHeight(), "0"));
  const Font& system = *assets().font("systfont");
  const std::string caption = assets().text("INV_ORBS");  // the hovered sector's key
  EXPECT_TRUE(textDrawnAt(surface, system, *assets().tintedPalette(0), 320 - system.textWidth(caption) / 2, 344,
                          caption));
}

}  // namespace
}  // namespace halvex::test
